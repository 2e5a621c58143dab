/*
 * Checks the effect classes' defaults and per-frame arithmetic without a window. It covers
 * BezierSplineFX standing still, the window mapping done by its Ease, AnimationFX timing out with
 * no instance, FX quad scale and colour, and TextFX colour fade and text scale. Each Update
 * advances an effect by g_frameTime, so the tests that call Update set it first.
 */
#include "Core/FrameGlobals.h"
#include "FX/FX.h"
#include "FX/FXHost.h"
#include "FX/TextFX.h"

#include <gtest/gtest.h>

namespace {

TEST(BezierSplineFX, SetPositionStandsStillOnLayerFive)
{
    BezierSplineFX fx;
    EXPECT_TRUE(fx.controlPoints.empty());
    EXPECT_EQ(BezierSpline::kLinear, fx.easing);
    // SetPosition gives an 800 ms lifetime and a single control point, so every parameter
    // evaluates to that point.
    fx.SetPosition(800.0f, {12, 34});
    EXPECT_EQ(5, fx.layer);
    EXPECT_FLOAT_EQ(800.0f, fx.timeLeft);
    EXPECT_FLOAT_EQ(800.0f, fx.lifetime);
    EXPECT_EQ((std::vector<PointF> {{12, 34}}), fx.controlPoints);
    EXPECT_EQ((PointF {12, 34}), fx.Evaluate(0.7f));
}

TEST(BezierSplineFX, EaseMapsProgressThroughTheWindowOnly)
{
    BezierSplineFX fx;
    fx.easing = BezierSpline::kEaseIn; // not applied by Ease
    fx.paramStart = 0.2f;
    fx.paramEnd = 0.6f;
    // Through the AnimationFX reference the window mapping still applies: 0.4 maps to 0.5, and
    // values outside the window clamp to 0 and 1. A plain AnimationFX returns its input unchanged.
    AnimationFX& asAnimation = fx; // through the animation part's table
    EXPECT_FLOAT_EQ(0.0f, asAnimation.Ease(0.1f));
    EXPECT_FLOAT_EQ(0.5f, asAnimation.Ease(0.4f));
    EXPECT_FLOAT_EQ(1.0f, asAnimation.Ease(0.9f));
    AnimationFX plain;
    EXPECT_FLOAT_EQ(0.9f, plain.Ease(0.9f));
}

TEST(AnimationFX, WithoutInstanceItLivesByItsTime)
{
    g_frameTime = 40.0f;
    AnimationFX fx;
    fx.SetLifetime(60.0f);
    fx.Start();
    EXPECT_FALSE(fx.IsFinished());
    // At 40 ms per update, the first update leaves 40 < 60 ms used and the effect alive, and the
    // second reaches 80 ≥ 60 ms and finishes it.
    fx.Update();
    EXPECT_FALSE(fx.IsFinished());
    fx.Update();
    EXPECT_TRUE(fx.IsFinished());
}

TEST(FX, QuadScaleIsLinearInProgressAndColourIsWhite)
{
    g_frameTime = 25.0f;
    FX fx;
    fx.SetLifetime(100.0f);
    EXPECT_FLOAT_EQ(1.0f, fx.GetScale());
    fx.quadScaleStart = 2.0f;
    fx.quadScaleEnd = 4.0f;
    // 25 of 100 ms is progress 0.25, so the scale is 2 + 0.25 * (4 - 2) = 2.5.
    fx.Update();
    EXPECT_FLOAT_EQ(2.5f, fx.GetScale());
    EXPECT_EQ(ColorF {}, fx.GetColor());
    // Every effect class has exactly one FXBase part, so the host can own it.
    FXBase* base = &fx;
    EXPECT_EQ(static_cast<FXBase*>(static_cast<AnimationFX*>(&fx)), base);
}

TEST(TextFX, FadesInTheLastThirtyPercentOfItsLife)
{
    TextFX fx;
    EXPECT_EQ(3, fx.fontIndex);
    fx.colorStart = {1, 0, 0, 1};
    fx.colorEnd = {0, 0, 1, 0};
    EXPECT_EQ(fx.colorStart, fx.ColorAt(0.0f));
    // The colour holds at colorStart up to progress 0.7 and then blends over the last 0.3.
    // Progress 0.85 is half way through that stretch, so each changing channel sits at 0.5.
    EXPECT_EQ(fx.colorStart, fx.ColorAt(0.7f));
    const ColorF mid = fx.ColorAt(0.85f);
    EXPECT_NEAR(0.5f, mid.r, 1e-5f);
    EXPECT_NEAR(0.5f, mid.b, 1e-5f);
    EXPECT_NEAR(0.5f, mid.a, 1e-5f);
    const ColorF end = fx.ColorAt(1.0f);
    EXPECT_NEAR(0.0f, end.a, 1e-5f);

    fx.colorEnd = fx.colorStart;
    EXPECT_EQ(fx.colorStart, fx.ColorAt(0.95f));

    fx.textScaleStart = 0.5f;
    fx.textScaleEnd = 0.7f;
    // The scale blends linearly: 0.5 + 0.5 * (0.7 - 0.5) = 0.6.
    EXPECT_FLOAT_EQ(0.6f, fx.ScaleAt(0.5f));
}

} // namespace
