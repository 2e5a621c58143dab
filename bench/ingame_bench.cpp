// One in-level frame on the sample data at 1280 x 800: the scene's update
// (level rules, board, GUI, skeletons, effects) and the whole frame render
// (the board with its skeletons and textures under the HUD, effect layers,
// HUD, popups), finished by the GL.
// Goal: 16 ms per frame.
#include "TestFrames.h"
#include "TestGLRender.h"
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "App/Application.h"
#include "App/WindowMode.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "Platform/CRuntime.h"
#include "Render/RendererGLSdl.h"
#include "Scene/BaseScene.h"
#include "Texture/TextureCache.h"
#include "match3/media/BoardLoad.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "match3/field/Match3Field.h"
#include "match3/selfplay/SelfPlay.h"
#include "records/GameConfig.h"
#include "shell/level/GameScene.h"
#include "progress/LevelPacks.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void Frame()
{
    testing_support::StepFrame(16.0f);
    RenderFrame();
    glFinish();
}

void BM_InLevelFrame(benchmark::State& bench)
{
    for (auto _ : bench)
        Frame();
}

bool StartLevel()
{
    const std::string dataDir = testing_support::SampleDataDir();
    if (!std::filesystem::exists(dataDir + "/level001.lvl"))
        return false;
    g_fileSystem.Init(dataDir, testing_support::MakeTempDir("ingame-bench"));
    g_textureCache.RegisterAllImages();
    g_textureCache.LoadAtlasGroup("", "");
    g_tileSize = TileSizeForScreen(kWidth, kHeight);
    g_stringTable.Load("strings.txt");
    g_stringTable.Load("tutorial.txt");
    Font::LoadDescription("fonts.desc");
    LoadGameConfig("gameplay.desc");
    LoadSettings();
    LoadLevelPacks("levelpacks.desc");
    LoadPlayers();
    InstallGameSceneHooks();
    // The board's skeletons, atlases and textures, as the start-up and level
    // loaders load them: the frame draws the chips, tiles and borders too.
    board_load::LoadStartupResources();
    crt::srand(3);
    if (!g_levelRules.Load("level001.lvl"))
        return false;
    board_load::LoadLevelResources();
    Match3Field& board = self_play::StartLevel(false, {kWidth / 2.0f, kHeight / 2.0f});
    g_gameScene.SwitchTo();
    // Past the intro and the goals popup, tutorial cleared: the board idle.
    for (int i = 0; i < 2000 && board.State() != FieldState::Idle; ++i)
        Frame();
    g_levelTutorials.Clear();
    return true;
}

} // namespace

BENCHMARK(BM_InLevelFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testing_support::TestGLWindow window(kWidth, kHeight);
    RendererGLSdl* gl = nullptr;
    if (!window.ok() || !testing_support::StartGlobalRenderer(window, &gl) || !StartLevel()) {
        std::fprintf(stderr, "ingame_bench: skipped, no display, GL or sample data\n");
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_gameScene.Leave(false);
    board_load::UnloadResources();
    Font::DeleteAll();
    g_textureCache.DeleteAllAtlases();
    testing_support::StopGlobalRenderer(gl, testing_support::SampleDataDir());
    return 0;
}
