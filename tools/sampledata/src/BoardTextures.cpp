// Flat images of the board: frame borders, cell tiles, water, selection,
// dialog cover, backgrounds, goal icons and the obstacle icon atlas.
#include <cmath>
#include <string>

#include "DataSet.h"
#include "Generators.h"
#include "Palette.h"
#include "Sheet.h"

namespace {

void AddPng(DataSet& data, const std::string& name, const Image& image, const char* group = nullptr,
            double sheetScale = 1.0)
{
    data.Add(name, EncodePng(image.surface.get()));
    if (group)
        SheetAdd(group, image.surface.get(), sheetScale);
}

// A rounded frame whose band runs along the rectangle (x0, y0)-(x1, y1): a dark
// rim outside, a bright band, a thin highlight. The 9-slice pieces of the board
// are cut from it, so the band must pass through the centres of the slices.
void DrawFrame(cairo_t* c, double x0, double y0, double x1, double y1, double radius, const Rgb& band,
               const Rgb& rim, double unit)
{
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    for (int i = 3; i >= 1; --i) {
        RoundedRectPath(c, x0, y0, x1, y1, radius);
        cairo_set_source_rgba(c, 0, 0, 0, 0.12);
        cairo_set_line_width(c, unit * (0.24 + 0.08 * i));
        cairo_stroke(c);
    }
    RoundedRectPath(c, x0, y0, x1, y1, radius);
    SetColor(c, rim, 1);
    cairo_set_line_width(c, unit * 0.26);
    cairo_stroke(c);
    RoundedRectPath(c, x0, y0, x1, y1, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb hi = band.Lighter(0.35), lo = band.Darker(0.2);
    for (int i = 0; i <= 8; ++i) {
        const Rgb& col = (i % 2 == 0) ? hi : lo;
        cairo_pattern_add_color_stop_rgb(g, i / 8.0, col.r, col.g, col.b);
    }
    cairo_set_source(c, g);
    cairo_set_line_width(c, unit * 0.17);
    cairo_stroke(c);
    cairo_pattern_destroy(g);
    RoundedRectPath(c, x0, y0, x1, y1, radius);
    SetColor(c, band.Lighter(0.75), 0.8);
    cairo_set_line_width(c, unit * 0.035);
    cairo_stroke(c);
}

void BorderTextures(DataSet& data)
{
    // Outer border: 3 x 3 thirds of 64 pixels, one third = one cell.
    const struct {
        const char* out;
        const char* in;
        Rgb band;
        Rgb rim;
    } kinds[] = {
        {"border_out.png", "border_in.png", Colors::kFrame, Hex(0x5A3A12)},
        {"border_water_out.png", "border_water_in.png", Hex(0x8FE3FF), Hex(0x0F4D6E)},
    };
    for (const auto& k : kinds) {
        Image out(192, 192);
        DrawFrame(out.c(), 32, 32, 160, 160, 30, k.band, k.rim, 64);
        AddPng(data, k.out, out, "board", 0.5);
        // Inner border: 2 x 2 quarters around a hole, for corners turning inwards.
        Image in(128, 128);
        DrawFrame(in.c(), 32, 32, 96, 96, 30, k.band, k.rim, 64);
        AddPng(data, k.in, in, "board", 0.5);
    }
}

void FillTile(cairo_t* c, double x, double y, double s, const Rgb& base, int seed, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + s, y + s);
    const Rgb a = base.Lighter(0.12), b = base.Darker(0.12);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, alpha);
    cairo_set_source(c, g);
    cairo_rectangle(c, x, y, s, s);
    cairo_fill(c);
    cairo_pattern_destroy(g);
    // A faint grain so large boards do not look flat.
    for (int i = 0; i < 40; ++i) {
        const double px = x + 4 + Noise(i, seed, 1) * (s - 8);
        const double py = y + 4 + Noise(i, seed, 2) * (s - 8);
        SetColor(c, base.Lighter(0.5), 0.05 + 0.05 * Noise(i, seed, 3));
        CirclePath(c, px, py, 1 + 2 * Noise(i, seed, 4));
        cairo_fill(c);
    }
    // Bevel: light top-left edge, dark bottom-right edge.
    cairo_set_line_width(c, s * 0.03);
    SetColor(c, base.Lighter(0.45), 0.35 * alpha);
    cairo_move_to(c, x + 2, y + s - 2);
    cairo_line_to(c, x + 2, y + 2);
    cairo_line_to(c, x + s - 2, y + 2);
    cairo_stroke(c);
    SetColor(c, base.Darker(0.5), 0.35 * alpha);
    cairo_move_to(c, x + s - 2, y + 2);
    cairo_line_to(c, x + s - 2, y + s - 2);
    cairo_line_to(c, x + 2, y + s - 2);
    cairo_stroke(c);
}

