// The adventure map's pictures: the panorama (sky, drifting clouds, hills,
// pine forests at both ends, a drifting river and the front bank), the
// buildings at each of their levels (WebP, so the map finds them by the bare
// name "mill_1"), the map's buttons and tooltip, and the comics' characters,
// mounts and speech bubble.
#include <cmath>
#include <functional>
#include <string>

#include "DataSet.h"
#include "Generators.h"
#include "Palette.h"
#include "Sheet.h"

namespace {

// Each map picture goes two ways: its PNG bytes are stored in the data set under the given name,
// and the same surface is added to the "map" sheet at sheetScale.
void AddPng(DataSet& data, const std::string& name, const Image& image, double sheetScale)
{
    data.Add(name, EncodePng(image.surface.get()));
    SheetAdd("map", image.surface.get(), sheetScale);
}

// Buildings are stored as WebP and all go to the "buildings" sheet at half scale, whereas AddPng
// takes a sheet scale for each picture.
void AddWebp(DataSet& data, const std::string& name, const Image& image)
{
    data.Add(name, EncodeWebp(image.surface.get()));
    SheetAdd("buildings", image.surface.get(), 0.5);
}

// Sets a two-stop linear gradient from a at (x0, y0) to b at (x1, y1) as the source. The pattern
// can be destroyed at once because cairo_set_source takes its own reference. The two alphas let a
// gradient fade out, as the river's sand does.
void LinearFill(cairo_t* c, double x0, double y0, double x1, double y1, const Rgb& a, const Rgb& b,
                double alphaA = 1, double alphaB = 1)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, alphaA);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, alphaB);
    cairo_set_source(c, g);
    cairo_pattern_destroy(g);
}

// cairo_stroke clears the path, so a caller that both fills and outlines a shape uses
// cairo_fill_preserve before calling this.
void Outline(cairo_t* c, const Rgb& color, double width)
{
    SetColor(c, color);
    cairo_set_line_width(c, width);
    cairo_stroke(c);
}

// ---------------------------------------------------------------- panorama

void Sky(DataSet& data)
{
    // Drawn on 1152 x 384 and stored at 512 x 256 (the map stretches it over
    // the whole panorama, and a gradient and a glow lose little): 1152 x 384
    // would pad to 2048 x 512.
    Image img(512, 256);
    cairo_t* c = img.c();
    // From here on coordinates are in the 1152 x 384 space. The sheet scale 0.3 * 1152 / 512 =
    // 0.675 makes the 512-wide surface 345.6 wide, which is 0.3 of 1152.
    cairo_scale(c, 512.0 / 1152.0, 256.0 / 384.0);
    PaintVerticalGradient(c, 384, {{0, 0.33, 0.62, 0.89}, {0.6, 0.68, 0.86, 0.96}, {1, 0.98, 0.95, 0.82}});
    // The glow comes before the disc, so the sun's solid face sits on top at the same centre,
    // (780, 70).
    DrawGlow(c, 780, 70, 150, Hex(0xFFF4C2), 0.8);
    CirclePath(c, 780, 70, 34);
    SetColor(c, Hex(0xFFF8DA));
    cairo_fill(c);
    data.Add("map_sky.jpg", EncodeJpeg(img.surface.get(), 90));
    SheetAdd("map", img.surface.get(), 0.3 * 1152.0 / 512.0);
}

// A cloud of overlapping puffs, drawn again one width over so the picture
// wraps without a seam. Drawn 256 high and stored 128 high: soft shapes that
// lose nothing to the stretch, at half the texture.
void Clouds(DataSet& data)
{
    Image img(2048, 128);
    cairo_t* c = img.c();
    // Only y is halved, so the cloud code below works in a 2048 x 256 space squeezed into 128
    // rows.
    cairo_scale(c, 1, 0.5);
    for (int i = 0; i < 7; ++i) {
        // Seven clouds 292 apart from x = 140 span the strip, the last one near 140 + 6 * 292 =
        // 1892. Each is jittered by Noise with seed 7, and s sets its size.
        const double cx = 140 + i * 292 + 60 * Noise(i, 1, 7);
        const double cy = 110 + 50 * Noise(i, 2, 7);
        const double s = 0.7 + 0.5 * Noise(i, 3, 7);
        // Each cloud is drawn three times, one width to either side. A cloud crossing x = 0 or x =
        // 2048 therefore reappears on the opposite edge, and the strip tiles.
        for (const double shift : {-2048.0, 0.0, 2048.0}) {
            for (int k = 0; k < 6; ++k) {
                // Six puffs sit at offsets of -2.5 to 2.5 times 34 * s and are lifted by a sine
                // arch. k = 0 rises by sin(pi/12) ≈ 0.26 of 26 * s, and the middle pair k = 2 and
                // 3 rise by sin(5pi/12) ≈ 0.97.
                const double px = cx + shift + (k - 2.5) * 34 * s;
                const double py = cy - std::sin((k + 0.5) / 6 * M_PI) * 26 * s;
                CirclePath(c, px, py, (34 + 14 * Noise(i, k, 9)) * s);
                SetColor(c, Hex(0xFFFFFF), 0.92);
                cairo_fill(c);
            }
            // A flat, slightly shaded base.
            RoundedRectPath(c, cx + shift - 100 * s, cy - 6 * s, cx + shift + 100 * s, cy + 26 * s, 16 * s);
            // The base is 200 * s wide around the cloud's centre and is drawn after the puffs, so
            // it covers their lower edges.
            SetColor(c, Hex(0xE4EEF7), 0.95);
            cairo_fill(c);
        }
    }
    AddPng(data, "map_clouds.png", img, 0.25);
}

