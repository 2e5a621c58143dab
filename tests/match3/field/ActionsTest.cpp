// In-game actions: the cells each one strikes, refusals, and the states
// around them.
#include "BoardFixture.h"
#include "match3/levels/LevelRules.h"
#include "TestBoards.h"
#include "records/GameStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<CellPos> CellsToDestroy(BoardFixture& f)
{
    std::vector<CellPos> cells;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (f.Cell(r, c).IsToDestroy())
                cells.emplace_back(r, c);
    return cells;
}

// A level that goes on after the action (a goal far away).
BoardOptions Ongoing()
{
    BoardOptions o = Puzzle();
    o.configure = [] {
        g_levelRules.puzzle = false;
        g_levelRules.random = {0, 0, 25, 25, 25, 25};
        g_levelRules.chipsToCut = {100};
        g_levelRules.colorsToCut = {0};
    };
    return o;
}

// Selects the action, presses the target and applies it.
void Apply(BoardFixture& f, int action, CellPos target)
{
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    probe.Actions().charges[size_t(action)] = 9;
    b.SelectInGameAction(action);
    ASSERT_EQ(b.State(), FieldState::ActionTarget);
    f.Press(target);
    ASSERT_EQ(probe.Actions().target, target);
    ASSERT_TRUE(b.CanApplyInGameAction());
    b.ApplyInGameAction();
    EXPECT_EQ(probe.Actions().charges[size_t(action)], 0);
    EXPECT_EQ(g_levelRules.result.boostersUsed, std::vector<int> {action});
    EXPECT_EQ(g_gameStatistics.inGameActions[size_t(action)], 1);
    EXPECT_EQ(b.GetSelectedInGameAction(), kNoInGameAction);
    EXPECT_FALSE(probe.Actions().target.IsValid());
}

TEST(InGameActions, TheHammerStrikesItsCellWhenItLands)
{
    BoardFixture f(Striped({}), Ongoing());
    Match3Field& b = f.Board();
    Apply(f, 0, {4, 4});
    EXPECT_EQ(b.State(), FieldState::Idle);
    EXPECT_EQ(f.Cell(4, 4).state, CellState::Idle); // the target mark is gone
    // The hammer's effect runs 500 ms and lands on the host's next frame.
    const float applied = f.elapsedMs;
    f.StepFor(490);
    EXPECT_EQ(b.State(), FieldState::Idle);
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }, 100));
    EXPECT_LE(f.elapsedMs - applied, 500.0f + f.frameMs);
    EXPECT_EQ(CellsToDestroy(f), std::vector<CellPos> {CellPos(4, 4)});
}

TEST(InGameActions, RowAndColumnStrikeAtOnceGapsIncluded)
{
    const auto rows = Striped({{4, 0, "-"}, {4, 11, "+"}, {2, 6, "=1"}});
    {
        BoardFixture f(rows, Ongoing());
        Apply(f, 1, {4, 5});
        ASSERT_EQ(f.Board().State(), FieldState::Destroy);
        ASSERT_EQ(f.Probe().Groups().size(), 1u);
        EXPECT_EQ(f.Probe().Groups()[0].cells.size(), 12u); // the gaps are in the group
        std::vector<CellPos> row;
        for (int c = 1; c <= 10; ++c)
            row.emplace_back(4, c);
        EXPECT_EQ(CellsToDestroy(f), row);
        f.RunUntilIdle();
        EXPECT_EQ(BoardFixture::CellCode(f.Cell(4, 0)), "-");
        EXPECT_EQ(BoardFixture::CellCode(f.Cell(4, 11)), "=0");
    }
    {
        BoardFixture f(rows, Ongoing());
        Apply(f, 2, {5, 6});
        ASSERT_EQ(f.Board().State(), FieldState::Destroy);
        std::vector<CellPos> column;
        for (int r = 0; r < kFieldRows; ++r)
            if (r != 2)
                column.emplace_back(r, 6);
        EXPECT_EQ(CellsToDestroy(f), column);
    }
}

TEST(InGameActions, TheColourActionStrikesEveryPieceOfItsKind)
{
    struct Case {
        const char* what;
        std::vector<CellCode> puts;
        CellPos target;
        std::vector<CellPos> struck;
    } cases[] = {
        // Chips of colour 1: under a rope they are struck, under a box or a
        // metal box not.
        {"colour",
         {{{2, 2}, "1"}, {{6, 7}, "1"}, {{4, 4}, "1"}, {{1, 1}, "1e"}, {{7, 8}, "1f"}, {{3, 9}, "1g"}},
         {4, 4},
         {{1, 1}, {2, 2}, {4, 4}, {6, 7}}},
        {"diamond", {{{2, 3}, "a"}, {{5, 5}, "a"}, {{7, 1}, "af"}}, {5, 5}, {{2, 3}, {5, 5}}},
        // Colourless bonus chips: each fires its own bonus.
        {"bonus chips",
         {{{2, 2}, "bk5"}, {{6, 6}, "bk1"}},
         {2, 2},
         {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 10}, {6, 11}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = Striped({});
        ApplyCodes(rows, c.puts);
        BoardFixture f(rows, Ongoing());
        Match3Field& b = f.Board();
        Apply(f, 3, c.target);
        EXPECT_EQ(b.State(), FieldState::Idle) << c.what;
        ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Destroy; }, 1000)) << c.what;
        EXPECT_EQ(CellsToDestroy(f), c.struck) << c.what;
    }
}

