// The pictures of the menu dialogs: settings (full screen, cursor, credits,
// the game-mode marks), players (add, remove, rename, the row frames) and the
// player-name field, the credits emblem, and the intro's night sky and six
// slides. Round buttons share the glossy face of the common
// toggles; pressed looks are darker, disabled ones grey.
#include <cmath>
#include <string>

#include "DataSet.h"
#include "Generators.h"
#include "Palette.h"
#include "Sheet.h"
#include "Widgets.h"

namespace {

using namespace widgets;

const Rgb kBlue = Hex(0x3DA5E0);
const Rgb kGrey = Hex(0x8A94A3);
const Rgb kGreen = Hex(0x4CB944);
const Rgb kRed = Hex(0xD8453B);
const Rgb kOrange = Hex(0xF0A030);

void AddMenu(DataSet& data, const std::string& group, const std::string& name, const Image& image,
             double sheetScale = 0.5)
{
    data.Add(name, EncodePng(image.surface.get()));
    SheetAdd(group, image.surface.get(), sheetScale);
}

void WhiteStroke(cairo_t* c, double width)
{
    SetColor(c, Hex(0xFFFFFF));
    cairo_set_line_width(c, width);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
}

// Four corner arrows pointing out (expand) or in (shrink).
void FullscreenGlyph(cairo_t* c, bool out)
{
    for (int corner = 0; corner < 4; ++corner) {
        const double sx = corner % 2 ? 1 : -1, sy = corner / 2 ? 1 : -1;
        const double tip = out ? 30 : 12, base = out ? 12 : 30;
        const double tx = 64 + sx * tip, ty = 64 + sy * tip;
        const double bx = 64 + sx * base, by = 64 + sy * base;
        cairo_move_to(c, bx, by);
        cairo_line_to(c, tx, ty);
        cairo_move_to(c, tx - sx * 14 * (out ? 1 : -1), ty);
        cairo_line_to(c, tx, ty);
        cairo_line_to(c, tx, ty - sy * 14 * (out ? 1 : -1));
    }
    WhiteStroke(c, 8);
}

// A pointer arrow.
void CursorGlyph(cairo_t* c)
{
    cairo_move_to(c, 48, 30);
    cairo_line_to(c, 48, 92);
    cairo_line_to(c, 62, 78);
    cairo_line_to(c, 72, 98);
    cairo_line_to(c, 82, 93);
    cairo_line_to(c, 72, 74);
    cairo_line_to(c, 90, 72);
    cairo_close_path(c);
    SetColor(c, Hex(0xFFFFFF));
    cairo_fill_preserve(c);
    SetColor(c, Hex(0x202830), 0.8);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
}

void InfoGlyph(cairo_t* c)
{
    CirclePath(c, 64, 38, 8);
    SetColor(c, Hex(0xFFFFFF));
    cairo_fill(c);
    cairo_move_to(c, 64, 58);
    cairo_line_to(c, 64, 94);
    WhiteStroke(c, 14);
}

void PlusGlyph(cairo_t* c, bool plus)
{
    cairo_move_to(c, 38, 64);
    cairo_line_to(c, 90, 64);
    if (plus) {
        cairo_move_to(c, 64, 38);
        cairo_line_to(c, 64, 90);
    }
    WhiteStroke(c, 14);
}

void PencilGlyph(cairo_t* c)
{
    cairo_save(c);
    cairo_translate(c, 64, 64);
    cairo_rotate(c, -M_PI / 4);
    cairo_rectangle(c, -30, -9, 48, 18);
    SetColor(c, Hex(0xFFE08A));
    cairo_fill_preserve(c);
    SetColor(c, Hex(0x5A3A10));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    cairo_move_to(c, 18, -9);
    cairo_line_to(c, 36, 0);
    cairo_line_to(c, 18, 9);
    cairo_close_path(c);
    SetColor(c, Hex(0xF3D2A0));
    cairo_fill_preserve(c);
    SetColor(c, Hex(0x5A3A10));
    cairo_stroke(c);
    cairo_rectangle(c, -38, -9, 8, 18);
    SetColor(c, Hex(0xE86A6A));
    cairo_fill(c);
    cairo_restore(c);
}

template <typename Glyph>
void RoundButton(DataSet& data, const std::string& group, const std::string& name, const Rgb& base, Glyph glyph)
{
    Image img(128, 128);
    RoundFace(img.c(), 64, 64, 56, base);
    glyph(img.c());
    AddMenu(data, group, name, img);
}

// A selected mode: a green disc with a tick; not selected: an empty ring.
void ModeMarks(DataSet& data)
{
    Image on(128, 128);
    RoundFace(on.c(), 64, 64, 54, kGreen);
    cairo_move_to(on.c(), 38, 66);
    cairo_line_to(on.c(), 57, 86);
    cairo_line_to(on.c(), 92, 44);
    WhiteStroke(on.c(), 14);
    AddMenu(data, "settings", "mode_on.png", on);

    Image off(128, 128);
    CirclePath(off.c(), 64, 64, 50);
    SetColor(off.c(), Hex(0xFFFBEF));
    cairo_fill_preserve(off.c());
    SetColor(off.c(), Hex(0x8A5A2B));
    cairo_set_line_width(off.c(), 9);
    cairo_stroke(off.c());
    AddMenu(data, "settings", "mode_off.png", off);
}

// An inset area of the panel: a slightly darker parchment with a soft rim.
void InsetPlate(DataSet& data, const std::string& group, const std::string& name, int w, int h, const Rgb& top,
                const Rgb& bottom)
{
    Image img(w, h);
    GradientPlate(img.c(), {3, 3, w - 3.0, h - 3.0, 18}, top, bottom, Hex(0x8A5A2B), 0.7, 3);
    AddMenu(data, group, name, img, 0.4);
}

// A player's row frame: a rounded outline with a clear middle (the name shows
// through it); the selected one is gold and thick with a star at its end.
void RowFrame(DataSet& data, const std::string& name, bool selected)
{
    Image img(512, 76);
    cairo_t* c = img.c();
    RoundedRectPath(c, 4, 4, 508, 72, 22);
    SetColor(c, selected ? Hex(0xFFD23F) : Hex(0x8A5A2B), selected ? 1.0 : 0.55);
    cairo_set_line_width(c, selected ? 7 : 3);
    cairo_stroke(c);
    if (selected) {
        StarPath(c, 474, 38, 24, 5, 0.45);
        SetColor(c, Hex(0xFFD23F));
        cairo_fill_preserve(c);
        SetColor(c, Hex(0xA0701A));
        cairo_set_line_width(c, 2.5);
        cairo_stroke(c);
    }
    AddMenu(data, "players", name, img, 0.5);
}

// ---------------------------------------------------------------- intro

// A night sky behind the intro's slides: a deep gradient with stars.
void IntroBack(DataSet& data)
{
    Image img(1024, 768);
    cairo_t* c = img.c();
    SetVerticalGradient(c, 0, 768, Hex(0x141A3C), Hex(0x3A2550));
    cairo_paint(c);
    for (int i = 0; i < 140; ++i) {
        const double x = Noise(i, 1, 7) * 1024, y = Noise(i, 2, 7) * 768;
        DrawSparkle(c, x, y, 2 + Noise(i, 3, 7) * 5, Hex(0xFFF6D8), 0.35 + 0.5 * Noise(i, 4, 7));
    }
    data.Add("intro_back.jpg", EncodeJpeg(img.surface.get(), 88));
    SheetAdd("intro", img.surface.get(), 0.2);
}

// A row of pine silhouettes along a ground line.
void PineRow(cairo_t* c, double ground, double height, const Rgb& color, int seed)
{
    SetColor(c, color);
    for (int i = 0; i < 9; ++i) {
        const double x = i * 42 + Noise(i, seed, 3) * 20, h = height * (0.6 + 0.5 * Noise(i, seed, 4));
        cairo_move_to(c, x, ground - h);
        cairo_line_to(c, x + h * 0.3, ground);
        cairo_line_to(c, x - h * 0.3, ground);
        cairo_close_path(c);
    }
    cairo_fill(c);
}

// A pine cone of overlapping scales, centred at (x, y).
void Cone(cairo_t* c, double x, double y, double s)
{
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k <= row % 2 + 1; ++k) {
            cairo_save(c);
            cairo_translate(c, x + (k - (row % 2 + 1) / 2.0) * 22 * s, y + (row - 2) * 18 * s);
            cairo_scale(c, s, 0.8 * s);
            CirclePath(c, 0, 0, 15);
            cairo_restore(c);
            SetColor(c, Hex(0xB87333).Darker(row * 0.08));
            cairo_fill_preserve(c);
            SetColor(c, Hex(0x5A3418));
            cairo_set_line_width(c, 2);
            cairo_stroke(c);
        }
}