// Rolling hills: a far blue-green range and a near green one, filled to the
// bottom, with a few round trees on the near slope.
void Hills(DataSet& data)
{
    // Drawn 400 high and stored 256 high (400 would pad to 512).
    const double height = 400;
    Image img(2048, 256);
    cairo_t* c = img.c();
    // y is scaled by 256 / 400 = 0.64 so the code draws in the 400-unit height while x stays in
    // pixels.
    cairo_scale(c, 1, img.height / height);
    // Traces a closed ridge: from the bottom-left up along the crest, across to the bottom-right,
    // and back. t runs from 0 to 2 pi across the width, and 2048 / 8 = 256 steps land exactly on x
    // = 2048. Both sines therefore finish whole cycles, and the crest has the same height at both
    // ends.
    auto ridge = [&](double base, double a1, double a2, double phase) {
        cairo_move_to(c, 0, height);
        for (int x = 0; x <= img.width; x += 8) {
            const double t = x / double(img.width) * 2 * M_PI;
            cairo_line_to(c, x, base - a1 * std::sin(2 * t + phase) - a2 * std::sin(5 * t + 2 * phase));
        }
        cairo_line_to(c, img.width, height);
        cairo_close_path(c);
    };
    // The far range is filled first so the near range, drawn next, covers its lower part.
    ridge(150, 50, 22, 0.6);
    LinearFill(c, 0, 60, 0, 400, Hex(0x9CC9B5), Hex(0x7DB39A));
    cairo_fill(c);
    ridge(250, 36, 16, 2.1);
    LinearFill(c, 0, 180, 0, 400, Hex(0x7CC35E), Hex(0x4E9A3E));
    cairo_fill(c);
    for (int i = 0; i < 14; ++i) {
        // Fourteen trees stand about 140 apart from x = 60, so the last sits near 60 + 13 * 140 =
        // 1880.
        const double x = 60 + i * 140 + 50 * Noise(i, 4, 3);
        const double t = x / img.width * 2 * M_PI;
        // This repeats the near ridge's crest formula (base 250, amplitudes 36 and 16, phases 2.1
        // and 2 * 2.1 = 4.2). It then adds 30 so each tree's foot lies 30 units below the crest,
        // inside the green.
        const double y = 250 - 36 * std::sin(2 * t + 2.1) - 16 * std::sin(5 * t + 4.2) + 30;
        // The trunk runs from 6 above y to 10 below it, and the crown circle is centred 14 above y
        // with a smaller, lighter highlight up and to the left.
        cairo_rectangle(c, x - 3, y - 6, 6, 16);
        SetColor(c, Hex(0x6B4A2B));
        cairo_fill(c);
        CirclePath(c, x, y - 14, 14 + 4 * Noise(i, 5, 3));
        SetColor(c, Hex(0x3F8A34));
        cairo_fill(c);
        CirclePath(c, x - 4, y - 18, 6);
        SetColor(c, Hex(0x66B04F), 0.8);
        cairo_fill(c);
    }
    // The far range's crest is stretched most; its edge bleeds (Paint.h).
    data.Add("map_hills.png", EncodePngBleeding(img.surface.get()));
    SheetAdd("map", img.surface.get(), 0.25);
}

void PineTree(cairo_t* c, double x, double baseY, double h, const Rgb& green)
{
    // The trunk is 0.08 h wide and 0.16 h tall, standing on baseY.
    cairo_rectangle(c, x - h * 0.04, baseY - h * 0.16, h * 0.08, h * 0.16);
    SetColor(c, Hex(0x5A3B22));
    cairo_fill(c);
    // Three triangles are drawn from the top tier down, each wider one overlapping the one above.
    // For h = 100, the apexes are 100, 78 and 56 above the base, the bottoms 52, 32 and 12, and
    // the half-widths 18, 26 and 34.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = baseY - h * (1.0 - tier * 0.22);
        const double bottom = baseY - h * (0.12 + (2 - tier) * 0.2);
        const double half = h * (0.18 + tier * 0.08);
        cairo_move_to(c, x, top);
        cairo_line_to(c, x + half, bottom);
        cairo_line_to(c, x - half, bottom);
        cairo_close_path(c);
        // The gradient runs diagonally across each tier, from a lighter upper-left to a darker
        // lower-right.
        LinearFill(c, x - half, top, x + half, bottom, green.Lighter(0.15), green.Darker(0.25));
        cairo_fill(c);
    }
}

void Forest(DataSet& data, const std::string& name, bool mirrored)
{
    // Drawn 400 high and stored 256 high (400 would pad to 512).
    const double height = 400;
    Image img(512, 256);
    cairo_t* c = img.c();
    // The vertical scale comes first, and the mirror then flips x about the strip's width. The
    // right forest is the left one reversed, with its tall trees at the opposite edge.
    cairo_scale(c, 1, img.height / height);
    if (mirrored) {
        cairo_translate(c, img.width, 0);
        cairo_scale(c, -1, 1);
    }
    // Taller trees towards the map's edge, in two rows.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 9; ++i) {
            // Each row has nine trees 56 apart. Height drops by 16 per step from 330 (first row)
            // or 250 (second row), so the largest trees stand near x = 20. The second row is
            // shifted 24 right, its foot 4 higher, and it is drawn over the first.
            const double x = 20 + i * 56 + 20 * Noise(i, row, 11) + row * 24;
            const double h = (row == 0 ? 330 : 250) - i * 16 + 30 * Noise(i, row, 12);
            PineTree(c, x, height - 10 - row * 4, h, row == 0 ? Hex(0x2E6B3A) : Hex(0x3C8A45));
        }
    }
    AddPng(data, name, img, 0.25);
}

