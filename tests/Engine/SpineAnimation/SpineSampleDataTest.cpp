// The generated sample data through the engine's loader: both resource lists
// load, every attachment finds its atlas region, every skin and animation plays.
#include "TestPaths.h"

#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "SpineAnimation/SpineAnimation.h"

#include "Spine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Loads the common and game resource lists from the sample folder, then checks each loaded
// animation in two passes. In the first, each region, mesh or linked-mesh attachment of every skin
// must have found its atlas region. In the second, every skin paired with every animation must
// start playing, and is then stepped until it stops or 200 frames pass. The test skips when
// game.ani is absent and deletes all animations and atlases at the end.
TEST(SpineSampleData, ListsLoadAndEverySkinAndAnimationPlays)
{
    const std::string dir = testing_support::SampleDataDir();
    if (!std::filesystem::exists(dir + "/game.ani"))
        GTEST_SKIP() << "no sample data in " << dir;
    g_fileSystem.Init(dir, testing_support::MakeTempDir("spine-user"));
    SpineAnimation::LoadResourceList(1.0f, "common.ani", 1.0f, 1.0f);
    SpineAnimation::LoadResourceList(1.0f, "game.ani", 1.0f, 1.0f);
    ASSERT_GE(g_spineAnimations.size(), 20u);

    // The loops walk a copy of the shared list, so they do not depend on g_spineAnimations staying
    // unchanged while Play and UpdateAll run.
    const std::vector<std::shared_ptr<SpineAnimation>> pool = g_spineAnimations;
    for (const auto& instance : pool) {
        SCOPED_TRACE(instance->name);
        const spSkeletonData* data = instance->GetSkeletonData();
        ASSERT_TRUE(data);
        for (const auto& skin : data->skins)
            for (const auto& entry : skin->attachments) {
                const spAttachment* a = entry.second.get();
                const void* region = nullptr;
                // Only these three attachment types carry an atlas region; any other type is
                // skipped.
                if (a->type == SP_ATTACHMENT_REGION)
                    region = static_cast<const spRegionAttachment*>(a)->rendererObject;
                else if (a->type == SP_ATTACHMENT_MESH || a->type == SP_ATTACHMENT_LINKED_MESH)
                    region = static_cast<const spMeshAttachment*>(a)->rendererObject;
                else
                    continue;
                EXPECT_TRUE(region) << a->name;
            }
        for (const auto& skin : data->skins)
            for (const auto& animation : data->animations) {
                instance->Play(skin->name, animation->name, false);
                ASSERT_TRUE(instance->playing) << animation->name;
                // The frame time is set again before each run, and 200 steps of 66 end a run that
                // never stops by itself.
                g_frameTime = 66.0f;
                for (int frame = 0; frame < 200 && instance->playing; ++frame)
                    SpineAnimation::UpdateAll();
                instance->Stop();
            }
    }
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
}

} // namespace
