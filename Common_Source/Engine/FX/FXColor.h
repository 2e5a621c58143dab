#pragma once
#include "Render/RenderTypes.h"

// Effects use the drawing state's RGBA colour (float channels in 0..1).
using FXColor = ColorF;

inline bool SameColor(const FXColor& x, const FXColor& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
