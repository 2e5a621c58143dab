// The board's own costs: the move search with move scoring on a full board
// (beside a plain legality scan of every neighbouring swap, and both timed
// in one benchmark for their ratio), the start-board preparation, one
// shuffle, and self-play throughput over whole levels with a fixed 16 ms step
// and no drawing (with the moves per level, frames per level and wins, which
// must not change when only the speed does).
#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "match3/levels/LevelRules.h"
#include "BoardProbe.h"
#include "SelfPlayGame.h"
#include "match3/field/Match3Field.h"
#include "match3/field/Obstacle.h"
#include "match3/selfplay/SelfPlay.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kObstacles = R"(
<DescObstacle> { Name = { rope } Type = { 0 } }
<DescObstacle> { Name = { wooden_box } Type = { 1 } }
<DescObstacle> { Name = { metal_box } Type = { 2 } }
<DescObstacle> { Name = { truck1 } Type = { 3 } Child = { rope } ChildHP = { 1 } MoveTime = { 600 } }
<DescObstacle> { Name = { truck2 } Type = { 4 } Child = { wooden_box } ChildHP = { 1 } MoveTime = { 600 } }
<DescObstacle> { Name = { boxgen } Type = { 5 } Child = { wooden_box } ChildHP = { 1 } }
)";

// A full 9 x 12 board of five random colours with a few obstacles.
const char* const kFullBoard = R"(<Level>
{
Subset = { 1, 2, 3, 4, 5 }
FullMoves = { 30 }
Field = {
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0e 0 0 0 0 0 0 0e 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0f2 0 0 0f2 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0g 0 0 0 0 0 0 0g 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
}
}
)";

void PrepareGame() { PrepareSelfPlayGame(kObstacles); }

// The full board, started and settled (no match, at least one move).
Match3Field& SettledFullBoard(unsigned seed)
{
    PrepareGame();
    crt::srand(seed);
    self_play::ReadLevelText(kFullBoard, "bench");
    Match3Field& board = self_play::StartLevel(true, {60.0f, 45.0f});
    while (board.State() != FieldState::Idle) {
        g_frameTime = 16.0f;
        g_levelRules.Update();
        g_fxHost.Update();
    }
    return board;
}

// FindMoves with the scoring of every move it lists.
void BM_FindMovesAndScoring(benchmark::State& state)
{
    Match3Field& board = SettledFullBoard(7);
    MoveFinder& finder = board.Finder();
    for (auto _ : state) {
        finder.FindMoves();
        benchmark::DoNotOptimize(finder.moves.data());
    }
    state.counters["moves"] = double(finder.moves.size());
    DeleteMatch3Field();
}
BENCHMARK(BM_FindMovesAndScoring)->Unit(benchmark::kMicrosecond);

// The settled full board as a plain grid of colours (-1: no colour).
using PlainGrid = std::array<int, kFieldCells>;

PlainGrid PlainGridOf(const Match3Field& board)
{
    PlainGrid grid {};
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = board.Cells().At(r, c);
            grid[size_t(r * kFieldColumns + c)] = cell.obstacle || !CellKind::IsColour(cell.kind) ? -1 : cell.kind;
        }
    return grid;
}

// The bare reference: every one of the 195 neighbouring swaps of a plain
// grid of colours tried for a line of three at either end. Returns the
// number of legal swaps.
int PlainLegalityScan(PlainGrid& grid)
{
    auto at = [&grid](int r, int c) {
        return r < 0 || r >= kFieldRows || c < 0 || c >= kFieldColumns ? -2 : grid[size_t(r * kFieldColumns + c)];
    };
    auto lineAt = [&at](int r, int c) {
        const int k = at(r, c);
        if (k < 0)
            return false;
        int h = 1, v = 1;
        for (int x = c - 1; at(r, x) == k; --x)
            ++h;
        for (int x = c + 1; at(r, x) == k; ++x)
            ++h;
        for (int y = r - 1; at(y, c) == k; --y)
            ++v;
        for (int y = r + 1; at(y, c) == k; ++y)
            ++v;
        return h >= 3 || v >= 3;
    };
    int legal = 0;
    int swaps = 0;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            for (const auto& d : {std::array<int, 2> {0, 1}, std::array<int, 2> {1, 0}}) {
                const int r2 = r + d[0], c2 = c + d[1];
                if (r2 >= kFieldRows || c2 >= kFieldColumns)
                    continue;
                ++swaps;
                int& a = grid[size_t(r * kFieldColumns + c)];
                int& b = grid[size_t(r2 * kFieldColumns + c2)];
                if (a < 0 || b < 0 || a == b)
                    continue;
                std::swap(a, b);
                legal += (lineAt(r, c) || lineAt(r2, c2)) ? 1 : 0;
                std::swap(a, b);
            }
    benchmark::DoNotOptimize(swaps);
    return legal;
}

