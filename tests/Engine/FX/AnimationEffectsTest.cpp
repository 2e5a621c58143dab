// Effects that play pooled Spine animations: lifetimes, starting, ending with
// the animation, following a path and handing the instance back.
#include "TestPaths.h"

#include "Core/FrameGlobals.h"
#include "FX/AnimationFX.h"
#include "FX/BezierSplineFX.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "SpineAnimation/SpineAnimation.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// No attachments, so nothing needs an atlas: "pop" lasts 0.5 s, "spin" 1 s.
const char* const kSparkJson = R"({
  "bones": [ { "name": "root" }, { "name": "tip", "parent": "root" } ],
  "animations": {
    "pop": { "bones": { "tip": { "translate": [ { "time": 0, "x": 0 }, { "time": 0.5, "x": 10 } ] } } },
    "spin": { "bones": { "tip": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } }
  }
})";

// Each test gets a fresh temporary directory holding spark.json, with the file system pointed at
// it and the "spark" pool loaded. The host starts empty and each frame lasts 50 ms.
class AnimationEffectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string dir = testing_support::MakeTempDir("fx_spine");
        std::ofstream(dir + "/spark.json") << kSparkJson;
        g_fileSystem.Init(dir, dir + "/user");
        // Loading has to succeed before any test asks the host to play "spark".
        ASSERT_TRUE(SpineAnimation::Load(1.0f, "spark", ""));
        g_fxHost.Clear();
        g_frameTime = 50.0f;
    }
    void TearDown() override
    {
        g_fxHost.Clear();
        SpineAnimation::DeleteAll();
    }

    // One frame of the parts that matter here, in the frame update's order.
    static void Frame()
    {
        // Animations advance first and effects second, so an effect sees its instance already
        // updated for this frame.
        SpineAnimation::UpdateAll();
        g_fxHost.Update();
    }
};

TEST_F(AnimationEffectsTest, UnknownAnimationNameCreatesNothing)
{
    // An animation name the pool does not know makes both play calls return null, and leaves
    // nothing in the active list or the delayed list.
    EXPECT_EQ(nullptr, g_fxHost.PlayAnimation(100, 5, {0, 0}, "nothing", "", "pop", 0, false));
    EXPECT_EQ(nullptr, g_fxHost.PlaySplineAnimation(100, {{0, 0}, {1, 1}}, "nothing", "", "pop", 0));
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
    EXPECT_TRUE(g_fxHost.DelayedEffects().empty());
}

TEST_F(AnimationEffectsTest, OneShotEffectLastsItsAnimationAndReturnsTheInstance)
{
    // A lifetime of 0 lets the effect take its animation's length: "pop" runs 0.5 s, so lifetime
    // and timeLeft are both 500 ms.
    AnimationFX* fx = g_fxHost.PlayAnimation(0, 3, {40, 60}, "spark", "", "pop", 0, false);
    ASSERT_NE(nullptr, fx);
    SpineAnimation* a = fx->instance.Get();
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(3, fx->layer);
    EXPECT_FLOAT_EQ(500.0f, fx->lifetime); // the animation's own length
    EXPECT_FLOAT_EQ(500.0f, fx->timeLeft);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ("pop", a->currentAnimation);
    EXPECT_FLOAT_EQ(1.0f, a->speed);
    EXPECT_EQ(40.0f, a->x);
    EXPECT_EQ(60.0f, a->y);

    int frames = 0;
    // The 40-frame cap keeps a broken removal from looping forever.
    while (!g_fxHost.ActiveEffects().empty() && frames < 40) {
        Frame();
        ++frames;
    }
    // 500 ms of animation at 50 ms a frame, plus the update that removes it.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_FALSE(a->IsPlaying());
    // When the effect finishes, its instance goes back to the pool as idle, and it is the first
    // one Get hands out.
    EXPECT_EQ(a, SpineAnimation::Get("spark")); // idle again, handed out first
}

