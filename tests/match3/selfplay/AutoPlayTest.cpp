// The board of the automatic test mode: its faster states, the skipped
// intro, the move it picks and the clock it charges per destroyed cell.
#include "BoardFixture.h"

#include "match3/selfplay/AutoPlayField.h"
#include "match3/levels/LevelRules.h"

#include <gtest/gtest.h>

namespace {

BoardOptions AutoPlay()
{
    BoardOptions o;
    o.autoPlay = true;
    return o;
}

// A row of three (move (5, 2) up) and a row of four (move (0, 8) down).
std::vector<std::string> ThreeAndFour()
{
    return Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}, {1, 6, "1"}, {1, 7, "1"}, {1, 9, "1"}, {0, 8, "1"}});
}

TEST(AutoPlay, StatesRunFasterByTheirFactors)
{
    BoardFixture f(QuietBoard(), AutoPlay());
    const struct {
        FieldState state;
        float ms;
    } cases[] = {
        {FieldState::Swap, 125},
        {FieldState::Fall, 105},
        {FieldState::Drops, 25},
        {FieldState::Shuffle, 240},
        {FieldState::FireAll, 25},
        {FieldState::BonusTime, 270},
        {FieldState::Goals, 3000},
        {FieldState::SwapBack, 250},
        {FieldState::Destroy, 200},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(f.Probe().StateDuration(c.state), c.ms) << int(c.state);
}

TEST(AutoPlay, TheIntroAndTheGoalPanelAreSkipped)
{
    BoardOptions o = AutoPlay();
    o.realStart = true;
    o.fast = true;
    BoardFixture f(QuietBoard(), o);
    EXPECT_NE(f.Board().State(), FieldState::Intro);
    bool sawGoals = false;
    ASSERT_TRUE(f.RunUntil([&] {
        sawGoals = sawGoals || f.Board().State() == FieldState::Goals;
        return f.Board().State() == FieldState::Idle || f.Board().State() == FieldState::Swap;
    },
                           2000.0f));
    EXPECT_FALSE(sawGoals);
    EXPECT_FLOAT_EQ(f.Board().goalFadeTimer, 0.0f);
}

TEST(AutoPlay, NoRandomnessPlaysTheBestScoredMove)
{
    BoardFixture f(ThreeAndFour(), AutoPlay());
    Match3Field& board = f.Board();
    board.Finder().goodHintsPctg = 0;
    ASSERT_TRUE(f.RunUntil([&] { return board.State() == FieldState::Swap; }, 1000.0f));
    const std::vector<CandidateMove>& moves = board.Finder().moves;
    ASSERT_GE(moves.size(), 2u);
    for (const CandidateMove& m : moves)
        EXPECT_LE(m.score, moves[0].score);
    // From the partner cell to the moved chip: the row of four.
    EXPECT_EQ(f.Probe().Swap().selected, moves[0].Partner());
    EXPECT_EQ(f.Probe().Swap().partner, moves[0].Source());
    EXPECT_EQ(moves[0].Partner(), (CellPos {1, 8}));
}

// The clock of a timed level grows by 0.2 s per destroyed cell beyond the
// first of the group, on top of the frame time.
TEST(AutoPlay, EveryDestroyedCellBeyondTheFirstCostsTheClock)
{
    const struct {
        CellPos from, to;
        float extra;
    } cases[] = {
        {{5, 2}, {4, 2}, 0.4f}, // three in a row
        {{0, 8}, {1, 8}, 0.6f}, // four
    };
    for (const auto& c : cases) {
        BoardOptions o = AutoPlay();
        o.mode = GameMode::Time;
        o.configure = [] { g_levelRules.timeLimit = 600.0f; };
        BoardFixture f(ThreeAndFour(), o);
        Match3Field& board = f.Board();
        ASSERT_TRUE(board.PlayMove(c.from, c.to));
        float plain = -1.0f, jump = -1.0f;
        while (board.State() == FieldState::Swap) {
            const float before = g_levelRules.elapsed;
            f.Step();
            const float step = g_levelRules.elapsed - before;
            if (board.State() == FieldState::Swap)
                plain = step;
            else
                jump = step;
        }
        ASSERT_EQ(board.State(), FieldState::Destroy);
        ASSERT_GE(plain, 0.0f);
        EXPECT_NEAR(jump - plain, c.extra, 1e-3f);
    }
}

} // namespace
