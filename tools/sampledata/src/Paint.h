#pragma once
// Drawing helpers over Cairo: images, colours, shapes and the glossy "gem"
// look shared by chips, bonuses and icons.
#include <cairo.h>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

struct Rgb {
    double r = 1, g = 1, b = 1;
    Rgb Lighter(double amount) const; // towards white, 0..1
    Rgb Darker(double amount) const;  // towards black, 0..1
};
Rgb Hex(unsigned value);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// An ARGB32 image with its drawing context.
struct Image {
    Image(int width, int height);
    int width;
    int height;
    SurfacePtr surface;
    ContextPtr cr;
    cairo_t* c() const { return cr.get(); }
};

std::string EncodePng(cairo_surface_t* surface);
// A PNG whose fully transparent pixels take the colour of the nearest
// visible pixel (up to `reach` pixels away) instead of black: a picture
// stretched with linear filtering then fades its edges in its own colour, not
// through a dark seam.
std::string EncodePngBleeding(cairo_surface_t* surface, int reach = 4);
std::string EncodeJpeg(cairo_surface_t* surface, int quality);
// Lossless WebP (the texture cache finds "name.webp" by the bare name).
std::string EncodeWebp(cairo_surface_t* surface);

void SetColor(cairo_t* c, const Rgb& color, double alpha = 1.0);

// Paths, centred on (x, y) with radius r (half the size).
using ShapePath = std::function<void(cairo_t*, double x, double y, double r)>;
void CirclePath(cairo_t* c, double x, double y, double r);
void RoundedRectPath(cairo_t* c, double x0, double y0, double x1, double y1, double radius);
void RoundedSquarePath(cairo_t* c, double x, double y, double r);
void PolygonPath(cairo_t* c, double x, double y, double r, int sides, double rotationDeg,
                 double roundness = 0.15);
void StarPath(cairo_t* c, double x, double y, double r, int points, double inner);
void HeartPath(cairo_t* c, double x, double y, double r);
void DropPath(cairo_t* c, double x, double y, double r);

// A glossy gem of the given shape: soft shadow, shaded body, dark outline,
// inner facet and highlight.
void DrawGem(cairo_t* c, const ShapePath& shape, double x, double y, double r, const Rgb& base);

// Paints the whole surface with a top-to-bottom gradient reaching its last
// stop at y = height: stops as (offset 0..1, colour).
struct GradientStop {
    double offset;
    double r, g, b;
};
void PaintVerticalGradient(cairo_t* c, double height, std::initializer_list<GradientStop> stops);

// A soft radial glow: colour at the centre fading to transparent at r.
void DrawGlow(cairo_t* c, double x, double y, double r, const Rgb& color, double alpha);

// A four-pointed sparkle.
void DrawSparkle(cairo_t* c, double x, double y, double r, const Rgb& color, double alpha);

// Small deterministic noise for textures (value in 0..1).
double Noise(int x, int y, int seed);
