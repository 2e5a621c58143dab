/*
 * Paints the sample data's sprite artwork with cairo. Each public function takes an Image and
 * draws one picture into its context img.c(), placed and sized from the image through Cx, Cy and
 * R, so the same drawing fits any image size. Most shapes follow one order: build a path, fill it
 * with FillLinear, which keeps the path, then stroke that same path with Outline, which consumes
 * it. Parameters such as hp, layers, bands, id, name and mood choose which details are drawn.
 * ChipStyles() supplies per-index shapes and colours. DrawGem, DrawGlow, DrawSparkle and the path
 * builders do the shared drawing.
 */
#include "Art.h"

#include <cmath>
#include <cstring>

#include "Palette.h"

namespace Art {

namespace {
double Cx(const Image& img) { return img.width / 2.0; }
double Cy(const Image& img) { return img.height / 2.0; }
// Half the shorter side, so a 64 by 48 image gives R 24 and round shapes fit both ways.
double R(const Image& img) { return std::min(img.width, img.height) / 2.0; }

// Fills the current path with a two-stop gradient from a at (x0,y0) to b at (x1,y1), with alpha on
// both stops; fill_preserve keeps the path for Outline, and the pattern is released once the
// context holds it.
void FillLinear(cairo_t* c, double x0, double y0, double x1, double y1, const Rgb& a, const Rgb& b, double alpha = 1)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, alpha);
    cairo_set_source(c, p);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(p);
}

// Strokes with round joins and consumes the current path, so each shape is filled with FillLinear
// first and outlined last.
void Outline(cairo_t* c, const Rgb& color, double width)
{
    SetColor(c, color, 1);
    cairo_set_line_width(c, width);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
}

// A small rivet: a circle with a diagonal gradient and a rim stroke 30% of its radius wide.
void Bolt(cairo_t* c, double x, double y, double r)
{
    CirclePath(c, x, y, r);
    FillLinear(c, x - r, y - r, x + r, y + r, Hex(0xEEF2F7), Hex(0x5C6B7E));
    Outline(c, Hex(0x2B3440), r * 0.3);
}
} // namespace

void Chip(Image& img, int i)
{
    // i must be a valid index into ChipStyles(); the style supplies both the path function and the
    // colour.
    const ChipStyle& s = ChipStyles()[i];
    DrawGem(img.c(), s.shape, Cx(img), Cy(img), R(img) * 0.84, s.color);
}

void GreyChip(Image& img)
{
    DrawGem(img.c(), CirclePath, Cx(img), Cy(img), R(img) * 0.84, Hex(0x9AA3B5));
}

void Shard(Image& img, int i)
{
    const ChipStyle& s = ChipStyles()[i];
    // A fixed four-corner outline in the same form as the chip shapes, so a shard keeps its chip's
    // colour and only its outline differs.
    auto shape = [](cairo_t* c, double x, double y, double r) {
        cairo_new_sub_path(c);
        cairo_move_to(c, x - r * 0.2, y - r);
        cairo_line_to(c, x + r * 0.9, y + r * 0.1);
        cairo_line_to(c, x + r * 0.1, y + r * 0.9);
        cairo_line_to(c, x - r * 0.9, y + r * 0.3);
        cairo_close_path(c);
    };
    DrawGem(img.c(), shape, Cx(img), Cy(img), R(img) * 0.8, s.color);
}

void Sparkle(Image& img) { DrawSparkle(img.c(), Cx(img), Cy(img), R(img) * 0.95, Hex(0xFFFFFF), 1); }

void Glow(Image& img) { DrawGlow(img.c(), Cx(img), Cy(img), R(img), Hex(0xFFFFFF), 0.9); }

void Ring(Image& img, const Rgb& color)
{
    cairo_t* c = img.c();
    const double r = R(img) * 0.78;
    // Five translucent strokes on one circle, widest first (R*0.35 down to R*0.07); near the
    // circle all five overlap and their 0.12 alphas add up to about 1 - 0.88^5 = 0.47, fading
    // outward into a halo, before the thin bright ring on top.
    for (int i = 5; i >= 1; --i) {
        CirclePath(c, Cx(img), Cy(img), r);
        SetColor(c, color, 0.12);
        cairo_set_line_width(c, R(img) * 0.07 * i);
        cairo_stroke(c);
    }
    CirclePath(c, Cx(img), Cy(img), r);
    SetColor(c, color.Lighter(0.6), 0.95);
    cairo_set_line_width(c, R(img) * 0.06);
    cairo_stroke(c);
}

// One closed outline for a horizontal two-headed arrow centred on (cx,cy): tips at cx ± len, heads
// head high each side and 0.9*head long, shaft shaft high each side. For LineArrows with R 50:
// tips 46 from the centre, heads 16 high and 14.4 long, shaft 6.
static void DoubleArrowPath(cairo_t* c, double cx, double cy, double len, double shaft, double head)
{
    const double hw = head * 0.9;
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - len, cy);
    cairo_line_to(c, cx - len + hw, cy - head);
    cairo_line_to(c, cx - len + hw, cy - shaft);
    cairo_line_to(c, cx + len - hw, cy - shaft);
    cairo_line_to(c, cx + len - hw, cy - head);
    cairo_line_to(c, cx + len, cy);
    cairo_line_to(c, cx + len - hw, cy + head);
    cairo_line_to(c, cx + len - hw, cy + shaft);
    cairo_line_to(c, cx - len + hw, cy + shaft);
    cairo_line_to(c, cx - len + hw, cy + head);
    cairo_close_path(c);
}

void LineArrows(Image& img)
{
    cairo_t* c = img.c();
    const double r = R(img);
    DoubleArrowPath(c, Cx(img), Cy(img), r * 0.92, r * 0.12, r * 0.32);
    FillLinear(c, 0, Cy(img) - r * 0.3, 0, Cy(img) + r * 0.3, Hex(0xFFFFFF), Hex(0xD6E6FF));
    Outline(c, Hex(0x23305A), r * 0.07);
}

void CrossArrows(Image& img)
{
    cairo_t* c = img.c();
    const double r = R(img);
    for (int k = 0; k < 2; ++k) {
        // The path is built under a 0 and then a 90 degree rotation, and the transform is restored
        // before filling; cairo keeps path points in device space, so the second arrow stays
        // vertical while the gradient runs down the unrotated image.
        cairo_save(c);
        cairo_translate(c, Cx(img), Cy(img));
        cairo_rotate(c, k * M_PI / 2);
        DoubleArrowPath(c, 0, 0, r * 0.92, r * 0.11, r * 0.3);
        cairo_restore(c);
        FillLinear(c, 0, 0, 0, img.height, Hex(0xFFFFFF), Hex(0xFFE9B0));
        Outline(c, Hex(0x5A3A12), r * 0.06);
    }
}

