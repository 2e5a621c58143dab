// The splash picture shown before the title: a wide card (2048 x 1024, so a
// 16:10 screen crops its sides) with a pine cone of glossy scales in a ring
// of the six chip colours over a dusky forest sky.
#include "DataSet.h"
#include "Generators.h"
#include "Paint.h"

#include <cmath>

namespace {

const unsigned kChipColours[] = {0xE8453C, 0xF5A623, 0xF8E71C, 0x4CB944, 0x3B8BEB, 0x9B59D0};

void SplashOne(DataSet& data)
{
    Image img(2048, 1024);
    cairo_t* c = img.c();
    PaintVerticalGradient(c, 1024, {{0, 0.07, 0.13, 0.24}, {0.65, 0.13, 0.30, 0.27}, {1, 0.05, 0.16, 0.10}});
    DrawGlow(c, 1024, 512, 520, Hex(0xFFE9A8), 0.35);

    // The ring of chips.
    const double pi = 3.14159265358979;
    for (int i = 0; i < 6; ++i) {
        const double a = -pi / 2 + i * pi / 3;
        DrawGem(c, CirclePath, 1024 + 360 * std::cos(a), 512 + 360 * std::sin(a), 62, Hex(kChipColours[i]));
    }
    // The stem, then the cone: rows of overlapping scales drawn from the tip
    // up, so every row lies over the one below, widest near the middle.
    cairo_set_line_width(c, 18);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    SetColor(c, Hex(0x5A3A1A));
    cairo_move_to(c, 1024, 250);
    cairo_line_to(c, 1034, 200);
    cairo_stroke(c);
    const Rgb scale = Hex(0x9A6432);
    for (int row = 8; row >= 0; --row) {
        const double y = 280 + row * 50;
        const double t = row / 8.0;
        const double half = 40 + 150 * std::sin(pi * (0.1 + 0.85 * t));
        const int count = std::max(1, int(std::lround(half / 55)));
        for (int k = -count; k <= count; ++k) {
            const double x = 1024 + k * half / (count + 0.25);
            DrawGem(c, DropPath, x, y, 44 - 8 * t, scale.Darker(0.08 * (row % 2)).Lighter(0.1 * (1 - t)));
        }
    }
    for (int i = 0; i < 14; ++i)
        DrawSparkle(c, 200 + 1650 * Noise(i, 3, 7), 90 + 840 * Noise(i, 5, 11), 10 + 18 * Noise(i, 9, 2),
                    Hex(0xFFF6D0), 0.8);
    data.Add("splash1.jpg", EncodeJpeg(img.surface.get(), 88));
}

} // namespace

void GenerateSplashes(DataSet& data) { SplashOne(data); }