void CellTextures(DataSet& data)
{
    // Element textures: the left half and the right half form the checkerboard.
    const struct {
        const char* name;
        Rgb light;
        Rgb dark;
    } elements[] = {
        {"elementf0.png", Hex(0x5B6FB8), Hex(0x4A5CA3)},
        {"elementf1.png", Hex(0xD9B97C), Hex(0xC8A66A)},
        {"elementf2.png", Hex(0x7FA0A8), Hex(0x6C8C95)},
        {"elementf3.png", Hex(0x6FB46A), Hex(0x5EA15A)},
    };
    int seed = 10;
    for (const auto& e : elements) {
        Image img(256, 128);
        FillTile(img.c(), 0, 0, 128, e.light, seed++, 0.92);
        FillTile(img.c(), 128, 0, 128, e.dark, seed++, 0.92);
        AddPng(data, e.name, img, "board", 0.5);
    }

    Image board(128, 128);
    FillTile(board.c(), 0, 0, 128, Colors::kBoardDark, 3, 0.9);
    AddPng(data, "board.png", board, "board", 0.5);

    // Water: deep blue with light wave crests.
    Image water(128, 128);
    cairo_t* c = water.c();
    PaintVerticalGradient(c, 128, {{0, 0.16, 0.62, 0.86}, {1, 0.06, 0.36, 0.62}});
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (int row = 0; row < 4; ++row) {
        const double y = 18 + row * 30;
        cairo_move_to(c, -8, y);
        for (int x = -8; x <= 136; x += 4)
            cairo_line_to(c, x, y + 5 * std::sin((x + row * 20) * 2 * M_PI / 64));
        cairo_set_source_rgba(c, 1, 1, 1, 0.28);
        cairo_set_line_width(c, 4);
        cairo_stroke(c);
    }
    AddPng(data, "tile0water.png", water, "board", 0.5);

    // Selection frame: a glowing golden rounded square.
    Image sel(128, 128);
    c = sel.c();
    for (int i = 4; i >= 1; --i) {
        RoundedRectPath(c, 8, 8, 120, 120, 22);
        SetColor(c, Colors::kGold, 0.1);
        cairo_set_line_width(c, 4.0 * i + 4);
        cairo_stroke(c);
    }
    RoundedRectPath(c, 8, 8, 120, 120, 22);
    SetColor(c, Colors::kGold.Lighter(0.5), 1);
    cairo_set_line_width(c, 6);
    cairo_stroke(c);
    AddPng(data, "seltile.png", sel, "board", 0.5);

    // Target of an in-game action (two cells wide): a reticle.
    Image target(256, 256);
    c = target.c();
    DrawGlow(c, 128, 128, 120, Hex(0xFF6A3D), 0.35);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (int ring = 0; ring < 2; ++ring) {
        CirclePath(c, 128, 128, ring == 0 ? 92 : 52);
        SetColor(c, ring == 0 ? Hex(0xFFB347) : Hex(0xFFFFFF), 0.95);
        cairo_set_line_width(c, ring == 0 ? 10 : 6);
        cairo_stroke(c);
    }
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(c, 128 + 70 * std::cos(a), 128 + 70 * std::sin(a));
        cairo_line_to(c, 128 + 118 * std::cos(a), 128 + 118 * std::sin(a));
    }
    SetColor(c, Hex(0xFFFFFF), 0.95);
    cairo_set_line_width(c, 8);
    cairo_stroke(c);
    AddPng(data, "seltile_apply.png", target, "board", 0.25);

    // Cover under dialogs and over locked cells.
    Image locked(64, 64);
    c = locked.c();
    cairo_set_source_rgba(c, 0.04, 0.06, 0.14, 0.78);
    cairo_paint(c);
    AddPng(data, "tilelocked.png", locked);
}

// Backgrounds: layered landscapes, drawn large and stored as JPEG.
double Ridge(double x, double base, double amplitude, int seed)
{
    double y = base;
    for (int k = 1; k <= 4; ++k)
        y += amplitude / k * std::sin(x * 0.0021 * k * (1 + 0.37 * seed) + seed * 1.7 * k);
    return y;
}

void FillRidge(cairo_t* c, int width, int height, double base, double amplitude, int seed, const Rgb& color)
{
    cairo_move_to(c, 0, height);
    for (int x = 0; x <= width; x += 8)
        cairo_line_to(c, x, Ridge(x, base, amplitude, seed));
    cairo_line_to(c, width, height);
    cairo_close_path(c);
    SetColor(c, color, 1);
    cairo_fill(c);
}

