// The level loader over the sample levels: each of its 16 steps alone, and a
// whole load (goal: no step above 100 ms).
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Platform/CRuntime.h"
#include "match3/BaseField.h"
#include "match3/Obstacle.h"
#include "match3/SelfPlay.h"
#include "records/GameConfig.h"
#include "shell/LevelLoader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The twelve sample levels, read once; the obstacles described.
const std::vector<std::string>& SampleLevels()
{
    static std::vector<std::string> levels = [] {
        std::vector<std::string> texts;
        for (int i = 1; i <= 12; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/levels/level%03d.lvl", i);
            std::string text = ReadFile(std::string(GAME_SAMPLE_TEXT_DIR) + name);
            if (!text.empty())
                texts.push_back(std::move(text));
        }
        g_tileSize = 64.0f;
        ResetGameConfig();
        ClearDescObstacles();
        AddDescObstaclesFromText(ReadFile(std::string(GAME_SAMPLE_TEXT_DIR) + "/obstacles.desc"));
        crt::srand(1);
        return texts;
    }();
    return levels;
}

// One step of the loader, the steps before it run untimed, levels in turn.
void BM_LevelLoaderStep(benchmark::State& state)
{
    const auto& levels = SampleLevels();
    if (levels.empty()) {
        state.SkipWithError("no sample levels");
        return;
    }
    const int step = int(state.range(0));
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        self_play::ReadLevelText(levels[next], "level");
        next = (next + 1) % levels.size();
        g_fxHost.Clear();
        LevelLoader loader;
        for (int i = 0; i < step; ++i)
            loader.LoadStep();
        state.ResumeTiming();
        loader.LoadStep();
    }
}
BENCHMARK(BM_LevelLoaderStep)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

// All 16 steps of one sample level after another.
void BM_LevelLoaderWhole(benchmark::State& state)
{
    const auto& levels = SampleLevels();
    if (levels.empty()) {
        state.SkipWithError("no sample levels");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        self_play::ReadLevelText(levels[next], "level");
        next = (next + 1) % levels.size();
        g_fxHost.Clear();
        state.ResumeTiming();
        LevelLoader loader;
        while (!loader.IsDone())
            loader.LoadStep();
    }
    DeleteMatch3Field();
}
BENCHMARK(BM_LevelLoaderWhole)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
