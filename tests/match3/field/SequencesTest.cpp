// The level's start and end: the intro drop, the win wave and the
// end-of-level bonus steps.
#include "BoardFixture.h"
#include "Core/FrameGlobals.h"
#include "match3/levels/LevelRules.h"
#include "TestBoards.h"
#include "records/GameConfig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(IntroDrop, ChipsFallColumnByColumnFromTheCentre)
{
    BoardOptions o;
    o.realStart = true;
    BoardFixture f(QuietBoard(), o);
    Match3Field& b = f.Board();
    const float t = g_tileSize;
    struct Case {
        CellPos cell;
        int order; // visited k-th: starts k tiles above the board
    } cases[] = {{{8, 5}, 1}, {{8, 4}, 2}, {{8, 6}, 3}, {{8, 11}, 12}, {{7, 5}, 13}, {{0, 11}, 108}};
    for (const Case& c : cases) {
        const FieldCell& cell = f.Cell(c.cell.row, c.cell.column);
        ASSERT_TRUE(cell.HasSlide());
        const auto& points = cell.slide.controlPoints;
        ASSERT_EQ(points.size(), 2u);
        const float start = b.top - float(c.order) * t;
        EXPECT_FLOAT_EQ(points[0].x, cell.x);
        EXPECT_FLOAT_EQ(points[0].y, start);
        EXPECT_FLOAT_EQ(points[1].y, cell.y);
        EXPECT_NEAR(cell.slide.paramEnd, std::sqrt((cell.y - start) / (108.0f * t)), 1e-5);
        EXPECT_EQ(cell.slide.easing, BezierSpline::kEaseOut);
        EXPECT_FLOAT_EQ(cell.slideDuration, 1000.0f);
        EXPECT_TRUE(cell.slideLandingSound);
    }
    EXPECT_NEAR(f.Cell(8, 5).slide.paramEnd, 0.2966, 1e-4);
    EXPECT_GT(f.Cell(0, 11).slide.paramEnd, 1.0f);

    // The first chip lands at 29.7 % of the Intro, the second at 31.2 %; the
    // last is still falling when the Intro ends and is put in place.
    f.StepFor(290);
    EXPECT_TRUE(f.Cell(8, 5).HasSlide());
    f.StepFor(10);
    EXPECT_FALSE(f.Cell(8, 5).HasSlide());
    EXPECT_TRUE(f.Cell(8, 4).HasSlide());
    f.StepFor(20);
    EXPECT_FALSE(f.Cell(8, 4).HasSlide());
    f.StepFor(670);
    EXPECT_EQ(b.State(), FieldState::Intro);
    EXPECT_TRUE(f.Cell(0, 11).HasSlide());
    f.Step();
    EXPECT_EQ(b.State(), FieldState::Goals);
    EXPECT_FALSE(f.Cell(0, 11).HasSlide());
    EXPECT_FALSE(f.Cell(0, 11).slideLandingSound);
}

TEST(IntroDrop, ObstaclesAndHolesStayAndAResizeRebuildsTheDrop)
{
    BoardOptions o;
    o.realStart = true;
    auto rows = QuietBoard();
    ApplyCodes(rows, {{{8, 5}, "1g"}, {{8, 4}, "-"}});
    BoardFixture f(rows, o);
    Match3Field& b = f.Board();
    EXPECT_FALSE(f.Cell(8, 5).HasSlide());
    EXPECT_FALSE(f.Cell(8, 4).HasSlide());
    // (8,6) is now the first chip to fall.
    EXPECT_FLOAT_EQ(f.Cell(8, 6).slide.controlPoints[0].y, b.top - g_tileSize);

    f.StepFor(100);
    b.SetCenter({160.0f, 45.0f});
    b.UpdateLayout();
    const FieldCell& cell = f.Cell(8, 6);
    ASSERT_TRUE(cell.HasSlide());
    EXPECT_FLOAT_EQ(cell.x, 165.0f);
    EXPECT_FLOAT_EQ(cell.slide.controlPoints[0].x, 165.0f);
    EXPECT_FLOAT_EQ(cell.slideTimer, 1000.0f); // the drop starts again
}

