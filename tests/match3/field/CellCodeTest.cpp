/*
 * Checks how one FieldCell parses its text code into colour, special kind, bonus, fixed flag, tile
 * layers and obstacle with its timings. It also checks how Parse, SwapContent, HitObstacle and the
 * fall update change a cell. The fixture first prepares the shared level rules with a three-colour
 * deck and two drops. It also seeds the C runtime random generator, so the colours that "0" draws
 * come from a known sequence. Parse reads these rules, so they must be in place before any cell is
 * parsed.
 */
#include "BoardFixture.h"
#include "CRuntime.h"
#include "match3/field/FieldCell.h"
#include "match3/levels/LevelRules.h"
#include "TestDiagnostics.h"
#include "records/GameStatistics.h"

#include <gtest/gtest.h>

namespace {

class CellCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestObstacles();
        g_levelRules.ResetDescription();
        g_levelRules.subset = {"1", "2", "3"};
        g_levelRules.dropsToFall = {4, 7};
        // A fixed seed makes each random colour repeatable between runs.
        crt::srand(5);
        g_levelRules.PrepareGoals();
    }
};

// One row of expectations: kind, bonus index, fixed flag, tile layers, obstacle name (empty for
// none) and its hit points.
struct CodeCase {
    const char* code;
    int kind; // -1: a random colour of the deck (0..2)
    int bonus;
    bool fixed;
    int tiles;
    const char* obstacle;
    int hitPoints;
};

TEST_F(CellCodes, TableOfCodes)
{
    // A digit n gives colour n - 1 and fixes it, so "7" gives 6; "0" draws a colour instead. "=n"
    // adds n to the wall kind 201, so "=3" gives 204. After a colour, "k" takes the bonus index,
    // "y" adds one tile layer and "x" adds two.
    const CodeCase cases[] = {
        {"1", 0, 0, true, 0, "", 0},
        {"7", 6, 0, true, 0, "", 0},
        {"0", -1, 0, false, 0, "", 0},
        {"-", 200, 0, false, 0, "", 0},
        {"+", 201, 0, false, 0, "", 0},
        {"=0", 201, 0, false, 0, "", 0},
        {"=3", 204, 0, false, 0, "", 0},
        {"=9", 201, 0, false, 0, "", 0}, // out of range: a plain wall
        {"b", 150, 0, false, 0, "", 0},
        {"a", 250, 0, false, 0, "", 0},
        {"0f3", -1, 0, false, 0, "wooden_box", 3},
        {"f3", 2, 0, true, 0, "wooden_box", 3},
        {"2e", 1, 0, true, 0, "rope", 1},
        {"bk7", 50, 7, true, 0, "", 0},
        {"3k1", 2, 1, true, 0, "", 0},
        {"3k13", 2, 0, true, 0, "", 0},  // bonus out of 0..12: none
        {"bk99", 50, 0, true, 0, "", 0}, // the same on a bonus chip
        {"0y", -1, 0, false, 1, "", 0},
        {"2x", 1, 0, true, 2, "", 0},
        {"w", 200, 0, false, 3, "", 0}, // no content: no cell, layers recorded
        {"1q", 0, 0, true, 0, "", 0},   // unknown letters are ignored
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        FieldCell cell;
        cell.Parse(c.code);
        // A random colour's exact value rests on the seed, so only its range is checked.
        if (c.kind < 0) {
            EXPECT_GE(cell.kind, 0);
            EXPECT_LE(cell.kind, 2);
        } else {
            EXPECT_EQ(cell.kind, c.kind);
        }
        EXPECT_EQ(BonusIndex(cell.bonus), c.bonus);
        EXPECT_EQ(cell.fixed, c.fixed);
        EXPECT_EQ(cell.tileLayers, c.tiles);
        EXPECT_EQ(cell.GetObstacleName(), c.obstacle);
        // Hit points are checked only where an obstacle was created.
        if (cell.obstacle) {
            EXPECT_EQ(cell.obstacle->hitPoints, c.hitPoints);
        }
    }
}

