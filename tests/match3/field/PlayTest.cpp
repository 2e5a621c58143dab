#include "BoardFixture.h"
#include "match3/moves/BonusShapes.h"
#include "match3/media/GameEffects.h"
#include "match3/levels/LevelRules.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Play, RowOfThree)
{
    BoardFixture f(Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}}), Puzzle());
    ASSERT_TRUE(f.Move({5, 2}, {4, 2}));
    EXPECT_EQ(g_levelRules.movesMade, 1);
    EXPECT_EQ(g_gameStatistics.chains[3], 1);
    EXPECT_EQ(f.Probe().Actions().charges[0], 3); // colour kind 0 charges action 0
    // Columns 0..2 dropped by one; each gets an empty slot on top.
    EXPECT_EQ(f.Row(0), "b b b 5 3 5 3 5 3 5 3 5");
    EXPECT_EQ(f.Row(1), "3 5 3 6 4 6 4 6 4 6 4 6");
    EXPECT_EQ(f.Row(4), "4 6 4 5 3 5 3 5 3 5 3 5");
    EXPECT_EQ(f.Row(5), "4 6 3 6 4 6 4 6 4 6 4 6");
}

TEST(Play, RowOfFourBearsItsBonusOnTheMovedCell)
{
    BoardFixture f(Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}, {4, 3, "1"}}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({5, 2}, {4, 2}));
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }));
    ASSERT_EQ(probe.BirthCells().size(), 1u);
    EXPECT_EQ(probe.BirthCells()[0], CellPos(4, 2));
    EXPECT_EQ(probe.BornBonusKinds()[0], BonusKind::Cross);
    f.Step();
    EXPECT_EQ(f.Cell(4, 2).kind, CellKind::BirthSlot); // reserved while the bonus is born
    f.RunUntilIdle();
    // The bonus landed in the reserved cell; chips fell past it.
    EXPECT_EQ(f.Row(4), "4 6 bk5 6 3 5 3 5 3 5 3 5");
    EXPECT_EQ(f.Row(0), "b b 3 b 3 5 3 5 3 5 3 5");
}

TEST(Play, LOfFiveBearsABlastAtItsCorner)
{
    // Column 0 rows 2..4 and row 4 columns 1..2, completed by (5, 2) moving up.
    BoardFixture f(Striped({{2, 0, "1"}, {3, 0, "1"}, {4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({5, 2}, {4, 2}));
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }));
    ASSERT_EQ(probe.BirthCells().size(), 1u);
    EXPECT_EQ(probe.BirthCells()[0], CellPos(4, 0));
    EXPECT_EQ(probe.BornBonusKinds()[0], BonusKind::Blast20);
    f.RunUntilIdle();
    EXPECT_EQ(f.Cell(4, 0).kind, CellKind::ColourlessBonus);
    EXPECT_EQ(f.Cell(4, 0).bonus, BonusKind::Blast20);
}

TEST(Play, BlockOfSixAndPlusOfFive)
{
    {
        // 2 x 3 block: rows 3..4, columns 0..2, the last cell moved in.
        BoardFixture f(Striped({{3, 0, "1"}, {3, 1, "1"}, {3, 2, "1"}, {4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}}),
                       Puzzle());
        Match3Field& b = f.Board();
        BoardProbe probe = f.Probe();
        ASSERT_TRUE(b.PlayMove({5, 2}, {4, 2}));
        ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }));
        ASSERT_EQ(probe.BornBonusKinds(), std::vector<BonusKind> {BonusKind::Blast36});
        EXPECT_EQ(g_gameStatistics.chains[6], 1);
    }
    {
        // A plus of five (which no single swap makes) fits no shape pattern:
        // the blast goes to a random one of its five cells.
        BoardFixture f(Striped({}), Puzzle());
        BoardProbe probe = f.Probe();
        const std::vector<CellPos> plus {{3, 3}, {4, 2}, {4, 3}, {4, 4}, {5, 3}};
        for (const CellPos& p : plus)
            f.Cell(p.row, p.column).SetKind(0);
        probe.FindMatches();
        ASSERT_EQ(probe.Groups().size(), 1u);
        EXPECT_EQ(probe.Groups()[0].cells, plus);
        probe.PlanBonusBirths();
        ASSERT_EQ(probe.BornBonusKinds(), std::vector<BonusKind> {BonusKind::Blast20});
        EXPECT_NE(std::find(plus.begin(), plus.end(), probe.BirthCells()[0]), plus.end());
    }
}