TEST(InGameActions, TargetsTheActionsRefuse)
{
    const auto rows = Striped({{1, 1, "1e"}, {2, 2, "b"}, {3, 3, "-"}, {4, 4, "+"}});
    BoardFixture f(rows, Ongoing());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    struct Case {
        int action;
        CellPos target;
        bool allowed;
    } cases[] = {
        {3, {1, 1}, false},
        {3, {2, 2}, false},
        {3, {3, 3}, false},
        {3, {5, 5}, true},
        {0, {1, 1}, true},
        {0, {2, 2}, true},
        {0, {3, 3}, false},
        {1, {4, 4}, false},
        {2, {1, 1}, true},
    };
    for (const Case& c : cases) {
        b.SelectInGameAction(c.action);
        ASSERT_EQ(b.State(), FieldState::ActionTarget);
        probe.SetActionTarget(c.target);
        EXPECT_EQ(b.CanApplyInGameAction(), c.allowed) << c.action << " at " << c.target.row << "," << c.target.column;
        b.CancelInGameAction();
        EXPECT_EQ(b.State(), FieldState::Idle);
        EXPECT_EQ(b.GetSelectedInGameAction(), kNoInGameAction);
    }
    // The target's mark moves with the target and goes with the cancel.
    b.SelectInGameAction(0);
    probe.SetActionTarget({5, 5});
    probe.SetActionTarget({6, 6});
    EXPECT_EQ(f.Cell(5, 5).state, CellState::Idle);
    EXPECT_EQ(f.Cell(6, 6).state, CellState::ActionTarget);
}

TEST(InGameActions, ChosenDuringACascadeTheTargetIsAskedForOnceIdle)
{
    // Colour 1 at (4,4) and (4,5); (3,3) down into (4,3) makes the row.
    BoardFixture f(Striped({{4, 4, "1"}, {4, 5, "1"}, {3, 3, "1"}}), Ongoing());
    Match3Field& b = f.Board();
    ASSERT_TRUE(b.PlayMove({3, 3}, {4, 3}));
    f.StepFor(300);
    ASSERT_NE(b.State(), FieldState::Idle);
    b.SelectInGameAction(2);
    EXPECT_NE(b.State(), FieldState::ActionTarget);
    EXPECT_TRUE(f.RunUntil([&] { return b.State() == FieldState::ActionTarget; }));
    EXPECT_EQ(g_levelRules.movesMade, 1);
}

// The moves a swap and what follows it cost: an action's Destroy counts a
// move only while no cascade has happened since the last swap; a boomerang
// launched by the swap's own Destroy costs nothing of its own.
TEST(InGameActions, MovesUsedAfterASwapWithOrWithoutACascade)
{
    constexpr int kBoomerang = -1;
    struct Case {
        const char* what;
        int action; // kBoomerang: the swapped run holds a boomerang chip
        bool cascade;
        int moves;
    } cases[] = {
        {"hammer", 0, false, 2},
        {"hammer after a cascade", 0, true, 1},
        {"row", 1, false, 2},
        {"row after a cascade", 1, true, 1},
        {"column", 2, false, 2},
        {"column after a cascade", 2, true, 1},
        {"colour", 3, false, 2},
        {"colour after a cascade", 3, true, 1},
        {"boomerang", kBoomerang, false, 1},
        {"boomerang after a cascade", kBoomerang, true, 1},
    };
    for (const Case& c : cases) {
        // (5, 2) up into (4, 2) makes a run of colour 1 in row 4.
        std::vector<std::string> rows =
            Striped({{4, 0, "1"}, {4, 1, c.action == kBoomerang ? "1k10" : "1"}, {5, 2, "1"}});
        // Column 0 falls by one after the run: its 2s line up, a cascade.
        if (c.cascade)
            ApplyCodes(rows, {{{2, 0}, "2"}, {{3, 0}, "2"}, {{5, 0}, "2"}});
        BoardFixture f(rows, Puzzle());
        ASSERT_TRUE(f.Move({5, 2}, {4, 2})) << c.what;
        EXPECT_EQ(g_gameStatistics.chains[3], c.cascade ? 2 : 1) << c.what;
        if (c.action == kBoomerang)
            EXPECT_EQ(g_gameStatistics.chains[1], 1) << c.what; // the boomerang has landed
        else
            Apply(f, c.action, {6, 8});
        ASSERT_TRUE(f.RunUntilIdle()) << c.what;
        EXPECT_EQ(g_levelRules.movesMade, c.moves) << c.what;
    }
}

} // namespace
