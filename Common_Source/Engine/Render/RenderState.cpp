/*
 * Keeps the 2D drawing state of g_renderState and forwards it to the owned Renderer. Setters
 * update a member and send it at once, while ResetState changes members and ApplyState sends them
 * all, so Init runs the two in that order. Drawing methods build Vertex arrays in screen pixels at
 * depth kDepth2D, convert colours with the renderer's ColorToBytes, pick the shader with
 * GetDrawShader and count triangles and draw calls through AddDraw. BeginFrame zeroes those
 * counts.
 */
#include "Render/RenderState.h"

#include "Render/GpuTexture.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>

RenderState g_renderState;

namespace {

// With identity world and view matrices, ScreenProjection maps z 2 to -2 / 110 * 2 - 90 / 110,
// about -0.85, inside the clip range -1 to 1.
constexpr float kDepth2D = 2.0f;
constexpr float kDegreesToRadians = 0.017453292f;

struct BlendPair {
    BlendFactor source;
    BlendFactor destination;
};

// A mode number not listed falls to zero and zero, which blends every drawn pixel to zero.
BlendPair BlendPairOf(int mode)
{
    switch (mode) {
    case kBlendNormal:
    case kBlendNormalAlt: return {kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha};
    case kBlendPremultiplied:
    case kBlendPremultipliedAlt: return {kBlendFactorOne, kBlendFactorOneMinusSrcAlpha};
    case kBlendAdditive: return {kBlendFactorSrcAlpha, kBlendFactorOne};
    case kBlendCopy: return {kBlendFactorOne, kBlendFactorZero};
    case kBlendMultiply: return {kBlendFactorDstColor, kBlendFactorZero};
    default: return {kBlendFactorZero, kBlendFactorZero};
    }
}

// A scissor counts as none only when both axes are degenerate; x0 == x1 with y0 != y1 is still
// sent as a scissor.
bool IsEmptyRect(const RectF& r) { return r.x0 == r.x1 && r.y0 == r.y1; }

} // namespace

RenderState::RenderState() : RenderState(std::make_unique<RendererGLSdl>()) { }

RenderState::RenderState(std::unique_ptr<Renderer> renderer) : m_renderer(std::move(renderer)) { }

RenderState::~RenderState() = default;

std::unique_ptr<Renderer> RenderState::SwapRenderer(std::unique_ptr<Renderer> renderer)
{
    // The cached texture was bound on the old renderer; without clearing it, BindTexture would
    // skip binding that same texture on the new one.
    m_texture = nullptr;
    m_renderer.swap(renderer);
    return renderer;
}

void RenderState::SetTargetWindow(platform::WindowHandle window)
{
    if (auto* game = dynamic_cast<RendererGLSdl*>(m_renderer.get()))
        game->SetTargetWindow(window);
}

void RenderState::BeginFrame()
{
    // The matrices go to the renderer before its BeginFrame; the view matrix is not resent here.
    m_renderer->ResetViewport();
    m_renderer->SetWorldMatrix(m_world);
    m_renderer->SetProjectionMatrix(m_projection);
    m_renderer->BeginFrame();
    m_renderer->Clear(0.0f, 0.0f, 0.0f, 1.0f);
    ResetCounters();
}

void RenderState::EndFrame() { m_renderer->EndFrame(); }

bool RenderState::Init()
{
    if (!m_renderer->Init())
        return false;
    // Setting the normal pair here and again in ResetState puts it in both the current and the
    // previous slot. A RestoreBlendMode right after Init therefore keeps normal blending instead
    // of falling back to zero and zero.
    SetBlendPair(kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha);
    UpdateScreenSize();
    ResetState();
    ApplyState();
    return true;
}

void RenderState::UpdateScreenSize()
{
    SetScreenSize(static_cast<float>(m_renderer->GetWidth()), static_cast<float>(m_renderer->GetHeight()));
}

void RenderState::SetScreenSize(float width, float height)
{
    m_width = width;
    m_height = height;
    m_projection = Matrix4::ScreenProjection(m_width, m_height);
}