// QuietBoard's move wins a level without goals.
void PlayTheWinningMove(BoardFixture& f)
{
    ASSERT_TRUE(f.Board().PlayMove({1, 2}, {0, 2}));
}

TEST(LevelEnd, TheWinWaveRollsDiagonally)
{
    auto rows = QuietBoard();
    ApplyCodes(rows, {{{5, 5}, "bk5"}, {{6, 6}, "3e"}, {{7, 7}, "2k3"}});
    BoardFixture f(rows);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    PlayTheWinningMove(f);
    std::vector<FieldState> seen {b.State()};
    ASSERT_TRUE(f.RunUntil([&] {
        if (seen.back() != b.State())
            seen.push_back(b.State());
        return b.State() == FieldState::WinWave;
    }));
    // Without the end-of-level bonus, BonusTime passes straight on to Judge.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<FieldState>(seen.end() - 3, seen.end()),
              (std::vector<FieldState> {FieldState::Fall, FieldState::Judge, FieldState::WinWave}));
    // The cells have run one frame since the wave began.
    const float frame = f.frameMs;
    EXPECT_FLOAT_EQ(f.Cell(0, 0).delayedAnimationTimer + frame, 200.0f);
    EXPECT_FLOAT_EQ(f.Cell(2, 3).delayedAnimationTimer + frame, 700.0f);
    EXPECT_FLOAT_EQ(f.Cell(8, 11).delayedAnimationTimer + frame, 2100.0f);
    EXPECT_EQ(f.Cell(8, 11).delayedAnimation, 4);
    for (CellPos p : {CellPos(5, 5), CellPos(6, 6), CellPos(7, 7)})
        EXPECT_LT(f.Cell(p.row, p.column).delayedAnimationTimer, 0.0f) << p.row; // bonus or obstacle
    EXPECT_FLOAT_EQ(probe.StateTimer(), 2350.0f);
    f.StepFor(2340);
    EXPECT_EQ(b.State(), FieldState::WinWave);
    f.Step();
    EXPECT_EQ(b.State(), FieldState::Won);
}

TEST(LevelEnd, BonusStepsSpendTheMovesLeft)
{
    for (bool bonusesOnField : {false, true}) {
        BoardOptions o;
        o.moves = 5;
        o.configure = [bonusesOnField] { g_levelRules.bonusesOnFieldEnabled = bonusesOnField; };
        BoardFixture f(QuietBoard(), o);
        Match3Field& b = f.Board();
        BoardProbe probe = f.Probe();
        g_levelRules.addEndLevelBonus = true;
        g_gameConfig.endLevelBonusScore = 100;
        g_gameConfig.endLevelBonusScoreAdd = 50;
        PlayTheWinningMove(f);
        ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::BonusTime; }));
        EXPECT_EQ(probe.BonusTimeStep(), 1);
        EXPECT_EQ(g_levelRules.movesMade, 2);
        f.StepFor(2700);
        EXPECT_EQ(b.State(), FieldState::BonusTime);
        EXPECT_EQ(probe.BonusTimeStep(), 4);
        EXPECT_EQ(g_levelRules.movesMade, 5);
        f.StepFor(900);
        EXPECT_EQ(b.State(), FieldState::Judge);
        // Each step: the balance's step score when bonuses do not go on the
        // board, else nothing; then the cell score 100, 150, 200, 250.
        EXPECT_EQ(g_levelRules.score, bonusesOnField ? 0 : 4 * 1000 + 100 + 150 + 200 + 250) << bonusesOnField;
        EXPECT_TRUE(f.RunUntilOver());
        EXPECT_TRUE(b.IsWon());
    }
}

} // namespace