// Water whose ripples repeat a whole number of times across the width, so
// the drifting copy wraps without a seam.
void River(DataSet& data)
{
    // Drawn on 1024 x 160 and stored at 512 x 128, which pads to itself (the
    // map stretches it along the whole panorama, where it drifts).
    const double width = 1024, height = 160;
    Image img(512, 128);
    cairo_t* c = img.c();
    // Everything below is drawn in 1024 x 160 units, which the scale maps by 0.5 in x and 0.8 in
    // y.
    cairo_scale(c, img.width / width, img.height / height);
    LinearFill(c, 0, 0, 0, height, Hex(0x5BC0EB), Hex(0x2377B5));
    cairo_paint(c);
    for (int band = 0; band < 6; ++band) {
        const double y = 22 + band * 24;
        // Band b carries 8 + 2b whole waves across 1024 units. x steps by 4 and ends exactly on
        // 1024, where the sine is back to its value at 0.
        const int waves = 8 + band * 2;
        cairo_move_to(c, 0, y);
        for (int x = 0; x <= width; x += 4)
            cairo_line_to(c, x, y + 3 * std::sin(x * waves * 2 * M_PI / width + band));
        // Alpha alternates between 0.18 and 0.22 from one band to the next.
        SetColor(c, Hex(0xFFFFFF), 0.18 + 0.04 * (band % 2));
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
    }
    // There are 24 glints about 42.7 units apart. The save/restore keeps the 3 x 1 stretch only
    // while the path is built, so each radius-4 circle becomes a 24 x 8 ellipse that is filled
    // without the stretch.
    for (int i = 0; i < 24; ++i) {
        const double x = i * 1024.0 / 24 + 20 * Noise(i, 1, 21);
        const double y = 30 + 110 * Noise(i, 2, 21);
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_scale(c, 3, 1);
        CirclePath(c, 0, 0, 4);
        cairo_restore(c);
        SetColor(c, Hex(0xFFFFFF), 0.35);
        cairo_fill(c);
    }
    // Sandy edges above and below.
    LinearFill(c, 0, 0, 0, 14, Hex(0xE9D59C), Hex(0xE9D59C), 1, 0);
    cairo_rectangle(c, 0, 0, width, 14);
    cairo_fill(c);
    AddPng(data, "map_river.png", img, 0.25);
}

void Bank(DataSet& data)
{
    Image img(2048, 128);
    cairo_t* c = img.c();
    cairo_move_to(c, 0, img.height);
    for (int x = 0; x <= img.width; x += 8)
        cairo_line_to(c, x, 26 + 8 * std::sin(x / 90.0) + 5 * std::sin(x / 23.0));
    cairo_line_to(c, img.width, img.height);
    cairo_close_path(c);
    LinearFill(c, 0, 10, 0, 128, Hex(0x6CBF4B), Hex(0x3F8B32));
    cairo_fill(c);
    const Rgb petals[] = {Hex(0xFFFFFF), Hex(0xFFD84A), Hex(0xF06A8B), Hex(0xB98AF0)};
    // Sixty flowers stand 34 apart (the last near 12 + 59 * 34 = 2018). Each has five petals at
    // 72-degree steps, 5 px from its centre, in a colour that cycles through the four entries by i
    // % 4.
    for (int i = 0; i < 60; ++i) {
        const double x = 12 + i * 34 + 14 * Noise(i, 1, 31);
        const double y = 56 + 54 * Noise(i, 2, 31);
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            CirclePath(c, x + 5 * std::cos(a), y + 5 * std::sin(a), 4);
            SetColor(c, petals[i % 4]);
            cairo_fill(c);
        }
        CirclePath(c, x, y, 3);
        SetColor(c, Hex(0xF2A93B));
        cairo_fill(c);
    }
    AddPng(data, "map_bank.png", img, 0.25);
}

// ---------------------------------------------------------------- buildings

// A building picture: the same canvas at every level, ground at the bottom.
using Painter = std::function<void(cairo_t*, double w, double h)>;

// Painted on w x h and stored at `stored` times that size, chosen so the
// picture pads to a smaller power-of-two texture (the map places buildings by
// layout rectangles, not by their pixels).
void Building(DataSet& data, const std::string& name, int w, int h, const Painter& paint, double stored = 1.0)
{
    // The surface is the design size times stored, rounded; the mill's 280 x 400 at 0.9 gives 252
    // x 360. The scale then lets the painter draw in design units, and it receives the unscaled w
    // and h.
    Image img(int(std::lround(w * stored)), int(std::lround(h * stored)));
    cairo_scale(img.c(), stored, stored);
    paint(img.c(), w, h);
    AddWebp(data, name + ".webp", img);
}

// An empty plot: a dirt patch, a low fence and a sign with a hammer.
void Plot(cairo_t* c, double w, double h)
{
    // A unit circle under this scale becomes an ellipse with radii 0.44 w and 20, centred 26 above
    // the bottom. Restoring before the fill keeps the path but returns to the plain matrix for
    // what follows.
    cairo_save(c);
    cairo_translate(c, w / 2, h - 26);
    cairo_scale(c, w * 0.44, 20);
    CirclePath(c, 0, 0, 1);
    cairo_restore(c);
    SetColor(c, Hex(0xA0703F));
    cairo_fill(c);
    for (int i = 0; i < 7; ++i) {
        // Seven pickets run from 0.1 w to 0.9 w, 0.8 w / 6 apart. Each is filled and outlined
        // while its own path is still current.
        const double x = w * 0.1 + i * w * 0.8 / 6;
        cairo_rectangle(c, x - 4, h - 62, 8, 40);
        SetColor(c, Hex(0xC89257));
        cairo_fill_preserve(c);
        Outline(c, Hex(0x6E4522), 2);
    }
    // Both rails are filled in one go over the pickets, at 54 and 38 above the bottom.
    cairo_rectangle(c, w * 0.1, h - 54, w * 0.8, 6);
    cairo_rectangle(c, w * 0.1, h - 38, w * 0.8, 6);
    SetColor(c, Hex(0xB07C45));
    cairo_fill(c);
    // The sign.
    cairo_rectangle(c, w / 2 - 4, h - 110, 8, 70);
    SetColor(c, Hex(0x7A5130));
    cairo_fill(c);
    RoundedRectPath(c, w / 2 - 36, h - 136, w / 2 + 36, h - 92, 6);
    SetColor(c, Hex(0xE2B775));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x6E4522), 3);
    // The hammer's handle is a thick diagonal stroke, and its head is a small grey block near the
    // upper end.
    cairo_move_to(c, w / 2 - 18, h - 100);
    cairo_line_to(c, w / 2 + 10, h - 126);
    Outline(c, Hex(0x5B5B66), 6);
    RoundedRectPath(c, w / 2 + 2, h - 132, w / 2 + 22, h - 118, 3);
    SetColor(c, Hex(0x8A8A96));
    cairo_fill(c);
}

