// How the landing of effects moves the board on: hits wait for a board at
// rest, nothing lands on a decided level or on a board that was replaced,
// and the verdict waits for goal chips in flight.
#include "BoardFixture.h"
#include "FX/FXHost.h"
#include "match3/media/GameEffects.h"
#include "match3/levels/LevelRules.h"
#include "records/GameStatistics.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectLanding, AHitInIdleStartsADestroyThatCountsNoMove)
{
    BoardFixture f(Striped({}), Puzzle());
    Match3Field& b = f.Board();
    b.OnBoomerangHit({4, 4});
    EXPECT_EQ(b.State(), FieldState::Destroy);
    f.RunUntilIdle();
    EXPECT_EQ(f.Row(0), "3 5 3 5 b 5 3 5 3 5 3 5");
    EXPECT_EQ(g_gameStatistics.chains[1], 1);
    EXPECT_EQ(g_levelRules.movesMade, 0);
}

TEST(EffectLanding, HitsWaitUntilASwapIsDone)
{
    BoardFixture f(Striped({}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    // Columns 4 and 5 hold different colours: no match, the swap goes back.
    ASSERT_TRUE(b.PlayMove({6, 4}, {6, 5}));
    f.StepFor(100);
    b.OnBoomerangHit({2, 8});
    EXPECT_EQ(b.State(), FieldState::Swap);
    EXPECT_TRUE(probe.HasPendingHits());
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::SwapBack; }));
    EXPECT_TRUE(probe.HasPendingHits());
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }));
    f.RunUntilIdle();
    EXPECT_EQ(f.Row(6), Striped({})[6]); // the swap went and came back whole
    EXPECT_EQ(f.Row(0), "3 5 3 5 3 5 3 5 b 5 3 5");
    EXPECT_EQ(g_levelRules.movesMade, 0);
}

TEST(EffectLanding, AHitDuringADestroyStrikesNothingTwice)
{
    // A run of three goal chips; a boomerang lands on another cell while the
    // run is being destroyed.
    BoardFixture f(Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}}),
                   WithGoals(RefillWithoutColoursOneAndTwo(), {10}, {0}, 10));
    Match3Field& b = f.Board();
    ASSERT_TRUE(b.PlayMove({5, 2}, {4, 2}));
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }));
    b.OnBoomerangHit({0, 7});
    EXPECT_EQ(b.State(), FieldState::Destroy);
    f.RunUntilIdle();
    EXPECT_EQ(g_levelRules.chipsCut, std::vector<int> {3}); // each chip counted once
    EXPECT_EQ(g_gameStatistics.chains[3], 1);
    EXPECT_EQ(g_gameStatistics.chains[1], 1); // the hit ran once, after the move
    EXPECT_EQ(g_levelRules.movesMade, 1);
}

TEST(EffectLanding, NothingLandsOnADecidedLevel)
{
    BoardFixture f(Striped({}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    probe.SetState(FieldState::WinWave);
    b.OnBoomerangHit({4, 4});
    b.OnColorBombHit({{1, 1}, {2, 2}});
    EXPECT_EQ(b.State(), FieldState::WinWave);
    EXPECT_FALSE(probe.HasPendingHits());
    EXPECT_FALSE(f.Cell(4, 4).IsToDestroy());
}

TEST(EffectLanding, EffectsOfAReplacedBoardLandNowhere)
{
    BoardFixture f(Striped({}), WithGoals(Puzzle(), {5}, {2}, 10));
    const int oldBoard = f.Board().Id();
    const float rect[4] = {0, 0, 10, 10};
    SpawnBoomerangFX(oldBoard, 0.0f, {4, 4}, {{0, 0}, {10, 10}});
    SpawnChipFlyToGoal(oldBoard, 2, BonusKind::None, rect, 2, 0);
    SpawnBonusBirthFX(oldBoard, {45, 45}, {4, 4}, BonusKind::Blast20);
    // The level is left and the same board object is emptied.
    f.Board().Reset();
    EXPECT_NE(f.Board().Id(), oldBoard);
    for (int i = 0; i < 100; ++i) {
        g_fxHost.Update();
    }
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
    EXPECT_EQ(g_levelRules.chipsCut, std::vector<int> {0});
    EXPECT_FALSE(f.Probe().HasPendingHits());
    EXPECT_EQ(f.Cell(4, 4).kind, CellKind::NoCell);
    // The same for a board that was deleted and replaced by a new one.
    SpawnBoomerangFX(f.Board().Id(), 0.0f, {4, 4}, {{0, 0}, {10, 10}});
    g_currentField = std::make_unique<Match3Field>();
    for (int i = 0; i < 100; ++i)
        g_fxHost.Update();
    EXPECT_FALSE(BoardProbe(*CurrentMatch3Field()).HasPendingHits());
    EXPECT_EQ(CurrentMatch3Field()->State(), FieldState::Idle);
}

TEST(EffectLanding, ABirthCellIsFreedOnceItsBonusLanded)
{
    // A row of four in row 0 bears its bonus at (0, 2).
    BoardFixture f(Striped({{0, 0, "1"}, {0, 1, "1"}, {1, 2, "1"}, {0, 3, "1"}}), Puzzle());
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(f.Move({1, 2}, {0, 2}));
    ASSERT_EQ(f.Cell(0, 2).bonus, BonusKind::Cross);
    ASSERT_EQ(probe.BirthCells(), (std::vector<CellPos> {{0, 2}})); // still listed until the next Destroy
    // A fall that no Destroy began (drops collected, a truck's move) must not
    // reserve the old birth cell again: it would stay a hole for good.
    f.Cell(0, 2).state = CellState::Hit;
    probe.SetState(FieldState::Fall);
    EXPECT_EQ(f.Cell(0, 2).kind, CellKind::EmptySlot);
    f.RunUntilIdle();
    EXPECT_EQ(f.Cell(0, 2).kind, CellKind::EmptySlot);
}

TEST(EffectLanding, TheFastVerdictWaitsForGoalChipsInFlight)
{
    BoardOptions o = WithGoals(RefillWithoutColoursOneAndTwo(), {3}, {0}, 1);
    o.fast = true;
    BoardFixture f(Striped({{4, 0, "1"}, {4, 1, "1"}, {5, 2, "1"}}), o);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(b.PlayMove({5, 2}, {4, 2}));
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Judge; }));
    EXPECT_GT(probe.CountGoalChipsInFlight(), 0); // the judge is reached before they land
    f.RunUntilOver();
    EXPECT_TRUE(b.IsWon());
    EXPECT_EQ(g_levelRules.chipsCut, std::vector<int> {3});
}