void Orb(Image& img, const Rgb& color) { DrawGem(img.c(), CirclePath, Cx(img), Cy(img), R(img) * 0.84, color); }

void Beam(Image& img)
{
    cairo_t* c = img.c();
    const double h = img.height, w = img.width;
    cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.6, 0.85, 1, 0);
    cairo_pattern_add_color_stop_rgba(v, 0.35, 0.75, 0.92, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(v, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(v, 0.65, 0.75, 0.92, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.6, 0.85, 1, 0);
    cairo_rectangle(c, 0, 0, w, h);
    cairo_set_source(c, v);
    cairo_fill(c);
    cairo_pattern_destroy(v);
    // Soft ends, so a stretched beam fades out instead of stopping hard.
    cairo_set_operator(c, CAIRO_OPERATOR_DEST_IN);
    cairo_pattern_t* m = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(m, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(m, 0.2, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(m, 0.8, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(m, 1, 0, 0, 0, 0);
    cairo_set_source(c, m);
    cairo_paint(c);
    cairo_pattern_destroy(m);
    // Back to OVER so later drawing on this context blends normally.
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
}

void Boomerang(Image& img)
{
    cairo_t* c = img.c();
    const double r = R(img), x = Cx(img), y = Cy(img) + r * 0.1;
    // Builds the same outline shifted down by dy; the first call, 8% of r lower, is filled with
    // translucent black as a drop shadow, and the second is the body.
    auto path = [&](double dy) {
        cairo_new_path(c);
        cairo_move_to(c, x - r * 0.9, y + r * 0.25 + dy);
        cairo_curve_to(c, x - r * 0.55, y - r * 0.55 + dy, x - r * 0.2, y - r * 0.75 + dy, x, y - r * 0.72 + dy);
        cairo_curve_to(c, x + r * 0.2, y - r * 0.75 + dy, x + r * 0.55, y - r * 0.55 + dy, x + r * 0.9, y + r * 0.25 + dy);
        cairo_curve_to(c, x + r * 0.78, y + r * 0.42 + dy, x + r * 0.6, y + r * 0.42 + dy, x + r * 0.5, y + r * 0.3 + dy);
        cairo_curve_to(c, x + r * 0.3, y - r * 0.2 + dy, x - r * 0.3, y - r * 0.2 + dy, x - r * 0.5, y + r * 0.3 + dy);
        cairo_curve_to(c, x - r * 0.6, y + r * 0.42 + dy, x - r * 0.78, y + r * 0.42 + dy, x - r * 0.9, y + r * 0.25 + dy);
        cairo_close_path(c);
    };
    path(r * 0.08);
    cairo_set_source_rgba(c, 0, 0, 0, 0.3);
    cairo_fill(c);
    path(0);
    FillLinear(c, x, y - r * 0.8, x, y + r * 0.4, Hex(0xFFB45C), Hex(0xC4571B));
    Outline(c, Hex(0x4A1E05), r * 0.07);
    // Painted stripes.
    for (int k = -1; k <= 1; k += 2) {
        CirclePath(c, x + k * r * 0.5, y - r * 0.2, r * 0.09);
        SetColor(c, Hex(0xFFF1C9), 0.95);
        cairo_fill(c);
    }
    CirclePath(c, x, y - r * 0.55, r * 0.1);
    SetColor(c, Hex(0xFFF1C9), 0.95);
    cairo_fill(c);
}

void Bomb(Image& img, int bands)
{
    cairo_t* c = img.c();
    // r is 70% of R and the centre sits 12% of R low, so the fuse tip, r*1.35 above the centre,
    // ends about 0.83 R above the image centre and stays inside.
    const double r = R(img) * 0.7, x = Cx(img), y = Cy(img) + R(img) * 0.12;
    // Fuse.
    cairo_move_to(c, x + r * 0.45, y - r * 0.75);
    cairo_curve_to(c, x + r * 0.6, y - r * 1.2, x + r * 0.95, y - r * 1.1, x + r * 1.05, y - r * 1.35);
    SetColor(c, Hex(0x7A5A32), 1);
    cairo_set_line_width(c, r * 0.12);
    cairo_stroke(c);
    // Cap.
    cairo_save(c);
    cairo_translate(c, x + r * 0.42, y - r * 0.72);
    cairo_rotate(c, 0.6);
    cairo_rectangle(c, -r * 0.22, -r * 0.16, r * 0.44, r * 0.32);
    cairo_restore(c);
    FillLinear(c, x, y - r, x, y - r * 0.5, Hex(0xB9C3D0), Hex(0x56606E));
    Outline(c, Hex(0x1C2129), r * 0.05);
    // The body is drawn after the fuse and cap, so it covers the fuse's base.
    DrawGem(c, CirclePath, x, y, r, Hex(0x2E3442));
    // Bands are spaced 0.28 r apart around a point 0.05 r below the centre, so 3 bands sit at
    // -0.28, 0 and 0.28 r. Each is the lower half of an ellipse flattened to 32% height, its width
    // times sqrt(1 - offset²), as for a circle's chord at that height; the outer two of 3 get
    // about 0.96 of the middle one's.
    for (int b = 0; b < bands; ++b) {
        const double ry = r * (0.95 - 0.0 * b);
        cairo_save(c);
        cairo_translate(c, x, y + r * (0.05 + 0.28 * (b - (bands - 1) / 2.0)));
        cairo_scale(c, 1, 0.32);
        cairo_arc(c, 0, 0, ry * std::sqrt(1 - std::pow(0.28 * (b - (bands - 1) / 2.0), 2)), 0, M_PI);
        cairo_restore(c);
        SetColor(c, Hex(0xFF7A1A), 0.95);
        cairo_set_line_width(c, r * 0.12);
        cairo_stroke(c);
    }
}

void ColorBomb(Image& img)
{
    cairo_t* c = img.c();
    const double r = R(img) * 0.84, x = Cx(img), y = Cy(img);
    DrawGem(c, CirclePath, x, y, r, Hex(0x3A2E5C));
    const auto& styles = ChipStyles();
    const int n = 6;
    // Six wedges each cover the first half of their 60 degree slot, starting straight up because
    // -90 degrees points up with y growing downward: wedge 0 runs from -90 to -60 degrees, leaving
    // a 30 degree gap. ChipStyles() must hold at least six entries.
    for (int i = 0; i < n; ++i) {
        const double a0 = (i * 360.0 / n - 90) * M_PI / 180, a1 = ((i + 0.5) * 360.0 / n - 90) * M_PI / 180;
        cairo_move_to(c, x, y);
        cairo_arc(c, x, y, r * 0.72, a0, a1);
        cairo_close_path(c);
        SetColor(c, styles[i].color, 0.85);
        cairo_fill(c);
    }
    DrawGlow(c, x, y, r * 0.55, Hex(0xFFFFFF), 0.9);
    // Eight sparkles 45 degrees apart on a circle of half the radius, turned by 0.3 radians.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.3;
        DrawSparkle(c, x + r * 0.5 * std::cos(a), y + r * 0.5 * std::sin(a), r * 0.12, Hex(0xFFFFFF), 0.9);
    }
}

void Diamond(Image& img)
{
    cairo_t* c = img.c();
    const double r = R(img) * 0.86, x = Cx(img), y = Cy(img);
    const double topY = y - r * 0.45, midY = y - r * 0.12, botY = y + r * 0.85;
    // Drawn twice: first as a wide translucent stroke whose inner half the facets then cover,
    // leaving a soft shadow edge r*0.1 wide outside, and last under the dark outline on top.
    auto outline = [&]() {
        cairo_new_path(c);
        cairo_move_to(c, x - r * 0.5, topY);
        cairo_line_to(c, x + r * 0.5, topY);
        cairo_line_to(c, x + r * 0.95, midY);
        cairo_line_to(c, x, botY);
        cairo_line_to(c, x - r * 0.95, midY);
        cairo_close_path(c);
    };
    outline();
    cairo_set_source_rgba(c, 0, 0, 0, 0.25);
    cairo_set_line_width(c, r * 0.2);
    cairo_stroke(c);
    const Rgb facets[] = {Hex(0xE8FBFF), Hex(0x9BE7FF), Hex(0x56C8F5), Hex(0x2E9BD6), Hex(0xBFF2FF)};
    // Crown facets.
    const double xs[] = {-0.95, -0.5, 0, 0.5, 0.95};
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(c, x + xs[i] * r, i == 0 ? midY : topY);
        cairo_line_to(c, x + xs[i + 1] * r, i == 3 ? midY : topY);
        cairo_line_to(c, x + (xs[i] + xs[i + 1]) / 2 * r, midY);
        cairo_close_path(c);
        // The colour index is offset (i, then i+2, and i+1 for the pavilion below) so a crown
        // triangle, the triangle beside it and the pavilion facet under it always take three
        // different colours.
        SetColor(c, facets[i % 5], 1);
        cairo_fill(c);
        cairo_move_to(c, x + xs[i] * r, i == 0 ? midY : topY);
        cairo_line_to(c, x + (xs[i] + xs[i + 1]) / 2 * r, midY);
        cairo_line_to(c, x + xs[i] * r, midY);
        cairo_close_path(c);
        SetColor(c, facets[(i + 2) % 5], 1);
        cairo_fill(c);
    }
    // Pavilion facets.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(c, x + xs[i] * r, midY);
        cairo_line_to(c, x + xs[i + 1] * r, midY);
        cairo_line_to(c, x, botY);
        cairo_close_path(c);
        SetColor(c, facets[(i + 1) % 5], 1);
        cairo_fill(c);
    }
    outline();
    Outline(c, Hex(0x0F4E78), r * 0.06);
    DrawSparkle(c, x - r * 0.35, topY + r * 0.1, r * 0.28, Hex(0xFFFFFF), 0.95);
}

void DropItem(Image& img, int id)
{
    cairo_t* c = img.c();
    const double r = R(img) * 0.84, x = Cx(img), y = Cy(img);
    DrawGlow(c, x, y, r * 1.15, Hex(0xFFF3B0), 0.45);
    // id 1 draws the acorn, 2 the bell, and any other value the egg; the glow behind and the
    // sparkle in front are shared by all three.
    if (id == 1) {
        // Golden acorn.
        cairo_save(c);
        cairo_translate(c, x, y + r * 0.18);
        // The body circle is squeezed to 78% width under a saved transform; the stored path keeps
        // that shape after restore.
        cairo_scale(c, 0.78, 1);
        CirclePath(c, 0, 0, r * 0.62);
        cairo_restore(c);
        FillLinear(c, x - r, y - r * 0.4, x + r, y + r, Hex(0xFFE27A), Hex(0xC98A10));
        Outline(c, Hex(0x5A3A00), r * 0.07);
        cairo_save(c);
        cairo_translate(c, x, y - r * 0.3);
        cairo_scale(c, 1, 0.55);
        // From pi to 2 pi is the upper half with y growing down, flattened to 55% height for the
        // cap.
        cairo_arc(c, 0, 0, r * 0.6, M_PI, 2 * M_PI);
        cairo_close_path(c);
        cairo_restore(c);
        FillLinear(c, x, y - r * 0.7, x, y - r * 0.3, Hex(0xA8703A), Hex(0x6B4320));
        Outline(c, Hex(0x3A2008), r * 0.07);
        cairo_move_to(c, x, y - r * 0.6);
        cairo_line_to(c, x + r * 0.12, y - r * 0.9);
        SetColor(c, Hex(0x6B4320), 1);
        cairo_set_line_width(c, r * 0.1);
        cairo_stroke(c);
    } else if (id == 2) {
        // Golden bell.
        cairo_new_path(c);
        cairo_move_to(c, x - r * 0.7, y + r * 0.45);
        cairo_curve_to(c, x - r * 0.55, y + r * 0.2, x - r * 0.6, y - r * 0.7, x, y - r * 0.72);
        cairo_curve_to(c, x + r * 0.6, y - r * 0.7, x + r * 0.55, y + r * 0.2, x + r * 0.7, y + r * 0.45);
        cairo_close_path(c);
        FillLinear(c, x - r, y, x + r, y, Hex(0xFFE680), Hex(0xD08B00));
        Outline(c, Hex(0x5A3A00), r * 0.07);
        CirclePath(c, x, y + r * 0.58, r * 0.15);
        FillLinear(c, x, y + r * 0.4, x, y + r * 0.75, Hex(0xFFF1B0), Hex(0xB07000));
        Outline(c, Hex(0x5A3A00), r * 0.05);
        CirclePath(c, x, y - r * 0.8, r * 0.1);
        Outline(c, Hex(0x8A5A00), r * 0.06);
    } else {
        // Crystal egg.
        cairo_save(c);
        cairo_translate(c, x, y + r * 0.05);
        cairo_scale(c, 0.75, 1);
        CirclePath(c, 0, 0, r * 0.78);
        cairo_restore(c);
        FillLinear(c, x - r, y - r, x + r, y + r, Hex(0xE9FFF6), Hex(0x3FC2A0));
        Outline(c, Hex(0x0E5A48), r * 0.07);
        cairo_move_to(c, x - r * 0.55, y + r * 0.1);
        // Seven points 0.183 r apart span about 1.1 r from x - 0.55 r; odd points sit higher,
        // making a zigzag band across the shell.
        for (int i = 0; i <= 6; ++i)
            cairo_line_to(c, x - r * 0.55 + i * r * 0.183, y + r * ((i % 2) ? -0.05 : 0.12));
        SetColor(c, Hex(0xFFFFFF), 0.8);
        cairo_set_line_width(c, r * 0.07);
        cairo_stroke(c);
    }
    DrawSparkle(c, x - r * 0.3, y - r * 0.35, r * 0.22, Hex(0xFFFFFF), 0.9);
}

void TileLayer(Image& img, int layers)
{
    cairo_t* c = img.c();
    const double s = img.width;
    // Alpha is 0.45 + 0.17 × layers, so 1, 2 and 3 layers give 0.62, 0.79 and 0.96.
    const double alpha = 0.45 + 0.17 * layers;
    RoundedRectPath(c, 2, 2, s - 2, s - 2, s * 0.1);
    FillLinear(c, 0, 0, s, s, Hex(0xE6F6FF), Hex(0x9CCBEA), alpha);
    Outline(c, Hex(0xFFFFFF), s * 0.03);
    // One inner frame per layer, so the count can be read at a glance.
    for (int i = 1; i < layers + 1; ++i) {
        // Each frame is 8% of the side further in: for a 100 px tile the insets are 10, 18 and 26.
        const double inset = s * 0.08 * i + 2;
        RoundedRectPath(c, inset, inset, s - inset, s - inset, s * 0.08);
        SetColor(c, Hex(0x4F8FC0), 0.55);
        cairo_set_line_width(c, s * 0.025);
        cairo_stroke(c);
    }
    // 3 + 2 × layers short glints, placed from Noise with the glint index and the layer count; one
    // layer gives 5.
    for (int i = 0; i < 3 + layers * 2; ++i) {
        const double px = s * (0.15 + 0.7 * Noise(i, layers, 31)), py = s * (0.15 + 0.7 * Noise(i, layers, 32));
        cairo_move_to(c, px, py);
        cairo_line_to(c, px + s * 0.1, py - s * 0.1);
        SetColor(c, Hex(0xFFFFFF), 0.6);
        cairo_set_line_width(c, s * 0.02);
        cairo_stroke(c);
    }
}

void TileCrack(Image& img)
{
    cairo_t* c = img.c();
    const double s = img.width, x = s / 2, y = s / 2;
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    // Seven cracks from the centre, 2π/7 apart, each four segments of 12% of the side whose
    // heading turns by (Noise - 0.5) × 0.8 radians per step; all go into one path stroked once.
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7 + 0.3, px = x, py = y;
        cairo_move_to(c, px, py);
        for (int k = 0; k < 4; ++k) {
            a += (Noise(i, k, 41) - 0.5) * 0.8;
            px += std::cos(a) * s * 0.12;
            py += std::sin(a) * s * 0.12;
            cairo_line_to(c, px, py);
        }
    }
    SetColor(c, Hex(0xFFFFFF), 0.95);
    cairo_set_line_width(c, s * 0.025);
    cairo_stroke(c);
}