void Windmill(cairo_t* c, double w, double h, bool big)
{
    // The big mill gets a taller tower (0.62 h against 0.42 h), a wider base, a red roof, longer
    // sails with cross lines, and a flag. The small one gets a brown roof and plain sails.
    const double cx = w / 2, ground = h - 20;
    const double towerH = big ? h * 0.62 : h * 0.42;
    const double baseHalf = big ? w * 0.24 : w * 0.19, topHalf = baseHalf * 0.66;
    const double top = ground - towerH;
    cairo_move_to(c, cx - baseHalf, ground);
    cairo_line_to(c, cx - topHalf, top);
    cairo_line_to(c, cx + topHalf, top);
    cairo_line_to(c, cx + baseHalf, ground);
    cairo_close_path(c);
    // The tower's gradient runs across it horizontally, from light on the left to darker on the
    // right.
    LinearFill(c, cx - baseHalf, 0, cx + baseHalf, 0, Hex(0xF3E6CC), Hex(0xC8B28C));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x7A6445), 3);
    // Door and window.
    RoundedRectPath(c, cx - 16, ground - 50, cx + 16, ground, 12);
    SetColor(c, Hex(0x7A4A26));
    cairo_fill(c);
    CirclePath(c, cx, top + towerH * 0.4, 11);
    SetColor(c, Hex(0x3B5E8C));
    cairo_fill(c);
    // Roof.
    cairo_move_to(c, cx - topHalf - 16, top + 4);
    cairo_line_to(c, cx, top - (big ? 70 : 50));
    cairo_line_to(c, cx + topHalf + 16, top + 4);
    cairo_close_path(c);
    SetColor(c, big ? Hex(0xC4453A) : Hex(0x8C5A35));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x5A2A20), 3);
    // Sails.
    const double hub = top - 6, arm = big ? w * 0.46 : w * 0.3;
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        cairo_save(c);
        cairo_translate(c, cx, hub);
        cairo_rotate(c, a);
        cairo_rectangle(c, 0, -3, arm, 6);
        SetColor(c, Hex(0x6E4522));
        cairo_fill(c);
        // The cloth covers the outer three quarters of the arm and hangs 4 below it.
        cairo_rectangle(c, arm * 0.25, 4, arm * 0.75, big ? 26 : 18);
        SetColor(c, Hex(0xFFFDF3), 0.95);
        cairo_fill_preserve(c);
        Outline(c, Hex(0x6E4522), 2);
        if (big) {
            for (int k = 1; k < 4; ++k) {
                // The cross lines at 0.4375, 0.625 and 0.8125 of the arm split the cloth into four
                // equal parts (0.75 / 4 = 0.1875) and reach down to its lower edge at 30.
                cairo_move_to(c, arm * (0.25 + k * 0.1875), 4);
                cairo_line_to(c, arm * (0.25 + k * 0.1875), 30);
            }
            Outline(c, Hex(0x6E4522), 1.5);
        }
        cairo_restore(c);
    }
    CirclePath(c, cx, hub, 9);
    SetColor(c, Hex(0x4A2E18));
    cairo_fill(c);
    if (big) {
        // The flagpole rises from the roof's apex at top - 70 to top - 104, and a yellow pennant
        // hangs from its tip.
        cairo_move_to(c, cx, top - 70);
        cairo_line_to(c, cx, top - 104);
        Outline(c, Hex(0x4A2E18), 3);
        cairo_move_to(c, cx, top - 104);
        cairo_line_to(c, cx + 30, top - 96);
        cairo_line_to(c, cx, top - 88);
        SetColor(c, Hex(0xF2C230));
        cairo_fill(c);
    }
}

