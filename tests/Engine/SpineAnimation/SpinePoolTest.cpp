// The pool of skeleton instances: loading from resource lists, handing out
// by name, playback, completion and deletion. No drawing (no GL needed).
#include "SpineTestData.h"
#include "TestDiagnostics.h"

#include "Core/FrameGlobals.h"
#include "SpineAnimation/SpineAnimation.h"

#include "Spine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the global pool g_spineAnimations through SpineAnimation's static functions, without any
// rendering. Each test starts from the data written by spine_test::MakeSpineData and loaded from
// "test.ani". Each test ends by deleting the instances and then the atlases, so every test sees a
// fresh pool. Playback moves forward only through Frames, which sets g_frameTime and runs
// UpdateAll once per frame, so elapsed time is count times milliseconds. Tests then read bone
// poses, the pool order and the playing flags to see what the pool did.
constexpr float kEps = 1e-4f;

class SpinePool : public ::testing::Test {
protected:
    void SetUp() override
    {
        spine_test::MakeSpineData();
        // The third argument scales the portrait (_v) variants and the fourth the landscape (_h)
        // ones. LoadsTheList expects panel x values of 5 and 20, which both fit a file value of 10
        // scaled by 0.5 and by 2.
        SpineAnimation::LoadResourceList(1.0f, "test.ani", 0.5f, 2.0f);
    }
    void TearDown() override
    {
        SpineAnimation::DeleteAll();
        SpineAtlas::DeleteAll();
    }
    // Returns the names in pool order, which is how the tests check both the sorting and where
    // clones are inserted.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& a : g_spineAnimations)
            names.push_back(a->name);
        return names;
    }
    // find_if yields end() when the instance is absent, so the result is then the pool's size, not
    // an error.
    static size_t IndexOf(const SpineAnimation* a)
    {
        return static_cast<size_t>(std::find_if(g_spineAnimations.begin(), g_spineAnimations.end(),
                                                [a](const auto& p) { return p.get() == a; }) -
                                   g_spineAnimations.begin());
    }
    // Total simulated time is count times ms: Frames(4, 125) covers 0.5 s.
    static void Frames(int count, float ms)
    {
        g_frameTime = ms;
        for (int i = 0; i < count; ++i)
            SpineAnimation::UpdateAll();
    }
    static spBone& Bone(SpineAnimation* a, const char* name) { return *spSkeleton_findBone(a->GetSkeleton(), name); }

    // As a fixture member it is constructed before SetUp runs, so the error raised when "missing"
    // loads there is already expected.
    testing_support::ExpectedErrors missingSkeleton {{spine_test::kMissingSkeleton}};
};

TEST_F(SpinePool, LoadsTheListSortedWithOrientationVariants)
{
    EXPECT_EQ(Names(), (std::vector<std::string> {"chip", "meshy", "missing", "scene_intro_h", "scene_intro_v",
                                                  "scene_outro_v"}));
    // Only two atlases result, even though the pool holds six instances.
    ASSERT_EQ(g_spineAtlases.size(), 2u);
    EXPECT_EQ(g_spineAtlases[0]->GetName(), "chips");
    ASSERT_TRUE(g_spineAtlases[0]->GetAtlas());
    // Each variant reads the file with its own scale: portrait 0.5, landscape 2.
    EXPECT_NEAR(Bone(SpineAnimation::FindFirst("scene_intro_v"), "panel").x, 5, kEps);
    EXPECT_NEAR(Bone(SpineAnimation::FindFirst("scene_intro_h"), "panel").x, 20, kEps);
    EXPECT_NEAR(Bone(SpineAnimation::FindFirst("scene_outro_v"), "panel").x, 5, kEps);
    // Loading again adds nothing.
    SpineAnimation::LoadResourceList(1.0f, "test.ani", 0.5f, 2.0f);
    EXPECT_EQ(Names().size(), 6u);
    // A missing list loads nothing.
    SpineAnimation::DeleteAll();
    SpineAnimation::LoadResourceList(1.0f, "absent.ani", 1.0f, 1.0f);
    EXPECT_TRUE(g_spineAnimations.empty());
    // Unpaired names load without atlas.
    SpineAnimation::LoadAll(1.0f, {"chip", "meshy"}, {"chips"}, 1.0f, 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string> {"chip", "meshy"}));
    // Only "chips" was given as an atlas, so "meshy" is left with none.
    EXPECT_EQ(SpineAnimation::FindFirst("meshy")->GetAtlas(), nullptr);
}

