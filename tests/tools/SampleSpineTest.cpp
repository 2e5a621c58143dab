// Every skeleton of the sample data read by the skeletal-animation runtime
// against its atlas, posed in each skin and animation.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Animation.h"
#include "AnimationState.h"
#include "Atlas.h"
#include "Extension.h"
#include "Skeleton.h"
#include "SkeletonData.h"
#include "SkeletonJson.h"
#include "TestPaths.h"

// Defined here for the runtime, which calls it to read skeleton and atlas files. The whole file is
// read in binary; a missing or empty file gives null and leaves length untouched. Otherwise the
// buffer comes from _spMalloc, one byte longer for a terminating NUL that length does not count.
char* _spUtil_readFile(const char* path, int* length)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    char* copy = static_cast<char*>(_spMalloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = '\0';
    *length = static_cast<int>(bytes.size());
    return copy;
}

// No texture is created: every page points at one shared static int, so rendererObject is non-null
// for each page without any GPU work; disposal only clears the pointer.
void _spAtlasPage_createTexture(spAtlasPage* page, const char*)
{
    static int texture = 0;
    page->rendererObject = &texture;
}

void _spAtlasPage_disposeTexture(spAtlasPage* page) { page->rendererObject = nullptr; }

namespace {

std::string DataPath(const std::string& name) { return testing_support::SampleDataDir() + "/" + name; }

// Skeleton names and atlas names of a resource list; the lists are stored
// scrambled, so they are listed here as the generator writes them.
struct Pair {
    const char* skeleton;
    const char* atlas;
};
const Pair kSkeletons[] = {
    {"chips", "m3field2"},
    {"chips_break", "m3field2"},
    {"spear", "m3field2"},
    {"machete", "m3field2"},
    {"boomerang", "m3field2"},
    {"bomb", "m3field2"},
    {"diamond", "m3field2"},
    {"drop", "m3field2"},
    {"tiles", "m3field2"},
    {"obstacle_rope", "m3field2"},
    {"obstacle_wooden_box", "m3field2"},
    {"obstacle_metal_box", "m3field2"},
    {"obstacle_truck1", "m3field2"},
    {"obstacle_truck2", "m3field2"},
    {"obstacle_boxgen", "m3field2"},
    {"drop_arrow", "m3field2"},
    {"totems", "m3field2"},
    {"energy", "m3field2"},
    {"hammer", "m3field2"},
    {"boosters", "m3field2"},
    {"map_light", "effects"},
    {"map_smoke", "effects"},
};

} // namespace

TEST(SampleSkeletons, ReadPoseAndAnimateInEverySkin)
{
    for (const Pair& pair : kSkeletons) {
        SCOPED_TRACE(pair.skeleton);
        // The deleter disposes the atlas when the pointer leaves scope, after the skeleton data
        // built against it is disposed, and also when an ASSERT leaves the loop early.
        std::unique_ptr<spAtlas, void (*)(spAtlas*)> atlas(
            spAtlas_createFromFile(DataPath(std::string(pair.atlas) + ".atlas").c_str(), nullptr), spAtlas_dispose);
        ASSERT_NE(atlas, nullptr);
        spSkeletonJson* json = spSkeletonJson_create(atlas.get());
        spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, DataPath(std::string(pair.skeleton) + ".json").c_str());
        // The error text is copied before the reader is disposed, because it belongs to the
        // reader; the data must then be non-null and the message empty.
        const std::string error = json->error;
        spSkeletonJson_dispose(json);
        ASSERT_NE(data, nullptr) << error;
        EXPECT_EQ(error, "");
        ASSERT_FALSE(data->animations.empty());

        spSkeleton* skeleton = spSkeleton_create(data);
        spAnimationStateData* stateData = spAnimationStateData_create(data);
        spAnimationState* state = spAnimationState_create(stateData);
        // Every skin except the default is tried; a skeleton whose only skin is the default is
        // tried once with null.
        std::vector<const spSkin*> skins;
        for (const auto& skin : data->skins)
            if (skin.get() != data->defaultSkin)
                skins.push_back(skin.get());
        if (skins.empty())
            skins.push_back(nullptr);
        for (const spSkin* skin : skins) {
            spSkeleton_setSkin(skeleton, skin);
            spSkeleton_setSlotsToSetupPose(skeleton);
            // Something is shown in the setup pose of every skin.
            int shown = 0;
            // Counts the slots that hold an attachment after the setup pose; each skin needs at
            // least one.
            for (int i = 0; i < static_cast<int>(data->slots.size()); ++i)
                shown += spSkeleton_findSlot(skeleton, data->slots[i]->name.c_str())->attachment != nullptr;
            EXPECT_GT(shown, 0);
            for (const auto& animation : data->animations) {
                EXPECT_GT(animation->duration, 0.0f) << animation->name;
                spAnimationState_setAnimation(state, 0, animation.get(), 0);
                // Four steps of a third of the duration advance 4/3 of it, so the last step runs
                // past the end; with duration 1.5 the state reaches 0.5, 1.0, 1.5 and 2.0.
                for (int step = 0; step < 4; ++step) {
                    spAnimationState_update(state, animation->duration / 3);
                    spAnimationState_apply(state, skeleton);
                    spSkeleton_updateWorldTransform(skeleton);
                }
            }
        }
        // The state goes before its state data, and the skeleton before the skeleton data that
        // both were built from.
        spAnimationState_dispose(state);
        spAnimationStateData_dispose(stateData);
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
    }
}
