// The level loader over the sample levels, with its drawing steps real: a
// window and renderer at 1280 x 800, the generated sample data, the board's
// start-up resources loaded once. Each of the 16 steps alone, and a whole
// load (goal: no step above 100 ms). Each benchmark also reports how much
// resident memory a load leaves behind (rss_growth_per_load_kb, goal: 0),
// measured after a few warm-up loads have filled the caches.
//
// BM_LevelLoaderCold reports the process's very first load (before every
// other benchmark, nothing decoded or uploaded yet): each step's
// milliseconds as a counter (cold_step_NN_ms) and the slowest of them
// (cold_max_step_ms), so one run shows them side by side; a step that loads
// textures also has their time split into decoding on the main thread,
// waiting for a decode worker and uploading (cold_step_NN_decode_ms,
// _wait_ms, _upload_ms).
#include "TestGLRender.h"
#include "ProcessMemory.h"
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "App/WindowMode.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Platform/CRuntime.h"
#include "Render/RendererGLSdl.h"
#include "Texture/TextureCache.h"
#include "match3/field/BaseField.h"
#include "match3/media/BoardLoad.h"
#include "match3/levels/LevelRules.h"
#include "records/GameConfig.h"
#include "shell/loading/LevelLoader.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// The sample levels present in the data folder.
std::vector<std::string> g_levels;

// The next level read into the level rules (untimed by the callers).
void ReadNextLevel(size_t& next)
{
    g_levelRules.Load(g_levels[next]);
    next = (next + 1) % g_levels.size();
    g_fxHost.Clear();
}

// A whole load of the next level, untimed by the callers.
void LoadWholeLevel(size_t& next)
{
    ReadNextLevel(next);
    LevelLoader loader;
    while (!loader.IsDone())
        loader.LoadStep();
    glFinish();
}

// Resident memory growth over the benchmark's loads: taken after warm-up
// loads of every sample level, so the caches are full and anything further
// is kept per load.
class GrowthPerLoad {
public:
    explicit GrowthPerLoad(size_t& next)
    {
        for (size_t i = 0; i < g_levels.size(); ++i)
            LoadWholeLevel(next);
        m_before = testing_support::ResidentKilobytes();
    }
    void Report(benchmark::State& state) const
    {
        const long after = testing_support::ResidentKilobytes();
        state.counters["rss_growth_per_load_kb"] =
            state.iterations() > 0 ? double(after - m_before) / double(state.iterations()) : 0.0;
    }

private:
    long m_before = 0;
};

// The first load of the process, step by step (taken in main before any
// benchmark runs, so an interleaved or filtered run still sees it cold).
std::vector<double> g_coldStepMs;
std::vector<TextureLoadTimes> g_coldStepLoads; // each step's share of the texture loads

void MeasureColdLoad()
{
    size_t next = 0;
    ReadNextLevel(next);
    LevelLoader loader;
    while (!loader.IsDone()) {
        const auto start = std::chrono::steady_clock::now();
        const TextureLoadTimes before = g_textureCache.GetLoadTimes();
        loader.LoadStep();
        glFinish();
        g_coldStepMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const TextureLoadTimes& after = g_textureCache.GetLoadTimes();
        TextureLoadTimes step;
        step.decodeMs = after.decodeMs - before.decodeMs;
        step.waitMs = after.waitMs - before.waitMs;
        step.uploadMs = after.uploadMs - before.uploadMs;
        g_coldStepLoads.push_back(step);
    }
}

void BM_LevelLoaderCold(benchmark::State& state)
{
    double total = 0.0;
    double slowest = 0.0;
    for (size_t step = 0; step < g_coldStepMs.size(); ++step) {
        char name[48];
        std::snprintf(name, sizeof name, "cold_step_%02zu_ms", step);
        state.counters[name] = g_coldStepMs[step];
        const TextureLoadTimes& loads = g_coldStepLoads[step];
        if (loads.decodeMs + loads.waitMs + loads.uploadMs > 0.0) {
            for (const auto& [part, ms] : {std::make_pair("decode", loads.decodeMs), std::make_pair("wait", loads.waitMs),
                                           std::make_pair("upload", loads.uploadMs)}) {
                std::snprintf(name, sizeof name, "cold_step_%02zu_%s_ms", step, part);
                state.counters[name] = ms;
            }
        }
        total += g_coldStepMs[step];
        slowest = std::max(slowest, g_coldStepMs[step]);
    }
    state.counters["cold_max_step_ms"] = slowest;
    for (auto _ : state)
        state.SetIterationTime(total / 1000.0);
}
BENCHMARK(BM_LevelLoaderCold)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One step of the loader, the steps before it run untimed, levels in turn.
void BM_LevelLoaderStep(benchmark::State& state)
{
    const int step = int(state.range(0));
    size_t next = 0;
    const GrowthPerLoad growth(next);
    for (auto _ : state) {
        state.PauseTiming();
        ReadNextLevel(next);
        LevelLoader loader;
        for (int i = 0; i < step; ++i)
            loader.LoadStep();
        glFinish();
        state.ResumeTiming();
        loader.LoadStep();
        glFinish(); // texture uploads count with the step that binds them
    }
    growth.Report(state);
}
// A fixed count: the untimed steps before the measured one cost far more than
// it, and a count chosen by the timed part alone runs for hours.
BENCHMARK(BM_LevelLoaderStep)->DenseRange(0, 15)->Iterations(200)->Unit(benchmark::kMicrosecond);

// All 16 steps of one sample level after another.
void BM_LevelLoaderWhole(benchmark::State& state)
{
    size_t next = 0;
    const GrowthPerLoad growth(next);
    for (auto _ : state) {
        state.PauseTiming();
        ReadNextLevel(next);
        state.ResumeTiming();
        LevelLoader loader;
        while (!loader.IsDone())
            loader.LoadStep();
        glFinish();
    }
    growth.Report(state);
}
BENCHMARK(BM_LevelLoaderWhole)->Iterations(500)->Unit(benchmark::kMicrosecond);

bool LoadSampleData()
{
    const std::string dataDir = testing_support::SampleDataDir();
    for (int i = 1; i <= 99; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "level%03d.lvl", i);
        if (std::filesystem::exists(dataDir + "/" + name))
            g_levels.push_back(name);
    }
    if (g_levels.empty())
        return false;
    g_fileSystem.Init(dataDir, testing_support::MakeTempDir("loader-bench"));
    g_textureCache.RegisterAllImages();
    g_textureCache.LoadAtlasGroup("", "");
    g_tileSize = TileSizeForScreen(kWidth, kHeight);
    LoadGameConfig("gameplay.desc");
    board_load::LoadStartupResources();
    crt::srand(1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    testing_support::TestGLWindow window(kWidth, kHeight);
    RendererGLSdl* gl = nullptr;
    if (!window.ok() || !testing_support::StartGlobalRenderer(window, &gl) || !LoadSampleData()) {
        std::fprintf(stderr, "loader_bench: skipped, no display, GL or sample data\n");
        return 0;
    }
    MeasureColdLoad();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    board_load::UnloadResources();
    g_textureCache.DeleteAllAtlases();
    testing_support::StopGlobalRenderer(gl, testing_support::SampleDataDir());
    return 0;
}