TEST_F(CellCodes, DropsTakeTheNextDropOfTheLevel)
{
    // Each "d" takes the next entry of dropsToFall and adds it to 300: 4 gives 304 and 7 gives
    // 307. With the list used up, the drop gets plain 300.
    FieldCell a, b, c;
    a.Parse("d");
    b.Parse("d");
    c.Parse("d");
    EXPECT_EQ(a.kind, 304);
    EXPECT_EQ(b.kind, 307);
    EXPECT_EQ(c.kind, 300); // none left
    // Taken entries are raised by 100, which is why the third drop finds none left.
    EXPECT_EQ(g_levelRules.dropsToFall, (std::vector<int> {104, 107}));
}

TEST_F(CellCodes, TrucksAndGeneratorsTakeTheirPeriods)
{
    struct Timing {
        const char* code;
        bool timed;
        int period;
        float countdown;
    };
    // After the obstacle letters, "m" sets a period in moves, "t" a period in seconds stored as
    // milliseconds, and "s" the first countdown. Without "s" the countdown equals the period, so
    // "bh2m3" counts 3 and "bh" defaults to one move; "t0" becomes one second, 1000 ms.
    const Timing cases[] = {
        {"bh2m3", false, 3, 3.0f},
        {"bh2t4s1000", true, 4000, 1000.0f},
        {"bh", false, 1, 1.0f},
        {"bi1m0", false, 1, 1.0f}, // a period of 0 moves is one move
        {"bh1t0", true, 1000, 1000.0f},
    };
    for (const Timing& t : cases) {
        SCOPED_TRACE(t.code);
        FieldCell cell;
        cell.Parse(t.code);
        ASSERT_TRUE(cell.obstacle);
        // Each of these obstacles sits on an empty slot, kind 150.
        EXPECT_EQ(cell.kind, 150);
        EXPECT_EQ(cell.obstacle->moveTimed, t.timed);
        EXPECT_EQ(cell.obstacle->movePeriod, t.period);
        EXPECT_FLOAT_EQ(cell.obstacle->moveCountdown, t.countdown);
    }
    FieldCell gen;
    // On a generator the same letters set the gen fields: 2 hit points, a period of 4 moves and a
    // first countdown of 2.
    gen.Parse("bj2m4s2");
    ASSERT_TRUE(gen.obstacle);
    EXPECT_EQ(gen.obstacle->hitPoints, 2);
    EXPECT_FALSE(gen.obstacle->genTimed);
    EXPECT_EQ(gen.obstacle->genPeriod, 4);
    EXPECT_FLOAT_EQ(gen.obstacle->genCountdown, 2.0f);
}

// A colour number that would read as a special kind (drop, diamond, empty
// slot, wall) is reported and read as a random colour; a timer of more
// seconds than an int of milliseconds holds is cut to a day, reported.
TEST_F(CellCodes, OutOfRangeNumbersAreReported)
{
    // 302 minus one would be 301, among the drop kinds of 300 and up. 99999999999 does not fit an
    // int.
    const char* const colours[] = {"302", "251", "51", "151", "99999999999"};
    for (const char* code : colours) {
        FieldCell cell;
        const std::string reports = testing_support::CaptureReports([&] { cell.Parse(code); });
        EXPECT_NE(reports.find(code), std::string::npos) << code;
        EXPECT_GE(cell.kind, 0) << code;
        EXPECT_LE(cell.kind, 2) << code;
        EXPECT_FALSE(cell.fixed) << code;
    }
    FieldCell seven;
    // Parsing "50" raises no report.
    EXPECT_EQ(testing_support::CaptureReports([&] { seven.Parse("50"); }), "");
    EXPECT_EQ(seven.kind, 49); // the Part's reading, no special kind

    FieldCell truck;
    EXPECT_NE(testing_support::CaptureReports([&] { truck.Parse("bi1t9999999"); }).find("bi1t9999999"), std::string::npos);
    ASSERT_TRUE(truck.obstacle);
    EXPECT_TRUE(truck.obstacle->moveTimed);
    // 9999999 seconds is more than 2147483647 milliseconds, so the period is cut to one day, 86400
    // * 1000.
    EXPECT_EQ(truck.obstacle->movePeriod, 86400 * 1000);
}