void RenderState::ResetState()
{
    // Only the blend pair reaches the renderer here, through SetBlendPair; the rest waits for
    // ApplyState.
    m_world = Matrix4();
    m_view = Matrix4();
    m_projection = Matrix4::ScreenProjection(m_width, m_height);
    m_wrapMode = kWrapClamp;
    m_colorMask = kColorMaskAll;
    m_alphaFunc = 7;
    m_alphaRef = 1;
    for (std::uint8_t& flag : m_enabled)
        flag = 0;
    m_enabled[kRenderFlagBlend] = 1;
    SetBlendPair(kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha);
}

void RenderState::ApplyState()
{
    // Every flag is sent, off as well as on, so the renderer matches m_enabled whatever it held
    // before.
    for (int i = 0; i < kRenderFlagCount; ++i)
        m_renderer->SetEnabled(static_cast<RenderFlag>(i), m_enabled[i] != 0);
    m_renderer->SetWorldMatrix(m_world);
    m_renderer->SetViewMatrix(m_view);
    m_renderer->SetProjectionMatrix(m_projection);
    m_renderer->SetWrapMode(m_wrapMode);
    m_renderer->SetColorMask(m_colorMask);
    m_renderer->SetBlendFunc(m_blendSource, m_blendDestination);
    m_renderer->SetAlphaFunc(m_alphaFunc, m_alphaRef);
    ApplyScissor();
}

void RenderState::SetViewMatrix(const Matrix4& m)
{
    // One saved slot: SetViewMatrix with A and then B saves A, so RestoreViewMatrix returns to A,
    // not to the matrix before A.
    m_savedView = m_view;
    m_view = m;
    m_renderer->SetViewMatrix(m_view);
}

void RenderState::RestoreViewMatrix()
{
    m_view = m_savedView;
    m_renderer->SetViewMatrix(m_view);
}

void RenderState::SetBlendPair(BlendFactor source, BlendFactor destination)
{
    // The same single undo slot: after additive then multiply, RestoreBlendMode gives additive.
    // RestoreBlendMode leaves the previous pair untouched, so a second call changes nothing more.
    m_previousSource = m_blendSource;
    m_previousDestination = m_blendDestination;
    m_blendSource = source;
    m_blendDestination = destination;
    m_renderer->SetBlendFunc(source, destination);
}

void RenderState::SetBlendMode(int mode)
{
    const BlendPair pair = BlendPairOf(mode);
    SetBlendPair(pair.source, pair.destination);
}

void RenderState::RestoreBlendMode()
{
    m_blendSource = m_previousSource;
    m_blendDestination = m_previousDestination;
    m_renderer->SetBlendFunc(m_blendSource, m_blendDestination);
}

void RenderState::ApplyScissor()
{
    if (IsEmptyRect(m_scissor))
        m_renderer->DisableScissor();
    else
        m_renderer->SetScissor(m_scissor.x0, m_scissor.y0, m_scissor.x1, m_scissor.y1);
}

void RenderState::PushScissor(const RectF& rect)
{
    // A nested push overwrites the one saved rectangle, so two pushes and a pop give back the
    // first pushed rectangle.
    m_savedScissor = m_scissor;
    m_scissor = rect;
    ApplyScissor();
}

void RenderState::PopScissor()
{
    m_scissor = m_savedScissor;
    ApplyScissor();
}

bool RenderState::GetEnabled(RenderFlag flag) const
{
    // A flag outside 0 to kRenderFlagCount - 1 reads as off instead of indexing past m_enabled.
    if (flag < 0 || flag >= kRenderFlagCount)
        return false;
    return m_enabled[flag] != 0;
}

void RenderState::BindTexture(GpuTexture* texture)
{
    if (!texture) {
        m_renderer->BindTexture(nullptr);
        m_texture = nullptr;
        return;
    }
    // This check comes before the loaded check, so rebinding the current texture neither loads it
    // nor reaches the renderer.
    if (texture == m_texture)
        return;
    if (!texture->IsLoaded())
        texture->LoadGpuTexture();
    // The texture becomes current and is bound whatever LoadGpuTexture did; for an atlas sprite
    // IsLoaded looks at the page's GL name.
    m_texture = texture;
    m_renderer->BindTexture(texture);
}

