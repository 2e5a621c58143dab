#pragma once
// Paths of falling chips: a polyline through the centres of the cells a chip
// passes, walked with an accelerating pace.
#include "Render/PointF.h"

#include <vector>

// The point at fraction f (0..1) of a polyline's length. No points or a path
// of zero length: (0, 0); one point: that point; f above 1: (0, 0).
PointF PointOnPolyline(const std::vector<PointF>& points, float f);

class Interpolation {
public:
    virtual ~Interpolation() = default;
    // The point of the path at progress t.
    virtual PointF GetPoint(float t) const = 0;
    // The fraction of the path's length reached at progress t.
    virtual float Ease(float t) const = 0;
};

class LinearInterpolation : public Interpolation {
public:
    PointF GetPoint(float t) const override { return PointOnPolyline(points, Ease(t)); }
    float Ease(float t) const override;

    std::vector<PointF> points;
    float duration = 1.0f;
};

// Quadratic pace: (t / duration)^2, capped at 1.
class SquareInterpolation : public LinearInterpolation {
public:
    float Ease(float t) const override;
};