TEST(Play, BlastDestroysRingByRing)
{
    BoardFixture f(Striped({{4, 5, "bk7"}}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({4, 5}, {4, 5})); // a second press fires a bonus chip
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }));
    // One frame of 10 ms has already run down the timers.
    EXPECT_FLOAT_EQ(probe.StateTimer(), 400.0f);
    const BonusShape& shape = GetBonusShape(BonusKind::Blast20);
    int ring1 = 0, ring2 = 0;
    for (size_t i = 0; i < shape.offsets.size(); ++i) {
        const FieldCell& cell = f.Cell(4 + shape.offsets[i].row, 5 + shape.offsets[i].column);
        EXPECT_EQ(cell.state, CellState::Hit);
        EXPECT_FLOAT_EQ(cell.timer, shape.phases[i] == 1 ? 90.0f : 190.0f);
        (shape.phases[i] == 1 ? ring1 : ring2) += 1;
    }
    EXPECT_EQ(ring1, 8);
    EXPECT_EQ(ring2, 12);
    f.StepFor(80);
    EXPECT_TRUE(HasTimer(f.Cell(3, 5).timer));
    f.Step();
    EXPECT_FALSE(HasTimer(f.Cell(3, 5).timer)); // destroyed at 100 ms
    EXPECT_TRUE(HasTimer(f.Cell(2, 5).timer));
    f.StepFor(100);
    EXPECT_FALSE(HasTimer(f.Cell(2, 5).timer)); // and the outer ring at 200 ms
    f.StepFor(200);                             // 390 ms after the frame that entered Destroy
    EXPECT_EQ(b.State(), FieldState::Destroy);
    f.Step();
    EXPECT_EQ(b.State(), FieldState::Fall);
    EXPECT_EQ(g_gameStatistics.bonuses[BonusIndex(BonusKind::Blast20)], 1);
}

TEST(Play, FallLastsByItsLongestPath)
{
    BoardFixture f(Striped({{4, 0, "1"}, {5, 0, "1"}, {7, 0, "1"}}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({7, 0}, {6, 0}));
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Fall; }));
    // Three chips gone: the highest new slot starts 3 x 1.1^2 tiles up.
    EXPECT_NEAR(probe.GetLongestFallPath(), 36.3f, 0.01f);
    EXPECT_NEAR(probe.StateDuration(FieldState::Fall), (3.63f - 1.0f) * 50.0f + 350.0f, 0.05f);
    EXPECT_NEAR(probe.StateTimer(), 481.5f, 0.05f);
    f.RunUntilIdle();
    // Column 0 dropped by three; the empty slot at (2, 0) then took the chip
    // up-right of it, and column 1 closed up behind that chip.
    EXPECT_EQ(f.Row(0), "b b 3 5 3 5 3 5 3 5 3 5");
    EXPECT_EQ(f.Row(1), "b 5 4 6 4 6 4 6 4 6 4 6");
    EXPECT_EQ(f.Row(2), "6 5 3 5 3 5 3 5 3 5 3 5");
    EXPECT_EQ(f.Row(3), "3 6 4 6 4 6 4 6 4 6 4 6");
    EXPECT_EQ(f.Row(6), "4 5 3 5 3 5 3 5 3 5 3 5");
}

TEST(Play, FallWithoutDestroyedCellsTakesItsMinimum)
{
    BoardOptions o = Puzzle();
    o.fast = true;
    BoardFixture f(Striped({}), o);
    BoardProbe probe = f.Probe();
    probe.SetState(FieldState::Fall);
    EXPECT_FLOAT_EQ(probe.GetLongestFallPath(), 0.0f);
    EXPECT_NEAR(probe.StateTimer(), 52.5f, 0.001f);
}

TEST(Play, GoalsCountWhenChipsLand)
{
    // Two goals of colour 1 (3 chips each) and two runs to make.
    BoardFixture f(Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}, {1, 6, "1"}, {1, 7, "1"}, {2, 8, "1"}}),
                   WithGoals(RefillWithoutColoursOneAndTwo(), {3, 3}, {0, 0}, 5));
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({5, 2}, {4, 2}));
    ASSERT_TRUE(f.RunUntil([&] { return probe.CountGoalChipsInFlight() == 3; }));
    EXPECT_EQ(g_levelRules.chipsCut, (std::vector<int> {0, 0})); // counted on landing only
    f.StepFor(500);
    EXPECT_EQ(g_levelRules.chipsCut, (std::vector<int> {3, 0}));
    f.RunUntilIdle();
    EXPECT_EQ(b.State(), FieldState::Idle);
    ASSERT_TRUE(f.Move({2, 8}, {1, 8}));
    EXPECT_EQ(g_levelRules.chipsCut, (std::vector<int> {3, 3}));
    f.RunUntilOver();
    EXPECT_TRUE(b.IsWon());
    EXPECT_EQ(g_levelRules.movesMade, 2);
    EXPECT_EQ(g_levelRules.goalsDoneAtMoves, 2);
}