void Gem(cairo_t* c, int colour, double x, double y, double r)
{
    const ChipStyle& style = ChipStyles()[static_cast<std::size_t>(colour) % ChipStyles().size()];
    DrawGem(c, style.shape, x, y, r, style.color);
}

// One slide: a framed picture whose sky sets its mood, then its story.
void IntroSlide(DataSet& data, int n)
{
    const Rgb skies[6][2] = {{Hex(0xF6A55B), Hex(0x7A3E78)}, {Hex(0x2B3A78), Hex(0x11183A)}, {Hex(0x4B2C82), Hex(0x1C1238)}, {Hex(0x8FD3F4), Hex(0xD8F1FF)}, {Hex(0x1D2B5A), Hex(0x3B4F8F)}, {Hex(0xFFD57A), Hex(0xFF9A5C)}};
    Image img(320, 350);
    cairo_t* c = img.c();
    RoundedRectPath(c, 4, 4, 316, 346, 18);
    cairo_save(c);
    cairo_clip_preserve(c);
    SetVerticalGradient(c, 4, 346, skies[n - 1][0], skies[n - 1][1]);
    cairo_fill(c);
    const double ground = 270;
    // Hills and trees.
    cairo_move_to(c, 0, ground);
    cairo_curve_to(c, 90, ground - 40, 200, ground + 10, 320, ground - 30);
    cairo_line_to(c, 320, 350);
    cairo_line_to(c, 0, 350);
    cairo_close_path(c);
    SetColor(c, n == 4 ? Hex(0x5BAA4A) : Hex(0x24452F));
    cairo_fill(c);
    PineRow(c, ground + 5, 120, n == 4 ? Hex(0x2F6B3A) : Hex(0x15281C), n);
    switch (n) {
    case 1: // dusk falls on the forest
        DrawGlow(c, 230, 120, 70, Hex(0xFFE3A0), 0.8);
        CirclePath(c, 230, 120, 30);
        SetColor(c, Hex(0xFFF1C4));
        cairo_fill(c);
        break;
    case 2: // a cone glows on the forest floor
        DrawGlow(c, 160, 250, 90, Hex(0xFFD23F), 0.9);
        Cone(c, 160, 250, 1.2);
        break;
    case 3: // it bursts into gems
        DrawGlow(c, 160, 180, 120, Hex(0xFFFFFF), 0.6);
        Cone(c, 160, 200, 1.0);
        for (int i = 0; i < 6; ++i)
            Gem(c, i, 160 + 95 * std::cos(i * M_PI / 3), 180 + 80 * std::sin(i * M_PI / 3), 20);
        break;
    case 4: // the gems scatter over the meadow
        for (int i = 0; i < 12; ++i)
            Gem(c, i, 20 + Noise(i, 5, 9) * 280, ground + 10 + Noise(i, 6, 9) * 60, 13);
        break;
    case 5: // the way to the village under the moon
        CirclePath(c, 70, 70, 26);
        SetColor(c, Hex(0xF3F0DA));
        cairo_fill(c);
        for (int i = 0; i < 3; ++i) {
            const double x = 170 + i * 45, y = ground - 6;
            cairo_rectangle(c, x - 16, y - 26, 32, 26);
            SetColor(c, Hex(0xC98B4E));
            cairo_fill(c);
            cairo_move_to(c, x - 22, y - 24);
            cairo_line_to(c, x, y - 46);
            cairo_line_to(c, x + 22, y - 24);
            SetColor(c, Hex(0x9B3B2E));
            cairo_fill(c);
            cairo_rectangle(c, x - 5, y - 18, 10, 10);
            SetColor(c, Hex(0xFFE38A));
            cairo_fill(c);
        }
        break;
    case 6: // morning: the cone and its gems together
        DrawGlow(c, 160, 150, 150, Hex(0xFFFFFF), 0.7);
        Cone(c, 160, 160, 1.6);
        for (int i = 0; i < 6; ++i)
            Gem(c, i, 60 + i * 40, 300, 16);
        break;
    default: break;
    }
    cairo_restore(c);
    RoundedRectPath(c, 4, 4, 316, 346, 18);
    SetColor(c, Hex(0xFFF6DC));
    cairo_set_line_width(c, 8);
    cairo_stroke(c);
    AddMenu(data, "intro", "intro" + std::to_string(n) + ".png", img, 0.4);
}

