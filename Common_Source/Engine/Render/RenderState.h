#pragma once
#include "Render/Matrix4.h"
#include "Render/RenderTypes.h"
#include "Render/Renderer.h"
#include "Render/Vertex.h"

#include "Platform/WindowHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class GpuTexture;

// A textured rectangle of RenderState::DrawRectBatch.
struct TexturedRect {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// One sprite of RenderState::DrawQuadBatch: rectangle, uv, angle in degrees
// (clockwise on screen) and an RGBA colour 0..1.
struct SpriteQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    float angle;
    float r, g, b, a;
};

using QuadBatch = std::vector<SpriteQuad>;

// The one 2D drawing state (g_renderState): owns the renderer, keeps the screen
// size, matrices, blend, wrap and colour-mask state and the scissor rectangle,
// tracks the current texture, and draws quads, lines, batches, clock wipes and
// full-screen images. Screen pixels, origin at the top-left corner, y down.
class RenderState {
public:
    // The game's renderer (RendererGLSdl); no OpenGL call until Init.
    RenderState();
    // Any renderer, for tests and tools.
    explicit RenderState(std::unique_ptr<Renderer> renderer);
    ~RenderState();
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    Renderer* GetRenderer() const { return m_renderer.get(); }
    // Puts another renderer in and returns the one it replaces (tests draw
    // the game's own code through a recording renderer this way).
    std::unique_ptr<Renderer> SwapRenderer(std::unique_ptr<Renderer> renderer);
    // Names the window the game's renderer (RendererGLSdl) makes its context
    // on; call before Init. No effect with another renderer.
    void SetTargetWindow(platform::WindowHandle window);

    // Set-up -----------------------------------------------------------------
    // Starts the renderer; on failure changes nothing else (screen stays 1 x 1).
    bool Init();
    // Screen size from the renderer and the projection rebuilt for it (not sent).
    void UpdateScreenSize();
    // The same with a given size, without asking the renderer (tests and tools
    // that lay out a screen without OpenGL).
    void SetScreenSize(float width, float height);
    // Default matrices, wrap, colour mask, blend (6, 7), alpha pair and flags.
    void ResetState();
    // Sends the whole state to the renderer.
    void ApplyState();

    // The frame render's opening: viewport, world and projection matrices,
    // Renderer::BeginFrame, clear to opaque black, counters zeroed.
    void BeginFrame();
    // Renderer::EndFrame (the application swaps the buffers).
    void EndFrame();

    float GetScreenWidth() const { return m_width; }
    float GetScreenHeight() const { return m_height; }

    const Matrix4& GetWorldMatrix() const { return m_world; }
    const Matrix4& GetViewMatrix() const { return m_view; }
    const Matrix4& GetSavedViewMatrix() const { return m_savedView; }
    const Matrix4& GetProjectionMatrix() const { return m_projection; }
    // The old view matrix is saved, m becomes current and is sent.
    void SetViewMatrix(const Matrix4& m);
    // The saved view matrix becomes current again and is sent.
    void RestoreViewMatrix();

    WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    ColorMaskMode GetColorMask() const { return m_colorMask; }

    // Blend modes: 0 and 6 normal, 1 and 2 premultiplied, 3 additive, 4 copy,
    // 5 multiply. One level of undo.
    void SetBlendMode(int mode);
    void RestoreBlendMode();
    BlendFactor GetBlendSource() const { return m_blendSource; }
    BlendFactor GetBlendDestination() const { return m_blendDestination; }

    // Scissor: x0 == x1 and y0 == y1 means none. PushScissor saves the current
    // rectangle and applies the new one; PopScissor puts the saved one back.
    const RectF& GetScissor() const { return m_scissor; }
    void SetScissorRect(const RectF& rect) { m_scissor = rect; }
    const RectF& GetSavedScissor() const { return m_savedScissor; }
    void SetSavedScissorRect(const RectF& rect) { m_savedScissor = rect; }
    // Sends the scissor rectangle to the renderer (off when empty).
    void ApplyScissor();
    void PushScissor(const RectF& rect);
    void PopScissor();

    bool GetEnabled(RenderFlag flag) const;

