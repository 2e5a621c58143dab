/*
 * Walks a polyline by fraction of its length, and maps elapsed time to that fraction either
 * linearly or quadratically, capped at 1.
 */
#include "Interpolation.h"

#include <cmath>

PointF PointOnPolyline(const std::vector<PointF>& points, float f)
{
    if (points.empty())
        return {};
    if (points.size() == 1)
        return points[0];

    // Segment lengths are computed in double and summed in float, as the
    // stored paths expect the same rounding at the joints.
    std::vector<float> cumulative(points.size(), 0.0f);
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = double(points[i].x) - double(points[i - 1].x);
        const double dy = double(points[i].y) - double(points[i - 1].y);
        total += float(std::sqrt(dx * dx + dy * dy));
        cumulative[i] = total;
    }
    // The negated test also catches NaN; when all points coincide the result is (0, 0).
    if (!(total > 0.0f))
        return {};

    for (size_t i = 1; i < points.size(); ++i) {
        const float hi = cumulative[i] / total;
        // Example: for points (0,0), (3,0), (3,4) the running lengths are 3 and 7, so f = 0.5
        // falls in the second segment with u = 0.125, giving (3, 0.5).
        if (f <= hi) {
            const float lo = cumulative[i - 1] / total;
            // A repeated point makes a zero-length segment, which returns its start instead of
            // dividing by zero.
            if (hi - lo <= 0.0f)
                return points[i - 1];
            const float u = (f - lo) / (hi - lo);
            return points[i - 1] * (1.0f - u) + points[i] * u;
        }
    }
    return {};
}

float LinearInterpolation::Ease(float t) const
{
    const float f = t / duration;
    return f > 1.0f ? 1.0f : f;
}

float SquareInterpolation::Ease(float t) const
{
    float f = t / duration;
    if (f > 1.0f)
        f = 1.0f;
    return f * f;
}