TEST_F(SpinePool, OrientationNames)
{
    struct Case {
        const char* name;
        bool variants;
        bool suffix;
    } cases[] = {
        {"scene_intro", true, false},
        {"map_decals", true, false},
        {"sky_clouds", true, false},
        {"scene_intro_v", true, true},
        {"scene_intro_h", true, true},
        {"chips", false, false},
        {"x_v_h", false, true},  // the first "_v" is not at the end, but the first "_h" is
        {"x_v_v", false, false}, // only the first "_v" counts
        {"scene_", true, false},
    };
    // Each failure is tagged with its name, so the row that mismatched can be found.
    for (const Case& c : cases) {
        EXPECT_EQ(SpineAnimation::HasOrientationVariants(c.name), c.variants) << c.name;
        EXPECT_EQ(SpineAnimation::HasOrientationSuffix(c.name), c.suffix) << c.name;
    }
}

TEST_F(SpinePool, GetPicksTheVariantOfTheScreenShape)
{
    // The wider screen (1024 by 768) picks _h and the taller one picks _v. A name that already
    // ends in a suffix comes back unchanged whatever the screen shape.
    EXPECT_EQ(SpineAnimation::GetForScreen("scene_intro", 1024, 768)->name, "scene_intro_h");
    EXPECT_EQ(SpineAnimation::GetForScreen("scene_intro", 768, 1024)->name, "scene_intro_v");
    EXPECT_EQ(SpineAnimation::GetForScreen("scene_intro_v", 1024, 768)->name, "scene_intro_v");
    EXPECT_EQ(SpineAnimation::GetForScreen("", 1024, 768), nullptr);
    EXPECT_EQ(SpineAnimation::Get("never_loaded"), nullptr);
    // The base name of a variant is not in the pool.
    EXPECT_EQ(SpineAnimation::FindFirst("scene_intro"), nullptr);
}

TEST_F(SpinePool, BusyInstancesAreClonedAndTheCloneComesFirst)
{
    SpineAnimation* first = SpineAnimation::Get("chip");
    ASSERT_TRUE(first);
    // An idle instance is handed out again. Only a playing one makes Get clone.
    EXPECT_EQ(SpineAnimation::Get("chip"), first); // idle: handed out again
    first->Play("", "stand", true);
    SpineAnimation* second = SpineAnimation::Get("chip");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // A clone shares its skeleton data with the original but starts out stopped.
    EXPECT_EQ(second->GetSkeletonData(), first->GetSkeletonData());
    EXPECT_FALSE(second->playing);

    // First playing, second stopped but kept: a new clone, placed first.
    second->Play("", "stand", true);
    first->Stop();
    first->reusable = false;
    // The later clone sits directly before its original, so clones are inserted ahead of existing
    // entries.
    const size_t start = IndexOf(second);
    ASSERT_EQ(IndexOf(first), start + 1);
    SpineAnimation* third = SpineAnimation::Get("chip");
    ASSERT_TRUE(third);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // The new clone takes second's old index and pushes the others back, since first is stopped
    // but marked not reusable.
    EXPECT_EQ(IndexOf(third), start);
    EXPECT_EQ(Names(), (std::vector<std::string> {"chip", "chip", "chip", "meshy", "missing", "scene_intro_h",
                                                  "scene_intro_v", "scene_outro_v"}));
}