void RenderState::ResetCounters()
{
    m_triangleCount = 0;
    m_drawCallCount = 0;
}

int RenderState::GetDrawShader() const
{
    // Chosen whenever the pair is DstColor and Zero, which is what the multiply mode sets, and
    // only if the registry has that shader.
    if (m_blendSource == kBlendFactorDstColor && m_blendDestination == kBlendFactorZero &&
        g_shaderRegistry.GetMultiplyIndex() >= 0)
        return g_shaderRegistry.GetMultiplyIndex();
    return g_shaderRegistry.GetDefaultIndex();
}

void RenderState::ReserveVertices(int count)
{
    // A larger request replaces the array without copying, so callers fill it after reserving. A
    // count of zero or less still allocates an empty array, so later zero requests return here.
    if (m_scratch && m_scratchCapacity >= count)
        return;
    m_scratch.reset(new Vertex[static_cast<size_t>(count > 0 ? count : 0)]());
    m_scratchCapacity = count > 0 ? count : 0;
}

void RenderState::AddDraw(int triangles)
{
    m_triangleCount += triangles;
    m_drawCallCount += 1;
}

void RenderState::MapUV(float& u, float& v) const
{
    // With uScale 0.5 and uOffset 0.25, u 1 becomes 0.75.
    if (!m_texture)
        return;
    u = u * m_texture->uScale + m_texture->uOffset;
    v = v * m_texture->vScale + m_texture->vOffset;
}

void RenderState::SetVertex(Vertex& vertex, float x, float y, float z, const std::uint8_t color[4], float u,
                            float v)
{
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.r = color[0];
    vertex.g = color[1];
    vertex.b = color[2];
    vertex.a = color[3];
    vertex.u = u;
    vertex.v = v;
}

void RenderState::DrawQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const UVRect& uv,
                           const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3)
{
    std::uint8_t b0[4], b1[4], b2[4], b3[4];
    m_renderer->ColorToBytes(b0, c0.r, c0.g, c0.b, c0.a);
    m_renderer->ColorToBytes(b1, c1.r, c1.g, c1.b, c1.a);
    m_renderer->ColorToBytes(b2, c2.r, c2.g, c2.b, c2.a);
    m_renderer->ColorToBytes(b3, c3.r, c3.g, c3.b, c3.a);
    float u0 = uv.u0, v0 = uv.v0, u1 = uv.u1, v1 = uv.v1;
    MapUV(u0, v0);
    MapUV(u1, v1);
    Vertex quad[4];
    // As a strip the corners form triangles 0-1-2 and 1-2-3; p1 and p3 take u1, p2 and p3 take v1.
    SetVertex(quad[0], p0.x, p0.y, p0.z, b0, u0, v0);
    SetVertex(quad[1], p1.x, p1.y, p1.z, b1, u1, v0);
    SetVertex(quad[2], p2.x, p2.y, p2.z, b2, u0, v1);
    SetVertex(quad[3], p3.x, p3.y, p3.z, b3, u1, v1);
    m_renderer->DrawTriangleStrip(quad, 4, GetDrawShader());
    AddDraw(2);
}

void RenderState::DrawQuadCentered(const PointF& centre, const PointF& size, const UVRect& uv, const ColorF& color)
{
    // Centre (100, 50) and size (20, 10) give x 90 to 110 and y 45 to 55.
    const float x0 = centre.x - size.x / 2, y0 = centre.y - size.y / 2;
    const float x1 = centre.x + size.x / 2, y1 = centre.y + size.y / 2;
    DrawQuad({x0, y0, kDepth2D}, {x1, y0, kDepth2D}, {x0, y1, kDepth2D}, {x1, y1, kDepth2D}, uv, color, color,
             color, color);
}