void Rope(Image& img, int hp)
{
    cairo_t* c = img.c();
    const double s = img.width;
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    // Each strand is an S-curve (the control points at the thirds pushed 4% of the side apart)
    // stroked three times, wide and dark, then medium in the rope colour, then thin and light,
    // giving an outlined line with a highlight.
    auto strand = [&](double x0, double y0, double x1, double y1) {
        for (int pass = 0; pass < 3; ++pass) {
            cairo_move_to(c, x0, y0);
            cairo_curve_to(c, (2 * x0 + x1) / 3 + s * 0.04, (2 * y0 + y1) / 3 + s * 0.04,
                           (x0 + 2 * x1) / 3 - s * 0.04, (y0 + 2 * y1) / 3 - s * 0.04, x1, y1);
            const Rgb col = pass == 0 ? Hex(0x4A2E10) : pass == 1 ? Colors::kRope
                                                                  : Colors::kRope.Lighter(0.5);
            SetColor(c, col, 1);
            cairo_set_line_width(c, s * (pass == 0 ? 0.11 : pass == 1 ? 0.075
                                                                      : 0.025));
            cairo_stroke(c);
        }
    };
    const double m = s * 0.1, n = s - m;
    strand(m, m, n, n);
    strand(n, m, m, n);
    // hp 1 draws the X, 2 adds the cross, 3 or more adds two further diagonals: 2, 4 and 6
    // strands, with the knot drawn last over them all.
    if (hp >= 2) {
        strand(s / 2, m, s / 2, n);
        strand(m, s / 2, n, s / 2);
    }
    if (hp >= 3) {
        strand(m, s * 0.3, s * 0.7, n);
        strand(s * 0.3, m, n, s * 0.7);
    }
    CirclePath(c, s / 2, s / 2, s * 0.09);
    FillLinear(c, s * 0.4, s * 0.4, s * 0.6, s * 0.6, Colors::kRope.Lighter(0.4), Hex(0x6A4418));
    Outline(c, Hex(0x3A2008), s * 0.02);
}

