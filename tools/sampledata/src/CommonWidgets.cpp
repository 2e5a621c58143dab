// The shared dialog pictures of the "common" layout: the panel, the close and
// green buttons with their pressed looks, the sound and music toggles and the
// counter star. Pressed looks are drawn darker, as layouts show them smaller.
#include <cmath>
#include <string>

#include "Art.h"
#include "DataSet.h"
#include "Generators.h"
#include "Palette.h"
#include "Sheet.h"
#include "Widgets.h"

namespace {

void AddWidget(DataSet& data, const std::string& name, const Image& image, double sheetScale = 0.5)
{
    data.Add(name, EncodePng(image.surface.get()));
    SheetAdd("common", image.surface.get(), sheetScale);
}

} // namespace

namespace widgets {

// A vertical two-stop gradient as the current source.
void SetVerticalGradient(cairo_t* c, double y0, double y1, const Rgb& top, const Rgb& bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(c, g);
    cairo_pattern_destroy(g);
}

void GradientPlate(cairo_t* c, const Plate& p, const Rgb& top, const Rgb& bottom, const Rgb& line, double lineAlpha,
                   double lineWidth)
{
    RoundedRectPath(c, p.x0, p.y0, p.x1, p.y1, p.radius);
    SetVerticalGradient(c, p.y0, p.y1, top, bottom);
    cairo_fill_preserve(c);
    SetColor(c, line, lineAlpha);
    cairo_set_line_width(c, lineWidth);
    cairo_stroke(c);
}

void PlateShadow(cairo_t* c, const Plate& p, double alpha)
{
    RoundedRectPath(c, p.x0, p.y0, p.x1, p.y1, p.radius);
    SetColor(c, Hex(0x000000), alpha);
    cairo_fill(c);
}

void RoundFace(cairo_t* c, double x, double y, double r, const Rgb& base)
{
    auto circle = [](cairo_t* cc, double cx, double cy, double cr) { CirclePath(cc, cx, cy, cr); };
    DrawGem(c, circle, x, y, r, base);
}

} // namespace widgets

namespace {

using namespace widgets;

// The dialog panel: a wooden frame around a light parchment. No header band:
// the quit dialog has no header and asks its question on the whole
// parchment; the other dialogs write their header in outlined letters.
void Panel(DataSet& data)
{
    Image img(450, 500);
    cairo_t* c = img.c();
    const Rgb wood = Colors::kWood;
    PlateShadow(c, {4, 8, 446, 496, 38}, 0.35);
    GradientPlate(c, {2, 2, 444, 488, 38}, wood.Lighter(0.25), wood.Darker(0.25), wood.Darker(0.6), 1, 4);
    GradientPlate(c, {22, 22, 424, 468, 26}, Hex(0xFFF6DC), Hex(0xF1DDB0), wood.Darker(0.45), 0.8, 3);
    AddWidget(data, "cmn_mount.png", img, 0.4);
}

void CloseButton(DataSet& data, const std::string& name, const Rgb& base)
{
    Image img(128, 128);
    cairo_t* c = img.c();
    RoundFace(c, 64, 64, 56, base);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(c, 44, 44);
        cairo_line_to(c, 84, 84);
        cairo_move_to(c, 84, 44);
        cairo_line_to(c, 44, 84);
        if (pass == 0) {
            SetColor(c, base.Darker(0.6));
            cairo_set_line_width(c, 17);
        } else {
            SetColor(c, Hex(0xFFFFFF));
            cairo_set_line_width(c, 11);
        }
        cairo_stroke(c);
    }
    AddWidget(data, name, img);
}

void GreenButton(DataSet& data, const std::string& name, const Rgb& base)
{
    Image img(256, 84);
    cairo_t* c = img.c();
    PlateShadow(c, {3, 6, 253, 82, 34}, 0.3);
    GradientPlate(c, {3, 2, 253, 78, 34}, base.Lighter(0.3), base.Darker(0.25), base.Darker(0.6), 1, 3);
    // Gloss on the upper half.
    RoundedRectPath(c, 14, 8, 242, 38, 16);
    SetColor(c, Hex(0xFFFFFF), 0.28);
    cairo_fill(c);
    AddWidget(data, name, img);
}

// Speaker: a box and a cone, with sound waves when on.
void Speaker(cairo_t* c, bool on)
{
    cairo_move_to(c, 34, 52);
    cairo_line_to(c, 50, 52);
    cairo_line_to(c, 70, 34);
    cairo_line_to(c, 70, 94);
    cairo_line_to(c, 50, 76);
    cairo_line_to(c, 34, 76);
    cairo_close_path(c);
    cairo_fill(c);
    cairo_set_line_width(c, 6);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            cairo_arc(c, 70, 64, 14 + 12 * i, -0.9, 0.9);
            cairo_stroke(c);
        }
    }
}

// Music note: two heads joined by a beam.
void Note(cairo_t* c)
{
    cairo_set_line_width(c, 6);
    cairo_move_to(c, 54, 82);
    cairo_line_to(c, 54, 38);
    cairo_line_to(c, 88, 32);
    cairo_line_to(c, 88, 76);
    cairo_stroke(c);
    for (const double x : {46.0, 80.0}) {
        cairo_save(c);
        cairo_translate(c, x, x == 46.0 ? 84 : 78);
        cairo_scale(c, 1.25, 1.0);
        cairo_arc(c, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(c);
        cairo_fill(c);
    }
}

void Toggle(DataSet& data, const std::string& name, bool music, bool on)
{
    Image img(128, 128);
    cairo_t* c = img.c();
    RoundFace(c, 64, 64, 56, on ? Hex(0x3DA5E0) : Hex(0x8A94A3));
    SetColor(c, Hex(0xFFFFFF));
    if (music)
        Note(c);
    else
        Speaker(c, on);
    if (!on) {
        // A red slash across the symbol.
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(c, 36, 36);
        cairo_line_to(c, 92, 92);
        SetColor(c, Hex(0xFFFFFF));
        cairo_set_line_width(c, 14);
        cairo_stroke_preserve(c);
        SetColor(c, Hex(0xD23A3A));
        cairo_set_line_width(c, 8);
        cairo_stroke(c);
    }
    AddWidget(data, name, img);
}

} // namespace

void GenerateCommonWidgets(DataSet& data)
{
    Panel(data);
    CloseButton(data, "cmn_button_close.png", Hex(0xD8453B));
    CloseButton(data, "cmn_button_close_hl.png", Hex(0xA8322B));
    GreenButton(data, "cmn_button_green.png", Hex(0x4CB944));
    GreenButton(data, "cmn_button_green_hl.png", Hex(0x378C31));
    Toggle(data, "cmn_button_sound_off.png", false, false);
    Toggle(data, "cmn_button_sound_on.png", false, true);
    Toggle(data, "cmn_button_music_off.png", true, false);
    Toggle(data, "cmn_button_music_on.png", true, true);
    Image star(128, 128);
    Art::Star(star);
    AddWidget(data, "cmn_star.png", star);
}