TEST(Play, WinAndLossInEachMode)
{
    const auto run = [](GameMode mode, std::vector<int> goal, int moves, float timeLimit, bool makeMove) {
        BoardOptions o = WithGoals(RefillWithoutColoursOneAndTwo(), std::move(goal), {0}, moves);
        o.mode = mode;
        o.configure = [inner = o.configure, timeLimit] {
            inner();
            g_levelRules.timeLimit = timeLimit;
        };
        BoardFixture f(Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}}), o);
        if (makeMove)
            f.Move({5, 2}, {4, 2});
        f.RunUntilOver(120000);
        const bool won = f.Board().IsWon();
        const bool over = !f.Board().IsRunning();
        return over ? (won ? 1 : 0) : -1;
    };
    EXPECT_EQ(run(GameMode::Moves, {3}, 5, 0.0f, true), 1);  // goal met
    EXPECT_EQ(run(GameMode::Moves, {30}, 1, 0.0f, true), 0); // out of moves
    EXPECT_EQ(run(GameMode::Time, {3}, 0, 30.0f, true), 1);  // goal met in time
    EXPECT_EQ(run(GameMode::Time, {30}, 0, 1.0f, false), 0); // the clock runs out
    EXPECT_EQ(run(GameMode::Relax, {3}, 1, 0.0f, true), 1);  // goal met, moves not counted
}

TEST(Play, RelaxModeNeverRunsOutOfMoves)
{
    BoardOptions o = WithGoals(RefillWithoutColoursOneAndTwo(), {30}, {0}, 1);
    o.mode = GameMode::Relax;
    BoardFixture f(Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}}), o);
    ASSERT_TRUE(f.Move({5, 2}, {4, 2}));
    EXPECT_EQ(g_levelRules.movesMade, 0);
    EXPECT_TRUE(g_levelRules.CanContinue());
    f.StepFor(2000);
    EXPECT_TRUE(f.Board().IsRunning());
}

TEST(Play, ObstaclesHitByMatches)
{
    // Row 4: a run of three at columns 1..3 (the last moved in), with a rope
    // (type 0) on the chip at (4, 1); above the run a metal box (type 2) at
    // (3, 2) and a wooden box (type 1) at (3, 3).
    BoardFixture f(Striped({{4, 1, "1e2"}, {4, 2, "1"}, {5, 3, "1"}, {3, 2, "4g2"}, {3, 3, "3f2"}}), Puzzle());
    ASSERT_TRUE(f.Move({5, 3}, {4, 3}));
    ASSERT_TRUE(f.Cell(3, 3).obstacle);
    EXPECT_EQ(f.Cell(3, 3).obstacle->hitPoints, 1); // hit by its matched neighbour
    ASSERT_TRUE(f.Cell(3, 2).obstacle);
    EXPECT_EQ(f.Cell(3, 2).obstacle->hitPoints, 2); // type 2: only its own cell
    ASSERT_TRUE(f.Cell(4, 1).obstacle);
    EXPECT_EQ(f.Cell(4, 1).obstacle->hitPoints, 1); // the rope takes the hit,
    EXPECT_EQ(f.Cell(4, 1).kind, 0);                // the chip under it stays
}

TEST(Play, TwoBoomerangChipsSwappedThrowThree)
{
    BoardFixture f(Striped({{4, 4, "bk10"}, {4, 5, "bk10"}}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({4, 4}, {4, 5}));
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }));
    EXPECT_TRUE(probe.BornBonusKinds().empty());
    EXPECT_EQ(CountBoardEffects(b.Id(), BoardBoundFX::kBoomerang), 3);
    f.RunUntilIdle();
    EXPECT_EQ(g_gameStatistics.chains[1], 3); // three hit groups
    EXPECT_EQ(g_levelRules.movesMade, 1);     // one player move, however many hits
}

} // namespace
