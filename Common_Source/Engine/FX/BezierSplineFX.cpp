/*
 * Keeps the carried animation on the spline each frame and makes the spline's parameter window the
 * effect's own easing of progress.
 */
#include "FX/BezierSplineFX.h"

#include "Core/FrameGlobals.h"

void BezierSplineFX::Update()
{
    FXBase::Update();
    if (instance) {
        // This runs after the time step, so the instance sits at this frame's progress.
        PlaceInstance(Evaluate(Progress()));
    }
}

float BezierSplineFX::Ease(float x)
{
    float v = (x - paramStart) / (paramEnd - paramStart);
    if (!(v >= 0.0f)) {
        v = 0.0f;
    }
    return v > 1.0f ? 1.0f : v;
}

void BezierSplineFX::SetPosition(float lifetimeMs, PointF point)
{
    controlPoints.assign(1, point);
    RebuildPoints();
    SetLifetime(lifetimeMs);
    layer = 5;
}
