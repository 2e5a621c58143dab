/*
 * Checks how a board built from text rows lays out. It covers splitting codes at blanks, centring
 * the used area in the 12 x 9 grid, cell centres and bounds-checked lookup, drop exit arrows,
 * printing codes back, and hit tests at fractional tile sizes. Each test builds a BoardFixture
 * whose tiles are 10 pixels wide.
 */
#include "BoardFixture.h"
#include "Core/FrameGlobals.h"
#include "match3/levels/LevelRules.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardLayout, SplitsRowsAtBlanks)
{
    EXPECT_EQ(SplitFieldLine("1  2   3"), (std::vector<std::string> {"1", "2", "3"}));
    // A line of blanks gives no codes at all, not one empty code.
    EXPECT_EQ(SplitFieldLine("  "), std::vector<std::string> {});
    BoardFixture f({"1 1 3 1 2 3 4 1 2 3 4 1 2 3"});
    EXPECT_EQ(f.Row(0), "1 1 3 1 2 3 4 1 2 3 4 1"); // codes after the twelfth are ignored
}

TEST(BoardLayout, CentresTheUsedArea)
{
    struct Case {
        std::vector<std::string> rows;
        float dx, dy; // board rectangle shift in tiles
    };
    // The shift is half the unused tiles. Four columns by three rows give (12 - 4) / 2 = 4 and (9
    // - 3) / 2 = 3. A full board or one of only void cells shifts by nothing. The last case counts
    // one row of three chips, giving 4.5 and 4.
    const Case cases[] = {
        {{"1 2 1 2", "2 1 2 1", "1 2 1 2"}, 4.0f, 3.0f},
        {QuietBoard(), 0.0f, 0.0f},
        {{"-", "-"}, 0.0f, 0.0f},
        {{"= = =", "1 2 1"}, 4.5f, 4.0f}, // rows of walls do not count
    };
    for (const Case& c : cases) {
        BoardFixture f(c.rows);
        EXPECT_FLOAT_EQ(f.Board().left, c.dx * 10.0f);
        EXPECT_FLOAT_EQ(f.Board().top, c.dy * 10.0f);
        // The first row strip starts at the board's shifted left edge too.
        EXPECT_FLOAT_EQ(f.Probe().RowStrips()[0][0], c.dx * 10.0f);
    }
    // Cutting the last code and its blank leaves eleven columns: half a spare tile, 5 pixels, lies
    // on the left, so the first centre moves from 5 to 10.
    std::vector<std::string> elevenColumns = QuietBoard();
    for (std::string& row : elevenColumns)
        row = row.substr(0, row.size() - 2);
    BoardFixture f(elevenColumns);
    EXPECT_FLOAT_EQ(f.Board().left, 5.0f);
    EXPECT_FLOAT_EQ(f.Cell(0, 0).x, 10.0f);
}

TEST(BoardLayout, CellCentresAndLookup)
{
    BoardFixture f(QuietBoard());
    EXPECT_FLOAT_EQ(f.Cell(0, 0).x, 5.0f);
    EXPECT_FLOAT_EQ(f.Cell(0, 0).y, 5.0f);
    // 11 * 10 + 5 = 115 across and 8 * 10 + 5 = 85 down.
    EXPECT_FLOAT_EQ(f.Cell(8, 11).x, 115.0f);
    EXPECT_FLOAT_EQ(f.Cell(8, 11).y, 85.0f);
    const Match3Field& b = f.Board();
    // Rows outside 0..8, columns outside 0..11 and CellPos::None() all give null.
    EXPECT_EQ(b.GetCell(9, 0), nullptr);
    EXPECT_EQ(b.GetCell(0, 12), nullptr);
    EXPECT_EQ(b.GetCell(-1, 3), nullptr);
    EXPECT_EQ(b.GetCell(8, 11), &f.Cell(8, 11));
    EXPECT_EQ(b.GetCell(CellPos::None()), nullptr);
}

TEST(BoardLayout, DropExitsOnlyInLevelsWithDrops)
{
    {
        // Without drops in the level rules no cell shows an exit arrow.
        BoardFixture f({"1 2 1", "2 1 2", "- 2 1"});
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 12; ++c)
                EXPECT_FALSE(f.Cell(r, c).view.dropArrow);
    }
    BoardOptions o;
    o.configure = [] { g_levelRules.dropsToFall = {1}; g_levelRules.maxDropsOnField = 1; };
    BoardFixture f({"1 2 1", "2 1 2", "- 2 =0"}, o);
    // The lowest cell that is not void marks each column's exit.
    EXPECT_TRUE(f.Cell(1, 0).view.dropArrow);
    EXPECT_TRUE(f.Cell(2, 1).view.dropArrow);
    EXPECT_TRUE(f.Cell(1, 2).view.dropArrow);
    // A wall is not an exit; the cell above it takes the arrow.
    EXPECT_FALSE(f.Cell(2, 2).view.dropArrow);
}

TEST(BoardLayout, CountsAndPrintBack)
{
    BoardFixture f({"1 b a -", "bk7 3k1 2f2 +", "=2 d 1y 1w"});
    EXPECT_EQ(f.Row(0), "1 b a - - - - - - - - -");
    // Rows print padded with void to twelve codes; "+" prints back as "=0" and "d" as "d0".
    EXPECT_EQ(f.Row(1), "bk7 3k1 2f2 =0 - - - - - - - -");
    EXPECT_EQ(f.Row(2), "=2 d0 1y 1w - - - - - - - -");
    EXPECT_EQ(f.Board().CountChips(), 8);
    EXPECT_EQ(f.Board().CountObstacles(), 1);
}

TEST(BoardLayout, PressHitTestUsesTheFractionalTileSize)
{
    // With a fractional tile the columns near the right edge were shifted,
    // and a tile below one pixel divided by zero.
    BoardFixture f(QuietBoard());
    // The tile size is set on the global; PlaceCells recomputes the centres after SetCenter.
    g_tileSize = 40.6f;
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    b.SetCenter({600.0f, 400.0f});
    probe.PlaceCells();
    for (int c = 0; c < 12; ++c) {
        const FieldCell& cell = f.Cell(4, c);
        // Points 0.45 of a tile in from either side must still map to this column.
        const float nearLeftEdge = cell.x - 0.45f * 40.6f;
        EXPECT_EQ(probe.CellAtPoint(nearLeftEdge, cell.y), CellPos(4, c)) << c;
        EXPECT_EQ(probe.CellAtPoint(cell.x + 0.45f * 40.6f, cell.y), CellPos(4, c)) << c;
    }
    g_tileSize = 0.6f;
    b.SetCenter({10.0f, 10.0f});
    probe.PlaceCells();
    const FieldCell& cell = f.Cell(2, 7);
    EXPECT_EQ(probe.CellAtPoint(cell.x, cell.y), CellPos(2, 7));
    EXPECT_EQ(probe.CellAtPoint(-5.0f, cell.y), CellPos::None());
    // g_tileSize is shared, so restoring 10 keeps later tests on the fixture's layout.
    g_tileSize = 10.0f;
}

} // namespace