void RenderState::DrawRotatedRect(float angle, const RectF& rect, const UVRect& uv, const ColorF& color)
{
    const float cx = (rect.x0 + rect.x1) / 2;
    const float cy = (rect.y0 + rect.y1) / 2;
    const float radians = angle * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // With y down, 90 degrees sends (cx + 1, cy) to (cx, cy + 1), below the centre.
    auto turn = [&](float x, float y) {
        return Vec3 {cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c, kDepth2D};
    };
    DrawQuad(turn(rect.x0, rect.y0), turn(rect.x1, rect.y0), turn(rect.x0, rect.y1), turn(rect.x1, rect.y1), uv,
             color, color, color, color);
}

void RenderState::DrawRotatedQuadCentered(float angle, const PointF& centre, const PointF& size, const UVRect& uv,
                                          const ColorF& color)
{
    DrawRotatedRect(angle,
                    {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2},
                    uv, color);
}

void RenderState::DrawScreenCover(const PointF& centre, const ColorF& color)
{
    const float w = m_width;
    const float h = m_height;
    float su = 1.0f;
    float sv = 1.0f;
    // The shorter screen side gets a uv span under 1, centred on 0.5: on 1920 x 1080, sv is 0.5625
    // and v runs from 0.21875 to 0.78125 while u spans 0 to 1. DrawQuad then passes it through
    // MapUV.
    if (h > w)
        su = w / h;
    else
        sv = h / w;
    const UVRect uv {0.5f - su / 2, 0.5f - sv / 2, 0.5f + su / 2, 0.5f + sv / 2};
    DrawQuadCentered(centre, {w, h}, uv, color);
}

void RenderState::DrawScreenCoverCentered(const ColorF& color)
{
    DrawScreenCover({m_width / 2, m_height / 2}, color);
}

void RenderState::DrawLine(float halfThickness, const Vec3& p0, const Vec3& p1, const ColorF& color)
{
    const float dx = p0.x - p1.x, dy = p0.y - p1.y, dz = p0.z - p1.z;
    // The viewing direction: minus the view matrix's third row.
    const float vx = -m_view.m[2], vy = -m_view.m[6], vz = -m_view.m[10];
    // n is the line direction crossed with the viewing direction. With an identity view, v is (0,
    // 0, -1) and n is (-dy, dx, 0). For p0 (0, 0) and p1 (10, 0), n is (0, -10, 0), so the quad
    // spreads halfThickness above and below the line.
    float nx = dy * vz - dz * vy;
    float ny = dz * vx - dx * vz;
    float nz = dx * vy - dy * vx;
    const float lengthSquared = nx * nx + ny * ny + nz * nz;
    // A zero-length line, or one along the viewing direction, keeps n at zero and gives a
    // degenerate quad.
    if (lengthSquared > 0.0f) {
        const float length = std::sqrt(lengthSquared);
        nx /= length;
        ny /= length;
        nz /= length;
    }
    nx *= halfThickness;
    ny *= halfThickness;
    nz *= halfThickness;
    DrawQuad({p0.x + nx, p0.y + ny, p0.z + nz}, {p1.x + nx, p1.y + ny, p1.z + nz}, {p0.x - nx, p0.y - ny, p0.z - nz},
             {p1.x - nx, p1.y - ny, p1.z - nz}, UVRect {0, 0, 1, 1}, color, color, color, color);
}

void RenderState::DrawRectOutline(float halfThickness, const PointF& a, const PointF& b, const ColorF& color)
{
    // Four draw calls; each strip stops at the corner points and is not extended past them.
    DrawLine(halfThickness, {a.x, a.y, kDepth2D}, {a.x, b.y, kDepth2D}, color);
    DrawLine(halfThickness, {a.x, b.y, kDepth2D}, {b.x, b.y, kDepth2D}, color);
    DrawLine(halfThickness, {b.x, b.y, kDepth2D}, {b.x, a.y, kDepth2D}, color);
    DrawLine(halfThickness, {b.x, a.y, kDepth2D}, {a.x, a.y, kDepth2D}, color);
}

