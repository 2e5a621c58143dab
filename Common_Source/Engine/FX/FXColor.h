#pragma once
// An RGBA colour with float channels in 0..1.
struct FXColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

inline bool operator==(const FXColor& x, const FXColor& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(const FXColor& x, const FXColor& y) { return !(x == y); }
