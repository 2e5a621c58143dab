/*
 * Checks the fixed bonus-shape tables and the path interpolation. Each shape pairs every cell
 * offset with a phase, which is the ring or step in which that cell is reached. The blast kinds 7
 * to 9 are squares with their corners cut. The line kinds grow outward one step at a time.
 * Interpolation moves along a polyline at a squared pace, and paths that are empty, have no length
 * or are overrun fall back to single points or the origin.
 */
#include "match3/moves/BonusShapes.h"
#include "match3/media/Interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool HasOffset(const BonusShape& s, int dr, int dc)
{
    return std::find(s.offsets.begin(), s.offsets.end(), CellPos(dr, dc)) != s.offsets.end();
}

TEST(BonusShapes, OffsetCountsPerKind)
{
    // Kinds 10 to 12 have no offsets, just as the out-of-range kinds 13 and -1 do. The two lists
    // always have equal length because each offset has one phase.
    const size_t expected[13] = {0, 22, 16, 16, 16, 4, 4, 20, 36, 68, 0, 0, 0};
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(GetBonusShape(BonusKind(k)).offsets.size(), expected[k]);
        EXPECT_EQ(GetBonusShape(BonusKind(k)).phases.size(), expected[k]);
    }
    EXPECT_TRUE(GetBonusShape(BonusKind(13)).offsets.empty());
    EXPECT_TRUE(GetBonusShape(BonusKind(-1)).offsets.empty());
}

TEST(BonusShapes, BlastsAreSquaresWithoutTheirCorners)
{
    for (int k = 7; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const BonusShape& s = GetBonusShape(BonusKind(k));
        // For kind 8 the radius is 3, so the 7 x 7 square less its centre holds 48 cells. The
        // expected 36 means three cells are cut at each corner, such as (-3,-3), (-3,-2) and
        // (-2,-3).
        const int radius = k - 5;
        for (size_t i = 0; i < s.offsets.size(); ++i) {
            const CellPos& o = s.offsets[i];
            EXPECT_EQ(s.phases[i], std::max(std::abs(o.row), std::abs(o.column)));
            EXPECT_LE(std::abs(o.row), radius);
            EXPECT_FALSE(o.row == 0 && o.column == 0);
            EXPECT_EQ(std::count(s.offsets.begin(), s.offsets.end(), o), 1);
        }
    }
    const BonusShape& k8 = GetBonusShape(BonusKind(8));
    EXPECT_TRUE(HasOffset(k8, -2, -2));
    EXPECT_TRUE(HasOffset(k8, 2, 2));
    EXPECT_FALSE(HasOffset(k8, -3, -2));
    EXPECT_FALSE(HasOffset(k8, -3, 3));
    EXPECT_TRUE(HasOffset(k8, -3, 1));
    EXPECT_FALSE(HasOffset(GetBonusShape(BonusKind(7)), -2, -2));
    EXPECT_TRUE(HasOffset(GetBonusShape(BonusKind(7)), -2, -1));
}

TEST(BonusShapes, RingsGoOutsideIn)
{
    const BonusShape& k9 = GetBonusShape(BonusKind(9));
    ASSERT_EQ(k9.phases.size(), 68u);
    for (size_t i = 0; i < 68; ++i) {
        // For kind 9 (radius 4), the outer ring has 32 cells less 12 cut corner cells, giving 20
        // cells of phase 4. Rings 3, 2 and 1 then add 24, 16 and 8 cells, for 68 in all.
        const int expected = i < 20 ? 4 : i < 44 ? 3
                                      : i < 60   ? 2
                                                 : 1;
        EXPECT_EQ(k9.phases[i], expected) << i;
    }
    // The outer ring starts with the top row, left to right.
    EXPECT_EQ(k9.offsets[0], CellPos(-4, -2));
    EXPECT_EQ(k9.offsets[4], CellPos(-4, 2));
    // After the five top-row cells the ring goes on at (-2,-4), because (-3,-4) is a cut corner
    // cell.
    EXPECT_EQ(k9.offsets[5], CellPos(-2, -4));
    // Lines alternate sides and grow by one step.
    const BonusShape& row = GetBonusShape(BonusKind(1));
    EXPECT_EQ(row.offsets[0], CellPos(0, -1));
    EXPECT_EQ(row.offsets[1], CellPos(0, 1));
    // Kind 1 holds offsets ±1 to ±11 in alternating order, which is 22 entries.
    EXPECT_EQ(row.offsets[21], CellPos(0, 11));
    EXPECT_EQ(row.phases[21], 11);
    EXPECT_EQ(GetBonusShape(BonusKind(4)).offsets[0], CellPos(-1, 1));
    EXPECT_EQ(GetBonusShape(BonusKind(4)).offsets[1], CellPos(1, -1));
}

TEST(Interpolation, SquarePaceAlongAPolyline)
{
    SquareInterpolation path;
    path.points = {{0, 0}, {0, 100}, {0, 300}};
    PointF p = path.GetPoint(0.5f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    // At t = 0.5 the squared pace gives 0.25 of the total length of 300, which is 75.
    EXPECT_FLOAT_EQ(p.y, 75.0f);
    p = path.GetPoint(1.0f);
    EXPECT_FLOAT_EQ(p.y, 300.0f);
    EXPECT_FLOAT_EQ(path.Ease(2.0f), 1.0f);
    path.duration = 0.5f;
    // Ease divides by the duration and stops at 1: 0.25 / 0.5 = 0.5, and squared that gives 0.25.
    EXPECT_FLOAT_EQ(path.Ease(0.25f), 0.25f);
}

TEST(Interpolation, DegeneratePaths)
{
    EXPECT_EQ(PointOnPolyline({}, 0.5f), (PointF {0, 0}));
    EXPECT_EQ(PointOnPolyline({{3, 4}}, 0.7f), (PointF {3, 4}));
    // A path with no length returns the origin, not its single point.
    EXPECT_EQ(PointOnPolyline({{3, 4}, {3, 4}}, 0.5f), (PointF {0, 0})); // no length
    EXPECT_EQ(PointOnPolyline({{0, 0}, {0, 0}, {0, 10}}, 0.0f), (PointF {0, 0}));
    // A t beyond 1 also returns the origin instead of the last point.
    EXPECT_EQ(PointOnPolyline({{0, 0}, {10, 0}}, 1.5f), (PointF {0, 0})); // beyond the end
}

} // namespace