void WoodenBox(Image& img, int hp)
{
    cairo_t* c = img.c();
    const double s = img.width, m = s * 0.06;
    // The shadow is filled first, 3% of the side lower, and the box is drawn over it.
    RoundedRectPath(c, m, m + s * 0.03, s - m, s - m + s * 0.03, s * 0.06);
    cairo_set_source_rgba(c, 0, 0, 0, 0.35);
    cairo_fill(c);
    RoundedRectPath(c, m, m, s - m, s - m, s * 0.06);
    FillLinear(c, 0, 0, s, s, Colors::kWood.Lighter(0.2), Colors::kWood.Darker(0.25));
    Outline(c, Hex(0x3E2208), s * 0.035);
    // Planks.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(c, m + s * 0.04, m + i * (s - 2 * m) / 4);
        cairo_line_to(c, s - m - s * 0.04, m + i * (s - 2 * m) / 4);
    }
    SetColor(c, Hex(0x5A3212), 0.8);
    cairo_set_line_width(c, s * 0.02);
    cairo_stroke(c);
    // Frame and diagonal brace.
    RoundedRectPath(c, m + s * 0.05, m + s * 0.05, s - m - s * 0.05, s - m - s * 0.05, s * 0.03);
    SetColor(c, Colors::kWood.Darker(0.35), 1);
    cairo_set_line_width(c, s * 0.07);
    cairo_stroke(c);
    cairo_move_to(c, m + s * 0.1, s - m - s * 0.1);
    cairo_line_to(c, s - m - s * 0.1, m + s * 0.1);
    SetColor(c, Colors::kWood.Darker(0.15), 1);
    cairo_set_line_width(c, s * 0.09);
    cairo_stroke(c);
    // Four bolts at the frame corners, 10% of the side in from the box edge.
    for (double px : {m + s * 0.1, s - m - s * 0.1})
        for (double py : {m + s * 0.1, s - m - s * 0.1})
            Bolt(c, px, py, s * 0.035);
    // Damage: cracks grow as the hit points go down.
    if (hp <= 2) {
        cairo_move_to(c, s * 0.25, s * 0.2);
        cairo_line_to(c, s * 0.38, s * 0.38);
        cairo_line_to(c, s * 0.32, s * 0.52);
        cairo_line_to(c, s * 0.45, s * 0.7);
        SetColor(c, Hex(0x1E0F02), 0.9);
        cairo_set_line_width(c, s * 0.025);
        cairo_stroke(c);
    }
    if (hp <= 1) {
        cairo_move_to(c, s * 0.78, s * 0.35);
        cairo_line_to(c, s * 0.62, s * 0.5);
        cairo_line_to(c, s * 0.7, s * 0.62);
        cairo_line_to(c, s * 0.58, s * 0.8);
        SetColor(c, Hex(0x1E0F02), 0.9);
        cairo_stroke(c);
        cairo_move_to(c, s * 0.55, s * 0.15);
        cairo_line_to(c, s * 0.7, s * 0.15);
        cairo_line_to(c, s * 0.62, s * 0.28);
        cairo_close_path(c);
        SetColor(c, Hex(0x2A1604), 0.9);
        cairo_fill(c);
    }
}