void BM_PlainLegalityScan(benchmark::State& state)
{
    PlainGrid grid = PlainGridOf(SettledFullBoard(7));
    DeleteMatch3Field();
    int legal = 0;
    for (auto _ : state) {
        legal = PlainLegalityScan(grid);
        benchmark::DoNotOptimize(legal);
    }
    state.counters["legal"] = legal;
}
BENCHMARK(BM_PlainLegalityScan)->Unit(benchmark::kMicrosecond);

// The thread's CPU time in nanoseconds: the machine may be busy, and time
// spent waiting for a core is no time spent searching.
double ThreadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// The two above side by side in one process, in alternating batches, so
// that their ratio (scoring_over_scan) comes from one run under one load.
// One iteration is a batch of each.
void BM_ScoringOverScan(benchmark::State& state)
{
    constexpr int kBatch = 200;
    Match3Field& board = SettledFullBoard(7);
    PlainGrid grid = PlainGridOf(board);
    MoveFinder& finder = board.Finder();
    double scoringNs = 0.0, scanNs = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadCpuNs();
        for (int i = 0; i < kBatch; ++i) {
            finder.FindMoves();
            benchmark::DoNotOptimize(finder.moves.data());
        }
        const double t1 = ThreadCpuNs();
        for (int i = 0; i < kBatch; ++i) {
            int legal = PlainLegalityScan(grid);
            benchmark::DoNotOptimize(legal);
        }
        scanNs += ThreadCpuNs() - t1;
        scoringNs += t1 - t0;
    }
    const double runs = double(state.iterations()) * kBatch;
    state.counters["scoring_us"] = scoringNs / runs / 1000.0;
    state.counters["scan_us"] = scanNs / runs / 1000.0;
    state.counters["scoring_over_scan"] = scanNs > 0.0 ? scoringNs / scanNs : 0.0;
    DeleteMatch3Field();
}
BENCHMARK(BM_ScoringOverScan)->Unit(benchmark::kMillisecond);

// The start board of a freshly read level: matches broken, a move made sure.
void BM_PrepareStartBoard(benchmark::State& state)
{
    Match3Field& board = SettledFullBoard(11);
    BoardProbe probe(board);
    long boards = 0, unsettled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.LoadLevel(); // fresh random colours, with matches
        state.ResumeTiming();
        probe.PrepareStartBoard();
        state.PauseTiming();
        ++boards;
        probe.FindMatches();
        unsettled += !probe.Groups().empty() || board.Finder().moves.empty() ? 1 : 0;
        state.ResumeTiming();
    }
    // Boards the 50 passes left with a match or without a move.
    state.counters["unsettled_pct"] = 100.0 * double(unsettled) / double(boards);
    DeleteMatch3Field();
}
BENCHMARK(BM_PrepareStartBoard)->Unit(benchmark::kMicrosecond);

// One shuffle of the settled board (arrangement, checks, start-board pass
// and the slide paths).
void BM_Shuffle(benchmark::State& state)
{
    BoardProbe probe(SettledFullBoard(13));
    for (auto _ : state) {
        probe.Shuffle();
        benchmark::DoNotOptimize(probe.ShuffleResult().hasMove);
    }
    DeleteMatch3Field();
}
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMicrosecond);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Self-play of the sample levels, one whole level per iteration in turn,
// in normal (not fast) mode with a fixed 16 ms frame.
void BM_SelfPlayLevels(benchmark::State& state)
{
    std::vector<std::string> levels;
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/levels/level%03d.lvl", i);
        const std::string text = ReadFile(std::string(GAME_SAMPLE_TEXT_DIR) + name);
        if (!text.empty())
            levels.push_back(text);
    }
    if (levels.empty()) {
        state.SkipWithError("no sample levels");
        return;
    }
    PrepareGame();
    ClearDescObstacles();
    AddDescObstaclesFromText(ReadFile(std::string(GAME_SAMPLE_TEXT_DIR) + "/obstacles.desc"));
    crt::srand(1);
    long moves = 0, won = 0, played = 0, unfinished = 0, frames = 0;
    size_t next = 0;
    for (auto _ : state) {
        self_play::ReadLevelText(levels[next], "level");
        next = (next + 1) % levels.size();
        self_play::StartLevel(false, {60.0f, 45.0f});
        SelfPlay run(16.0f);
        if (!run.RunToEnd(30.0f * 60.0f * 1000.0f))
            ++unfinished;
        moves += run.movesPlayed;
        frames += run.frames;
        won += CurrentMatch3Field()->IsWon() ? 1 : 0;
        ++played;
        g_fxHost.Clear();
    }
    DeleteMatch3Field();
    state.counters["moves_per_s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
    state.counters["moves_per_level"] = double(moves) / double(played);
    state.counters["won_pct"] = 100.0 * double(won) / double(played);
    // Frames of game time per level: the work is the same before and after
    // a change that only speeds the board up.
    state.counters["frames_per_level"] = double(frames) / double(played);
    state.counters["unfinished"] = double(unfinished);
}
BENCHMARK(BM_SelfPlayLevels)->Unit(benchmark::kMillisecond)->Iterations(48);

} // namespace

BENCHMARK_MAIN();