void RenderState::DrawRectBatch(const std::vector<TexturedRect>& rects, const PointF& uvScale)
{
    const int count = static_cast<int>(rects.size());
    // Six vertices per rectangle: top-left, top-right, bottom-left, then top-right, bottom-right,
    // bottom-left. The uvs skip MapUV.
    ReserveVertices(6 * count);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Vertex* out = m_scratch.get();
    for (const TexturedRect& r : rects) {
        const float u0 = r.u0 * uvScale.x, u1 = r.u1 * uvScale.x;
        const float v0 = r.v0 * uvScale.y, v1 = r.v1 * uvScale.y;
        SetVertex(out[0], r.x0, r.y0, kDepth2D, white, u0, v0);
        SetVertex(out[1], r.x1, r.y0, kDepth2D, white, u1, v0);
        SetVertex(out[2], r.x0, r.y1, kDepth2D, white, u0, v1);
        SetVertex(out[3], r.x1, r.y0, kDepth2D, white, u1, v0);
        SetVertex(out[4], r.x1, r.y1, kDepth2D, white, u1, v1);
        SetVertex(out[5], r.x0, r.y1, kDepth2D, white, u0, v1);
        out += 6;
    }
    // An empty vector still reaches the renderer with a count of 0 and counts as one draw call.
    m_renderer->DrawTriangles(m_scratch.get(), 6 * count, GetDrawShader());
    AddDraw(2 * count);
}

void RenderState::DrawQuadBatch(const QuadBatch& quads, const PointF& uvScale)
{
    const int count = static_cast<int>(quads.size());
    ReserveVertices(6 * count);
    Vertex* out = m_scratch.get();
    for (const SpriteQuad& q : quads) {
        std::uint8_t color[4];
        m_renderer->ColorToBytes(color, q.r, q.g, q.b, q.a);
        const float u0 = q.u0 * uvScale.x, u1 = q.u1 * uvScale.x;
        const float v0 = q.v0 * uvScale.y, v1 = q.v1 * uvScale.y;
        float x[4] = {q.x0, q.x1, q.x0, q.x1}; // top-left, top-right, bottom-left, bottom-right
        float y[4] = {q.y0, q.y0, q.y1, q.y1};
        if (q.angle != 0.0f) {
            // Rotated quads are rebuilt from their centre and half sizes, so a
            // mirrored rectangle comes out unmirrored.
            const float cx = (q.x0 + q.x1) / 2, cy = (q.y0 + q.y1) / 2;
            const float hw = std::fabs(q.x0 - q.x1) / 2, hh = std::fabs(q.y0 - q.y1) / 2;
            const float radians = q.angle * kDegreesToRadians;
            const float c = std::cos(radians), s = std::sin(radians);
            const float ox[4] = {-hw, hw, -hw, hw};
            const float oy[4] = {-hh, -hh, hh, hh};
            for (int i = 0; i < 4; ++i) {
                // With angle 90, hw 10 and hh 5, the top-left offset (-10, -5) lands at (cx + 5,
                // cy - 10).
                x[i] = cx + ox[i] * c - oy[i] * s;
                y[i] = cy + ox[i] * s + oy[i] * c;
            }
        }
        SetVertex(out[0], x[0], y[0], kDepth2D, color, u0, v0);
        SetVertex(out[1], x[1], y[1], kDepth2D, color, u1, v0);
        SetVertex(out[2], x[2], y[2], kDepth2D, color, u0, v1);
        SetVertex(out[3], x[1], y[1], kDepth2D, color, u1, v0);
        SetVertex(out[4], x[3], y[3], kDepth2D, color, u1, v1);
        SetVertex(out[5], x[2], y[2], kDepth2D, color, u0, v1);
        out += 6;
    }
    m_renderer->DrawTriangles(m_scratch.get(), 6 * count, GetDrawShader());
    AddDraw(2 * count);
}

void RenderState::FlushQuadBatch(GpuTexture* texture, QuadBatch& batch)
{
    // Returns before BindTexture, so the current texture stays as it was.
    if (batch.empty())
        return;
    BindTexture(texture);
    // uvScale 1 leaves the sprite uvs as given, and the texture's uv transform is not applied on
    // this path.
    DrawQuadBatch(batch, {1.0f, 1.0f});
    batch.clear();
}