void MetalBox(Image& img, int hp)
{
    cairo_t* c = img.c();
    const double s = img.width, m = s * 0.06;
    // A cage: the chip under it stays visible between the bars.
    RoundedRectPath(c, m, m, s - m, s - m, s * 0.08);
    SetColor(c, Hex(0x1A2230), 0.25);
    cairo_fill_preserve(c);
    SetColor(c, Hex(0x1A2230), 1);
    cairo_set_line_width(c, s * 0.1);
    cairo_stroke_preserve(c);
    SetColor(c, Colors::kSteel.Lighter(0.2), 1);
    cairo_set_line_width(c, s * 0.06);
    cairo_stroke(c);
    // hp 3 or more gives 4 bars, hp 2 gives 3, any lower value 2; the bars split the inner width
    // evenly, so with s 100 (m 6) and 4 bars they sit at 23.6, 41.2, 58.8 and 76.4.
    const int bars = hp >= 3 ? 4 : hp == 2 ? 3
                                           : 2;
    for (int i = 1; i <= bars; ++i) {
        const double x = m + i * (s - 2 * m) / (bars + 1);
        // With hp 1 the first bar bows by 8% of the side.
        const double bend = (hp == 1 && i == 1) ? s * 0.08 : 0;
        cairo_move_to(c, x, m + s * 0.04);
        cairo_curve_to(c, x + bend, s * 0.4, x + bend, s * 0.6, x, s - m - s * 0.04);
        SetColor(c, Hex(0x1A2230), 1);
        cairo_set_line_width(c, s * 0.07);
        // The curve is kept so it can be stroked again with a narrow horizontal gradient over the
        // dark outline, giving the bar a rounded metal look.
        cairo_stroke_preserve(c);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - s * 0.03, 0, x + s * 0.03, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.52, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.92, 0.95, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.46, 0.55);
        cairo_set_source(c, p);
        cairo_set_line_width(c, s * 0.045);
        cairo_stroke(c);
        cairo_pattern_destroy(p);
    }
    for (double px : {m + s * 0.02, s - m - s * 0.02})
        for (double py : {m + s * 0.02, s - m - s * 0.02})
            Bolt(c, px, py, s * 0.05);
}

void Truck(Image& img, int hp, const Rgb& body)
{
    cairo_t* c = img.c();
    const double s = img.width;
    // Cargo crates: one per hit point.
    for (int i = 0; i < hp; ++i) {
        // Crate i starts at 0.12 + 0.17 i of the side and is 0.2 wide: for hp 3 they start at
        // 0.12, 0.29 and 0.46 and the last ends at 0.66, the body's right edge; the middle crate
        // sits 5% higher.
        const double x0 = s * (0.12 + 0.17 * i), y0 = s * (0.22 + (i == 1 ? -0.05 : 0));
        RoundedRectPath(c, x0, y0, x0 + s * 0.2, y0 + s * 0.22, s * 0.03);
        FillLinear(c, x0, y0, x0 + s * 0.2, y0 + s * 0.22, Colors::kWood.Lighter(0.2), Colors::kWood.Darker(0.2));
        Outline(c, Hex(0x3E2208), s * 0.02);
    }
    // Body and cab (facing right).
    RoundedRectPath(c, s * 0.08, s * 0.44, s * 0.66, s * 0.72, s * 0.04);
    FillLinear(c, 0, s * 0.44, 0, s * 0.72, body.Lighter(0.3), body.Darker(0.25));
    Outline(c, body.Darker(0.65), s * 0.03);
    cairo_new_path(c);
    cairo_move_to(c, s * 0.68, s * 0.72);
    cairo_line_to(c, s * 0.68, s * 0.32);
    cairo_line_to(c, s * 0.8, s * 0.32);
    cairo_line_to(c, s * 0.93, s * 0.5);
    cairo_line_to(c, s * 0.93, s * 0.72);
    cairo_close_path(c);
    FillLinear(c, 0, s * 0.3, 0, s * 0.72, body.Lighter(0.4), body.Darker(0.2));
    Outline(c, body.Darker(0.65), s * 0.03);
    cairo_new_path(c);
    cairo_move_to(c, s * 0.72, s * 0.48);
    cairo_line_to(c, s * 0.72, s * 0.37);
    cairo_line_to(c, s * 0.79, s * 0.37);
    cairo_line_to(c, s * 0.87, s * 0.48);
    cairo_close_path(c);
    FillLinear(c, 0, s * 0.37, 0, s * 0.48, Hex(0xDFF6FF), Hex(0x7FB8D8));
    Outline(c, body.Darker(0.65), s * 0.015);
    // Wheels at 25% and 76% of the width, drawn last so they overlap the body's lower edge.
    for (double wx : {s * 0.25, s * 0.76}) {
        CirclePath(c, wx, s * 0.76, s * 0.1);
        FillLinear(c, wx, s * 0.66, wx, s * 0.86, Hex(0x4A4F5A), Hex(0x15171C));
        Outline(c, Hex(0x0A0B0E), s * 0.02);
        CirclePath(c, wx, s * 0.76, s * 0.04);
        SetColor(c, Hex(0xC9D1DC), 1);
        cairo_fill(c);
    }
}

