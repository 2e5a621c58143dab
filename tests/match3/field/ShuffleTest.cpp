// The shuffle of a board without moves and the start-board preparation.
#include "BoardFixture.h"
#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "match3/levels/LevelRules.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// What the shuffle may move: kind and bonus of every movable piece.
std::multiset<std::pair<int, int>> MovableContent(BoardFixture& f)
{
    std::multiset<std::pair<int, int>> content;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = f.Cell(r, c);
            if (cell.IsMovable())
                content.insert({cell.kind, BonusIndex(cell.bonus)});
        }
    return content;
}

// The codes of every cell the shuffle must leave alone.
std::map<std::pair<int, int>, std::string> FixedPart(BoardFixture& f)
{
    std::map<std::pair<int, int>, std::string> fixed;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (!f.Cell(r, c).IsMovable())
                fixed[{r, c}] = BoardFixture::CellCode(f.Cell(r, c));
    return fixed;
}

// A board without a move: tiles of four colours with holes, walls, empty
// slots, ropes, boxes, a diamond and a drop.
std::vector<std::string> DeadBoard()
{
    return TiledBoard({{{0, 0}, "-"}, {{0, 11}, "-"}, {{8, 0}, "-"}, {{3, 3}, "+"}, {{3, 8}, "=2"}, {{2, 5}, "2e"}, {{6, 6}, "1f2"}, {{5, 1}, "5g"}, {{7, 9}, "a"}, {{1, 7}, "d"}, {{4, 4}, "1k3"}, {{8, 11}, "b"}});
}

TEST(Shuffle, ADeadBoardIsShuffledIntoOneWithAMove)
{
    const auto rows = DeadBoard();
    std::multiset<std::pair<int, int>> content;
    std::map<std::pair<int, int>, std::string> fixedPart;
    {
        BoardFixture before(rows);
        ReloadRows(before, rows);
        content = MovableContent(before);
        fixedPart = FixedPart(before);
    }
    BoardFixture f(rows);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    // As a level's random chips: none fixed. Idle finds no move and shuffles.
    ReloadRows(f, rows);
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            f.Cell(r, c).fixed = false;
    probe.SetState(FieldState::Idle);
    ASSERT_EQ(b.State(), FieldState::Shuffle);
    EXPECT_TRUE(probe.ShuffleResult().hasThreeOfAColour);
    EXPECT_TRUE(probe.ShuffleResult().hasMove);
    EXPECT_EQ(MovableContent(f), content);
    EXPECT_EQ(FixedPart(f), fixedPart);
    probe.FindMatches();
    EXPECT_TRUE(probe.Groups().empty());
    EXPECT_FALSE(b.Finder().moves.empty());

    // The chips swing to their places along their paths.
    const FieldCell& cell = f.Cell(4, 6);
    ASSERT_TRUE(cell.HasSlide());
    const auto& points = cell.slide.controlPoints;
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FLOAT_EQ(points.back().x, cell.x);
    EXPECT_FLOAT_EQ(points.back().y, cell.y);
    EXPECT_FLOAT_EQ(points[3].y, cell.y - 0.5f * g_tileSize);
    EXPECT_FLOAT_EQ(cell.slideDuration, 1200.0f);
    EXPECT_LE(cell.slide.paramStart, 0.15f);
    EXPECT_GE(cell.slide.paramEnd, 0.8f);
    EXPECT_FALSE(f.Cell(2, 5).HasSlide()); // under a rope
    EXPECT_FALSE(f.Cell(1, 7).HasSlide()); // the drop

    f.StepFor(1190);
    EXPECT_EQ(b.State(), FieldState::Shuffle);
    f.Step();
    EXPECT_EQ(b.State(), FieldState::Idle);
    EXPECT_FALSE(f.Cell(4, 6).HasSlide());
}

TEST(Shuffle, FastModeShufflesIn100Ms)
{
    // Fixed chips cannot be rearranged by the start, so Idle shuffles.
    BoardOptions o;
    o.fast = true;
    o.realStart = true;
    BoardFixture f(TiledBoard(), o);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::Shuffle; }));
    EXPECT_FLOAT_EQ(probe.StateTimer(), 100.0f);
    f.StepFor(100);
    EXPECT_EQ(b.State(), FieldState::Idle);
}

TEST(Shuffle, TooFewChipsOfAnyColourLoseTheLevel)
{
    // Two chips of each colour and bonus chips between walls.
    std::vector<std::string> rows(kFieldRows, "+ + + + + + + + + + + +");
    rows[4] = "1 2 3 4 5 bk1 1 2 3 4 5 bk2";
    BoardFixture f(rows);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    probe.SetState(FieldState::Shuffle);
    EXPECT_FALSE(probe.ShuffleResult().hasThreeOfAColour);
    EXPECT_EQ(b.State(), FieldState::Losing);
    EXPECT_TRUE(probe.ShuffleResult().lostByShuffle);
    EXPECT_EQ(g_levelRules.result.endReason, EndReason::ShuffleFailed);
    EXPECT_TRUE(f.RunUntilOver());
    EXPECT_EQ(b.State(), FieldState::Lost);
}

