#pragma once
// Drawing pieces shared by the dialog pictures (CommonWidgets, MenuWidgets).
#include "Paint.h"

namespace widgets {

// A rounded rectangle.
struct Plate {
    double x0, y0, x1, y1, radius;
};
// The rectangle filled with a vertical gradient and outlined.
void GradientPlate(cairo_t* c, const Plate& p, const Rgb& top, const Rgb& bottom, const Rgb& line, double lineAlpha,
                   double lineWidth);
// A soft drop shadow under a plate.
void PlateShadow(cairo_t* c, const Plate& p, double alpha);
// A vertical two-stop gradient as the current source.
void SetVerticalGradient(cairo_t* c, double y0, double y1, const Rgb& top, const Rgb& bottom);
// A round glossy button face.
void RoundFace(cairo_t* c, double x, double y, double r, const Rgb& base);

} // namespace widgets