void BoxGenerator(Image& img, int hp)
{
    cairo_t* c = img.c();
    const double s = img.width;
    RoundedRectPath(c, s * 0.12, s * 0.3, s * 0.88, s * 0.9, s * 0.06);
    FillLinear(c, 0, s * 0.3, 0, s * 0.9, Hex(0x6FA0C9), Hex(0x2C4E78));
    Outline(c, Hex(0x132238), s * 0.03);
    // Funnel on top.
    cairo_new_path(c);
    cairo_move_to(c, s * 0.3, s * 0.3);
    cairo_line_to(c, s * 0.2, s * 0.1);
    cairo_line_to(c, s * 0.8, s * 0.1);
    cairo_line_to(c, s * 0.7, s * 0.3);
    cairo_close_path(c);
    FillLinear(c, 0, s * 0.1, 0, s * 0.3, Hex(0xE0E8F0), Hex(0x7F8FA3));
    Outline(c, Hex(0x132238), s * 0.03);
    // A crate coming out of the hatch.
    RoundedRectPath(c, s * 0.36, s * 0.52, s * 0.64, s * 0.8, s * 0.03);
    FillLinear(c, 0, s * 0.52, 0, s * 0.8, Colors::kWood.Lighter(0.2), Colors::kWood.Darker(0.2));
    Outline(c, Hex(0x3E2208), s * 0.02);
    // Status lights: one lit per hit point.
    for (int i = 0; i < 3; ++i) {
        const double lx = s * (0.3 + 0.2 * i), ly = s * 0.41;
        CirclePath(c, lx, ly, s * 0.045);
        SetColor(c, i < hp ? Hex(0x7CFF6B) : Hex(0x24402A), 1);
        cairo_fill_preserve(c);
        Outline(c, Hex(0x0B1A10), s * 0.015);
        if (i < hp)
            DrawGlow(c, lx, ly, s * 0.09, Hex(0x7CFF6B), 0.5);
    }
}

void Splinter(Image& img, const Rgb& color)
{
    cairo_t* c = img.c();
    const double s = img.width;
    // A four-corner sliver filled with a light-to-dark gradient of the given colour.
    cairo_new_path(c);
    cairo_move_to(c, s * 0.1, s * 0.4);
    cairo_line_to(c, s * 0.85, s * 0.2);
    cairo_line_to(c, s * 0.9, s * 0.45);
    cairo_line_to(c, s * 0.2, s * 0.75);
    cairo_close_path(c);
    FillLinear(c, 0, 0, s, s, color.Lighter(0.3), color.Darker(0.3));
    Outline(c, color.Darker(0.7), s * 0.05);
}

void ArrowDown(Image& img)
{
    cairo_t* c = img.c();
    const double s = img.width;
    cairo_new_path(c);
    cairo_move_to(c, s * 0.38, s * 0.08);
    cairo_line_to(c, s * 0.62, s * 0.08);
    cairo_line_to(c, s * 0.62, s * 0.5);
    cairo_line_to(c, s * 0.86, s * 0.5);
    cairo_line_to(c, s * 0.5, s * 0.92);
    cairo_line_to(c, s * 0.14, s * 0.5);
    cairo_line_to(c, s * 0.38, s * 0.5);
    cairo_close_path(c);
    FillLinear(c, 0, 0, 0, s, Hex(0xFFF3A0), Hex(0xFFB020));
    Outline(c, Hex(0x5A3A00), s * 0.05);
}

