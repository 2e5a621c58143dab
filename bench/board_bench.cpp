// The board's own costs: the move search with move scoring on a full board
// (beside a plain legality scan of every neighbouring swap, for the ratio),
// the start-board preparation, one shuffle, and self-play throughput over
// whole levels with a fixed 16 ms step and no drawing.
#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "match3/levels/LevelRules.h"
#include "BoardProbe.h"
#include "match3/field/Match3Field.h"
#include "match3/field/Obstacle.h"
#include "match3/selfplay/SelfPlay.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <benchmark/benchmark.h>

#include <array>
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

void PrepareGame()
{
    g_tileSize = 10.0f;
    g_fxHost.Clear();
    ResetGameConfig();
    g_gameConfig.scorePerTile = {10, 20, 30, 40, 60};
    g_gameSettings = GameSettings();
    g_gameStatistics = GameStatistics();
    ClearDescObstacles();
    AddDescObstaclesFromText(kObstacles);
}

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

// The bare reference: every one of the 195 neighbouring swaps of a plain
// grid of colours tried for a line of three at either end.
void BM_PlainLegalityScan(benchmark::State& state)
{
    Match3Field& board = SettledFullBoard(7);
    std::array<int, kFieldCells> grid {};
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = board.Cells().At(r, c);
            grid[size_t(r * kFieldColumns + c)] = cell.obstacle || !CellKind::IsColour(cell.kind) ? -1 : cell.kind;
        }
    DeleteMatch3Field();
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
    for (auto _ : state) {
        legal = 0;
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
        benchmark::DoNotOptimize(legal);
        benchmark::DoNotOptimize(swaps);
    }
    state.counters["legal"] = legal;
}
BENCHMARK(BM_PlainLegalityScan)->Unit(benchmark::kMicrosecond);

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
    long moves = 0, won = 0, played = 0, unfinished = 0;
    size_t next = 0;
    for (auto _ : state) {
        self_play::ReadLevelText(levels[next], "level");
        next = (next + 1) % levels.size();
        self_play::StartLevel(false, {60.0f, 45.0f});
        SelfPlay run(16.0f);
        if (!run.RunToEnd(30.0f * 60.0f * 1000.0f))
            ++unfinished;
        moves += run.movesPlayed;
        won += CurrentMatch3Field()->IsWon() ? 1 : 0;
        ++played;
        g_fxHost.Clear();
    }
    DeleteMatch3Field();
    state.counters["moves_per_s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
    state.counters["moves_per_level"] = double(moves) / double(played);
    state.counters["won_pct"] = 100.0 * double(won) / double(played);
    state.counters["unfinished"] = double(unfinished);
}
BENCHMARK(BM_SelfPlayLevels)->Unit(benchmark::kMillisecond)->Iterations(48);

} // namespace

BENCHMARK_MAIN();
