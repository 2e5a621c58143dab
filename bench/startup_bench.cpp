// The game's start-up, in-process as the executable runs it, on the sample
// data without its splash picture (a scratch folder of links) and a scratch
// user folder, with the real clock and buffer swaps: from process start to
// the title's first frame, and to the map's first frame (through the whole
// start-up loader and the map loading); then the first-start comic clicked
// away, Play, and level 1's first frame in play. Resident memory on the map
// and in the level.
// Goals: title's first frame <= 0.3 s, map's first frame <= 2 s, resident
// memory <= 200 MB.
#include "InProcessGame.h"
#include "TestInput.h"
#include "TestPaths.h"

#include "App/Application.h"
#include "App/InputRouting.h"
#include "App/Language.h"
#include "GUI/ButtonWithText.h"
#include "Platform/GLContext.h"
#include "Platform/WindowMessages.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "Window/AppWindow.h"
#include "shell/ComicsScene.h"
#include "shell/GameLoader.h"
#include "shell/GameScene.h"
#include "shell/MapScene.h"
#include "shell/PineconeServices.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// As close to the process start as a static initialiser gets.
const auto g_processStart = std::chrono::steady_clock::now();

double SecondsSinceStart()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

// One pass of the message loop: waiting messages, then a frame and the swap.
void Frame()
{
    bench_game::RouteWaitingMessages();
    UpdateFrame();
    RenderFrame();
    if (g_appWindow)
        platform::SwapGLWindow(g_appWindow->GetWindowHandle());
}

bool RunUntil(const std::function<bool()>& done, double seconds)
{
    const double end = SecondsSinceStart() + seconds;
    while (!done() && SecondsSinceStart() < end)
        Frame();
    return done();
}

bool IsActive(const BaseScene& scene) { return g_currentScene == &scene && scene.GetState() == SceneState::Active; }

void BM_StartupToMapAndLevel(benchmark::State& state)
{
    for (auto _ : state) {
        const fs::path data = testing_support::MakeTempDir("startup-bench-data");
        for (const auto& entry : fs::directory_iterator(testing_support::SampleDataDir())) {
            if (entry.path().filename().string().rfind("splash", 0) != 0)
                fs::create_symlink(entry.path(), data / entry.path().filename());
        }
        // The scratch folders are the benchmark's, not the game's.
        const double setUp = SecondsSinceStart();
        AppWindow window;
        if (!window.GetWindowHandle()) {
            state.SkipWithError("no window");
            return;
        }
        g_appWindow = &window;
        g_renderWindow = &window;
        window.Show();
        g_gameDataDirectory = data.string();
        g_userDirectory = testing_support::MakeTempDir("startup-bench-user");
        InstallGameHooks();
        PineconeServices game;
        g_gameServices = &game;

        const double windowShown = SecondsSinceStart() - setUp;
        const double beforeStepZero = SecondsSinceStart();
        game.RunStartupStep();
        const double stepZero = SecondsSinceStart() - beforeStepZero;
        game.GetFirstScene()->SwitchTo();
        SelectLanguage();
        Frame();
        const double title = SecondsSinceStart() - setUp;
        const double titleAt = SecondsSinceStart();
        // The title's frames, one loader step each: the slowest step.
        int slowestStep = -1;
        double slowest = 0.0;
        while (!g_gameLoader.IsDone() && SecondsSinceStart() < titleAt + 60.0) {
            const int step = g_gameLoader.GetStep();
            const double before = SecondsSinceStart();
            Frame();
            if (SecondsSinceStart() - before > slowest) {
                slowest = SecondsSinceStart() - before;
                slowestStep = step;
            }
        }
        const bool mapShown = RunUntil([] { return g_currentScene == &g_mapScene; }, 60.0);
        Frame();
        const double map = SecondsSinceStart() - setUp;
        const double mapMemory = ResidentMegabytes();

        // The first start's comic, then Play.
        RunUntil([] { return IsActive(g_comicsScene); }, 10.0);
        for (int pages = 0; g_currentScene == &g_comicsScene && pages < 10;) {
            if (IsActive(g_comicsScene)) {
                testing_support::ClickAt({g_renderState.GetScreenWidth() / 2, g_renderState.GetScreenHeight() / 2});
                ++pages;
            }
            Frame();
        }
        RunUntil([] { return IsActive(g_mapScene); }, 10.0);
        if (ButtonWithNonUniformText* play = g_mapScene.GetPlayButton())
            testing_support::ClickAt(play->GetCurrentLook().centre);
        const double playPressed = SecondsSinceStart();
        const bool levelShown = RunUntil([] { return g_currentScene == &g_gameScene; }, 60.0);
        Frame();
        const double level = SecondsSinceStart() - playPressed;
        const double levelMemory = ResidentMegabytes();

        state.SetIterationTime(map);
        state.counters["title_first_frame_s"] = title;
        state.counters["window_s"] = windowShown;
        state.counters["step0_s"] = stepZero;
        state.counters["slowest_step"] = slowestStep;
        state.counters["slowest_step_s"] = slowest;
        state.counters["map_first_frame_s"] = mapShown ? map : -1.0;
        state.counters["play_to_level_s"] = levelShown ? level : -1.0;
        state.counters["rss_map_MB"] = mapMemory;
        state.counters["rss_level_MB"] = levelMemory;

        bench_game::EndGame();
    }
}
BENCHMARK(BM_StartupToMapAndLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