// Stage 0 the bare stone ring, 1 with a low windlass and its bucket, 2 with
// posts and a roof. The windlass stays below the well's tooltip, which
// floats above the ring at the first two stages.
void Well(cairo_t* c, double w, double h, int stage)
{
    const double cx = w / 2, ground = h - 18;
    // Stone ring.
    cairo_save(c);
    // This dark ellipse spans ground - 34 to ground - 6, and the stone wall covers its upper part.
    // Only the band from ground - 18 to ground - 6 shows below the wall.
    cairo_translate(c, cx, ground - 20);
    cairo_scale(c, w * 0.32, 14);
    CirclePath(c, 0, 0, 1);
    cairo_restore(c);
    SetColor(c, Hex(0x2B3A55));
    cairo_fill(c);
    cairo_rectangle(c, cx - w * 0.32, ground - 80, w * 0.64, 62);
    LinearFill(c, cx - w * 0.32, 0, cx + w * 0.32, 0, Hex(0xB8B8C0), Hex(0x7D7D88));
    cairo_fill(c);
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 5; ++k) {
            // There are three rows of five stones, each 0.128 w wide, and odd rows are shifted
            // half a stone right. std::min keeps the shifted last stone from passing the wall's
            // right edge at cx + 0.32 w.
            const double x0 = cx - w * 0.32 + (k + (row % 2) * 0.5) * w * 0.64 / 5;
            RoundedRectPath(c, x0 + 2, ground - 78 + row * 20, std::min(x0 + w * 0.128 - 2, cx + w * 0.32),
                            ground - 62 + row * 20, 4);
            Outline(c, Hex(0x5E5E68), 2);
        }
    }
    // Stage 1 returns after its windlass and stage 0 right after the ring, so only stage 2 reaches
    // the roofed frame below.
    if (stage == 1) {
        // The two windlass posts stand 0.24 w either side of the centre, 58 tall, rising from just
        // above the ring.
        for (const double x : {cx - w * 0.24, cx + w * 0.24}) {
            cairo_rectangle(c, x - 6, ground - 136, 12, 58);
            SetColor(c, Hex(0x7A4A26));
            cairo_fill_preserve(c);
            Outline(c, Hex(0x4A2E18), 2);
        }
        // The axle with its crank, the rope and the bucket over the water.
        cairo_rectangle(c, cx - w * 0.27, ground - 128, w * 0.54, 10);
        SetColor(c, Hex(0xA06A36));
        cairo_fill_preserve(c);
        Outline(c, Hex(0x4A2E18), 2);
        cairo_move_to(c, cx + w * 0.27, ground - 123);
        cairo_line_to(c, cx + w * 0.33, ground - 123);
        cairo_line_to(c, cx + w * 0.33, ground - 104);
        Outline(c, Hex(0x5B5B66), 5);
        cairo_move_to(c, cx, ground - 118);
        cairo_line_to(c, cx, ground - 100);
        Outline(c, Hex(0x6E5A3A), 2);
        RoundedRectPath(c, cx - 14, ground - 104, cx + 14, ground - 80, 4);
        SetColor(c, Hex(0x3C7FB8));
        cairo_fill_preserve(c);
        Outline(c, Hex(0x1F4A70), 2);
        return;
    }
    if (stage == 0)
        return;
    for (const double x : {cx - w * 0.28, cx + w * 0.28}) {
        // At stage 2 the posts reach ground - 190. With h = 264 the ground is at 246, so the
        // roof's apex at ground - 240 lands at y = 6, inside the canvas.
        cairo_rectangle(c, x - 6, ground - 190, 12, 112);
        SetColor(c, Hex(0x7A4A26));
        cairo_fill(c);
    }
    cairo_move_to(c, cx - w * 0.44, ground - 176);
    cairo_line_to(c, cx, ground - 240);
    cairo_line_to(c, cx + w * 0.44, ground - 176);
    cairo_close_path(c);
    SetColor(c, Hex(0x3C7FB8));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x1F4A70), 3);
    cairo_move_to(c, cx, ground - 176);
    cairo_line_to(c, cx, ground - 120);
    Outline(c, Hex(0x6E5A3A), 2);
    RoundedRectPath(c, cx - 14, ground - 124, cx + 14, ground - 100, 4);
    SetColor(c, Hex(0xA06A36));
    cairo_fill(c);
}

void Bakery(cairo_t* c, double w, double h)
{
    // The wall spans 0.12 w to 0.88 w and rises 0.42 h. The chimney is drawn first, so the wall
    // and the roof painted over it hide its foot.
    const double ground = h - 18, left = w * 0.12, right = w * 0.88, wallTop = ground - h * 0.42;
    cairo_rectangle(c, w * 0.66, ground - h * 0.84, 34, h * 0.3);
    SetColor(c, Hex(0x9A4E3A));
    cairo_fill(c);
    cairo_rectangle(c, left, wallTop, right - left, ground - wallTop);
    LinearFill(c, 0, wallTop, 0, ground, Hex(0xFBEBC9), Hex(0xE3C99A));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x7A6445), 3);
    cairo_move_to(c, left - 20, wallTop + 6);
    cairo_line_to(c, w / 2, ground - h * 0.8);
    cairo_line_to(c, right + 20, wallTop + 6);
    cairo_close_path(c);
    SetColor(c, Hex(0xD2553F));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x7A2A20), 3);
    RoundedRectPath(c, w / 2 - 22, ground - 70, w / 2 + 22, ground, 16);
    SetColor(c, Hex(0x7A4A26));
    cairo_fill(c);
    // Both windows are 52 wide, one 20 in from the left wall and the other 20 in from the right
    // (right - 72 + 52 = right - 20).
    for (const double x : {left + 20, right - 72}) {
        cairo_rectangle(c, x, wallTop + 28, 52, 42);
        SetColor(c, Hex(0xFFD66B));
        cairo_fill_preserve(c);
        Outline(c, Hex(0x7A4A26), 4);
    }
    // The sign: a loaf.
    cairo_save(c);
    // The loaf is a 30 x 15 ellipse 30 above the wall top, crossed by three light slashes 12
    // apart.
    cairo_translate(c, w / 2, wallTop - 30);
    cairo_scale(c, 30, 15);
    CirclePath(c, 0, 0, 1);
    cairo_restore(c);
    SetColor(c, Hex(0xD89A4A));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x7A4A26), 2);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(c, w / 2 + k * 12 - 4, wallTop - 38);
        cairo_line_to(c, w / 2 + k * 12 + 4, wallTop - 22);
    }
    Outline(c, Hex(0xF6DDB0), 2);
}