TEST(EffectLanding, TheVerdictWaitsForHitsStillOnTheirWay)
{
    // The last move fires a boomerang; its landing completes the goal.
    BoardFixture f(Striped({{4, 4, "bk10"}, {0, 11, "2"}}), WithGoals(RefillWithoutColoursOneAndTwo(), {1}, {1}, 1));
    Match3Field& b = f.Board();
    // (0, 11) holds the only chip of colour 2.
    f.Cell(7, 11).SetKind(3);
    f.Cell(8, 9).SetKind(2);
    f.Cell(8, 10).SetKind(3);
    ASSERT_TRUE(b.PlayMove({4, 4}, {4, 4}));
    f.RunUntilOver();
    EXPECT_EQ(g_levelRules.chipsCut, std::vector<int> {1});
    EXPECT_TRUE(b.IsWon());
}

TEST(EffectLanding, ARowActionKeepsItsHitGroup)
{
    BoardFixture f(Striped({}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    b.SelectInGameAction(1);
    ASSERT_EQ(b.State(), FieldState::ActionTarget);
    f.Press({3, 7});
    EXPECT_EQ(f.Cell(3, 7).state, CellState::ActionTarget);
    ASSERT_TRUE(b.CanApplyInGameAction());
    b.ApplyInGameAction();
    EXPECT_EQ(b.State(), FieldState::Destroy);
    f.RunUntilIdle();
    EXPECT_EQ(f.Row(0), "b b b b b b b b b b b b");
    EXPECT_EQ(f.Row(3), Striped({})[2]);
    EXPECT_EQ(probe.Actions().charges[3], 6); // six chips of colour 4 in the row
    EXPECT_EQ(g_gameStatistics.inGameActions[1], 1);
    EXPECT_EQ(b.GetSelectedInGameAction(), kNoInGameAction);
}

TEST(EffectLanding, ATruckMovingDuringASwapWaitsForTheBoardToSettle)
{
    // A timed truck that starts at once and changes cells 300 ms later,
    // while the player's swap swings back.
    BoardOptions o = Puzzle();
    o.configure = [base = o.configure] {
        base();
        ClearDescObstacles();
        DescObstacle truck;
        truck.name = "truck1";
        truck.type = 3;
        truck.moveTime = 600;
        AddDescObstacle(truck);
    };
    BoardFixture f(Striped({{1, 9, "bht9s0"}}), o);
    Match3Field& b = f.Board();
    f.Step();
    ASSERT_EQ(f.Cell(1, 9).obstacle->moveState, ObstacleMoveState::Moving);
    ASSERT_TRUE(b.PlayMove({6, 4}, {6, 5}));
    std::vector<FieldState> seen {b.State()};
    f.RunUntil([&] {
        if (seen.back() != b.State())
            seen.push_back(b.State());
        return seen.size() >= 4;
    });
    EXPECT_EQ(seen, (std::vector<FieldState> {FieldState::Swap, FieldState::SwapBack, FieldState::Fall,
                                              FieldState::Idle}));
    EXPECT_EQ(f.Row(6), Striped({})[6]);
    EXPECT_EQ(b.CountObstacles(), 1);
}

} // namespace
