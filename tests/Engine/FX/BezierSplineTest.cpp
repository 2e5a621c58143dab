/*
 * Checks how BezierSpline turns its control points into chained cubic segments and evaluates a
 * point along them. MakeSpline sets controlPoints and easing, then calls RebuildPoints, whose
 * builtPoints are what Evaluate reads. Neighbouring segments share their end points. A midpoint is
 * inserted between interior pairs, and a point is doubled where a segment would otherwise be
 * short. Evaluate eases the parameter and maps it through the paramStart..paramEnd window,
 * clamping it there. A value of 1 is capped to 0.9999, so the last control point is approached but
 * never reached.
 */
#include "FX/BezierSpline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BezierSpline MakeSpline(std::vector<PointF> points, int easing = BezierSpline::kLinear)
{
    BezierSpline s;
    s.controlPoints = std::move(points);
    s.easing = easing;
    s.RebuildPoints();
    return s;
}

void ExpectPointNear(PointF expected, PointF actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
}

const PointF C0 {0, 0}, C1 {10, 0}, C2 {10, 10}, C3 {20, 10}, C4 {20, 30}, C5 {40, 30}, C6 {40, 0};
PointF Mid(PointF a, PointF b) { return (a + b) * 0.5f; }

TEST(BezierSpline, RebuildPointsChainsCubicSegments)
{
    struct Case {
        std::vector<PointF> control;
        std::vector<PointF> built;
    };
    // Fewer than two control points build nothing. Five points build C0 C1 C2 M23 and then M23 C3
    // C3 C4, where the two segments share M23 and C3 is doubled to fill the second one. That gives
    // seven points, three per segment plus one.
    const Case cases[] = {
        {{}, {}},
        {{C0}, {}},
        {{C0, C1}, {C0, C1}},
        {{C0, C1, C2}, {C0, C1, C1, C2}},
        {{C0, C1, C2, C3}, {C0, C1, C2, C3}},
        {{C0, C1, C2, C3, C4}, {C0, C1, C2, Mid(C2, C3), C3, C3, C4}},
        {{C0, C1, C2, C3, C4, C5}, {C0, C1, C2, Mid(C2, C3), C3, C4, C5}},
        {{C0, C1, C2, C3, C4, C5, C6},
         {C0, C1, C2, Mid(C2, C3), C3, C4, Mid(C4, C5), C5, C5, C6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.size());
        BezierSpline s = MakeSpline(c.control);
        EXPECT_EQ(c.built, s.builtPoints);
        // Rebuilding again replaces rather than appends.
        s.RebuildPoints();
        EXPECT_EQ(c.built, s.builtPoints);
    }
}

TEST(BezierSpline, TwoPointsNeverReachTheEnd)
{
    const BezierSpline s = MakeSpline({{100, 200}, {300, 600}});
    const PointF end = s.Evaluate(1.0f);
    // The parameter 1 is capped to 0.9999, so x = 100 * 0.0001 + 300 * 0.9999 rather than 300.
    EXPECT_FLOAT_EQ(100 * 0.0001f + 300 * 0.9999f, end.x);
    EXPECT_FLOAT_EQ(200 * 0.0001f + 600 * 0.9999f, end.y);
    EXPECT_NE(300.0f, end.x);
    ExpectPointNear({100, 200}, s.Evaluate(0.0f));
    ExpectPointNear({200, 400}, s.Evaluate(0.5f));
}

TEST(BezierSpline, FivePointsRunThroughTwoSegmentsJoinedAtAMidpoint)
{
    const BezierSpline s = MakeSpline({C0, C1, C2, C3, C4});
    ExpectPointNear(C0, s.Evaluate(0.0f));
    // Half way is the start of the second segment: the midpoint of C2 and C3.
    ExpectPointNear(Mid(C2, C3), s.Evaluate(0.5f));
    // The end approaches the last control point.
    ExpectPointNear(C4, s.Evaluate(1.0f), 0.05f);

    // A quarter way: l = 0.5 in the first segment C0 C1 C2 M23.
    const PointF m = Mid(C2, C3);
    // At l = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8.
    const PointF q = C0 * 0.125f + C1 * 0.375f + C2 * 0.375f + m * 0.125f;
    ExpectPointNear(q, s.Evaluate(0.25f));
}

TEST(BezierSpline, ThreePointsDoubleTheMiddlePoint)
{
    const BezierSpline s = MakeSpline({C0, C1, C2});
    // One segment C0 C1 C1 C2 at l = 0.5.
    const PointF q = C0 * 0.125f + C1 * 0.75f + C2 * 0.125f;
    ExpectPointNear(q, s.Evaluate(0.5f));
}

TEST(BezierSpline, EasingsShapeTheParameter)
{
    struct Case {
        int kind;
        float u;
        float eased;
    };
    // A spline running from x = 0 to x = 1 makes the evaluated x equal to the eased parameter, so
    // each case reads the easing directly. For example, ease-in at 0.5 gives 0.25 and at 0.9 gives
    // 0.81.
    const Case cases[] = {
        {BezierSpline::kLinear, 0.3f, 0.3f},
        {BezierSpline::kEaseIn, 0.5f, 0.25f},
        {BezierSpline::kEaseIn, 0.9f, 0.81f},
        {BezierSpline::kEaseOut, 0.5f, 2.0f / 3.0f},
        {BezierSpline::kEaseOut, 1.0f, 0.9999f}, // 1 from the formula, then capped
        {BezierSpline::kEaseInOut, 0.25f, 0.125f},
        {BezierSpline::kEaseInOut, 0.5f, 0.5f}, // both halves agree here
        {BezierSpline::kEaseInOut, 0.75f, 1.5f - 1.0f / 1.5f},
        {7, 0.4f, 0.4f}, // unknown kinds are linear
        {-1, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " u " << c.u);
        const BezierSpline s = MakeSpline({{0, 0}, {1, 0}}, c.kind);
        EXPECT_NEAR(c.eased, s.Evaluate(c.u).x, 1e-6f);
    }
    // Ease itself returns the uncapped 1; the 0.9999 cap is applied only inside Evaluate.
    EXPECT_FLOAT_EQ(1.0f, BezierSpline::Ease(BezierSpline::kEaseOut, 1.0f));
    EXPECT_FLOAT_EQ(0.5f, BezierSpline::Ease(BezierSpline::kEaseInOut, 0.5f));
}

TEST(BezierSpline, ParameterWindowClampsOutsideValues)
{
    BezierSpline s = MakeSpline({{0, 0}, {100, 0}});
    s.paramStart = 0.2f;
    s.paramEnd = 0.6f;
    // The window runs from 0.2 to 0.6. A value of 0.1, or -5, clamps to 0. A value of 0.4 maps to
    // (0.4 - 0.2) / (0.6 - 0.2) = 0.5, giving x = 50. A value of 0.8 clamps to 1, is capped to
    // 0.9999, and gives x = 99.99.
    EXPECT_FLOAT_EQ(0.0f, s.Evaluate(0.1f).x);
    EXPECT_FLOAT_EQ(0.0f, s.Evaluate(-5.0f).x);
    EXPECT_NEAR(50.0f, s.Evaluate(0.4f).x, 1e-4f);
    EXPECT_NEAR(99.99f, s.Evaluate(0.8f).x, 1e-3f);
}

TEST(BezierSpline, DegenerateSplinesAnswerSafely)
{
    BezierSpline empty;
    // An empty spline evaluates to the origin, and a single point evaluates to itself.
    ExpectPointNear({0, 0}, empty.Evaluate(0.5f));

    const BezierSpline one = MakeSpline({{7, 8}});
    ExpectPointNear({7, 8}, one.Evaluate(0.5f));

    // Control points set without a rebuild must not read past the built ones.
    BezierSpline stale;
    stale.controlPoints = {C0, C1, C2, C3};
    // With no built points, Evaluate gives back the first control point.
    ExpectPointNear(C0, stale.Evaluate(0.5f));

    // A window of zero width evaluates at the start.
    BezierSpline flat = MakeSpline({{0, 0}, {10, 0}});
    // Here paramEnd equals paramStart (both 0).
    flat.paramEnd = 0.0f;
    ExpectPointNear({0, 0}, flat.Evaluate(0.0f));
}

} // namespace