void Lighthouse(cairo_t* c, double w, double h, bool built)
{
    const double cx = w / 2, ground = h - 16;
    // Rocks.
    for (int i = 0; i < 5; ++i) {
        // Five overlapping rocks of radius 0.16 w are spaced 0.16 w apart, with odd ones 6 lower
        // and shades cycling by i % 3.
        CirclePath(c, cx + (i - 2) * w * 0.16, ground - 14 + 6 * (i % 2), w * 0.16);
        SetColor(c, Hex(0x8C8C96).Darker(0.1 * (i % 3)));
        cairo_fill(c);
    }
    // The unbuilt stage shows only the rocks and a lit wooden beacon, and returns before the
    // tower.
    if (!built) {
        // A beacon of stacked wood.
        cairo_move_to(c, cx - 30, ground - 30);
        cairo_line_to(c, cx, ground - 110);
        cairo_line_to(c, cx + 30, ground - 30);
        Outline(c, Hex(0x6E4522), 8);
        DrawGlow(c, cx, ground - 110, 40, Hex(0xFFB347), 0.6);
        return;
    }
    const double top = h * 0.2, baseHalf = w * 0.28, topHalf = w * 0.18;
    for (int band = 0; band < 5; ++band) {
        // Five equal bands taper from half-width 0.28 w at ground - 24 to 0.18 w at 0.2 h, with
        // even bands red. For w = 200 and h = 480, the tower runs from y = 440 up to 96, and band
        // 0 narrows from 56 to 52.
        const double y0 = ground - 24 - (ground - 24 - top) * band / 5.0;
        const double y1 = ground - 24 - (ground - 24 - top) * (band + 1) / 5.0;
        const double h0 = baseHalf + (topHalf - baseHalf) * band / 5.0;
        const double h1 = baseHalf + (topHalf - baseHalf) * (band + 1) / 5.0;
        cairo_move_to(c, cx - h0, y0);
        cairo_line_to(c, cx - h1, y1);
        cairo_line_to(c, cx + h1, y1);
        cairo_line_to(c, cx + h0, y0);
        cairo_close_path(c);
        SetColor(c, band % 2 ? Hex(0xFFFFFF) : Hex(0xD8413A));
        cairo_fill(c);
    }
    cairo_rectangle(c, cx - topHalf - 10, top - 10, 2 * topHalf + 20, 12);
    SetColor(c, Hex(0x2F3B4C));
    cairo_fill(c);
    // The glow is drawn before the lamp room, so the lit glass and its frame sit over the glow's
    // centre.
    DrawGlow(c, cx, top - 40, 70, Hex(0xFFE27A), 0.75);
    cairo_rectangle(c, cx - topHalf + 6, top - 64, 2 * topHalf - 12, 54);
    SetColor(c, Hex(0xFFF3B0));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x2F3B4C), 4);
    cairo_move_to(c, cx - topHalf - 4, top - 62);
    cairo_line_to(c, cx, top - 100);
    cairo_line_to(c, cx + topHalf + 4, top - 62);
    cairo_close_path(c);
    SetColor(c, Hex(0xD8413A));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x7A2A20), 3);
    RoundedRectPath(c, cx - 12, ground - 70, cx + 12, ground - 24, 10);
    SetColor(c, Hex(0x3B4C66));
    cairo_fill(c);
}

// ---------------------------------------------------------------- map controls

void RoundButton(DataSet& data, const std::string& name, const Rgb& base, const std::function<void(cairo_t*)>& icon)
{
    Image img(128, 128);
    cairo_t* c = img.c();
    // DrawGem takes the shape as a callable, and this lambda supplies a CirclePath of radius 56
    // centred on the 128 x 128 canvas.
    auto circle = [](cairo_t* cc, double x, double y, double r) { CirclePath(cc, x, y, r); };
    DrawGem(c, circle, 64, 64, 56, base);
    // White is set before the icon, so any icon that fills or strokes without choosing a colour
    // comes out white.
    SetColor(c, Hex(0xFFFFFF));
    icon(c);
    AddPng(data, name, img, 0.5);
}

void GearIcon(cairo_t* c)
{
    // Each tooth is added in its own save/restore with a 45-degree step, so all eight rotated
    // rectangles collect into one path that a single fill paints.
    for (int i = 0; i < 8; ++i) {
        cairo_save(c);
        cairo_translate(c, 64, 64);
        cairo_rotate(c, i * M_PI / 4);
        cairo_rectangle(c, -8, -38, 16, 14);
        cairo_restore(c);
    }
    cairo_fill(c);
    CirclePath(c, 64, 64, 28);
    cairo_fill(c);
    // The hole is painted last in a solid blue over the white disc.
    CirclePath(c, 64, 64, 11);
    SetColor(c, Hex(0x3E6FB5));
    cairo_fill(c);
}

void PlayersIcon(cairo_t* c)
{
    // There are two figures, each with a head of radius 13 and a half-disc of radius 22 below it
    // as shoulders.
    for (const double x : {48.0, 80.0}) {
        CirclePath(c, x, 50, 13);
        cairo_fill(c);
        cairo_arc(c, x, 92, 22, M_PI, 2 * M_PI);
        cairo_fill(c);
    }
}

void ExitIcon(cairo_t* c)
{
    // A stroked door frame, then a shaft and a chevron that together form an arrow leaving to the
    // right.
    cairo_set_line_width(c, 8);
    cairo_rectangle(c, 36, 34, 36, 60);
    cairo_stroke(c);
    cairo_move_to(c, 62, 64);
    cairo_line_to(c, 98, 64);
    cairo_stroke(c);
    cairo_move_to(c, 86, 50);
    cairo_line_to(c, 100, 64);
    cairo_line_to(c, 86, 78);
    cairo_stroke(c);
}

void UpArrowIcon(cairo_t* c)
{
    cairo_move_to(c, 64, 28);
    cairo_line_to(c, 96, 64);
    cairo_line_to(c, 76, 64);
    cairo_line_to(c, 76, 98);
    cairo_line_to(c, 52, 98);
    cairo_line_to(c, 52, 64);
    cairo_line_to(c, 32, 64);
    cairo_close_path(c);
    cairo_fill(c);
}

void PlayButton(DataSet& data, const std::string& name, const Rgb& base)
{
    Image img(256, 122);
    cairo_t* c = img.c();
    // The shadow is the same rounded shape 4 lower (8 to 120 against 4 to 114) and is drawn before
    // the body. It is followed by the gradient body, a translucent gloss band, and the white play
    // triangle.
    RoundedRectPath(c, 4, 8, 252, 120, 40);
    SetColor(c, Hex(0x000000), 0.3);
    cairo_fill(c);
    RoundedRectPath(c, 4, 4, 252, 114, 40);
    LinearFill(c, 0, 4, 0, 114, base.Lighter(0.3), base.Darker(0.25));
    cairo_fill_preserve(c);
    Outline(c, base.Darker(0.6), 3);
    RoundedRectPath(c, 18, 10, 238, 50, 20);
    SetColor(c, Hex(0xFFFFFF), 0.25);
    cairo_fill(c);
    cairo_move_to(c, 40, 34);
    cairo_line_to(c, 82, 59);
    cairo_line_to(c, 40, 84);
    cairo_close_path(c);
    SetColor(c, Hex(0xFFFFFF));
    cairo_fill_preserve(c);
    Outline(c, base.Darker(0.5), 3);
    AddPng(data, name, img, 0.5);
}

