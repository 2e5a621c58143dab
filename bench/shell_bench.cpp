// The game shell's per-frame hooks (lives check, play time, ad host) and its
// two save texts.
#include "App/PlayTime.h"
#include "Frontends/AdHost.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"
#include "progress/LivesRefill.h"
#include "progress/SettingsFile.h"
#include "progress/StatisticsFile.h"

#include <benchmark/benchmark.h>

namespace {

// One frame's hooks with a running timer that is not yet due: no file, no
// allocation.
void BM_FrameHooks(benchmark::State& state)
{
    g_gameSettings.money[MoneySlot::Lives] = 3;
    g_livesRefillTimer.time = 1700000000;
    int64_t now = 1700000000;
    for (auto _ : state) {
        CheckLivesRefill(now);
        AdvancePlayTime(&g_gameSettings.installTime, &g_gameSettings.totalGameTime, 16.0f, now);
        g_adHost.Update(16.0f);
        now = 1700000000 + (now + 1) % 3000;
    }
    benchmark::DoNotOptimize(g_gameSettings.totalGameTime);
}
BENCHMARK(BM_FrameHooks);

void BM_SettingsText(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string text = SettingsToText();
        ApplySettingsText(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SettingsText);

void BM_StatisticsJson(benchmark::State& state)
{
    g_gameStatistics.chains.fill(123456);
    for (auto _ : state) {
        const std::string text = StatisticsToJson();
        MergeStatisticsJson(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_StatisticsJson);

} // namespace

BENCHMARK_MAIN();
