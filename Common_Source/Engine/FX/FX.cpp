/*
 * Draws an FX: first the Spine animation through AnimationFX, then, when there is a texture, a
 * quad centred on the spline point of the current progress. The quad turns and scales linearly
 * with progress.
 */
#include "FX/FX.h"

#include "Render/RenderState.h"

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
    const float p = Progress();
    const PointF point = Evaluate(p);
    // The angle follows progress linearly; only the path is eased.
    const float angle = (angleStart == angleEnd) ? angleStart : angleStart + (angleEnd - angleStart) * p;
    const float scale = GetScale();
    const float w = width * scale;
    const float h = height * scale;
    const ColorF color = GetColor();
    g_renderState.BindTexture(texture);
    // The rectangle is centred on the point. For example, width 40 at scale 0.5 spans from x - 10
    // to x + 10.
    g_renderState.DrawRotatedRect(angle, RectF {point.x - w / 2, point.y - h / 2, point.x + w / 2, point.y + h / 2},
                                  UVRect {uvLeft, uvTop, uvRight, uvBottom}, color);
}

float FX::GetScale()
{
    if (quadScaleStart == quadScaleEnd) {
        return quadScaleStart;
    }
    return quadScaleStart + (quadScaleEnd - quadScaleStart) * Progress();
}

ColorF FX::GetColor()
{
    return ColorF {};
}
