// The automatic test mode's cost per played move. The game starts in-process
// as the executable does (sample data without splashes, "autotests.desc"
// switched on with no test, a scratch user folder), then each benchmark
// gives the test driver one test and lets it play all its runs: the driver
// scene, the loading scene with its level loader, and the self-playing board
// under the test scene, through the real message loop's pass (window
// messages, UpdateFrame, RenderFrame, buffer swap) on a stepped frame clock,
// so no frame waits for the clock or for vertical sync. Under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 the swap does not wait either.
//
// Counters, per played move (moves: the "Moves" column of the result files
// the driver wrote):
//   ms_per_move, cpu_ms_per_move  whole test: the frames in play and the
//                                 level loads between runs (wall, process CPU)
//   play_ms_per_move              only the frames under the test scene
//   play_update_ms_per_move       of these, the update half (the game's work:
//                                 board, move finder, skeletons, effects)
//   frames_per_move               every frame of the test / moves
//   play_frames_per_move          the frames under the test scene / moves
// and moves_per_run, runs, and a frame under the test scene split into its
// update and its drawing with the swap (play_update/draw_us_per_frame): the
// scene draws no board or HUD, only its status lines, so under software GL
// the drawing is mostly clearing and presenting the window.
#include "InProcessGame.h"

#include "App/Application.h"
#include "App/FrameClock.h"
#include "App/InputRouting.h"
#include "App/Language.h"
#include "Files/FileSystem.h"
#include "Platform/GLContext.h"
#include "Platform/WindowMessages.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "Window/AppWindow.h"
#include "match3/selfplay/AutoTests.h"
#include "records/GameSettings.h"
#include "shell/level/AutoTestScenes.h"
#include "shell/PineconeServices.h"
#include "progress/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Enough frames for any sample level's runs at the slowest step.
constexpr long kMaxFramesPerTest = 2000000;

uint32_t g_clockMs = 0;
uint32_t g_stepMs = 16;
uint32_t SteppedClock() { return g_clockMs; }

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double CpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Wall time of a frame's two halves.
struct FrameTimes {
    double update = 0.0; // window messages and UpdateFrame
    double draw = 0.0;   // RenderFrame and the buffer swap
};

// One pass of the message loop with nothing waiting for the clock.
FrameTimes Frame()
{
    const auto start = std::chrono::steady_clock::now();
    bench_game::RouteWaitingMessages();
    g_clockMs += g_stepMs;
    UpdateFrame();
    const auto updated = std::chrono::steady_clock::now();
    RenderFrame();
    platform::SwapGLWindow(g_appWindow->GetWindowHandle());
    return {Seconds(updated - start), Seconds(std::chrono::steady_clock::now() - updated)};
}

// The benchmark's scratch folders: a data folder of links to the sample data
// with its own "autotests.desc", the user folder and XDG_DATA_HOME.
struct Scratch {
    fs::path root, data, user, xdg;
};

bool MakeScratch(Scratch* s)
{
    std::error_code ec;
    s->root = fs::path(GAME_BENCH_SCRATCH_DIR) / ("autotest-bench-" + std::to_string(::getpid()));
    s->data = s->root / "data";
    s->user = s->root / "user";
    s->xdg = s->root / "xdg";
    fs::remove_all(s->root, ec);
    for (const fs::path& dir : {s->data, s->user, s->xdg}) {
        if (!fs::create_directories(dir, ec))
            return false;
    }
    for (const auto& entry : fs::directory_iterator(GAME_SAMPLE_DATA_DIR, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("splash", 0) != 0 && name != "autotests.desc")
            fs::create_symlink(entry.path(), s->data / name, ec);
    }
    // Test mode with no test: the start-up runs through the title into the
    // test driver, which finds nothing to play and stops the loop.
    std::ofstream(s->data / "autotests.desc") << "Enabled = { 1 }\n";
    return fs::exists(s->data / "level001.lvl");
}

// The game from its start up to the test driver's first (empty) entry.
bool StartGame(const Scratch& scratch, PineconeServices& game)
{
    g_gameDataDirectory = scratch.data.string();
    g_userDirectory = scratch.user.string();
    // A windowed player: under Xvfb without a window manager full screen
    // leaves the X window at its windowed size.
    g_fileSystem.Init(g_gameDataDirectory, g_userDirectory);
    g_gameSettings = GameSettings();
    g_gameSettings.fullScreen = false;
    if (!WriteSettings("settings.txt"))
        return false;
    g_fileSystem.Reset();
    InstallGameHooks();
    g_gameServices = &game;
    SetFrameClockSource(&SteppedClock);
    ResetFrameClock();
    game.RunStartupStep();
    game.GetFirstScene()->SwitchTo();
    SelectLanguage();
    for (long i = 0; i < 100000 && !g_quitRequested; ++i)
        Frame();
    return g_quitRequested && g_currentScene == &g_startAutoTestScene && g_autoTestEnabled;
}

struct Results {
    int files = 0;
    int rows = 0;
    long long moves = 0;
};

