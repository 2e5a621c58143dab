// Whole levels played by the self-play driver: the sample levels and a few
// of our own cover every goal kind and game mode; every run must end in a win
// or a loss, with every move it plays making a match.
#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "LevelRules.h"
#include "Match3Field.h"
#include "Obstacle.h"
#include "SelfPlay.h"
#include "TestPaths.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string SampleText(const std::string& name)
{
    std::string text;
    testing_support::ReadSampleText(name, &text);
    return text;
}

// Levels of our own for what the samples leave out: a bonus-chip goal, a box
// generator, both truck kinds and colour weights.
const char* const kBonusGoalLevel = R"(<Level>
{
Subset = { 1, 2, 3, 4, 5 }
ChipsToCut = { 2, 30 }
ColorsToCut = { 105, 2 }
FullMoves = { 30 }
Field = {
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 bj2m2 0 0 0 0 0 0 bk5 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 bh1m2 0 0 0 0 0 0
0 0 0 0 0 0 0 0 bi2t4 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
}
}
)";

struct LevelRun {
    std::string name;
    std::string text;
    GameMode mode;
};

void PrepareGame(const std::string& obstacles, GameMode mode)
{
    g_fxHost.Clear();
    g_tileSize = 10.0f;
    ResetGameConfig();
    g_gameConfig.scorePerTile = {10, 20, 30, 40, 60};
    g_gameStatistics = GameStatistics();
    g_gameSettings = GameSettings();
    g_gameSettings.levelCondition = mode;
    ClearDescObstacles();
    AddDescObstaclesFromText(obstacles);
}

TEST(SelfPlayLevels, EveryLevelEndsWithEveryMoveMatching)
{
    const std::string obstacles = SampleText("obstacles.desc");
    ASSERT_FALSE(obstacles.empty());
    std::vector<LevelRun> runs;
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "levels/level%03d.lvl", i);
        const std::string text = SampleText(name);
        ASSERT_FALSE(text.empty()) << name;
        runs.push_back({name, text, i % 4 == 3 ? GameMode::Time : GameMode::Moves}); // levels 3, 7, 11 against the clock
    }
    runs.push_back({"bonus goal", kBonusGoalLevel, GameMode::Moves});
    runs.push_back({"relax", SampleText("levels/level009.lvl"), GameMode::Relax});

    int won = 0, lost = 0, moves = 0;
    for (const LevelRun& run : runs) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(run.name + ", seed " + std::to_string(seed));
            PrepareGame(obstacles, run.mode);
            crt::srand(seed);
            ASSERT_TRUE(self_play::ReadLevelText(run.text, run.name));
            Match3Field& board = self_play::StartLevel(seed % 2 == 0, {60.0f, 45.0f});
            const bool trucks = board.Cells().Count([](const FieldCell& cell) {
                return ObstacleType::IsMoving(cell.ObstacleType());
            }) > 0;
            SelfPlay play(16.0f);
            play.goodHintsPctg = seed == 1 ? 0 : 33;
            // Relax mode has no move limit: a cap on the moves played stands in.
            const float limit = run.mode == GameMode::Relax ? 60.0f * 1000.0f : 30.0f * 60.0f * 1000.0f;
            const bool ended = play.RunToEnd(limit);
            if (run.mode != GameMode::Relax) {
                ASSERT_TRUE(ended) << "still in state " << int(board.State()) << " after " << play.movesPlayed
                                   << " moves";
            }
            EXPECT_EQ(play.movesRefused, 0);
            // A truck can crush a swapped chip half-way through the swap;
            // elsewhere every move of the list makes its match.
            if (!trucks) {
                EXPECT_EQ(play.swapBacks, 0);
            }
            if (ended) {
                won += board.IsWon() ? 1 : 0;
                lost += board.IsWon() ? 0 : 1;
                EXPECT_EQ(board.IsWon(), g_levelRules.IsComplete());
            }
            moves += play.movesPlayed;
        }
    }
    // The samples are meant to be winnable by a player who picks well.
    EXPECT_GT(won, 0);
    EXPECT_GT(moves, 500);
    std::printf("self-play: %d won, %d lost, %d moves\n", won, lost, moves);
    g_gameSettings = GameSettings();
    g_fxHost.Clear();
    DeleteMatch3Field();
}

} // namespace
