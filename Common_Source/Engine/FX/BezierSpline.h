#pragma once
#include "Render/PointF.h"

#include <vector>

// A path through control points made of cubic Bezier segments, evaluated with
// an easing over a parameter window. The owner fills the control points, calls
// RebuildPoints after every change and sets the easing and window directly.
class BezierSpline {
public:
    enum Easing : int {
        kLinear = 0,    // any value other than 1, 2 and 3 is linear too
        kEaseIn = 1,    // u^2
        kEaseOut = 2,   // 2u / (u + 1)
        kEaseInOut = 3, // 2u^2 below 0.5, then 1.5 - 1 / (2u)
    };

    std::vector<PointF> controlPoints;
    std::vector<PointF> builtPoints;
    int easing = kLinear;
    float paramStart = 0.0f;
    float paramEnd = 1.0f;

    // Builds the chain of cubic segments from the control points: it starts at
    // the first, ends at the last and joins segments at midpoints between
    // consecutive control points.
    void RebuildPoints();

    // The point at parameter t. The eased value is capped at 0.9999, so the
    // last control point itself is never returned for more than one point.
    // Without control points the answer is (0, 0).
    PointF Evaluate(float t) const;

    // The easing curve on its own: kind applied to u in 0..1.
    static float Ease(int kind, float u);
};
