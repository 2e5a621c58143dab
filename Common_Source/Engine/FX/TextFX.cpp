#include "FX/TextFX.h"

FXColor TextFX::ColorAt(float p) const
{
    if (SameColor(colorStart, colorEnd) || !(p > 0.7f)) {
        return colorStart;
    }
    const float k = (p - 0.7f) / 0.3f;
    const float j = 1.0f - k;
    return FXColor{colorStart.r * j + colorEnd.r * k, colorStart.g * j + colorEnd.g * k,
                   colorStart.b * j + colorEnd.b * k, colorStart.a * j + colorEnd.a * k};
}

float TextFX::ScaleAt(float p) const
{
    if (textScaleStart == textScaleEnd) {
        return textScaleStart;
    }
    return textScaleStart + (textScaleEnd - textScaleStart) * p;
}

void TextFX::Render()
{
    // Drawn through the bitmap fonts once they are part of the engine.
}
