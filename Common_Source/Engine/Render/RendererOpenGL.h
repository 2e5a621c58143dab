#pragma once
#include "Render/Renderer.h"

#include <string>
#include <vector>

// The renderer over OpenGL (compatibility profile, entry points beyond 1.1
// through GLEW). Draws go through the shader registry's programs from
// client-side vertex arrays. Needs a current context from Init on; the
// constructor makes no GL call.
class RendererOpenGL : public Renderer {
public:
    RendererOpenGL() = default;
    ~RendererOpenGL() override = default;

    bool Init() override;
    void Shutdown() override;
    void Clear(float r, float g, float b, float a) override;
    void BindTextureUnit(GpuTexture* texture, int unit) override;
    void BindTexture(GpuTexture* texture) override;
    int CreateTexture(int width, int height, const void* pixels, PixelFormat format, WrapMode wrap,
                      bool mipmaps) override;
    void DeleteTexture(GpuTexture* texture) override;
    bool SupportsNonPowerOfTwo() override;
    void BeginRenderToTexture(GpuTexture* texture) override;
    void EndRenderToTexture() override;
    void SetWorldMatrix(const Matrix4& m) override;
    void SetViewMatrix(const Matrix4& m) override;
    void SetProjectionMatrix(const Matrix4& m) override;
    void SetWrapMode(WrapMode mode) override;
    void SetColorMask(ColorMaskMode mode) override;
    void SetBlendFunc(BlendFactor source, BlendFactor destination) override;
    void SetAlphaFunc(int func, int ref) override;
    void SetDepthFunc(CompareFunc func) override;
    void SetEnabled(RenderFlag flag, bool enabled) override;
    void SetScissor(float x0, float y0, float x1, float y1) override;
    void DisableScissor() override;
    void ResetViewport() override;
    void ColorToBytes(std::uint8_t out[4], float r, float g, float b, float a) override;
    void SwapRedBlue(std::uint8_t out[4], const std::uint8_t in[4]) override;
    void DrawTriangleStrip(const Vertex* vertices, int count, int shader) override;
    void DrawIndexedTriangles(const Vertex* vertices, const std::uint16_t* indices, int vertexCount,
                              int triangleCount, int shader) override;
    void DrawTriangles(const Vertex* vertices, int count, int shader) override;
    void CaptureScreen(int width, int height, int unused, bool mipmaps) override;

    // RGBA bytes of a width x height block of the frame whose top-left corner
    // is (x, y) in window pixels (y down); row 0 is the top row.
    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height);

    const std::string& GetExtensions() const { return m_extensions; }
    bool HasFramebufferObjects() const { return m_framebufferObjects; }
    const Matrix4& GetWorldMatrix() const { return m_world; }
    const Matrix4& GetViewMatrix() const { return m_view; }
    const Matrix4& GetProjectionMatrix() const { return m_projection; }

    // The glScissor box {x, y, width, height} of a top-left-origin rectangle on
    // a window of the given height: each value truncated toward zero.
    struct ScissorBox {
        int x, y, width, height;
    };
    static ScissorBox ComputeScissorBox(float x0, float y0, float x1, float y1, int windowHeight);

protected:
    // Set by the context owner once it has checked the extension string.
    void SetFramebufferObjects(bool available) { m_framebufferObjects = available; }

private:
    struct RenderTarget {
        int framebuffer;
        float width;
        float height;
    };

    // Binds the current program's attribute arrays; false when no program is
    // current (the draw is then skipped).
    bool BindAttributes(const Vertex* vertices, int shader, int locations[3]);
    static void UnbindAttributes(const int locations[3]);

    std::string m_extensions;
    bool m_framebufferObjects = false;
    Matrix4 m_world;
    Matrix4 m_view;
    Matrix4 m_projection;
    std::vector<RenderTarget> m_targets;
};
