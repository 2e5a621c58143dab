#pragma once
// A 2D point or vector in screen pixels (x right, y down).
struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

inline bool operator==(const PointF& a, const PointF& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const PointF& a, const PointF& b) { return !(a == b); }
inline PointF operator+(const PointF& a, const PointF& b) { return {a.x + b.x, a.y + b.y}; }
inline PointF operator-(const PointF& a, const PointF& b) { return {a.x - b.x, a.y - b.y}; }
inline PointF operator*(const PointF& a, float k) { return {a.x * k, a.y * k}; }
