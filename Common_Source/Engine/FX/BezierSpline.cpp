/*
 * Turns the control points into a chain of cubic Bezier segments and evaluates that chain at an
 * eased, clamped parameter. The built points are stored end to end: 4 for the first segment, then
 * 3 for each further one, since neighbouring segments share their join point. RebuildPoints must
 * run after any change to controlPoints. Evaluate reads builtPoints in steps of 3 and falls back
 * to the control points only for 0, 1 or 2 points or an empty build.
 */
#include "FX/BezierSpline.h"

#include <algorithm>
#include <cmath>

void BezierSpline::RebuildPoints()
{
    builtPoints.clear();
    const std::vector<PointF>& c = controlPoints;
    const size_t n = c.size();
    if (n <= 1) {
        return;
    }
    size_t i = 0;
    // Each pass takes 2 or 3 control points, or 4 at the start, and never leaves exactly one
    // behind. For example, 5 points give c0 c1 c2 mid(c2,c3) c3 c3 c4, which is two segments.
    while (i < n) {
        const size_t r = n - i;
        if (r == 2) {
            if (i == 0) {
                builtPoints.insert(builtPoints.end(), {c[0], c[1]});
            } else {
                // A later segment already has its start point (the last midpoint), so the first
                // point is doubled and serves as both control points.
                builtPoints.insert(builtPoints.end(), {c[i], c[i], c[i + 1]});
            }
            i += 2;
        } else if (r == 3) {
            if (i == 0) {
                builtPoints.insert(builtPoints.end(), {c[0], c[1], c[1], c[2]});
            } else {
                builtPoints.insert(builtPoints.end(), {c[i], c[i + 1], c[i + 2]});
            }
            i += 3;
        } else if (r == 4 && i == 0) {
            builtPoints.insert(builtPoints.end(), {c[0], c[1], c[2], c[3]});
            i = 4;
        } else if (r == 1) {
            // Unreachable with the steps above (they never leave one point
            // behind), kept so a bad count can never loop forever.
            builtPoints.push_back(c[i]);
            i += 1;
        } else {
            const size_t k = (i == 0) ? 3 : 2;
            builtPoints.insert(builtPoints.end(), c.begin() + i, c.begin() + i + k);
            i += k;
            // The midpoint between the last point taken and the next one ends this segment and
            // starts the next one. i stays at most n - 2 here, so c[i] is always valid.
            builtPoints.push_back((c[i - 1] + c[i]) * 0.5f);
        }
    }
}

float BezierSpline::Ease(int kind, float u)
{
    switch (kind) {
    case kEaseIn:
        return u * u;
    case kEaseOut:
        // 2u / (u + 1) gives 0.667 at u = 0.5 and 1 at u = 1, so it starts fast and slows down.
        return 2.0f * u / (u + 1.0f);
    case kEaseInOut:
        // Both branches give 0.5 at u = 0.5, so the curve has no jump at the switch.
        return (u < 0.5f) ? 2.0f * u * u : 1.5f - 1.0f / (2.0f * u);
    default:
        return u;
    }
}

PointF BezierSpline::Evaluate(float t) const
{
    float u = (t - paramStart) / (paramEnd - paramStart);
    // Written so that a NaN (a window of zero width) lands on 0 as well.
    if (!(u >= 0.0f)) {
        u = 0.0f;
    }
    if (u > 1.0f) {
        u = 1.0f;
    }
    const float m = std::min(Ease(easing, u), 0.9999f);

    const std::vector<PointF>& c = controlPoints;
    if (c.empty()) {
        return PointF {};
    }
    if (c.size() == 1) {
        return c[0];
    }
    if (c.size() == 2) {
        return c[0] * (1.0f - m) + c[1] * m;
    }
    const size_t segments = builtPoints.size() / 3;
    if (segments == 0) {
        // Control points changed without RebuildPoints: the start is the best
        // answer that cannot read outside the built points.
        return c[0];
    }
    const float s = static_cast<float>(segments);
    // The segment index is the eased value times the segment count; min keeps it at or below the
    // last index. With 2 segments and m = 0.75, k = 1 and l = fmod(0.75, 0.5) * 2 = 0.5, which is
    // the middle of the second segment.
    const size_t k = std::min(segments - 1, static_cast<size_t>(s * m));
    const float l = static_cast<float>(std::fmod(static_cast<double>(m), 1.0 / segments) * segments);
    const PointF& p0 = builtPoints[3 * k];
    const PointF& p1 = builtPoints[3 * k + 1];
    const PointF& p2 = builtPoints[3 * k + 2];
    const PointF& p3 = builtPoints[3 * k + 3];
    const float v = 1.0f - l;
    return p0 * (v * v * v) + p1 * (3.0f * l * v * v) + p2 * (3.0f * l * l * v) + p3 * (l * l * l);
}