    // Textures -------------------------------------------------------------
    // Binding the current texture again is free; a texture without a GL name is
    // loaded first (GpuTexture::LoadGpuTexture). Null always unbinds.
    void BindTexture(GpuTexture* texture);
    GpuTexture* GetCurrentTexture() const { return m_texture; }

    // Counters of the frame (the frame render zeroes them).
    int GetTriangleCount() const { return m_triangleCount; }
    int GetDrawCallCount() const { return m_drawCallCount; }
    void ResetCounters();

    // The shader index a draw uses now: "multiply" in blend mode 5, else
    // "default" (also when "multiply" is missing).
    int GetDrawShader() const;

    // Scratch vertices of the batch operations; only grows.
    void ReserveVertices(int count);
    int GetScratchCapacity() const { return m_scratchCapacity; }

    // Drawing (one renderer draw call each) ----------------------------------
    // Corners top-left, top-right, bottom-left, bottom-right; the uv goes
    // through the current texture's uv transform.
    void DrawQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const UVRect& uv,
                  const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3);
    void DrawQuadCentered(const PointF& centre, const PointF& size, const UVRect& uv, const ColorF& color);
    // Positive angles (degrees) turn clockwise on the screen, about the centre.
    void DrawRotatedRect(float angle, const RectF& rect, const UVRect& uv, const ColorF& color);
    void DrawRotatedQuadCentered(float angle, const PointF& centre, const PointF& size, const UVRect& uv,
                                 const ColorF& color);
    // A screen-sized quad centred on the point, cropping a square texture to
    // the screen's aspect.
    void DrawScreenCover(const PointF& centre, const ColorF& color);
    void DrawScreenCoverCentered(const ColorF& color);
    void DrawLine(float halfThickness, const Vec3& p0, const Vec3& p1, const ColorF& color);
    void DrawRectOutline(float halfThickness, const PointF& a, const PointF& b, const ColorF& color);
    // Opaque white rectangles, uvs scaled by uvScale (no texture transform).
    void DrawRectBatch(const std::vector<TexturedRect>& rects, const PointF& uvScale);
    void DrawQuadBatch(const QuadBatch& quads, const PointF& uvScale);
    // Binds the texture, draws the batch and empties it (nothing when empty).
    void FlushQuadBatch(GpuTexture* texture, QuadBatch& batch);
    void DrawTriangles(const Vertex* vertices, int count);
    // The skeletal animations' indexed batch.
    void DrawIndexedBatch(const Vertex* vertices, const std::uint16_t* indices, int vertexCount, int triangleCount);
    // The part of the rectangle swept from 12 o'clock by progress (0..1) of a
    // turn; the uv rectangle is used as given.
    void DrawClockWipe(float progress, const RectF& rect, bool clockwise, const UVRect& uv, const ColorF& color);

private:
    void SetBlendPair(BlendFactor source, BlendFactor destination);
    void SetVertex(Vertex& v, float x, float y, float z, const std::uint8_t color[4], float u, float w);
    void MapUV(float& u, float& v) const;
    void AddDraw(int triangles);

    std::unique_ptr<Renderer> m_renderer;
    GpuTexture* m_texture = nullptr;
    float m_width = 1.0f;
    float m_height = 1.0f;
    int m_triangleCount = 0;
    int m_drawCallCount = 0;
    Matrix4 m_world;
    Matrix4 m_view;
    Matrix4 m_savedView;
    Matrix4 m_projection;
    WrapMode m_wrapMode = kWrapClamp;
    ColorMaskMode m_colorMask = kColorMaskRGB;
    BlendFactor m_blendSource = kBlendFactorZero;
    BlendFactor m_blendDestination = kBlendFactorZero;
    BlendFactor m_previousSource = kBlendFactorZero;
    BlendFactor m_previousDestination = kBlendFactorZero;
    int m_alphaFunc = 0;
    int m_alphaRef = 0;
    RectF m_scissor;
    RectF m_savedScissor;
    std::uint8_t m_enabled[kRenderFlagCount] = {};
    std::unique_ptr<Vertex[]> m_scratch;
    int m_scratchCapacity = 0;
};

extern RenderState g_renderState;