void Totem(Image& img, const char* name)
{
    cairo_t* c = img.c();
    // name must be non-null; it is compared with strcmp, and any string other than idol, vase or
    // mask draws the chest. Width and height scale the shape separately, so tall images stretch
    // it.
    const double w = img.width, h = img.height;
    const Rgb stone = Hex(0xC9A36A), dark = Hex(0x4A3218);
    if (std::strcmp(name, "idol") == 0) {
        RoundedRectPath(c, w * 0.18, h * 0.06, w * 0.82, h * 0.94, w * 0.2);
        FillLinear(c, 0, 0, w, h, stone.Lighter(0.3), stone.Darker(0.3));
        Outline(c, dark, w * 0.04);
        for (double ex : {w * 0.37, w * 0.63}) {
            CirclePath(c, ex, h * 0.3, w * 0.08);
            SetColor(c, Hex(0x2AD1C4), 1);
            cairo_fill_preserve(c);
            Outline(c, dark, w * 0.025);
        }
        cairo_move_to(c, w * 0.35, h * 0.5);
        cairo_curve_to(c, w * 0.42, h * 0.56, w * 0.58, h * 0.56, w * 0.65, h * 0.5);
        SetColor(c, dark, 1);
        cairo_set_line_width(c, w * 0.04);
        cairo_stroke(c);
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(c, w * 0.25, h * (0.66 + 0.09 * i), w * 0.5, h * 0.035);
            SetColor(c, dark, 0.6);
            cairo_fill(c);
        }
    } else if (std::strcmp(name, "vase") == 0) {
        cairo_new_path(c);
        cairo_move_to(c, w * 0.35, h * 0.06);
        cairo_line_to(c, w * 0.65, h * 0.06);
        cairo_curve_to(c, w * 0.6, h * 0.2, w * 0.95, h * 0.35, w * 0.9, h * 0.62);
        cairo_curve_to(c, w * 0.86, h * 0.85, w * 0.7, h * 0.94, w * 0.5, h * 0.94);
        cairo_curve_to(c, w * 0.3, h * 0.94, w * 0.14, h * 0.85, w * 0.1, h * 0.62);
        cairo_curve_to(c, w * 0.05, h * 0.35, w * 0.4, h * 0.2, w * 0.35, h * 0.06);
        cairo_close_path(c);
        FillLinear(c, 0, 0, w, 0, Hex(0x7FD6F0), Hex(0x1D6C9A));
        Outline(c, Hex(0x0C2E44), w * 0.05);
        cairo_move_to(c, w * 0.12, h * 0.55);
        // Nine points 9.5% of the width apart, alternating slightly down and up, make the gold
        // band's zigzag.
        for (int i = 0; i <= 8; ++i)
            cairo_line_to(c, w * (0.12 + 0.095 * i), h * (0.55 + ((i % 2) ? 0.04 : -0.01)));
        SetColor(c, Colors::kGold, 1);
        cairo_set_line_width(c, w * 0.05);
        cairo_stroke(c);
    } else if (std::strcmp(name, "mask") == 0) {
        cairo_new_path(c);
        cairo_move_to(c, w * 0.5, h * 0.06);
        cairo_curve_to(c, w * 0.9, h * 0.06, w * 0.96, h * 0.4, w * 0.88, h * 0.6);
        cairo_curve_to(c, w * 0.8, h * 0.85, w * 0.62, h * 0.95, w * 0.5, h * 0.95);
        cairo_curve_to(c, w * 0.38, h * 0.95, w * 0.2, h * 0.85, w * 0.12, h * 0.6);
        cairo_curve_to(c, w * 0.04, h * 0.4, w * 0.1, h * 0.06, w * 0.5, h * 0.06);
        cairo_close_path(c);
        FillLinear(c, 0, 0, w, h, Hex(0xFFD96B), Hex(0xB8741A));
        Outline(c, Hex(0x4A2A00), w * 0.04);
        for (double ex : {w * 0.32, w * 0.68}) {
            cairo_save(c);
            cairo_translate(c, ex, h * 0.42);
            // Eyes are circles stretched to 1.4 by 0.8 around their own centres.
            cairo_scale(c, 1.4, 0.8);
            CirclePath(c, 0, 0, w * 0.08);
            cairo_restore(c);
            SetColor(c, Hex(0x2A1400), 1);
            cairo_fill(c);
        }
        cairo_move_to(c, w * 0.36, h * 0.7);
        cairo_curve_to(c, w * 0.45, h * 0.76, w * 0.55, h * 0.76, w * 0.64, h * 0.7);
        SetColor(c, Hex(0x2A1400), 1);
        cairo_set_line_width(c, w * 0.04);
        cairo_stroke(c);
    } else {
        // Treasure chest.
        RoundedRectPath(c, w * 0.06, h * 0.35, w * 0.94, h * 0.92, w * 0.04);
        FillLinear(c, 0, h * 0.35, 0, h, Colors::kWood.Lighter(0.1), Colors::kWood.Darker(0.35));
        Outline(c, Hex(0x3E2208), w * 0.025);
        cairo_new_path(c);
        cairo_move_to(c, w * 0.06, h * 0.42);
        cairo_curve_to(c, w * 0.1, h * 0.05, w * 0.9, h * 0.05, w * 0.94, h * 0.42);
        cairo_close_path(c);
        FillLinear(c, 0, h * 0.1, 0, h * 0.42, Colors::kWood.Lighter(0.35), Colors::kWood.Darker(0.1));
        Outline(c, Hex(0x3E2208), w * 0.025);
        for (double bx : {w * 0.22, w * 0.78}) {
            cairo_rectangle(c, bx - w * 0.04, h * 0.14, w * 0.08, h * 0.78);
            FillLinear(c, bx - w * 0.04, 0, bx + w * 0.04, 0, Colors::kGold.Lighter(0.3), Colors::kGold.Darker(0.3));
            Outline(c, Hex(0x5A3A00), w * 0.012);
        }
        RoundedRectPath(c, w * 0.44, h * 0.36, w * 0.56, h * 0.56, w * 0.02);
        FillLinear(c, 0, h * 0.36, 0, h * 0.56, Colors::kGold.Lighter(0.4), Colors::kGold.Darker(0.3));
        Outline(c, Hex(0x5A3A00), w * 0.012);
    }
    // The sparkle is sized from the shorter side so it keeps its shape on non-square images.
    DrawSparkle(c, w * 0.3, h * 0.2, std::min(w, h) * 0.1, Hex(0xFFFFFF), 0.85);
}

void Energy(Image& img)
{
    // Glow over the full radius first, then a gem 45% of R wide on top.
    DrawGlow(img.c(), Cx(img), Cy(img), R(img), Hex(0x8FF0FF), 0.9);
    DrawGem(img.c(), CirclePath, Cx(img), Cy(img), R(img) * 0.45, Hex(0x39D5FF));
}

void Hammer(Image& img)
{
    cairo_t* c = img.c();
    const double s = img.width;
    // Handle from the bottom centre up to the head (the pivot is the handle's end).
    RoundedRectPath(c, s * 0.45, s * 0.3, s * 0.55, s * 0.95, s * 0.04);
    FillLinear(c, s * 0.45, 0, s * 0.55, 0, Hex(0xD49A5A), Hex(0x7A4A1C));
    Outline(c, Hex(0x3E2208), s * 0.025);
    RoundedRectPath(c, s * 0.18, s * 0.08, s * 0.82, s * 0.34, s * 0.05);
    FillLinear(c, 0, s * 0.08, 0, s * 0.34, Hex(0xE9EEF5), Hex(0x606B7A));
    Outline(c, Hex(0x1E242C), s * 0.03);
    // A translucent strip across the head as a highlight.
    cairo_rectangle(c, s * 0.18, s * 0.13, s * 0.64, s * 0.04);
    SetColor(c, Hex(0xFFFFFF), 0.6);
    cairo_fill(c);
}

void Star(Image& img)
{
    cairo_t* c = img.c();
    DrawGlow(c, Cx(img), Cy(img), R(img), Colors::kGold, 0.55);
    // Adapts StarPath to the (context, x, y, radius) form that DrawGem takes, passing 5 and 0.5
    // and moving the centre down by 5% of the radius.
    auto star = [](cairo_t* cc, double x, double y, double r) { StarPath(cc, x, y + r * 0.05, r, 5, 0.5); };
    DrawGem(c, star, Cx(img), Cy(img), R(img) * 0.72, Colors::kGold);
}