TEST_F(CellCodes, UnknownObstacleLeavesTheRestOfTheCode)
{
    // With no obstacle descriptions registered, "f4" is dropped and the "y" after it still adds a
    // tile layer.
    ClearDescObstacles();
    FieldCell cell;
    cell.Parse("2f4y");
    EXPECT_EQ(cell.kind, 1);
    EXPECT_FALSE(cell.obstacle);
    EXPECT_EQ(cell.tileLayers, 1);
}

TEST_F(CellCodes, ParsingAgainResetsTheCell)
{
    FieldCell cell;
    cell.Parse("3k5f2");
    // State and timer are set by hand so the second Parse has something to clear.
    cell.state = CellState::Matched;
    cell.timer = 0.0f;
    cell.Parse("-");
    EXPECT_EQ(cell.kind, 200);
    EXPECT_EQ(cell.bonus, BonusKind::None);
    EXPECT_FALSE(cell.obstacle);
    EXPECT_FALSE(cell.fixed);
    EXPECT_EQ(cell.state, CellState::Idle);
    EXPECT_FALSE(HasTimer(cell.timer));
}

TEST_F(CellCodes, SwapContentMovesOnlyKindBonusAndScale)
{
    FieldCell a, b;
    // a holds colour 0, bonus index 2, two tile layers and a rope; b holds a random colour at half
    // scale.
    a.Parse("1k2xe2");
    b.Parse("0");
    b.scale = 0.5f;
    const int bKind = b.kind;
    a.SwapContent(b);
    EXPECT_EQ(a.kind, bKind);
    EXPECT_EQ(a.bonus, BonusKind::None);
    EXPECT_FLOAT_EQ(a.scale, 0.5f);
    EXPECT_EQ(b.kind, 0);
    EXPECT_EQ(b.bonus, BonusKind::ColumnLine);
    // Fixed flag, tiles and obstacle stay where they were.
    EXPECT_TRUE(a.fixed);
    EXPECT_EQ(a.tileLayers, 2);
    EXPECT_TRUE(a.obstacle);
    EXPECT_FALSE(b.obstacle);
    EXPECT_EQ(b.tileLayers, 0);
}

TEST_F(CellCodes, HitObstacleCountsDestroyedObstaclesByType)
{
    const int before = g_gameStatistics.obstacles[1];
    FieldCell cell;
    cell.Parse("2f2");
    // A box of two hit points: the first hit only lowers it. The second removes it and adds one to
    // the count at index 1.
    cell.HitObstacle();
    ASSERT_TRUE(cell.obstacle);
    EXPECT_EQ(cell.obstacle->hitPoints, 1);
    EXPECT_EQ(g_gameStatistics.obstacles[1], before);
    cell.HitObstacle();
    EXPECT_FALSE(cell.obstacle);
    EXPECT_EQ(g_gameStatistics.obstacles[1], before + 1);
    EXPECT_EQ(cell.kind, 1); // the chip under the box stays
}

TEST_F(CellCodes, FallEndsExactlyWhenTheStateTimeRunsOut)
{
    FieldCell cell;
    cell.Parse("1");
    cell.x = 5.0f;
    cell.y = 85.0f;
    cell.fallPath.points = {{5.0f, 5.0f}, {5.0f, 85.0f}};
    // The cell already sits at the path's end, yet with 0.5 of state time left the fall still
    // runs.
    cell.Update(10.0f, 0.5f);
    EXPECT_TRUE(cell.HasFallPath());
    cell.UpdateRect(0.5f);
    // At 0.5 the centre lies a quarter of the 80-pixel path down, 0.5 * 0.5 = 0.25, so 5 + 20 =
    // 25. The test reads the centre as the mean of rect[1] and rect[3].
    EXPECT_FLOAT_EQ((cell.rect[1] + cell.rect[3]) / 2.0f, 5.0f + 80.0f * 0.25f);
    // With no state time left the fall path is cleared.
    cell.Update(10.0f, 0.0f);
    EXPECT_FALSE(cell.HasFallPath());
}

} // namespace