TEST_F(SpinePool, DurationsAndSpeeds)
{
    EXPECT_FLOAT_EQ(SpineAnimation::GetDuration("chip", "break"), 2000.0f);
    EXPECT_FLOAT_EQ(SpineAnimation::GetDuration("scene_intro_h", "show"), 2000.0f);
    EXPECT_FLOAT_EQ(SpineAnimation::GetDuration("scene_intro", "show"), 0.0f); // no suffix is added
    EXPECT_FLOAT_EQ(SpineAnimation::GetDuration("chip", "nothing"), 0.0f);
    EXPECT_FLOAT_EQ(SpineAnimation::GetDuration("nobody", "break"), 0.0f);

    SpineAnimation* chip = SpineAnimation::Get("chip");
    chip->Play("", "break", false);
    chip->FitToDuration(500);
    // The speed is the natural length over the target: 2000 / 500 = 4. GetDuration then reports
    // the sped-up length.
    EXPECT_FLOAT_EQ(chip->speed, 4.0f);
    EXPECT_FLOAT_EQ(SpineAnimation::GetDuration("chip", "break"), 500.0f);
    chip->Play("", "break", false); // speed back to 1
    EXPECT_FLOAT_EQ(chip->speed, 1.0f);
    Frames(4, 125); // 0.5 s of a 2 s run
    // 500 ms of the 2000 ms run is a quarter of it. A quarter of the final x of 50 seen in the
    // completion test is 12.5.
    EXPECT_NEAR(Bone(chip, "body").x, 12.5f, kEps);
}

// user points to two ints: the first counts calls and the second is the answer returned, read as a
// bool.
bool Answer(void* user)
{
    auto* calls = static_cast<int*>(user);
    ++calls[0];
    return calls[1] != 0;
}

TEST_F(SpinePool, CompletionCallbackDecidesWhetherTheInstanceStops)
{
    SpineAnimation* chip = SpineAnimation::Get("chip");
    int keep[2] = {0, 0}; // calls, answer false
    chip->SetCompletionCallback(Answer, keep);
    chip->Play("", "break", false);
    // 12 frames of 250 ms pass the 2 s end. The callback runs once, and a false answer keeps the
    // instance playing.
    Frames(12, 250); // 3 s
    EXPECT_EQ(keep[0], 1);
    EXPECT_TRUE(chip->playing);
    EXPECT_NEAR(Bone(chip, "body").x, 50, kEps); // the final pose stays

    int stop[2] = {0, 1}; // answer true
    chip->SetCompletionCallback(Answer, stop);
    chip->Play("", "break", false);
    // 9 frames of 250 ms make 2.25 s, just past the end. A true answer stops the instance, clears
    // its animation and frees it for Get.
    Frames(9, 250);
    EXPECT_EQ(stop[0], 1);
    EXPECT_FALSE(chip->playing);
    EXPECT_TRUE(chip->currentAnimation.empty());
    EXPECT_NEAR(Bone(chip, "body").x, 0, kEps); // back to the setup pose
    EXPECT_EQ(SpineAnimation::Get("chip"), chip);

    // A looping animation never calls back.
    int loops[2] = {0, 1};
    chip->SetCompletionCallback(Answer, loops);
    chip->Play("", "stand", true);
    Frames(10, 250);
    EXPECT_EQ(loops[0], 0);
    EXPECT_TRUE(chip->playing);
}