void Rays(Image& img)
{
    cairo_t* c = img.c();
    const double x = Cx(img), y = Cy(img), r = R(img);
    // Twelve wedges 30 degrees apart, each 0.24 radians (about 14 degrees) wide, built into one
    // path and filled once with a radial gradient that fades out at R.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(c, x, y);
        cairo_line_to(c, x + r * std::cos(a - 0.12), y + r * std::sin(a - 0.12));
        cairo_line_to(c, x + r * std::cos(a + 0.12), y + r * std::sin(a + 0.12));
        cairo_close_path(c);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(c, p);
    cairo_fill(c);
    cairo_pattern_destroy(p);
}

void Smoke(Image& img)
{
    cairo_t* c = img.c();
    const double x = Cx(img), y = Cy(img), r = R(img);
    // Six overlapping glows 60 degrees apart, 0.3 R from the centre, plus one in the middle, build
    // a soft puff.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        DrawGlow(c, x + r * 0.3 * std::cos(a), y + r * 0.3 * std::sin(a), r * 0.6, Hex(0xF2F0EA), 0.7);
    }
    DrawGlow(c, x, y, r * 0.7, Hex(0xFFFFFF), 0.8);
}

void PineconeFace(cairo_t* c, double x, double y, double scale, Mood mood)
{
    // Drawn in a 200 by 200 design space: translate to (x,y), scale, then shift by -100, so design
    // point (100,100) lands on (x,y); scale 0.5 gives a 100 px face. save and restore hand the
    // caller back its transform and line settings.
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_scale(c, scale, scale);
    cairo_translate(c, -100, -100);
    // Scales in rows, a rounded cone.
    const Rgb cone = Hex(0x9A5A2A);
    // Rows step 22 units down; the half-width grows 9 per row and, from row 4, loses 14 per row
    // past 3, tapering the bottom. Row 0 has half-width 22, so its scales sit at 78, 100 and 122;
    // the 0.1 slack keeps the last one despite rounding in the repeated additions.
    for (int row = 0; row < 6; ++row) {
        const double sy = 48 + row * 22;
        const double half = 22 + row * 9 - (row > 3 ? (row - 3) * 14 : 0);
        for (double sx = 100 - half; sx <= 100 + half + 0.1; sx += 22) {
            cairo_save(c);
            cairo_translate(c, sx, sy);
            cairo_scale(c, 1.0, 0.8);
            CirclePath(c, 0, 0, 14);
            cairo_restore(c);
            FillLinear(c, 0, sy - 12, 0, sy + 12, cone.Lighter(0.3), cone.Darker(0.3));
            SetColor(c, cone.Darker(0.6));
            cairo_set_line_width(c, 2);
            cairo_stroke(c);
        }
    }
    // Eyes: looking ahead, or down when sad.
    const double look = mood == Mood::Sad ? 4.0 : 2.0;
    for (const double ex : {84.0, 116.0}) {
        CirclePath(c, ex, 104, 9);
        SetColor(c, Hex(0xFFFFFF));
        cairo_fill(c);
        CirclePath(c, ex + (mood == Mood::Sad ? 0.0 : 2.0), 104 + look, 4.5);
        SetColor(c, Hex(0x1A1A1A));
        cairo_fill(c);
        if (mood == Mood::Happy) {
            CirclePath(c, ex + 3.5, 103, 1.6);
            SetColor(c, Hex(0xFFFFFF));
            cairo_fill(c);
        }
    }
    SetColor(c, Hex(0x3A1A0A));
    cairo_set_line_width(c, 4);
    // Round caps for the laugh and the frown strokes; Calm keeps whatever cap the context already
    // has.
    if (mood != Mood::Calm)
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    switch (mood) {
    case Mood::Calm:
        // With y growing down, 0.2π to 0.8π is the lower part of the circle, a small smile.
        cairo_arc(c, 100, 122, 14, 0.2 * M_PI, 0.8 * M_PI);
        cairo_stroke(c);
        break;
    case Mood::Happy:
        // An open laugh and rosy cheeks.
        cairo_arc(c, 100, 118, 17, 0.05 * M_PI, 0.95 * M_PI);
        cairo_close_path(c);
        SetColor(c, Hex(0x7A1E14));
        cairo_fill_preserve(c);
        SetColor(c, Hex(0x3A1A0A));
        cairo_stroke(c);
        for (const double cx : {70.0, 130.0}) {
            CirclePath(c, cx, 120, 8);
            SetColor(c, Hex(0xFF7A6A), 0.55);
            cairo_fill(c);
        }
        break;
    case Mood::Sad:
        // A frown, lowered brows and a tear.
        cairo_arc_negative(c, 100, 140, 14, -0.2 * M_PI, -0.8 * M_PI);
        cairo_stroke(c);
        cairo_move_to(c, 74, 90);
        cairo_line_to(c, 92, 94);
        cairo_move_to(c, 126, 90);
        cairo_line_to(c, 108, 94);
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
        DropPath(c, 122, 124, 7);
        SetColor(c, Hex(0x6FC3FF), 0.95);
        cairo_fill(c);
        break;
    }
    cairo_restore(c);
}

void WoodPlate(cairo_t* c, double w, double h, double radius, double frame)
{
    // The shadow reaches 2 right and 5 down beyond the plate, then the plate gets a dark edge and
    // a light panel inset by frame. The panel's corner radius is radius - frame/2 but at least 4:
    // radius 20 with frame 12 gives 14, radius 8 gives 4.
    RoundedRectPath(c, 4, 8, w - 2, h - 1, radius);
    SetColor(c, Hex(0x000000), 0.3);
    cairo_fill(c);
    const Rgb wood = Colors::kWood;
    RoundedRectPath(c, 2, 2, w - 4, h - 6, radius);
    FillLinear(c, 0, 2, 0, h - 6, wood.Lighter(0.25), wood.Darker(0.25));
    SetColor(c, wood.Darker(0.6));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    RoundedRectPath(c, frame, frame, w - 4 - frame + 2, h - 6 - frame + 2, std::max(4.0, radius - frame / 2));
    FillLinear(c, 0, frame, 0, h - frame, Hex(0xFFF6DC), Hex(0xEAD3A0));
    SetColor(c, wood.Darker(0.45), 0.8);
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
}

} // namespace Art
