// Whole levels played by the self-play driver: the sample levels and a few
// of our own cover every goal kind and game mode; every run must end in a win
// or a loss, with every move it plays making a match.
#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "match3/levels/LevelRules.h"
#include "match3/field/Match3Field.h"
#include "match3/field/Obstacle.h"
#include "match3/selfplay/SelfPlay.h"
#include "TestDiagnostics.h"
#include "SelfPlayGame.h"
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
            PrepareSelfPlayGame(obstacles, run.mode);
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

// A careless designer's edit of a sample level: some cells of the field
// replaced by codes of drops (also under obstacles), obstacles, walls, holes,
// bonus chips, timers and odd colour numbers, and a few keys put first (the
// first of a key wins) with drops, odd colour weights and goals.
std::string MutateLevel(const std::string& text, unsigned& seed)
{
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    static const char* const cells[] = {"d", "de", "df", "dg", "0e2", "0f", "0g3", "a", "b",
                                        "-", "+", "=1", "bk5", "3k1", "bk9", "302", "0y", "0x",
                                        "bh2m2", "bi1t9999999", "bj1m1", "7", "0", "251"};
    static const char* const keys[] = {
        "DropsToFall = { 1 }\nMaxDropsOnField = 3\n",
        "DropsToFall = { 1, 2, 1 }\nMaxDropsOnField = 2\n",
        "Random = { 0, 100, 0, 0 }\n",
        "Random = { -50, 200, -100, 50 }\n",
        "Random = { 2147483647, 2147483647, 2 }\n",
        "ColorsToCut = { -2147483648 }\nChipsToCut = { 5 }\n",
        "BoomerangColors = { -2147483648 }\n",
        "DiamondsToFall = { 1, 2, 3 }\n",
    };
    std::string head = "FullMoves = { 10 }\n";
    for (const char* key : keys)
        if (next(6) == 0)
            head += key;
    std::string out;
    bool inField = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (inField && line.find('}') != std::string::npos) {
            inField = false;
        } else if (inField) {
            std::string row;
            size_t t = 0;
            while (t < line.size()) {
                size_t e = line.find(' ', t);
                if (e == std::string::npos)
                    e = line.size();
                const std::string cell = line.substr(t, e - t);
                if (!cell.empty())
                    row += (row.empty() ? "" : " ") + (next(100) < 12 ? std::string(cells[next(std::size(cells))]) : cell);
                t = e + 1;
            }
            line = row;
        } else if (line.find("Field") != std::string::npos && line.find('{') != std::string::npos) {
            inField = true;
        }
        out += line + "\n";
        if (line == "{" && out.find("<Level>") != std::string::npos && out.find(head) == std::string::npos)
            out += head;
        pos = end + 1;
    }
    return out;
}

// A few hundred such edits, fixed seed: each level is refused at load or
// ends, and the move finder never lists a move the board refuses.
TEST(SelfPlayLevels, MutatedSampleLevelsAlwaysEnd)
{
    const std::string obstacles = SampleText("obstacles.desc");
    ASSERT_FALSE(obstacles.empty());
    std::vector<std::string> samples;
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "levels/level%03d.lvl", i);
        samples.push_back(SampleText(name));
        ASSERT_FALSE(samples.back().empty()) << name;
    }
    unsigned seed = 15;
    int played = 0, refused = 0, moves = 0;
    testing_support::DiagnosticCapture capture; // the mutations are reported at load
    for (int level = 0; level < 300; ++level) {
        const std::string text = MutateLevel(samples[size_t(level) % samples.size()], seed);
        SCOPED_TRACE("mutation " + std::to_string(level) + ":\n" + text);
        PrepareSelfPlayGame(obstacles, GameMode::Moves);
        crt::srand(unsigned(level) + 1);
        if (!self_play::ReadLevelText(text, "mutated")) {
            ++refused;
            continue;
        }
        Match3Field& board = self_play::StartLevel(true, {60.0f, 45.0f});
        SelfPlay play(16.0f);
        const bool ended = play.RunToEnd(20.0f * 60.0f * 1000.0f);
        ASSERT_TRUE(ended) << "still in state " << int(board.State()) << " after " << play.movesPlayed << " moves";
        ASSERT_EQ(play.movesRefused, 0);
        ++played;
        moves += play.movesPlayed;
    }
    EXPECT_GT(played, 200);
    EXPECT_GT(refused, 0);
    EXPECT_GE(capture.Count(Severity::Error), size_t(refused)); // each refusal says why
    std::printf("mutated levels: %d played (%d moves), %d refused at load\n", played, moves, refused);
    g_fxHost.Clear();
    DeleteMatch3Field();
}

} // namespace
