// The skeletal runtime's JSON reader, and what is read posed: every
// animation applied at a few times with the constraints run, so bad bones,
// constraints, paths and keys are exercised as far as a game would take them.
#include "Spine/Spine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The runtime's platform hooks: no files, no textures (the reader gets its
// input from memory and the attachments no atlas).
char* _spUtil_readFile(const char*, int*)
{
    return nullptr;
}
void _spAtlasPage_createTexture(spAtlasPage*, const char*) { }
void _spAtlasPage_disposeTexture(spAtlasPage*) { }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<spAttachmentLoader, void (*)(spAttachmentLoader*)> loader(spAtlasAttachmentLoader_create(nullptr),
                                                                              spAttachmentLoader_dispose);
    std::unique_ptr<spSkeletonJson, void (*)(spSkeletonJson*)> json(spSkeletonJson_createWithLoader(loader.get()),
                                                                    spSkeletonJson_dispose);
    std::unique_ptr<spSkeletonData, void (*)(spSkeletonData*)> skeletonData(
        spSkeletonJson_readSkeletonData(json.get(), text.c_str()), spSkeletonData_dispose);
    if (!skeletonData)
        return 0;
    std::unique_ptr<spSkeleton, void (*)(spSkeleton*)> skeleton(spSkeleton_create(skeletonData.get()),
                                                                spSkeleton_dispose);
    spSkeleton_updateWorldTransform(skeleton.get());
    for (const auto& animation : skeletonData->animations) {
        for (const float time : {0.0f, 0.3f, 1.0f, 2.5f}) {
            spSkeleton_setToSetupPose(skeleton.get());
            spAnimation_apply(animation.get(), skeleton.get(), time, 1, 0.7f, 1, 0);
            spSkeleton_updateWorldTransform(skeleton.get());
        }
    }
    return 0;
}
