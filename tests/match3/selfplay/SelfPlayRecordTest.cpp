// The moves self-play chooses on the sample levels, pinned: per level the
// moves played, the result, the frames, and a checksum of every move list
// the driver picked from (cells, partner and score of each move, in order)
// with the pick, and of the board the level ended with. Any change to what the move finder lists, how moves
// are scored or sorted, or how much of the rand stream a level uses shows up
// here; work on the board's speed must leave every figure as it is.
#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "match3/levels/LevelRules.h"
#include "match3/field/Match3Field.h"
#include "match3/field/Obstacle.h"
#include "match3/selfplay/SelfPlay.h"
#include "SelfPlayGame.h"
#include "TestPaths.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct LevelRecord {
    int moves = 0;
    bool won = false;
    long frames = 0;
    uint32_t checksum = 0;

    bool operator==(const LevelRecord& o) const
    {
        return moves == o.moves && won == o.won && frames == o.frames && checksum == o.checksum;
    }
};

// FNV-1a over ints.
struct Checksum {
    uint32_t value = 2166136261u;
    void Add(int v)
    {
        const uint32_t u = uint32_t(v);
        for (int shift = 0; shift < 32; shift += 8) {
            value ^= (u >> shift) & 0xffu;
            value *= 16777619u;
        }
    }
};

std::string SampleText(const std::string& name)
{
    std::string text;
    testing_support::ReadSampleText(name, &text);
    return text;
}

std::string LevelName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%03d.lvl", i);
    return name;
}

// Plays the level read into g_levelRules to its end, folding every move list
// the driver picks from (still the finder's list once the swap has begun)
// and the final board into the checksum.
LevelRecord PlayLevel(bool fast, int goodHintsPctg)
{
    Match3Field& board = self_play::StartLevel(fast, {60.0f, 45.0f});
    SelfPlay play(16.0f);
    play.goodHintsPctg = goodHintsPctg;
    Checksum sum;
    const float endMs = 30.0f * 60.0f * 1000.0f;
    while (board.IsRunning() && play.elapsedMs < endMs) {
        const int before = play.movesPlayed;
        play.Step();
        if (play.movesPlayed == before)
            continue;
        for (const CandidateMove& move : board.Finder().moves) {
            for (const CellPos& p : move.cells) {
                sum.Add(p.row);
                sum.Add(p.column);
            }
            sum.Add(move.partnerRow);
            sum.Add(move.partnerColumn);
            sum.Add(move.score);
        }
        sum.Add(board.Finder().selected);
    }
    EXPECT_FALSE(board.IsRunning()) << "the level did not end";
    EXPECT_EQ(play.movesRefused, 0);
    for (const FieldCell& cell : board.Cells()) {
        sum.Add(cell.kind);
        sum.Add(BonusIndex(cell.bonus));
    }
    return {play.movesPlayed, board.IsWon(), play.frames, sum.value};
}

void ExpectRecords(const std::vector<LevelRecord>& expected, const std::vector<LevelRecord>& actual)
{
    EXPECT_EQ(expected.size(), actual.size());
    bool same = expected.size() == actual.size();
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (!(expected[i] == actual[i])) {
            ADD_FAILURE() << "level " << i + 1 << ": moves " << actual[i].moves << ", won " << actual[i].won
                          << ", frames " << actual[i].frames << ", checksum "
                          << actual[i].checksum;
            same = false;
        }
    if (!same) {
        // The whole table, to compare with the pinned one.
        std::string table;
        for (const LevelRecord& r : actual)
            table += "        {" + std::to_string(r.moves) + ", " + (r.won ? "true" : "false") + ", " +
                     std::to_string(r.frames) + ", " + std::to_string(r.checksum) +
                     "u},\n";
        std::printf("actual:\n%s", table.c_str());
    }
}

class SelfPlayRecord : public testing::Test {
protected:
    void SetUp() override
    {
        m_obstacles = SampleText("obstacles.desc");
        ASSERT_FALSE(m_obstacles.empty());
    }
    void TearDown() override
    {
        g_gameSettings = GameSettings();
        g_fxHost.Clear();
        DeleteMatch3Field();
    }
    std::string m_obstacles;
};

// The benchmark's run: one rand stream from seed 1 over the twelve sample
// levels in order, normal speed, the default pick among the best third.
TEST_F(SelfPlayRecord, SampleLevelsInOneStream)
{
    const std::vector<LevelRecord> expected = {
        {5, true, 1103, 3702719768u},
        {25, false, 2026, 4187528512u},
        {25, false, 4108, 771836264u},
        {6, true, 1409, 3132557026u},
        {16, true, 1922, 2443981962u},
        {20, true, 1965, 1162949677u},
        {30, false, 3230, 1349780533u},
        {27, true, 2816, 1485393014u},
        {14, true, 1745, 2306428618u},
        {22, true, 3578, 1253495397u},
        {2, true, 519, 3284471188u},
        {25, false, 2431, 3030869384u},
    };
    std::vector<LevelRecord> actual;
    crt::srand(1);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(LevelName(i));
        PrepareSelfPlayGame(m_obstacles, GameMode::Moves);
        ASSERT_TRUE(self_play::ReadLevelText(SampleText(LevelName(i)), "level"));
        actual.push_back(PlayLevel(false, 33));
    }
    ExpectRecords(expected, actual);
}

// Each level from its own seed in fast mode, always the best move, the
// levels 3, 7 and 11 against the clock.
TEST_F(SelfPlayRecord, SampleLevelsFastBestMove)
{
    const std::vector<LevelRecord> expected = {
        {6, true, 486, 361076349u},
        {25, false, 1253, 2630705194u},
        {22, true, 1656, 1946605519u},
        {10, true, 837, 3710836792u},
        {24, true, 1243, 2219165823u},
        {13, true, 881, 148049259u},
        {26, true, 1692, 2823964975u},
        {19, true, 1243, 2964053722u},
        {3, true, 793, 310101406u},
        {14, true, 1205, 3491191688u},
        {2, true, 279, 3284471188u},
        {25, false, 1547, 281003660u},
    };
    std::vector<LevelRecord> actual;
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(LevelName(i));
        PrepareSelfPlayGame(m_obstacles, i % 4 == 3 ? GameMode::Time : GameMode::Moves);
        crt::srand(unsigned(100 + i));
        ASSERT_TRUE(self_play::ReadLevelText(SampleText(LevelName(i)), "level"));
        actual.push_back(PlayLevel(true, 0));
    }
    ExpectRecords(expected, actual);
}

} // namespace