void Arrow(DataSet& data, const std::string& name, bool right, double alpha)
{
    Image img(64, 128);
    cairo_t* c = img.c();
    RoundedRectPath(c, 2, 2, 62, 126, 18);
    SetColor(c, Hex(0x1D2B44), alpha);
    cairo_fill(c);
    cairo_set_line_width(c, 10);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    // The chevron points right when its tip (44) lies right of its back (22) and left when the two
    // swap. The round caps and joins soften the 10-wide stroke.
    const double tip = right ? 44 : 20, back = right ? 22 : 42;
    cairo_move_to(c, back, 38);
    cairo_line_to(c, tip, 64);
    cairo_line_to(c, back, 90);
    SetColor(c, Hex(0xFFFFFF));
    cairo_stroke(c);
    AddPng(data, name, img, 0.5);
}

void TooltipMount(DataSet& data)
{
    Image img(256, 102);
    cairo_t* c = img.c();
    // This reuses the play button's shadow-then-body pattern, with a cream gradient and a dark
    // wood outline.
    RoundedRectPath(c, 4, 8, 252, 100, 26);
    SetColor(c, Hex(0x000000), 0.25);
    cairo_fill(c);
    RoundedRectPath(c, 4, 4, 252, 96, 26);
    LinearFill(c, 0, 4, 0, 96, Hex(0xFFF6DC), Hex(0xEED7A6));
    cairo_fill_preserve(c);
    Outline(c, Colors::kWood.Darker(0.4), 4);
    AddPng(data, "map_tooltip.png", img, 0.5);
}

// ---------------------------------------------------------------- comics

void CharacterMount(DataSet& data)
{
    Image img(256, 300);
    cairo_t* c = img.c();
    cairo_save(c);
    // This ellipse is 236 wide and 48 tall, centred at y = 272. A pale glow centred higher, at y =
    // 170, covers the space above it.
    cairo_translate(c, 128, 272);
    cairo_scale(c, 118, 24);
    CirclePath(c, 0, 0, 1);
    cairo_restore(c);
    LinearFill(c, 0, 248, 0, 296, Hex(0xB9773A), Hex(0x6E4522));
    cairo_fill(c);
    DrawGlow(c, 128, 170, 130, Hex(0xFFF1C4), 0.7);
    AddPng(data, "comics_mount.png", img, 0.4);
}

// A round character: body, face, eyes and smile; the hat tells them apart.
void Character(DataSet& data, const std::string& name, const Rgb& body, const std::function<void(cairo_t*)>& hat)
{
    Image img(256, 300);
    cairo_t* c = img.c();
    cairo_save(c);
    // The body is an ellipse with radii 92 and 100, centred at (128, 190), and the head circle
    // drawn later overlaps its top.
    cairo_translate(c, 128, 190);
    cairo_scale(c, 92, 100);
    CirclePath(c, 0, 0, 1);
    cairo_restore(c);
    LinearFill(c, 40, 90, 216, 290, body.Lighter(0.2), body.Darker(0.3));
    cairo_fill_preserve(c);
    Outline(c, body.Darker(0.6), 4);
    // Scales on the body (a pinecone's, a coat's pattern on the others).
    for (int row = 0; row < 3; ++row) {
        for (int k = -1; k <= 1; ++k) {
            cairo_arc(c, 128 + k * 40 + (row % 2) * 20, 226 + row * 20, 18, 0, M_PI);
            Outline(c, body.Darker(0.45), 3);
        }
    }
    CirclePath(c, 128, 140, 62);
    LinearFill(c, 0, 80, 0, 200, Hex(0xFBE1C4), Hex(0xEBC39C));
    cairo_fill_preserve(c);
    Outline(c, Hex(0x8A5A3A), 3);
    // Each eye is drawn with a highlight 3 up and to the right, and a soft blush 14 further out
    // and lower on the cheek.
    for (const double x : {106.0, 150.0}) {
        CirclePath(c, x, 134, 10);
        SetColor(c, Hex(0x2A2A38));
        cairo_fill(c);
        CirclePath(c, x + 3, 130, 3.5);
        SetColor(c, Hex(0xFFFFFF));
        cairo_fill(c);
        CirclePath(c, x + (x < 128 ? -14 : 14), 156, 9);
        SetColor(c, Hex(0xF08A8A), 0.5);
        cairo_fill(c);
    }
    // The arc runs from 0.2 pi to 0.8 pi, its lower half in cairo's downward y, so the mouth
    // curves down into a smile.
    cairo_arc(c, 128, 158, 20, 0.2 * M_PI, 0.8 * M_PI);
    Outline(c, Hex(0x8A3A2A), 4);
    // The hat is drawn last so it sits over the face and body.
    hat(c);
    AddPng(data, name, img, 0.4);
}

void SpeechBubble(DataSet& data)
{
    Image img(512, 256);
    cairo_t* c = img.c();
    // Drawn for the right speaker: the tail points down to the right. Body
    // and tail are filled one by one: as one path their overlap (wound the
    // other way round) would stay a hole.
    auto body = [c] { RoundedRectPath(c, 10, 10, 502, 196, 60); };
    auto tail = [c] {
        cairo_move_to(c, 380, 190);
        cairo_line_to(c, 470, 248);
        cairo_line_to(c, 430, 186);
        cairo_close_path(c);
    };
    // The fill helper paints body and tail as two separate fills of the same colour, for the
    // reason given above.
    auto fill = [c, &body, &tail](const Rgb& color, double alpha) {
        for (const auto& part : {std::function<void()>(body), std::function<void()>(tail)}) {
            part();
            SetColor(c, color, alpha);
            cairo_fill(c);
        }
    };
    // The shadow is the same two fills shifted 4 down. The translate is undone before the outline.
    cairo_translate(c, 0, 4);
    fill(Hex(0x000000), 0.2);
    cairo_translate(c, 0, -4);
    // One outline around body and tail: the strokes of both, then the fills
    // over their inner halves, which hide the line across the tail's base.
    body();
    Outline(c, Hex(0x3A4660), 10);
    tail();
    Outline(c, Hex(0x3A4660), 10);
    // The white fills cover the inner half of each 10-wide stroke, leaving a 5 px outline around
    // the joined shape.
    fill(Hex(0xFFFFFF), 1);
    AddPng(data, "comics_bubble.png", img, 0.4);
}

} // namespace

