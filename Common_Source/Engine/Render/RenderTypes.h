#pragma once
// Small value types and codes shared by the renderer, the 2D drawing state and
// everything that draws through them.
#include "Render/PointF.h"

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// RGBA colour, each channel 0..1.
struct ColorF {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

inline bool operator==(const ColorF& x, const ColorF& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(const ColorF& x, const ColorF& y) { return !(x == y); }

// A rectangle by two corners; x0 > x1 or y0 > y1 is allowed (mirrored).
struct RectF {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// A rectangle of texture coordinates.
struct UVRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

// Format code of Renderer::CreateTexture and of a texture's pixels.
enum PixelFormat : int {
    kPixelNone = 0,
    kPixelRGB = 1,
    kPixelRGBA = 2,
    kPixelRGBAlt = 3, // same layout as kPixelRGB
    kPixelRGBA4444 = 4,
    kPixelPVRTC2 = 5,
    kPixelPVRTC4 = 6,
    kPixelAlpha8 = 7,
};

// Arguments of Renderer::SetBlendFunc. Any other source value acts as one,
// any other destination value as zero.
enum BlendFactor : int {
    kBlendFactorZero = 0,
    kBlendFactorOne = 1,
    kBlendFactorSrcColor = 2,
    kBlendFactorOneMinusSrcColor = 3,
    kBlendFactorDstColor = 4,
    kBlendFactorOneMinusDstColor = 5,
    kBlendFactorSrcAlpha = 6,
    kBlendFactorOneMinusSrcAlpha = 7,
    kBlendFactorDstAlpha = 8,
    kBlendFactorOneMinusDstAlpha = 9,
};

// Argument of Renderer::SetDepthFunc; other values do nothing.
enum CompareFunc : int {
    kCompareNever = 0,
    kCompareAlways = 1,
    kCompareEqual = 2,
    kCompareNotEqual = 3,
    kCompareLess = 4,
    kCompareLessEqual = 5,
    kCompareGreater = 6,
    kCompareGreaterEqual = 7,
};

// First argument of Renderer::SetEnabled; 0 and 4 are ignored.
enum RenderFlag : int {
    kRenderFlagNone = 0,
    kRenderFlagDepthTest = 1,
    kRenderFlagDepthWrite = 2,
    kRenderFlagBlend = 3,
    kRenderFlagUnused = 4,
};
constexpr int kRenderFlagCount = 5;

// Texture wrapping in both directions; other values change nothing.
enum WrapMode : int {
    kWrapClamp = 0,
    kWrapRepeat = 1,
    kWrapMirroredRepeat = 2,
};

// Which channels drawing writes; other values change nothing.
enum ColorMaskMode : int {
    kColorMaskRGB = 0,
    kColorMaskAlpha = 1,
    kColorMaskNone = 2,
    kColorMaskAll = 3,
};

// Argument of RenderState::SetBlendMode.
enum BlendMode : int {
    kBlendNormal = 0,
    kBlendPremultiplied = 1,
    kBlendPremultipliedAlt = 2, // same as kBlendPremultiplied
    kBlendAdditive = 3,
    kBlendCopy = 4,
    kBlendMultiply = 5,
    kBlendNormalAlt = 6, // same as kBlendNormal
};