TEST_F(AnimationEffectsTest, OneShotWithALifetimeIsFittedToIt)
{
    // A 500 ms one-shot given a 1000 ms lifetime is slowed to speed 500 / 1000 = 0.5, so it ends
    // exactly when the effect does.
    AnimationFX* fx = g_fxHost.PlayAnimation(1000, 5, {0, 0}, "spark", "", "pop", 0, false);
    ASSERT_NE(nullptr, fx);
    EXPECT_FLOAT_EQ(0.5f, fx->instance->speed);
}

TEST_F(AnimationEffectsTest, LoopingEffectWithoutLifetimeLivesADay)
{
    AnimationFX* fx = g_fxHost.PlayAnimation(0, 5, {0, 0}, "spark", "", "spin", 0, true);
    ASSERT_NE(nullptr, fx);
    // With no lifetime, a looping effect gets 86,400,000 ms, which is 24 hours.
    EXPECT_FLOAT_EQ(86400000.0f, fx->timeLeft);
    // "spin" lasts 1 s, which is 20 frames of 50 ms, so 60 frames make three laps.
    for (int i = 0; i < 60; ++i) { // three laps of the animation
        Frame();
    }
    EXPECT_EQ(1u, g_fxHost.ActiveEffects().size());
    EXPECT_TRUE(fx->instance->IsPlaying());
    EXPECT_FLOAT_EQ(1.0f, fx->instance->speed); // looping: not fitted
}

TEST_F(AnimationEffectsTest, DelayedEffectStartsItsAnimationWhenTheDelayEnds)
{
    // The delay is 120 ms. After two frames only 100 ms have passed and the animation is still
    // stopped. The third frame reaches 150 ms and starts it, with timeLeft still at the full 500
    // ms.
    AnimationFX* fx = g_fxHost.PlayAnimation(0, 5, {0, 0}, "spark", "", "pop", 120, false);
    ASSERT_NE(nullptr, fx);
    SpineAnimation* a = fx->instance.Get();
    EXPECT_FALSE(a->IsPlaying());
    Frame();
    Frame();
    EXPECT_FALSE(a->IsPlaying());
    Frame(); // 150 ms
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FLOAT_EQ(500.0f, fx->timeLeft);
}

TEST_F(AnimationEffectsTest, SplineEffectCarriesItsAnimationAlongThePath)
{
    // The lifetime is 400 ms along a straight two-point path. The checks below show that spline
    // animations default to layer 7 and do not loop.
    BezierSplineFX* fx = g_fxHost.PlaySplineAnimation(400, {{0, 0}, {200, 100}}, "spark", "", "spin", 0);
    ASSERT_NE(nullptr, fx);
    SpineAnimation* a = fx->instance.Get();
    EXPECT_EQ(7, fx->layer);
    EXPECT_FALSE(fx->loop);
    EXPECT_EQ(0.0f, a->x);
    // A 100 ms frame is progress 100 / 400 = 0.25, which puts the point at (50, 25) on the way
    // from (0, 0) to (200, 100).
    g_frameTime = 100.0f;
    Frame();
    EXPECT_FLOAT_EQ(50.0f, a->x); // a quarter of the way
    EXPECT_FLOAT_EQ(25.0f, a->y);
    Frame();
    EXPECT_FLOAT_EQ(100.0f, a->x);
}

TEST_F(AnimationEffectsTest, ClearingStopsTheAnimationWithoutLandingActions)
{
    AnimationFX* fx = g_fxHost.PlayAnimation(0, 5, {0, 0}, "spark", "", "spin", 0, true);
    SpineAnimation* a = fx->instance.Get();
    // Clearing the host stops the pooled instance; the effect is not left to play on.
    g_fxHost.Clear();
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AnimationEffectsTest, EffectsOutlivingThePoolFallBackToTheirTime)
{
    AnimationFX* fx = g_fxHost.PlayAnimation(100, 5, {0, 0}, "spark", "", "pop", 0, false);
    ASSERT_NE(nullptr, fx);
    // Deleting the pool empties the effect's instance handle, but the effect stays alive. With its
    // 100 ms lifetime and 50 ms frames it is gone within three frames.
    SpineAnimation::DeleteAll(); // as a display-mode change does
    EXPECT_FALSE(fx->instance);
    EXPECT_FALSE(fx->IsFinished());
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
}

} // namespace