void PineTree(cairo_t* c, double x, double ground, double h, const Rgb& color)
{
    cairo_rectangle(c, x - h * 0.04, ground - h * 0.2, h * 0.08, h * 0.2);
    SetColor(c, color.Darker(0.3), 1);
    cairo_fill(c);
    for (int i = 0; i < 3; ++i) {
        const double top = ground - h * (1.0 - i * 0.22);
        const double bottom = ground - h * (0.42 - i * 0.16);
        const double w = h * (0.22 + i * 0.09);
        cairo_move_to(c, x, top);
        cairo_line_to(c, x + w, bottom);
        cairo_line_to(c, x - w, bottom);
        cairo_close_path(c);
    }
    SetColor(c, color, 1);
    cairo_fill(c);
}

void Background(DataSet& data, const std::string& name, int scene)
{
    // 1024 rows pad to a 2048 x 1024 texture (1080 would pad to 2048 x 2048,
    // twice the memory); the picture covers the screen all the same.
    const int w = 1920, h = 1024;
    Image img(w, h);
    cairo_t* c = img.c();
    struct Scene {
        Rgb skyTop, skyBottom, sun, far, mid, near, trees;
    };
    const Scene scenes[] = {
        {Hex(0x5EB6EE), Hex(0xFFE7B8), Hex(0xFFF4C8), Hex(0x8FB3D6), Hex(0x5D9E6E), Hex(0x3E7F4E), Hex(0x24583A)},
        {Hex(0x5B3C8F), Hex(0xFFA66B), Hex(0xFFD27A), Hex(0x8E5D8F), Hex(0x6B4E73), Hex(0x4C3A5C), Hex(0x2E2340)},
        {Hex(0x0C1436), Hex(0x2C4A86), Hex(0xE8EEFF), Hex(0x243A6A), Hex(0x1C2F55), Hex(0x152442), Hex(0x0C1630)},
    };
    const Scene& s = scenes[scene];
    PaintVerticalGradient(c, h * 0.75, {{0, s.skyTop.r, s.skyTop.g, s.skyTop.b}, {1, s.skyBottom.r, s.skyBottom.g, s.skyBottom.b}});
    if (scene == 2) {
        for (int i = 0; i < 260; ++i) {
            const double x = Noise(i, 1, 77) * w, y = Noise(i, 2, 77) * h * 0.6;
            SetColor(c, Hex(0xFFFFFF), 0.3 + 0.6 * Noise(i, 3, 77));
            CirclePath(c, x, y, 0.8 + 1.8 * Noise(i, 4, 77));
            cairo_fill(c);
        }
    }
    const double sunX = scene == 1 ? w * 0.7 : w * 0.28, sunY = scene == 1 ? h * 0.52 : h * 0.2;
    DrawGlow(c, sunX, sunY, 420, s.sun, 0.55);
    CirclePath(c, sunX, sunY, 70);
    SetColor(c, s.sun, 0.95);
    cairo_fill(c);
    FillRidge(c, w, h, h * 0.55, 90, 1 + scene, s.far);
    FillRidge(c, w, h, h * 0.7, 60, 4 + scene, s.mid);
    for (int i = 0; i < 34; ++i) {
        const double x = Noise(i, 5, scene) * w;
        PineTree(c, x, Ridge(x, h * 0.72, 50, 4 + scene) + 40, 120 + 80 * Noise(i, 6, scene), s.trees.Lighter(0.15));
    }
    FillRidge(c, w, h, h * 0.86, 40, 9 + scene, s.near);
    for (int i = 0; i < 14; ++i) {
        const double x = Noise(i, 7, scene) * w;
        PineTree(c, x, h + 30, 260 + 140 * Noise(i, 8, scene), s.trees);
    }
    // Vignette keeps the board in front.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.35, w / 2.0, h / 2.0, w * 0.62);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(c, v);
    cairo_paint(c);
    cairo_pattern_destroy(v);
    data.Add(name, EncodeJpeg(img.surface.get(), 86));
    SheetAdd("backgrounds", img.surface.get(), 0.12);
}

} // namespace

// Goal icons and the obstacle icons live with the chip art (Skeletons.cpp)
// because they share its drawing; this file keeps the flat board pictures.
void GenerateBoardTextures(DataSet& data)
{
    BorderTextures(data);
    CellTextures(data);
    Background(data, "back0.jpg", 0);
    Background(data, "back1.jpg", 1);
    Background(data, "back2.jpg", 2);
}