// The result files in the user folder: rows and the sum of their "Moves"
// column; the files are removed.
Results TakeResults(const fs::path& user)
{
    Results r;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(user, ec)) {
        if (entry.path().filename().string().rfind("autotest_", 0) != 0)
            continue;
        ++r.files;
        std::ifstream in(entry.path());
        std::string line;
        std::getline(in, line); // the header
        while (std::getline(in, line)) {
            ++r.rows;
            r.moves += std::atoll(line.c_str());
        }
        in.close();
        fs::remove(entry.path(), ec);
    }
    return r;
}

// Args: level number, runs, frame clock step in ms.
void BM_AutoTestMoves(benchmark::State& state)
{
    AutoTest test;
    test.level = {int(state.range(0)), 0};
    test.runs = int(state.range(1));
    g_stepMs = uint32_t(state.range(2));
    const fs::path user = g_fileSystem.GetUserDirectory();
    TakeResults(user);

    long long frames = 0, playFrames = 0;
    double wall = 0.0, cpu = 0.0;
    FrameTimes play; // the frames under the test scene
    Results played;
    for (auto _ : state) {
        g_autoTests.assign(1, test);
        g_autoTestIndex = 0;
        g_autoTestForceStop = false;
        g_quitRequested = false;
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        // The driver stayed current after the last test: enter it afresh.
        if (g_currentScene == &g_startAutoTestScene)
            g_startAutoTestScene.Enter();
        else
            g_startAutoTestScene.SwitchTo();
        for (long i = 0; i < kMaxFramesPerTest && !g_quitRequested; ++i) {
            const bool inPlay = g_currentScene == &g_runAutoTestScene;
            const FrameTimes t = Frame();
            if (inPlay) {
                ++playFrames;
                play.update += t.update;
                play.draw += t.draw;
            }
            ++frames;
        }
        wall += Seconds(std::chrono::steady_clock::now() - start);
        cpu += CpuSeconds() - cpuStart;
        if (!g_quitRequested) {
            state.SkipWithError("the test did not end");
            return;
        }
        state.PauseTiming();
        const Results r = TakeResults(user);
        played.files += r.files;
        played.rows += r.rows;
        played.moves += r.moves;
        state.ResumeTiming();
    }
    // One file per test, a row per run: the driver wrote where expected.
    if (played.rows != test.runs * int(state.iterations()) || played.files < int(state.iterations()) ||
        played.moves <= 0) {
        state.SkipWithError("the result files are not in the user folder as expected");
        return;
    }
    const double moves = double(played.moves);
    state.counters["runs"] = played.rows;
    state.counters["moves"] = moves;
    state.counters["moves_per_run"] = moves / played.rows;
    state.counters["ms_per_move"] = wall * 1000.0 / moves;
    state.counters["cpu_ms_per_move"] = cpu * 1000.0 / moves;
    state.counters["play_ms_per_move"] = (play.update + play.draw) * 1000.0 / moves;
    state.counters["play_update_ms_per_move"] = play.update * 1000.0 / moves;
    state.counters["frames_per_move"] = double(frames) / moves;
    state.counters["play_frames_per_move"] = double(playFrames) / moves;
    if (playFrames > 0) {
        state.counters["play_update_us_per_frame"] = play.update * 1e6 / double(playFrames);
        state.counters["play_draw_us_per_frame"] = play.draw * 1e6 / double(playFrames);
    }
}
// Level 1 (chips to cut) and level 5 (chips and diamonds to bring down), at
// 16 ms frames (a 60 Hz display) and at the clock's 66 ms cap (the fewest
// frames a move can take).
BENCHMARK(BM_AutoTestMoves)
    ->ArgNames({"level", "runs", "step_ms"})
    ->Args({1, 20, 16})
    ->Args({5, 10, 16})
    ->Args({1, 20, 66})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Scratch scratch;
    if (!MakeScratch(&scratch)) {
        std::fprintf(stderr, "autotest_bench: skipped, no sample data in %s\n", GAME_SAMPLE_DATA_DIR);
        return 0;
    }
    // Nothing of the game's may reach the real user folder.
    setenv("XDG_DATA_HOME", scratch.xdg.c_str(), 1);
    platform::g_messagePump.Reset();
    ResetInputRouting();
    int status = 0;
    {
        AppWindow window;
        if (!window.GetWindowHandle()) {
            std::fprintf(stderr, "autotest_bench: skipped, no window (run under Xvfb)\n");
        } else {
            g_appWindow = &window;
            g_renderWindow = &window;
            window.Show();
            PineconeServices game;
            if (StartGame(scratch, game)) {
                std::fprintf(stderr, "autotest_bench: window %d x %d\n", int(g_renderState.GetScreenWidth()),
                             int(g_renderState.GetScreenHeight()));
                benchmark::RunSpecifiedBenchmarks();
            } else {
                std::fprintf(stderr, "autotest_bench: the game did not reach the test driver\n");
                status = 1;
            }
            bench_game::EndGame();
        }
    }
    SetFrameClockSource(nullptr);
    benchmark::Shutdown();
    std::error_code ec;
    if (!fs::is_empty(scratch.xdg, ec))
        std::fprintf(stderr, "autotest_bench: the game wrote under XDG_DATA_HOME\n");
    fs::remove_all(scratch.root, ec);
    fs::remove(scratch.root.parent_path(), ec); // when no other run uses it
    return status;
}