TEST(Shuffle, AnArrangementThatNeverGivesAMoveEndsAsAFailedShuffle)
{
    // Three chips of colour 1 and one of colour 2, the only swap that could
    // complete a line brings in the drop at (3,2): the quick test passes for
    // ever, the full search never finds a move. The rounds are capped and the
    // level is lost as for a failed shuffle.
    std::vector<std::string> rows(kFieldRows, "+ + + + + + + + + + + +");
    rows[0] = "+ + + + + + + + + + + 2";
    rows[3] = "+ + d + + + + + + + + +";
    rows[4] = "1 1 1 + + + + + + + + +";
    BoardFixture f(rows);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    EXPECT_TRUE(b.Finder().HasMove());
    EXPECT_EQ(b.State(), FieldState::Losing);
    EXPECT_TRUE(probe.ShuffleResult().hasThreeOfAColour);
    EXPECT_FALSE(probe.ShuffleResult().hasMove);
    EXPECT_EQ(g_levelRules.result.endReason, EndReason::ShuffleFailed);
}

TEST(Shuffle, PathsSwingOutSideways)
{
    BoardFixture f(QuietBoard());
    const BoardProbe probe = f.Probe();
    // Board centre (60, 45), tile 10: 4.5 tiles are 45 px.
    struct Case {
        PointF from, to;
        std::vector<PointF> points;
    } cases[] = {
        // Moving right along the top: turned towards the centre (down).
        {{5, 5}, {15, 5}, {{5, 5}, {5, 50}, {15, 50}, {15, 0}, {15, 5}}},
        // Moving down the right edge: the turned vector itself is compared
        // with the centre, so (1, 0) wins over (-1, 0) and it swings right.
        {{115, 5}, {115, 25}, {{115, 5}, {160, 5}, {160, 25}, {115, 20}, {115, 25}}},
        // Staying: over the board's top corners.
        {{35, 35}, {35, 35}, {{35, 35}, {0, 0}, {120, 0}, {35, 30}, {35, 35}}},
    };
    for (const Case& c : cases) {
        const auto points = probe.BuildShufflePath(c.from, c.to);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-4) << i;
            EXPECT_NEAR(points[i].y, c.points[i].y, 1e-4) << i;
        }
    }
}

TEST(StartBoard, RandomBoardsStartWithoutAMatchAndWithAMove)
{
    // Random colours with holes, obstacles and fixed chips that keep their
    // colour through the preparation.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::vector<std::string> rows;
        for (int r = 0; r < kFieldRows; ++r) {
            std::string row;
            for (int c = 0; c < kFieldColumns; ++c) {
                const int i = r * kFieldColumns + c;
                std::string code = "0";
                if (i % 23 == 5)
                    code = "-";
                else if (i % 19 == 3)
                    code = "0f";
                else if (i % 7 == 0)
                    code = std::to_string(1 + (i / 7) % 5);
                row += (c ? " " : "") + code;
            }
            rows.push_back(row);
        }
        BoardOptions o;
        o.seed = seed;
        o.realStart = true;
        BoardFixture f(rows, o);
        Match3Field& b = f.Board();
        BoardProbe probe = f.Probe();
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(b.State(), FieldState::Intro);
        probe.FindMatches();
        EXPECT_TRUE(probe.Groups().empty());
        b.Finder().FindMoves();
        EXPECT_FALSE(b.Finder().moves.empty());
        const auto grid = f.Grid();
        for (int r = 0; r < kFieldRows; ++r) {
            const auto want = SplitFieldLine(rows[size_t(r)]);
            const auto got = SplitFieldLine(grid[size_t(r)]);
            for (int c = 0; c < kFieldColumns; ++c) {
                if (want[size_t(c)] == "0" || want[size_t(c)] == "0f")
                    continue;
                EXPECT_EQ(got[size_t(c)], want[size_t(c)]) << r << "," << c;
            }
        }
    }
}

TEST(StartBoard, FixedCellsKeepTheirContentEvenInAMatch)
{
    // A fixed row of three cannot be broken: the loose chips around it are
    // rearranged, the row stays as it is.
    auto rows = TiledBoard({{{4, 4}, "3"}, {{4, 5}, "3"}, {{4, 6}, "3"}});
    BoardFixture f(rows);
    ReloadRows(f, rows);
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            f.Cell(r, c).fixed = r == 4 && c >= 4 && c <= 6;
    f.Probe().PrepareStartBoard();
    EXPECT_NE(f.Grid(), rows);
    for (int c = 4; c <= 6; ++c)
        EXPECT_EQ(f.Cell(4, c).kind, 2);
}

} // namespace