// The emblem of the credits list: a pine tree and a cone on a round plate,
// in the middle of a wide transparent picture (the list stretches an image
// line over its whole width).
void CreditsLogo(DataSet& data)
{
    Image img(640, 160);
    cairo_t* c = img.c();
    cairo_translate(c, 160, 0);
    GradientPlate(c, {6, 6, 314, 154, 40}, Hex(0x3E7D4A), Hex(0x23502E), Hex(0x163620), 1, 4);
    // The tree: three stacked triangles and a trunk.
    cairo_rectangle(c, 92, 112, 16, 24);
    SetColor(c, Hex(0x6B4423));
    cairo_fill(c);
    for (int i = 0; i < 3; ++i) {
        const double top = 22 + i * 26, half = 26 + i * 12;
        cairo_move_to(c, 100, top);
        cairo_line_to(c, 100 + half, top + 44);
        cairo_line_to(c, 100 - half, top + 44);
        cairo_close_path(c);
    }
    SetColor(c, Hex(0x9BD77A));
    cairo_fill(c);
    Cone(c, 220, 76, 1.0);
    AddMenu(data, "credits", "credits_logo.png", img);
}

} // namespace

void GenerateMenuWidgets(DataSet& data)
{
    RoundButton(data, "settings", "button_fullscreen_off.png", kGrey, [](cairo_t* c) { FullscreenGlyph(c, true); });
    RoundButton(data, "settings", "button_fullscreen_on.png", kBlue, [](cairo_t* c) { FullscreenGlyph(c, false); });
    RoundButton(data, "settings", "button_cursor_off.png", kGrey, CursorGlyph);
    RoundButton(data, "settings", "button_cursor_on.png", kBlue, CursorGlyph);
    RoundButton(data, "settings", "button_credits.png", kOrange, InfoGlyph);
    RoundButton(data, "settings", "button_credits_hl.png", kOrange.Darker(0.25), InfoGlyph);
    ModeMarks(data);

    auto plus = [](cairo_t* c) { PlusGlyph(c, true); };
    auto minus = [](cairo_t* c) { PlusGlyph(c, false); };
    RoundButton(data, "players", "button_add.png", kGreen, plus);
    RoundButton(data, "players", "button_add_hl.png", kGreen.Darker(0.25), plus);
    RoundButton(data, "players", "button_add_gray.png", kGrey, plus);
    RoundButton(data, "players", "button_remove.png", kRed, minus);
    RoundButton(data, "players", "button_remove_hl.png", kRed.Darker(0.25), minus);
    RoundButton(data, "players", "button_remove_gray.png", kGrey, minus);
    RoundButton(data, "players", "button_rename.png", kBlue, PencilGlyph);
    RoundButton(data, "players", "button_rename_hl.png", kBlue.Darker(0.25), PencilGlyph);
    RowFrame(data, "player1_selected.png", true);
    RowFrame(data, "player1_deselected.png", false);
    InsetPlate(data, "players", "name_mount.png", 368, 80, Hex(0xFFFFFF), Hex(0xF1EBDD));
    CreditsLogo(data);
    IntroBack(data);
    for (int n = 1; n <= 6; ++n)
        IntroSlide(data, n);
}
