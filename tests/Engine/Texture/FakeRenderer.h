/*
 * Implements Renderer without graphics calls. CreateTexture records each request in created and
 * returns the next name from nextName, and DeleteTexture records released names in deleted. All
 * drawing and state calls do nothing. Tests read created and deleted to count uploads and
 * releases.
 */
#pragma once
#include "Render/Renderer.h"

#include <vector>

// A renderer without OpenGL that hands out texture names and records what
// the texture cache asks of it.
class FakeRenderer : public Renderer {
public:
    struct Created {
        int name, width, height;
        PixelFormat format;
        bool mipmaps;
        std::vector<std::uint8_t> firstBytes; // the first 16 bytes of the pixels
    };
    std::vector<Created> created;
    std::vector<int> deleted;
    // Names start at 1 and only grow, so each created texture gets a distinct name.
    int nextName = 1;

    int CreateTexture(int width, int height, const void* pixels, PixelFormat format, WrapMode, bool mipmaps) override
    {
        // Copies the first 16 bytes of the pixels, so every caller must pass at least that many.
        const auto* bytes = static_cast<const std::uint8_t*>(pixels);
        created.push_back({nextName, width, height, format, mipmaps, std::vector<std::uint8_t>(bytes, bytes + 16)});
        return nextName++;
    }
    void DeleteTexture(GpuTexture* texture) override
    {
        // An atlas sprite is skipped: nothing is recorded and its name is left as it is.
        if (texture->IsAtlasSprite())
            return;
        deleted.push_back(texture->glName);
        // -1 marks the texture as released.
        texture->glName = -1;
    }
    void BeginRenderToTexture(GpuTexture*) override { }
    void EndRenderToTexture() override { }
    void SetWorldMatrix(const Matrix4&) override { }
    void SetViewMatrix(const Matrix4&) override { }
    void SetProjectionMatrix(const Matrix4&) override { }
    void SetWrapMode(WrapMode) override { }
    void SetColorMask(ColorMaskMode) override { }
    void SetBlendFunc(BlendFactor, BlendFactor) override { }
    void SetAlphaFunc(int, int) override { }
    void SetDepthFunc(CompareFunc) override { }
    void SetEnabled(RenderFlag, bool) override { }
    void SetScissor(float, float, float, float) override { }
    void DisableScissor() override { }
    void ColorToBytes(std::uint8_t out[4], float r, float g, float b, float a) override
    {
        // Each channel is scaled and truncated, so 0.5 gives 127 and 1.0 gives 255.
        out[0] = static_cast<std::uint8_t>(r * 255.0f);
        out[1] = static_cast<std::uint8_t>(g * 255.0f);
        out[2] = static_cast<std::uint8_t>(b * 255.0f);
        out[3] = static_cast<std::uint8_t>(a * 255.0f);
    }
    void SwapRedBlue(std::uint8_t out[4], const std::uint8_t in[4]) override
    {
        // Channels 0 and 2 are exchanged; channels 1 and 3 stay.
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = in[3];
    }
    void DrawTriangleStrip(const Vertex*, int, int) override { }
    void DrawIndexedTriangles(const Vertex*, const std::uint16_t*, int, int, int) override { }
    void DrawTriangles(const Vertex*, int, int) override { }
};
