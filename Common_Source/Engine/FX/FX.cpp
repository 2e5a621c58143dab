#include "FX/FX.h"

void FX::Update()
{
    BezierSplineFX::Update();
}

void FX::Render()
{
    AnimationFX::Render();
    if (!texture) {
        return;
    }
    // The quad is drawn through the 2D drawing state once it is part of the
    // engine.
}

float FX::GetScale()
{
    if (quadScaleStart == quadScaleEnd) {
        return quadScaleStart;
    }
    return quadScaleStart + (quadScaleEnd - quadScaleStart) * Progress();
}

FXColor FX::GetColor()
{
    return FXColor{};
}
