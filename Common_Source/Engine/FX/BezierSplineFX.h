#pragma once
#include "FX/AnimationFX.h"
#include "FX/BezierSpline.h"

// A Spine animation carried along the spline: each update moves the instance
// to the spline point of the effect's progress.
class BezierSplineFX : public BezierSpline, public virtual AnimationFX {
public:
    BezierSplineFX() = default;

    void Update() override;
    // Progress mapped through the spline's parameter window, clamped to 0..1
    // (the easing kind applies to the position only).
    float Ease(float x) override;

    // The effect stands still at one point for lifetime ms, on layer 5.
    void SetPosition(float lifetimeMs, PointF point);
};
