/*
 * Declares RecordingRenderer's public logs and settings. calls keeps every call by name in order,
 * draws keeps the geometry of each draw, and boundTextures keeps each pointer bound. world, view,
 * projection and the blend pair keep the last values set. width, height and initResult choose what
 * the getters and Init report, and Forget empties the three logs between steps of a test.
 */
#pragma once
#include "Render/Renderer.h"
#include "Render/RendererOpenGL.h"

#include <string>
#include <vector>

// A renderer that makes no GL call and records what it is asked to do, so the
// 2D drawing state can be checked call by call.
class RecordingRenderer : public Renderer {
public:
    // One draw call as received: count is the vertex count passed in, triangles is set only for
    // indexed draws, and shader is the value the caller gave.
    struct Draw {
        std::string kind; // "strip", "triangles", "indexed"
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
        int count = 0;
        int triangles = 0;
        int shader = -2;
    };

    // Reported by GetWidth and GetHeight, so a test can try other screen sizes by changing them.
    int width = 800;
    int height = 600;
    bool initResult = true;
    std::vector<std::string> calls;
    std::vector<Draw> draws;
    std::vector<GpuTexture*> boundTextures;

    bool Init() override;
    void Clear(float r, float g, float b, float a) override;
    void BeginFrame() override { calls.push_back("BeginFrame"); }
    void EndFrame() override { calls.push_back("EndFrame"); }
    void ResetViewport() override { calls.push_back("ResetViewport"); }
    void BindTexture(GpuTexture* texture) override;
    void BeginRenderToTexture(GpuTexture*) override { calls.push_back("BeginRenderToTexture"); }
    void EndRenderToTexture() override { calls.push_back("EndRenderToTexture"); }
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
    void DisableScissor() override { calls.push_back("DisableScissor"); }
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    void ColorToBytes(std::uint8_t out[4], float r, float g, float b, float a) override;
    void SwapRedBlue(std::uint8_t out[4], const std::uint8_t in[4]) override;
    void DrawTriangleStrip(const Vertex* vertices, int count, int shader) override;
    void DrawIndexedTriangles(const Vertex* vertices, const std::uint16_t* indices, int vertexCount,
                              int triangleCount, int shader) override;
    void DrawTriangles(const Vertex* vertices, int count, int shader) override;

    // Default-constructed until the matching setter is called; each setter overwrites the value
    // rather than appending.
    Matrix4 world, view, projection;
    // The last pair given to SetBlendFunc.
    int blendSource = -1;
    int blendDestination = -1;

    // The calls recorded since the last Forget.
    void Forget()
    {
        // The matrices and blend pair are left as they are, so state set before Forget can still
        // be checked after it.
        calls.clear();
        draws.clear();
        boundTextures.clear();
    }

private:
    RendererOpenGL m_conversions; // its colour conversions need no context
};
