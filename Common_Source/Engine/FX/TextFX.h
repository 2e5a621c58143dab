#pragma once
#include "FX/BezierSplineFX.h"
#include "Render/RenderTypes.h"

#include <string>

// A text carried along the spline, scaling over its life and fading from the
// start colour to the end colour in the last 30 % of it. It plays no
// animation.
class TextFX : public BezierSplineFX {
public:
    TextFX() = default;

    void Render() override;

    // The text colour at progress p: the start colour until 0.7, then a
    // blend towards the end colour.
    ColorF ColorAt(float p) const;
    // The text scale at progress p (linear).
    float ScaleAt(float p) const;

    std::u16string text;
    int fontIndex = 3; // index into g_fonts
    ColorF colorStart;
    ColorF colorEnd;
    float textScaleStart = 1.0f;
    float textScaleEnd = 1.0f;
};
