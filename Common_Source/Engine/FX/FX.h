#pragma once
#include "FX/BezierSplineFX.h"
#include "Render/RenderTypes.h"

class GpuTexture;

// A textured quad (and optionally a Spine animation) carried along the
// spline, turning and scaling over its life. The base of most game effects.
class FX : public BezierSplineFX {
public:
    FX() = default;

    void Update() override;
    // The animation first, then the quad when there is a texture.
    void Render() override;

    // Scale of the quad at the current progress (linear in progress).
    virtual float GetScale();
    // Colour of the quad; opaque white here.
    virtual ColorF GetColor();

    float width = 0.0f;
    float height = 0.0f;
    GpuTexture* texture = nullptr; // null: no quad (a Texture or atlas sprite)
    float uvLeft = 0.0f;
    float uvTop = 0.0f;
    float uvRight = 0.0f;
    float uvBottom = 0.0f;
    float angleStart = 0.0f; // degrees
    float angleEnd = 0.0f;
    float quadScaleStart = 1.0f;
    float quadScaleEnd = 1.0f;
};
