/*
 * Draws a TextFX each frame. Progress gives the spline point, the linear scale and the colour,
 * which stays at the start colour until 0.7 and then blends towards the end colour.
 */
#include "FX/TextFX.h"

#include "Font/Font.h"

ColorF TextFX::ColorAt(float p) const
{
    if (colorStart == colorEnd || !(p > 0.7f)) {
        return colorStart;
    }
    // For example, p = 0.85 gives k = 0.5, a halfway blend, and p = 1 gives the end colour.
    const float k = (p - 0.7f) / 0.3f;
    const float j = 1.0f - k;
    return ColorF {colorStart.r * j + colorEnd.r * k, colorStart.g * j + colorEnd.g * k,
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
    const float p = Progress();
    const PointF point = Evaluate(p);
    const float scale = ScaleAt(p);
    // This sets the global current font, which stays set after the effect has drawn.
    g_currentFont = fontIndex;
    Font* font = Font::Current();
    if (!font) {
        return;
    }
    font->color = ColorAt(p);
    font->outlineEnabled = false;
    // A scale of 0 or less draws nothing, for example a text that shrinks to 0 at its end.
    if (scale > 0.0f) {
        Font::DrawText(font, scale, text, point, scale, true, true, batched);
    }
}
