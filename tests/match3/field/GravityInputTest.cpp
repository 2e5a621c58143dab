// Gravity edge cases and the pointer rules of selection and swapping.
#include "BoardFixture.h"
#include "CRuntime.h"
#include "match3/levels/LevelRules.h"
#include "records/GameStatistics.h"

#include <gtest/gtest.h>

namespace {

// Destroys the given cells as a hit and lets the board settle.
void Hit(BoardFixture& f, std::vector<CellPos> cells)
{
    f.Board().OnColorBombHit(cells);
    f.RunUntilIdle();
}

TEST(Gravity, NothingFallsThroughAWall)
{
    BoardFixture f(Striped({{4, 0, "=1"}}), RefillWithoutColoursOneAndTwo());
    const std::vector<std::string> before = f.Grid();
    Hit(f, {{1, 0}, {2, 0}, {3, 0}, {6, 0}});
    // Above the wall: the chip of row 0 fell to row 3 and the refill came in
    // on top. Below the wall no chip comes from above: (5, 0) fell into
    // (6, 0) and the slot left under the wall took the chip up-right of it.
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(3, 0)), "3");
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(4, 0)), "=1");
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(6, 0)), "4");
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(5, 0)), "5");
    EXPECT_EQ(f.Row(8), before[8]);
}

TEST(Gravity, ChipsFallPastNoCellHoles)
{
    BoardFixture f(Striped({{5, 2, "-"}}), Puzzle());
    Hit(f, {{6, 2}});
    // (4, 2) fell past the hole at (5, 2) into (6, 2).
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(6, 2)), "3");
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(5, 2)), "-");
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(0, 2)), "b");
}

TEST(Gravity, AnEmptySlotUnderAWallTakesTheChipUpLeftFirst)
{
    // Under three walls no chip can reach (4, 4): it stays empty.
    BoardFixture f(Striped({{3, 3, "=0"}, {3, 4, "=0"}, {3, 5, "=0"}}), Puzzle());
    Hit(f, {{4, 4}});
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(4, 4)), "b");
    EXPECT_FALSE(f.Probe().NeedsSlide());

    BoardFixture g(Striped({{3, 4, "=0"}}), Puzzle());
    const std::string left = BoardFixture::CellCode(g.Cell(3, 3));
    Hit(g, {{4, 4}});
    EXPECT_EQ(BoardFixture::CellCode(g.Cell(4, 4)), left); // the left source wins
    EXPECT_EQ(BoardFixture::CellCode(g.Cell(0, 3)), "b");  // its column closed up
    EXPECT_EQ(BoardFixture::CellCode(g.Cell(0, 5)), "5");  // the right one stayed
}

TEST(Gravity, PuzzleLevelsDoNotRefill)
{
    BoardFixture f(Striped({}), Puzzle());
    const int chips = f.Board().CountChips();
    Hit(f, {{8, 0}, {8, 1}, {8, 2}});
    EXPECT_EQ(f.Board().CountChips(), chips - 3);
    EXPECT_EQ(f.Row(0).substr(0, 5), "b b b");
}

TEST(Gravity, ADiamondNeedsTwoNewChips)
{
    BoardOptions o = RefillWithoutColoursOneAndTwo();
    o.configure = [base = o.configure] {
        base();
        // The hit, an action's, counts the first move before its fall.
        g_levelRules.diamondsToFall = {1};
    };
    {
        BoardFixture f(Striped({}), o);
        Hit(f, {{5, 5}});
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 12; ++c)
                EXPECT_NE(f.Cell(r, c).kind, CellKind::Diamond);
    }
    BoardFixture f(Striped({}), o);
    Hit(f, {{5, 5}, {5, 6}});
    int diamonds = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 12; ++c)
            diamonds += f.Cell(r, c).kind == CellKind::Diamond;
    EXPECT_EQ(diamonds, 1);
}

TEST(Gravity, DropsFallAndLeaveAtTheirExit)
{
    BoardOptions o = Puzzle();
    o.configure = [base = o.configure] {
        base();
        g_levelRules.dropsToFall = {5};
        g_levelRules.maxDropsOnField = 1;
    };
    BoardFixture f(Striped({{6, 3, "d"}}), o);
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(6, 3)), "d5");
    Hit(f, {{7, 3}, {8, 3}});
    // The drop reached the bottom row and was collected.
    EXPECT_EQ(g_levelRules.dropsToFall, std::vector<int> {205});
    EXPECT_EQ(f.Probe().CountDrops(), 0);
    EXPECT_TRUE(g_levelRules.IsComplete() || g_levelRules.puzzle);
}

TEST(Input, PressesAndDrags)
{
    BoardFixture f(QuietBoard());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    f.Press({4, 4});
    EXPECT_EQ(probe.Swap().selected, CellPos(4, 4));
    EXPECT_TRUE(probe.Swap().dragging);
    b.MouseUp(0, 0);
    f.Press({4, 6}); // two cells away: selects that one instead
    EXPECT_EQ(probe.Swap().selected, CellPos(4, 6));
    EXPECT_EQ(b.State(), FieldState::Idle);
    f.Press({4, 6}); // a second press on a plain chip deselects it
    EXPECT_FALSE(probe.Swap().selected.IsValid());
    // Dragging over a diagonal neighbour does nothing, over an orthogonal one swaps.
    f.Press({4, 4});
    b.MouseMove(f.Cell(5, 5).x, f.Cell(5, 5).y);
    EXPECT_EQ(b.State(), FieldState::Idle);
    b.MouseMove(f.Cell(4, 5).x, f.Cell(4, 5).y);
    EXPECT_EQ(b.State(), FieldState::Swap);
    EXPECT_EQ(probe.Swap().partner, CellPos(4, 5));
    f.RunUntilIdle();
    // A press on the right neighbour of the selected chip swaps them.
    f.Press({2, 2});
    b.MouseUp(0, 0);
    f.Press({2, 3});
    EXPECT_EQ(b.State(), FieldState::Swap);
}

TEST(Input, BonusChipsFireOnASecondPressAndObstaclesHoldTheirChips)
{
    BoardFixture f(Striped({{4, 4, "bk5"}, {2, 2, "3e1"}, {6, 6, "b"}}), Puzzle());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    f.Press({2, 2});
    EXPECT_FALSE(probe.Swap().selected.IsValid()); // a chip under an obstacle
    f.Press({6, 6});
    EXPECT_FALSE(probe.Swap().selected.IsValid()); // an empty slot
    f.Press({4, 4});
    b.MouseUp(0, 0);
    f.Press({4, 4});
    EXPECT_EQ(b.State(), FieldState::Swap);
    f.RunUntilIdle();
    EXPECT_EQ(g_gameStatistics.bonuses[BonusIndex(BonusKind::Cross)], 1);
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(0, 4)), "b");
}

TEST(Input, MatchingCellsAreHitInsideASmallerCircle)
{
    BoardFixture f(QuietBoard());
    BoardProbe probe = f.Probe();
    FieldCell& cell = f.Cell(4, 4);
    EXPECT_EQ(probe.CellAtPoint(cell.x + 4.5f, cell.y + 4.5f), CellPos(4, 4));
    cell.state = CellState::Matched;
    EXPECT_EQ(probe.CellAtPoint(cell.x + 3.5f, cell.y + 3.5f), CellPos::None()); // outside 0.4 tile
    EXPECT_EQ(probe.CellAtPoint(cell.x + 2.5f, cell.y + 2.5f), CellPos(4, 4));
    cell.state = CellState::Idle;
}

} // namespace
