// One frame of an idle level at 1280 x 800 through the real renderer: level012
// (all 108 cells, tile layers, obstacles) with about eight skeleton effects
// kept alive (looping, so nothing lands). Each frame: the board, skeleton and
// effect updates, then the board, the effect layers, the swap and glFinish.
// BM_BoardSkeletonsOnly is the update half alone (no OpenGL).
// Needs a display (Xvfb will do) and the generated sample data; without them
// it says so and exits cleanly.
#include "App/WindowMode.h"
#include "match3/media/BoardLoad.h"
#include "Core/FrameGlobals.h"
#include "FX/AnimationFX.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "match3/levels/LevelRules.h"
#include "match3/field/Match3Field.h"
#include "Platform/CRuntime.h"
#include "Platform/GLContext.h"
#include "Platform/NativeWindow.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "match3/selfplay/SelfPlay.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Texture/TextureCache.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr float kFrameMs = 16.0f;

std::unique_ptr<platform::NativeWindow> g_window;
Match3Field* g_board = nullptr;

// The skeleton effects kept alive beside the board: layer, skeleton, skin, animation.
struct KeptEffect {
    int layer;
    const char* skeleton;
    const char* skin;
    const char* animation;
    bool batched;
};
const KeptEffect kKeptEffects[] = {
    {2, "tiles", "2", "break", true},
    {3, "chips_break", "chip1", "break1", false},
    {3, "chips_break", "chip3", "break2", false},
    {4, "obstacle_wooden_box", "", "break12", true},
    {5, "bomb", "bonus7", "create", false},
    {5, "hammer", "", "hit", false},
    {5, "boomerang", "", "flight", false},
    {7, "diamond", "default", "break_effect_fly", false},
};

void UpdateFrame()
{
    g_frameTime = kFrameMs;
    g_levelRules.Update();
    SpineAnimation::UpdateAll();
    g_fxHost.Update();
}

void DrawFrame()
{
    g_renderState.BeginFrame();
    g_board->Render();
    RenderFXLayers();
    RenderFXLayer(7);
    RenderFXLayer(8);
    g_renderState.EndFrame();
    platform::SwapGLWindow(g_window->GetHandle());
    glFinish();
}

void BM_BoardFrame(benchmark::State& bench)
{
    for (auto _ : bench) {
        UpdateFrame();
        DrawFrame();
    }
    bench.counters["draw_calls"] = g_renderState.GetDrawCallCount();
    bench.counters["effects"] = double(g_fxHost.ActiveEffects().size());
}

void BM_BoardSkeletonsOnly(benchmark::State& bench)
{
    for (auto _ : bench)
        UpdateFrame();
}

bool Open(std::string* error)
{
    const std::string data = GAME_SAMPLE_DATA_DIR;
    if (!std::filesystem::exists(data + "/game.ani")) {
        *error = "no sample data in " + data;
        return false;
    }
    g_window = std::make_unique<platform::NativeWindow>();
    if (!g_window->StartVideo() || !g_window->Create(0, 0, kWidth, kHeight)) {
        *error = platform::LastWindowError();
        return false;
    }
    g_renderState.SetTargetWindow(g_window->GetHandle());
    if (!g_renderState.Init()) {
        *error = "no OpenGL context";
        return false;
    }
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "board_frame_bench";
    std::filesystem::create_directories(user);
    g_fileSystem.Init(data, user.string());
    g_shaderRegistry.LoadShaderList({"default", "multiply"}, [](const std::string& name, std::string* text) {
        return g_fileSystem.ReadTextFile(name, *text, false);
    });
    g_textureCache.RegisterAllImages();
    g_textureCache.LoadAtlasGroup("", "");
    g_tileSize = TileSizeForScreen(kWidth, kHeight);
    board_load::LoadStartupResources();

    crt::srand(12);
    if (!g_levelRules.Load("level012.lvl")) {
        *error = "level012.lvl did not load";
        return false;
    }
    board_load::LoadLevelResources();
    g_board = &self_play::StartLevel(false, {kWidth / 2.0f, kHeight / 2.0f});
    for (int frame = 0; frame < 1000 && g_board->State() != FieldState::Idle; ++frame)
        UpdateFrame();
    float x = 200.0f;
    for (const KeptEffect& e : kKeptEffects) {
        if (AnimationFX* fx = g_fxHost.PlayAnimation(0.0f, e.layer, {x, 120.0f}, e.skeleton, e.skin, e.animation,
                                                     0.0f, true))
            fx->batched = e.batched;
        x += 110.0f;
    }
    DrawFrame(); // textures load at their first bind, outside the timing
    return true;
}

void Close()
{
    g_fxHost.Clear();
    DeleteMatch3Field();
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
    g_textureCache.DeleteAllAtlases();
    g_textureCache.DeleteAllTextures();
    g_renderState.GetRenderer()->Shutdown();
    g_window.reset();
}

} // namespace

BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardSkeletonsOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::string error;
    if (!Open(&error)) {
        std::fprintf(stderr, "board_frame_bench: skipped (%s)\n", error.c_str());
        Close();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Close();
    return 0;
}
