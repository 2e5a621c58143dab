// 10,000 textured quads per frame at 1280 x 800: through the 2D drawing state
// (as one sprite batch, and as one DrawQuad per sprite) beside the same quads
// drawn with plain OpenGL from one client-side array in one draw call.
// BM_TextureUpload: one RGBA texture created and freed, without mipmaps,
// through the renderer with mipmaps (its levels made on the CPU), and with
// levels made beforehand and only uploaded (their making timed apart), in the
// game's allocation setting (big blocks come fresh from the system) and with
// the memory of the last upload reused.
// Needs a display (Xvfb will do); without one it says so and exits cleanly.
#include "Platform/NativeWindow.h"
#include "Render/MipmapChain.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"

#include <GL/glew.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kQuads = 10000;
constexpr float kQuadSize = 8.0f;

std::unique_ptr<platform::NativeWindow> g_window;
std::unique_ptr<RenderState> g_state;
RendererGLSdl* g_renderer = nullptr;

class BenchTexture : public GpuTexture {
};
BenchTexture g_texture;

// Quad positions, spread over the screen in a fixed pattern.
std::vector<SpriteQuad> MakeQuads()
{
    std::vector<SpriteQuad> quads;
    quads.reserve(kQuads);
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < kQuads; ++i) {
        const float x = next(kWidth - 8), y = next(kHeight - 8);
        quads.push_back({x, y, x + kQuadSize, y + kQuadSize, 0, 0, 1, 1, 0.0f, 1, 1, 1, 1});
    }
    return quads;
}

const std::vector<SpriteQuad>& Quads()
{
    static const std::vector<SpriteQuad> quads = MakeQuads();
    return quads;
}

bool ReadSource(const std::string& name, std::string* text)
{
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    for (const auto& dir : {here / ".." / "tools" / "sampledata" / "text", std::filesystem::path("data")}) {
        std::ifstream in(dir / name, std::ios::binary);
        if (in) {
            std::ostringstream content;
            content << in.rdbuf();
            *text = content.str();
            return true;
        }
    }
    return false;
}

// Frame time includes the rasteriser finishing the frame.
void EndFrame() { glFinish(); }

void BM_RenderStateQuadBatch(benchmark::State& bench)
{
    QuadBatch batch;
    batch.reserve(kQuads);
    for (auto _ : bench) {
        g_state->BeginFrame();
        batch.assign(Quads().begin(), Quads().end());
        g_state->FlushQuadBatch(&g_texture, batch);
        EndFrame();
    }
    bench.counters["draw_calls"] = g_state->GetDrawCallCount();
}

void BM_RenderStateDrawQuadEach(benchmark::State& bench)
{
    const ColorF white {1, 1, 1, 1};
    for (auto _ : bench) {
        g_state->BeginFrame();
        g_state->BindTexture(&g_texture);
        for (const SpriteQuad& q : Quads()) {
            g_state->DrawQuad({q.x0, q.y0, 2}, {q.x1, q.y0, 2}, {q.x0, q.y1, 2}, {q.x1, q.y1, 2},
                              UVRect {q.u0, q.v0, q.u1, q.v1}, white, white, white, white);
        }
        EndFrame();
    }
    bench.counters["draw_calls"] = g_state->GetDrawCallCount();
}

// The same quads with plain GL: the vertex array filled each frame, then one
// draw with the same program, texture and projection.
void BM_PlainGLOneDraw(benchmark::State& bench)
{
    std::vector<Vertex> vertices(static_cast<size_t>(kQuads) * 6);
    const Shader* shader = g_shaderRegistry.Get(g_shaderRegistry.GetDefaultIndex());
    const GLuint program = static_cast<const GLShaderImpl*>(shader->GetImpl())->GetProgram();
    const Matrix4 mvp = g_state->GetProjectionMatrix();
    for (auto _ : bench) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Vertex* v = vertices.data();
        for (const SpriteQuad& q : Quads()) {
            const float corners[6][4] = {{q.x0, q.y0, q.u0, q.v0}, {q.x1, q.y0, q.u1, q.v0}, {q.x0, q.y1, q.u0, q.v1}, {q.x1, q.y0, q.u1, q.v0}, {q.x1, q.y1, q.u1, q.v1}, {q.x0, q.y1, q.u0, q.v1}};
            for (const auto& c : corners) {
                *v++ = Vertex {c[0], c[1], 2.0f, 255, 255, 255, 255, c[2], c[3]};
            }
        }
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "mvp"), 1, GL_FALSE, mvp.m);
        glUniform1i(glGetUniformLocation(program, "texture"), 0);
        glUniform1f(glGetUniformLocation(program, "texture_bind"), 1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(g_texture.glName));
        const char* base = reinterpret_cast<const char*>(vertices.data());
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), base);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + 16);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex), base + 12);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glDrawArrays(GL_TRIANGLES, 0, kQuads * 6);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        EndFrame();
    }
    // The drawing state's record of the bound program is stale now.
    g_shaderRegistry.Unbind();
    g_state->BindTexture(nullptr);
    bench.counters["draw_calls"] = 1;
}

