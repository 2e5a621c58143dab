#pragma once
// The sample data's looks for the board's view, drawing and effect tests:
// the file system on the generated data, the texture records, the skeletons
// of "game.ani" and "common.ani", the chip colours of "animations.desc" and
// the obstacle descriptions. Drawing goes through a recording renderer that
// hands out texture names, so textures "load" without OpenGL.
#include "RecordingRenderer.h"

#include "Render/GpuTexture.h"

#include <string>

class Texture;

// A recording renderer whose textures load (names 1, 2, ...) and unload,
// and which notes the texture bound at each draw.
class LoadingRecorder : public RecordingRenderer {
public:
    int CreateTexture(int, int, const void*, PixelFormat, WrapMode, bool) override { return nextName++; }
    void DeleteTexture(GpuTexture* texture) override
    {
        if (!texture->IsAtlasSprite())
            texture->glName = -1;
    }
    void BindTexture(GpuTexture* texture) override
    {
        bound = texture;
        RecordingRenderer::BindTexture(texture);
    }
    void DrawTriangleStrip(const Vertex* vertices, int count, int shader) override
    {
        drawTextures.push_back(bound);
        RecordingRenderer::DrawTriangleStrip(vertices, count, shader);
    }
    void DrawIndexedTriangles(const Vertex* vertices, const std::uint16_t* indices, int vertexCount,
                              int triangleCount, int shader) override
    {
        drawTextures.push_back(bound);
        RecordingRenderer::DrawIndexedTriangles(vertices, indices, vertexCount, triangleCount, shader);
    }
    void DrawTriangles(const Vertex* vertices, int count, int shader) override
    {
        drawTextures.push_back(bound);
        RecordingRenderer::DrawTriangles(vertices, count, shader);
    }
    void ForgetAll()
    {
        Forget();
        drawTextures.clear();
    }

    int nextName = 1;
    GpuTexture* bound = nullptr;
    // Parallel to draws.
    std::vector<GpuTexture*> drawTextures;
};

namespace board_looks {

// False (the caller skips) when the sample data has not been generated.
// Puts a LoadingRecorder into the global drawing state at 1280 x 800 and
// sets g_tileSize.
bool Load(float tileSize = 64.0f);
// Effects, board, skeletons, atlases, textures and colours gone; the game's
// renderer back in the drawing state.
void Unload();
// The recorder in the drawing state (null outside Load .. Unload).
LoadingRecorder* Recorder();
// The texture record of a file name (null when missing).
Texture* Find(const std::string& name);
// One frame of the parts the board's looks need: skeletons, then effects.
void Frame(float ms);

} // namespace board_looks
