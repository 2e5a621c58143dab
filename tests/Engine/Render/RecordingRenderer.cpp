/*
 * Implements RecordingRenderer's overrides: each appends a call name to calls, with its numeric
 * arguments printed by Format where they matter. Draws, texture binds, matrices and the blend pair
 * are also stored in fields a test can inspect. Colour conversions pass through to a
 * RendererOpenGL member and are not recorded.
 */
#include "RecordingRenderer.h"

#include <sstream>

namespace {
// Uses default stream formatting and bare commas, so Clear(0, 0, 0, 1) is recorded as
// "Clear(0,0,0,1)" and 0.5 as 0.5; an empty list gives "name()".
std::string Format(const char* name, std::initializer_list<float> args)
{
    std::ostringstream out;
    out << name << "(";
    bool first = true;
    for (float a : args) {
        if (!first)
            out << ",";
        out << a;
        first = false;
    }
    out << ")";
    return out.str();
}
} // namespace

bool RecordingRenderer::Init()
{
    calls.push_back("Init");
    // Returning initResult lets a test make initialisation fail without a GL context.
    return initResult;
}

void RecordingRenderer::Clear(float r, float g, float b, float a)
{
    calls.push_back(Format("Clear", {r, g, b, a}));
}

void RecordingRenderer::BindTexture(GpuTexture* texture)
{
    calls.push_back("BindTexture");
    // Every pointer passed is kept, null included, so an unbind shows up as a nullptr entry.
    boundTextures.push_back(texture);
}

void RecordingRenderer::SetWorldMatrix(const Matrix4& m)
{
    calls.push_back("SetWorldMatrix");
    world = m;
}

void RecordingRenderer::SetViewMatrix(const Matrix4& m)
{
    calls.push_back("SetViewMatrix");
    view = m;
}

void RecordingRenderer::SetProjectionMatrix(const Matrix4& m)
{
    calls.push_back("SetProjectionMatrix");
    projection = m;
}

void RecordingRenderer::SetWrapMode(WrapMode mode) { calls.push_back(Format("SetWrapMode", {float(mode)})); }

void RecordingRenderer::SetColorMask(ColorMaskMode mode) { calls.push_back(Format("SetColorMask", {float(mode)})); }

void RecordingRenderer::SetBlendFunc(BlendFactor source, BlendFactor destination)
{
    calls.push_back(Format("SetBlendFunc", {float(source), float(destination)}));
    blendSource = source;
    blendDestination = destination;
}

void RecordingRenderer::SetAlphaFunc(int func, int ref)
{
    calls.push_back(Format("SetAlphaFunc", {float(func), float(ref)}));
}

void RecordingRenderer::SetDepthFunc(CompareFunc func) { calls.push_back(Format("SetDepthFunc", {float(func)})); }

void RecordingRenderer::SetEnabled(RenderFlag flag, bool enabled)
{
    // The flag number comes first, then 1 for enabled or 0 for disabled.
    calls.push_back(Format("SetEnabled", {float(flag), enabled ? 1.0f : 0.0f}));
}

void RecordingRenderer::SetScissor(float x0, float y0, float x1, float y1)
{
    calls.push_back(Format("SetScissor", {x0, y0, x1, y1}));
}

void RecordingRenderer::ColorToBytes(std::uint8_t out[4], float r, float g, float b, float a)
{
    // Forwarded so converted colours match what the OpenGL renderer produces.
    m_conversions.ColorToBytes(out, r, g, b, a);
}

void RecordingRenderer::SwapRedBlue(std::uint8_t out[4], const std::uint8_t in[4])
{
    m_conversions.SwapRedBlue(out, in);
}

void RecordingRenderer::DrawTriangleStrip(const Vertex* vertices, int count, int shader)
{
    calls.push_back("DrawTriangleStrip");
    // The vertices are copied, so the record outlives the caller's buffer. Strips and plain
    // triangle lists leave indices empty and triangles at 0.
    draws.push_back({"strip", std::vector<Vertex>(vertices, vertices + count), {}, count, 0, shader});
}

void RecordingRenderer::DrawIndexedTriangles(const Vertex* vertices, const std::uint16_t* indices, int vertexCount,
                                             int triangleCount, int shader)
{
    calls.push_back("DrawIndexedTriangles");
    // Three indices are copied per triangle, so 2 triangles copy 6 indices, and all of them must
    // be readable.
    draws.push_back({"indexed", std::vector<Vertex>(vertices, vertices + vertexCount),
                     std::vector<std::uint16_t>(indices, indices + triangleCount * 3), vertexCount, triangleCount,
                     shader});
}

void RecordingRenderer::DrawTriangles(const Vertex* vertices, int count, int shader)
{
    calls.push_back("DrawTriangles");
    draws.push_back({"triangles", std::vector<Vertex>(vertices, vertices + count), {}, count, 0, shader});
}