// range(0): side; range(1): 0 no mipmaps, 1 the renderer's mipmapped
// creation (levels made on the CPU), 2 levels made beforehand and only
// uploaded; range(2): 1 big blocks fresh from the system (the game's
// setting), 0 reused from the heap.
void BM_TextureUpload(benchmark::State& bench)
{
    const int side = int(bench.range(0));
    const int mode = int(bench.range(1));
#if defined(__GLIBC__)
    if (bench.range(2))
        mallopt(M_MMAP_THRESHOLD, 1024 * 1024); // each big block mapped afresh, unmapped when freed
    else
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024); // freed big blocks stay in the heap
#endif
    std::vector<std::uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
    std::vector<std::vector<std::uint8_t>> levels;
    double buildMs = 0.0;
    if (mode == 2) {
        const auto start = std::chrono::steady_clock::now();
        levels.push_back(pixels);
        for (int s = side; s > 1; s /= 2)
            levels.push_back(HalveImage(levels.back().data(), s, s, 4));
        buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    for (auto _ : bench) {
        GLuint name = 0;
        if (mode == 2) {
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            int s = side;
            for (size_t level = 0; level < levels.size(); ++level, s = std::max(1, s / 2))
                glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA, s, s, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             levels[level].data());
        } else {
            name = GLuint(g_renderer->CreateTexture(side, side, pixels.data(), kPixelRGBA, kWrapClamp, mode == 1));
        }
        glFinish();
        glDeleteTextures(1, &name);
        glFinish();
    }
    bench.counters["cpu_levels_build_ms"] = buildMs;
    g_state->BindTexture(nullptr);
}

bool Open(std::string* error)
{
    g_window = std::make_unique<platform::NativeWindow>();
    if (!g_window->StartVideo() || !g_window->Create(0, 0, kWidth, kHeight)) {
        *error = platform::LastWindowError();
        return false;
    }
    auto renderer = std::make_unique<RendererGLSdl>();
    renderer->SetTargetWindow(g_window->GetHandle());
    g_renderer = renderer.get();
    g_state = std::make_unique<RenderState>(std::move(renderer));
    if (!g_state->Init()) {
        *error = "no OpenGL context";
        return false;
    }
    g_shaderRegistry.LoadShaderList({"default", "multiply"}, ReadSource);
    if (g_shaderRegistry.GetDefaultIndex() < 0) {
        *error = "shader sources not found";
        return false;
    }
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
    g_texture.imageWidth = g_texture.paddedWidth = 64;
    g_texture.imageHeight = g_texture.paddedHeight = 64;
    g_texture.glName = g_renderer->CreateTexture(64, 64, pixels.data(), kPixelRGBA, kWrapClamp, false);
    return true;
}

void Close()
{
    if (g_state) {
        g_renderer->DeleteTexture(&g_texture);
        g_state->GetRenderer()->Shutdown();
        g_state.reset();
    }
    g_window.reset();
}

} // namespace

BENCHMARK(BM_RenderStateQuadBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStateDrawQuadEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGLOneDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureUpload)
    ->ArgsProduct({{1024, 2048}, {0, 1, 2}, {1, 0}})
    ->ArgNames({"side", "mipmaps", "fresh"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::string error;
    if (!Open(&error)) {
        std::fprintf(stderr, "render_bench: skipped, no display or GL (%s)\n", error.c_str());
        Close();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Close();
    return 0;
}