void RenderState::DrawTriangles(const Vertex* vertices, int count)
{
    m_renderer->DrawTriangles(vertices, count, GetDrawShader());
    // Rounded down: 24 vertices count 8 triangles.
    AddDraw(count / 3);
}

void RenderState::DrawIndexedBatch(const Vertex* vertices, const std::uint16_t* indices, int vertexCount,
                                   int triangleCount)
{
    m_renderer->DrawIndexedTriangles(vertices, indices, vertexCount, triangleCount, GetDrawShader());
    // Only the draw call is counted; triangleCount is not added to the triangle counter.
    m_drawCallCount += 1;
}

void RenderState::DrawClockWipe(float progress, const RectF& rect, bool clockwise, const UVRect& uv,
                                const ColorF& color)
{
    struct Point {
        float x, y;
    };
    // Centre and the eight perimeter points from 12 o'clock round, P9 = P1.
    auto perimeter = [clockwise](float x0, float y0, float x1, float y1, std::array<Point, 10>& p) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        p[0] = {cx, cy};
        // Counterclockwise swaps the x0 and x1 sides, so the sweep runs the other way from the
        // same top-centre start.
        if (clockwise) {
            p[1] = {cx, y0};
            p[2] = {x1, y0};
            p[3] = {x1, cy};
            p[4] = {x1, y1};
            p[5] = {cx, y1};
            p[6] = {x0, y1};
            p[7] = {x0, cy};
            p[8] = {x0, y0};
        } else {
            p[1] = {cx, y0};
            p[2] = {x0, y0};
            p[3] = {x0, cy};
            p[4] = {x0, y1};
            p[5] = {cx, y1};
            p[6] = {x1, y1};
            p[7] = {x1, cy};
            p[8] = {x1, y0};
        }
        p[9] = p[1];
    };
    std::array<Point, 10> pos;
    std::array<Point, 10> tex;
    perimeter(rect.x0, rect.y0, rect.x1, rect.y1, pos);
    // The uv rectangle goes through the same points, so the texture follows the wedge.
    perimeter(uv.u0, uv.v0, uv.u1, uv.v1, tex);

    std::uint8_t bytes[4];
    m_renderer->ColorToBytes(bytes, color.r, color.g, color.b, color.a);
    // At most eight triangles of three vertices, so 24 slots suffice.
    std::array<Vertex, 24> vertices;
    int count = 0;
    auto emit = [&](const Point& p, const Point& t) { SetVertex(vertices[count++], p.x, p.y, kDepth2D, bytes, t.x, t.y); };
    auto lerp = [](const Point& a, const Point& b, float t) {
        return Point {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    // Octant k covers progress k / 8 to (k + 1) / 8 between points k + 1 and k + 2, equal steps
    // along the perimeter rather than equal angles. At progress 0.3, octants 0 and 1 are whole and
    // octant 2 gets t = (0.3 - 0.25) * 8 = 0.4. That octant ends 40% of the way from P3 to P4, and
    // the loop stops with 9 vertices.
    for (int k = 0; k < 8; ++k) {
        const float start = k / 8.0f;
        const float end = (k + 1) / 8.0f;
        const Point& a = pos[k + 1];
        const Point& b = pos[k + 2];
        if (progress >= end) {
            emit(pos[0], tex[0]);
            emit(a, tex[k + 1]);
            emit(b, tex[k + 2]);
        } else if (k == 0 || progress > start) {
            // Octant 0 always yields a triangle, degenerate at progress 0 (or
            // below, rather than sweeping backwards).
            const float t = std::max(0.0f, (progress - start) * 8.0f);
            emit(pos[0], tex[0]);
            emit(a, tex[k + 1]);
            emit(lerp(a, b, t), lerp(tex[k + 1], tex[k + 2], t));
            break;
        } else {
            break;
        }
    }
    DrawTriangles(vertices.data(), count);
}
