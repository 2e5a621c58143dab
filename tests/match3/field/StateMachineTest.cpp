#include "BoardFixture.h"
#include "match3/levels/LevelRules.h"
#include "TestDiagnostics.h"

#include <gtest/gtest.h>

namespace {

TEST(StateMachine, StartSequenceTimings)
{
    BoardOptions o;
    o.realStart = true;
    BoardFixture f(QuietBoard(), o);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_EQ(b.State(), FieldState::Intro);
    EXPECT_TRUE(b.IsStarting());
    EXPECT_FALSE(b.IsClockRunning());
    EXPECT_TRUE(f.Cell(8, 5).HasSlide()); // the intro drop
    f.StepFor(990);
    EXPECT_EQ(b.State(), FieldState::Intro);
    f.Step();
    ASSERT_EQ(b.State(), FieldState::Goals);
    EXPECT_FALSE(f.Cell(0, 11).HasSlide()); // ended with the Intro
    EXPECT_FLOAT_EQ(b.goalFadeTimer, 200.0f);
    EXPECT_FLOAT_EQ(b.goalHoldTimer, 2600.0f);
    f.StepFor(2600);
    EXPECT_FLOAT_EQ(b.goalHoldTimer, 0.0f);
    EXPECT_FLOAT_EQ(b.goalFadeTimer, 200.0f); // the fade out starts
    f.StepFor(390);
    EXPECT_EQ(b.State(), FieldState::Goals);
    f.Step();
    // Ready passes at once into Settle (100 ms), then Idle.
    EXPECT_EQ(b.State(), FieldState::Settle);
    EXPECT_FLOAT_EQ(probe.StateTimer(), 100.0f);
    f.StepFor(100);
    EXPECT_EQ(b.State(), FieldState::Idle);
    EXPECT_TRUE(b.IsClockRunning());
    EXPECT_EQ(f.Grid(), QuietBoard()); // fixed colours survive the start board
}

TEST(StateMachine, AFastStartAndAPressOnTheGoalPanel)
{
    BoardOptions o;
    o.realStart = true;
    o.fast = true;
    BoardFixture f(QuietBoard(), o);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    EXPECT_FALSE(f.Cell(8, 5).HasSlide()); // no intro drop in fast mode
    EXPECT_FLOAT_EQ(probe.StateDuration(FieldState::Intro), 100.0f);
    EXPECT_FLOAT_EQ(probe.StateDuration(FieldState::Shuffle), 100.0f);
    EXPECT_FLOAT_EQ(probe.StateDuration(FieldState::WinWave), 100.0f);
    EXPECT_FLOAT_EQ(probe.StateDuration(FieldState::Losing), 100.0f);
    f.StepFor(100);
    ASSERT_EQ(b.State(), FieldState::Goals);
    f.Press({4, 4}); // skips the rest of the goal panel
    EXPECT_EQ(b.State(), FieldState::Settle);
}

TEST(StateMachine, ASwapWithoutMatchSwingsBack)
{
    BoardFixture f(QuietBoard());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({4, 4}, {4, 5}));
    EXPECT_EQ(b.State(), FieldState::Swap);
    EXPECT_TRUE(f.Cell(4, 4).HasSlide());
    f.StepFor(240);
    EXPECT_EQ(b.State(), FieldState::Swap);
    f.Step();
    EXPECT_EQ(b.State(), FieldState::SwapBack);
    EXPECT_EQ(f.Cell(4, 4).kind, 1); // exchanged while it swings back
    f.StepFor(240);
    EXPECT_EQ(b.State(), FieldState::SwapBack);
    f.Step();
    EXPECT_EQ(b.State(), FieldState::Idle);
    EXPECT_EQ(f.Grid(), QuietBoard());
    EXPECT_EQ(g_levelRules.movesMade, 0);
    EXPECT_FALSE(probe.Swap().selected.IsValid());
}

TEST(StateMachine, NoMoveAndNoTimeLimitEndsAtOnce)
{
    BoardOptions o;
    o.moves = 0;
    BoardFixture f(QuietBoard(), o);
    Match3Field& b = f.Board();
    f.Step();
    EXPECT_EQ(b.State(), FieldState::Fall);
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Judge; }, 2000));
    f.RunUntilOver();
    // A level without goals is complete: it is won.
    EXPECT_EQ(b.State(), FieldState::Won);
    EXPECT_FALSE(b.IsRunning());
}

TEST(StateMachine, WaitingTimersGoNegative)
{
    BoardFixture f(QuietBoard());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    EXPECT_FLOAT_EQ(probe.StateTimer(), -1.0f);
    f.StepFor(5000);
    EXPECT_EQ(b.State(), FieldState::Idle);
    EXPECT_LT(probe.StateTimer(), -4000.0f);
    EXPECT_GT(b.GetStateProgress(), 1.0f);
}

} // namespace

namespace {

// A deck that deals nothing but colour 1 refills every hole with matches:
// the cascades after the one move are capped, reported, and the level ends
// as a failed shuffle would (it once ran for ever).
TEST(StateMachine, EndlessCascadesEndTheLevel)
{
    BoardOptions o;
    o.fast = true;
    o.configure = [] { g_levelRules.random = {100, 0, 0, 0, 0}; };
    BoardFixture f(QuietBoard(), WithGoals(o, {999}, {1}, 30)); // a goal of colour 2, never dealt
    Match3Field& b = f.Board();
    ASSERT_TRUE(b.PlayMove({1, 2}, {0, 2}));
    testing_support::DiagnosticCapture capture;
    const bool over = f.RunUntilOver(30.0f * 60.0f * 1000.0f);
    const std::string errors = capture.Text();
    ASSERT_TRUE(over) << "still in state " << int(b.State());
    EXPECT_FALSE(b.IsWon());
    EXPECT_EQ(g_levelRules.result.endReason, EndReason::ShuffleFailed);
    EXPECT_NE(errors.find("cascades"), std::string::npos) << errors;
    EXPECT_EQ(g_levelRules.movesMade, 1);
}

} // namespace