// Adds the panorama layers, then the buildings, map controls and comic pictures. Each generator
// stores its files in data and adds its sheet entries as it goes. Each building's name ends with
// its level, and each control comes with an _hl twin that is darker for buttons and more opaque
// for arrows.
void GenerateMapWidgets(DataSet& data)
{
    Sky(data);
    Clouds(data);
    Hills(data);
    Forest(data, "map_forest_left.png", false);
    Forest(data, "map_forest_right.png", true);
    River(data);
    Bank(data);

    // 252 x 360, 215 x 253 and 240 x 256 pad to 256 x 512 and 256 x 256.
    Building(data, "mill_0", 280, 400, Plot, 0.9);
    Building(
        data, "mill_1", 280, 400, [](cairo_t* c, double w, double h) { Windmill(c, w, h, false); }, 0.9);
    Building(
        data, "mill_2", 280, 400, [](cairo_t* c, double w, double h) { Windmill(c, w, h, true); }, 0.9);
    // stage is captured by value, so each of the three wells is drawn with its own stage.
    for (int stage = 0; stage < 3; ++stage)
        Building(
            data, "well_" + std::to_string(stage), 224, 264,
            [stage](cairo_t* c, double w, double h) { Well(c, w, h, stage); }, 0.96);
    // The bakery's 300 x 320 at 0.8 gives 240 x 256 for both its plot and its building.
    Building(data, "bakery_0", 300, 320, Plot, 0.8);
    Building(data, "bakery_1", 300, 320, Bakery, 0.8);
    // 128 x 307 pads to 128 x 512.
    Building(
        data, "lighthouse_0", 200, 480, [](cairo_t* c, double w, double h) { Lighthouse(c, w, h, false); }, 0.64);
    Building(
        data, "lighthouse_1", 200, 480, [](cairo_t* c, double w, double h) { Lighthouse(c, w, h, true); }, 0.64);

    RoundButton(data, "map_button_settings.png", Hex(0x3E6FB5), GearIcon);
    RoundButton(data, "map_button_settings_hl.png", Hex(0x2E5594), GearIcon);
    RoundButton(data, "map_button_players.png", Hex(0xE0913A), PlayersIcon);
    RoundButton(data, "map_button_players_hl.png", Hex(0xB8742C), PlayersIcon);
    RoundButton(data, "map_button_exit.png", Hex(0xD8453B), ExitIcon);
    RoundButton(data, "map_button_exit_hl.png", Hex(0xA8322B), ExitIcon);
    RoundButton(data, "map_button_upgrade.png", Hex(0x4CB944), UpArrowIcon);
    RoundButton(data, "map_button_upgrade_hl.png", Hex(0x378C31), UpArrowIcon);
    PlayButton(data, "map_button_play.png", Hex(0x4CB944));
    PlayButton(data, "map_button_play_hl.png", Hex(0x378C31));
    Arrow(data, "map_arrow_left.png", false, 0.55);
    Arrow(data, "map_arrow_left_hl.png", false, 0.8);
    Arrow(data, "map_arrow_right.png", true, 0.55);
    Arrow(data, "map_arrow_right_hl.png", true, 0.8);
    TooltipMount(data);

    CharacterMount(data);
    // Pip the pinecone, who guides the player; the miller; the keeper.
    Character(data, "comics_ava1.png", Hex(0x9A5E34), [](cairo_t* c) {
        cairo_move_to(c, 128, 78);
        cairo_curve_to(c, 90, 40, 70, 70, 84, 92);
        cairo_curve_to(c, 100, 84, 116, 84, 128, 78);
        cairo_move_to(c, 128, 78);
        cairo_curve_to(c, 166, 40, 186, 70, 172, 92);
        cairo_curve_to(c, 156, 84, 140, 84, 128, 78);
        SetColor(c, Hex(0x4E9A3E));
        cairo_fill_preserve(c);
        Outline(c, Hex(0x2E5E25), 3);
    });
    // A white cap over the head, then a thick brown curve across the lower face.
    Character(data, "comics_ava2.png", Hex(0xC9C2B0), [](cairo_t* c) {
        cairo_move_to(c, 70, 104);
        cairo_curve_to(c, 60, 40, 196, 40, 186, 104);
        cairo_close_path(c);
        SetColor(c, Hex(0xFFFFFF));
        cairo_fill_preserve(c);
        Outline(c, Hex(0x9A9484), 3);
        cairo_move_to(c, 104, 170);
        cairo_curve_to(c, 116, 160, 140, 160, 152, 170);
        Outline(c, Hex(0x6E4522), 8);
    });
    // A dark cap with a brim strip, then a pale closed arc below the mouth.
    Character(data, "comics_ava3.png", Hex(0x3C6E9E), [](cairo_t* c) {
        cairo_move_to(c, 72, 100);
        cairo_curve_to(c, 80, 56, 176, 56, 184, 100);
        cairo_close_path(c);
        SetColor(c, Hex(0x25456A));
        cairo_fill(c);
        cairo_rectangle(c, 66, 96, 124, 12);
        cairo_fill(c);
        cairo_arc(c, 128, 178, 36, 0.1 * M_PI, 0.9 * M_PI);
        cairo_close_path(c);
        SetColor(c, Hex(0xDAD6CC));
        cairo_fill(c);
    });
    SpeechBubble(data);
}
