#pragma once
#include "Render/GpuTexture.h"
#include "Render/Matrix4.h"
#include "Render/RenderTypes.h"
#include "Render/Vertex.h"

#include <cstdint>

// The abstract renderer: the only code that talks to OpenGL sits behind it.
// Everything else draws through the 2D drawing state (Render/RenderState.h).
// Draw calls take a shader index of the shader registry.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    virtual bool Init() { return false; }
    virtual void Shutdown() { }
    virtual void Clear(float /*r*/, float /*g*/, float /*b*/, float /*a*/) { }
    virtual void BeginFrame() { }
    virtual void EndFrame() { }
    // Binds the texture (or nothing) on texture unit n and leaves n active.
    virtual void BindTextureUnit(GpuTexture* /*texture*/, int /*unit*/) { }
    // Binds the texture (or nothing) on unit 0; the next draw tells the
    // shader whether a texture is bound.
    virtual void BindTexture(GpuTexture* /*texture*/) { }
    // Creates a GL texture (left bound) and returns its name, -1 on failure.
    virtual int CreateTexture(int /*width*/, int /*height*/, const void* /*pixels*/, PixelFormat /*format*/,
                              WrapMode /*wrap*/, bool /*mipmaps*/)
    {
        return -1;
    }
    // Frees the GL texture (not an atlas sprite's page) and its framebuffer.
    virtual void DeleteTexture(GpuTexture* /*texture*/) { }
    virtual bool SupportsNonPowerOfTwo() { return false; }
    virtual void BeginRenderToTexture(GpuTexture* texture) = 0;
    virtual void EndRenderToTexture() = 0;
    virtual void SetWorldMatrix(const Matrix4& m) = 0;
    virtual void SetViewMatrix(const Matrix4& m) = 0;
    virtual void SetProjectionMatrix(const Matrix4& m) = 0;
    virtual void SetWrapMode(WrapMode mode) = 0;
    virtual void SetColorMask(ColorMaskMode mode) = 0;
    virtual void SetBlendFunc(BlendFactor source, BlendFactor destination) = 0;
    virtual void SetAlphaFunc(int func, int ref) = 0;
    virtual void SetDepthFunc(CompareFunc func) = 0;
    virtual void SetEnabled(RenderFlag flag, bool enabled) = 0;
    // Rectangle in screen pixels, top-left origin, y down.
    virtual void SetScissor(float x0, float y0, float x1, float y1) = 0;
    virtual void DisableScissor() = 0;
    virtual void ResetViewport() { }
    virtual int GetWidth() { return 1; }
    virtual int GetHeight() { return 1; }
    // Each channel x 255, truncated toward zero, low byte kept: R, G, B, A.
    virtual void ColorToBytes(std::uint8_t out[4], float r, float g, float b, float a) = 0;
    virtual void SwapRedBlue(std::uint8_t out[4], const std::uint8_t in[4]) = 0;
    virtual void DrawTriangleStrip(const Vertex* vertices, int count, int shader) = 0;
    virtual void DrawIndexedTriangles(const Vertex* vertices, const std::uint16_t* indices, int vertexCount,
                                      int triangleCount, int shader) = 0;
    virtual void DrawTriangles(const Vertex* vertices, int count, int shader) = 0;
    // Copies the lower-left width x height of the frame, top row first, into
    // the texture bound on the active unit.
    virtual void CaptureScreen(int /*width*/, int /*height*/, int /*unused*/, bool /*mipmaps*/) { }
};