TEST_F(SpinePool, StopKeepsTheScaleAndUnknownAnimationsStop)
{
    SpineAnimation* chip = SpineAnimation::Get("chip");
    chip->SetScale(2, 3);
    chip->Play("", "stand", true);
    Frames(2, 250);
    EXPECT_GT(std::abs(Bone(chip, "body").rotation), 1.0f);
    chip->Stop();
    EXPECT_NEAR(Bone(chip, "root").scaleX, 2, kEps);
    EXPECT_NEAR(Bone(chip, "root").scaleY, 3, kEps);
    EXPECT_NEAR(Bone(chip, "body").rotation, 0, kEps);
    EXPECT_NEAR(Bone(chip, "body").worldX, 0, kEps);
    EXPECT_NEAR(Bone(chip, "root").a, 2, kEps);

    chip->Play("", "stand", true);
    chip->Play("", "no_such_animation", true);
    // Asking for an unknown animation stops even an instance that is already playing.
    EXPECT_FALSE(chip->playing);

    chip->SetSkin("2");
    EXPECT_EQ(chip->FindSlot("a")->attachment->name, "green");
    // An unknown skin name is recorded but leaves the current attachments in place.
    chip->SetSkin("unknown");
    EXPECT_EQ(chip->skinName, "unknown");
    EXPECT_EQ(chip->FindSlot("a")->attachment->name, "green");
    EXPECT_EQ(chip->FindSlot("nope"), nullptr);
}

TEST_F(SpinePool, AMissingSkeletonIsAnInertInstance)
{
    SpineAnimation* missing = SpineAnimation::Get("missing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetSkeleton(), nullptr);
    // Without a skeleton, every call below returns without effect, and a clone of the instance has
    // no skeleton either.
    missing->Play("", "anything", true);
    EXPECT_FALSE(missing->playing);
    missing->SetScale(2, 2);
    missing->SetSkin("x");
    missing->SetRotation(30);
    missing->FitToDuration(100);
    missing->Stop();
    Frames(2, 16);
    EXPECT_EQ(missing->FindSlot("a"), nullptr);
    EXPECT_FLOAT_EQ(SpineAnimation::GetDuration("missing", "anything"), 0.0f);
    EXPECT_EQ(SpineAnimation::Clone(missing)->GetSkeleton(), nullptr);
}

struct CloneDuringUpdate {
    int calls = 0;
    // While the pool is updating, this calls Get 40 times and plays each instance it gets. Every
    // call finds only busy chips and clones one, so the pool grows from 6 to 46.
    static bool OnComplete(void* user)
    {
        auto* self = static_cast<CloneDuringUpdate*>(user);
        ++self->calls;
        // Taking more instances while the pool is being updated.
        for (int i = 0; i < 40; ++i)
            if (SpineAnimation* extra = SpineAnimation::Get("chip"))
                extra->Play("", "stand", true);
        return true;
    }
};

TEST_F(SpinePool, CallbacksMayTakeInstancesDuringUpdate)
{
    CloneDuringUpdate clone;
    SpineAnimation* chip = SpineAnimation::Get("chip");
    chip->SetCompletionCallback(CloneDuringUpdate::OnComplete, &clone);
    chip->Play("", "break", false);
    // 2.5 s passes the 2 s end once, so the callback runs exactly once.
    Frames(10, 250);
    EXPECT_EQ(clone.calls, 1);
    EXPECT_GE(g_spineAnimations.size(), 46u);
}

TEST_F(SpinePool, HandlesEmptyWhenTheInstancesAreDeleted)
{
    SpineHandle handle = SpineAnimation::Get("chip");
    SpineHandle none;
    ASSERT_TRUE(handle);
    EXPECT_FALSE(none);
    handle->reusable = false;
    EXPECT_TRUE(handle == SpineAnimation::FindFirst("chip"));
    // Deleting the instances leaves the handle reporting empty, and Get() returns null rather than
    // an old address.
    SpineAnimation::DeleteAll();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    // Loading again makes new instances; old handles stay empty.
    SpineAnimation::LoadResourceList(1.0f, "test.ani", 0.5f, 2.0f);
    EXPECT_FALSE(handle);
    handle = SpineAnimation::Get("chip");
    EXPECT_TRUE(handle);
    handle.Reset();
    EXPECT_FALSE(handle);
}

} // namespace
