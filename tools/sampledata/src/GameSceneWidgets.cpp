// The in-level HUD pictures of the "gamescene" and "levelgoal" layouts: the
// turns panel with its clock, goal mounts and tick, the pause button, the
// action buttons (grey base and lit face), apply and cancel, the popup panel
// and the avatar.
#include <cmath>
#include <string>

#include "Art.h"
#include "DataSet.h"
#include "Generators.h"
#include "Palette.h"
#include "Sheet.h"

namespace {

void AddHud(DataSet& data, const std::string& name, const Image& image, double sheetScale = 0.5)
{
    data.Add(name, EncodePng(image.surface.get()));
    SheetAdd("gamescene", image.surface.get(), sheetScale);
}

void VerticalGradient(cairo_t* c, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha = 1.0)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(c, g);
    cairo_pattern_destroy(g);
}

// Round turns panel: a wooden ring around a parchment disc.
void TurnsMount(DataSet& data)
{
    Image img(256, 256);
    cairo_t* c = img.c();
    CirclePath(c, 130, 134, 122);
    SetColor(c, Hex(0x000000), 0.3);
    cairo_fill(c);
    const Rgb wood = Colors::kWood;
    CirclePath(c, 128, 128, 122);
    VerticalGradient(c, 6, 250, wood.Lighter(0.3), wood.Darker(0.3));
    cairo_fill_preserve(c);
    SetColor(c, wood.Darker(0.6));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    CirclePath(c, 128, 128, 98);
    VerticalGradient(c, 30, 226, Hex(0xFFF6DC), Hex(0xEAD3A0));
    cairo_fill_preserve(c);
    SetColor(c, wood.Darker(0.45), 0.8);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    AddHud(data, "tp_mount.png", img);
}

// The time left: a sky-blue disc with hour marks, wiped away as time runs.
void ClockPie(DataSet& data)
{
    Image img(128, 128);
    cairo_t* c = img.c();
    CirclePath(c, 64, 64, 62);
    VerticalGradient(c, 2, 126, Hex(0x8FD3FF), Hex(0x2F86D8));
    cairo_fill(c);
    SetColor(c, Hex(0xFFFFFF), 0.85);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const double r0 = i % 3 == 0 ? 44 : 50;
        cairo_move_to(c, 64 + std::sin(a) * r0, 64 - std::cos(a) * r0);
        cairo_line_to(c, 64 + std::sin(a) * 56, 64 - std::cos(a) * 56);
        cairo_set_line_width(c, i % 3 == 0 ? 5 : 3);
        cairo_stroke(c);
    }
    AddHud(data, "tp_mount_time.png", img);
}

// The clock hand: a red pointer from its bottom (the pivot) to the top.
void ClockHand(DataSet& data)
{
    Image img(32, 96);
    cairo_t* c = img.c();
    cairo_move_to(c, 16, 2);
    cairo_line_to(c, 25, 84);
    cairo_line_to(c, 7, 84);
    cairo_close_path(c);
    SetColor(c, Hex(0xD63A2E));
    cairo_fill_preserve(c);
    SetColor(c, Hex(0x5A140E));
    cairo_set_line_width(c, 2);
    cairo_stroke(c);
    CirclePath(c, 16, 84, 10);
    SetColor(c, Hex(0x3A2A1C));
    cairo_fill(c);
    AddHud(data, "tp_edge.png", img);
}

void GoalMount(DataSet& data)
{
    Image img(240, 200);
    Art::WoodPlate(img.c(), 240, 200, 30, 14);
    AddHud(data, "goal_mount.png", img);
}

void Tick(DataSet& data)
{
    Image img(128, 128);
    cairo_t* c = img.c();
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(c, 22, 68);
        cairo_line_to(c, 52, 100);
        cairo_line_to(c, 108, 28);
        SetColor(c, pass == 0 ? Hex(0x1D5A1D) : Hex(0x5FD35F));
        cairo_set_line_width(c, pass == 0 ? 28 : 16);
        cairo_stroke(c);
    }
    AddHud(data, "goal_tick.png", img);
}

void PauseMount(DataSet& data)
{
    Image img(220, 220);
    Art::WoodPlate(img.c(), 220, 220, 40, 14);
    AddHud(data, "pause_mount.png", img);
}

// The round and action buttons are painted on 160 x 160 and stored at
// 128 x 128: a texture of a quarter the size (160 pads to 256), and still
// more pixels than the buttons take on the screen.
constexpr int kButtonStored = 128;
constexpr double kButtonScale = kButtonStored / 160.0;

void RoundButton(DataSet& data, const std::string& name, const Rgb& base, int glyph)
{
    Image img(kButtonStored, kButtonStored);
    cairo_t* c = img.c();
    cairo_scale(c, kButtonScale, kButtonScale);
    DrawGem(c, CirclePath, 80, 80, 72, base);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        SetColor(c, pass == 0 ? base.Darker(0.6) : Hex(0xFFFFFF));
        cairo_set_line_width(c, pass == 0 ? 24 : 16);
        if (glyph == 0) { // pause bars
            cairo_move_to(c, 62, 52);
            cairo_line_to(c, 62, 108);
            cairo_move_to(c, 98, 52);
            cairo_line_to(c, 98, 108);
        } else if (glyph == 1) { // tick
            cairo_move_to(c, 50, 82);
            cairo_line_to(c, 72, 104);
            cairo_line_to(c, 112, 56);
        } else { // cross
            cairo_move_to(c, 56, 56);
            cairo_line_to(c, 104, 104);
            cairo_move_to(c, 104, 56);
            cairo_line_to(c, 56, 104);
        }
        cairo_stroke(c);
    }
    AddHud(data, name, img);
}

void ActionsMount(DataSet& data)
{
    // Painted 540 high and stored 512 high (540 would pad to 1024).
    Image img(150, 512);
    cairo_scale(img.c(), 1, 512.0 / 540.0);
    Art::WoodPlate(img.c(), 150, 540, 36, 12);
    AddHud(data, "actions_mount.png", img, 0.35);
}

// An action button: a plate with the action's picture; the base is grey and
// dim, the lit face coloured (the charge wipes it in over the base).
void ActionButton(DataSet& data, int action, bool lit)
{
    Image img(kButtonStored, kButtonStored);
    cairo_t* c = img.c();
    cairo_scale(c, kButtonScale, kButtonScale);
    const Rgb faces[4] = {Hex(0xE0973A), Hex(0x3FA0E0), Hex(0x55C46A), Hex(0x9A62D8)};
    const Rgb base = lit ? faces[action] : Hex(0x8A8A8A);
    DrawGem(c, RoundedSquarePath, 80, 80, 70, base);
    Image icon(112, 112);
    switch (action) {
    case 0:
        Art::Hammer(icon);
        break;
    case 1:
    case 2:
        Art::LineArrows(icon);
        break;
    default:
        Art::ColorBomb(icon);
        break;
    }
    cairo_save(c);
    cairo_translate(c, 80, 80);
    if (action == 2)
        cairo_rotate(c, M_PI / 2);
    cairo_set_source_surface(c, icon.surface.get(), -56, -56);
    cairo_paint_with_alpha(c, lit ? 1.0 : 0.45);
    cairo_restore(c);
    AddHud(data, "ingame" + std::to_string(action) + (lit ? "_hl.png" : ".png"), img);
}

void PopupMount(DataSet& data)
{
    Image img(450, 400);
    cairo_t* c = img.c();
    Art::WoodPlate(c, 450, 400, 40, 18);
    AddHud(data, "lg_mount.png", img, 0.4);
}

// The guide's portrait: a friendly pinecone in a round frame.
void Avatar(DataSet& data)
{
    Image img(200, 200);
    cairo_t* c = img.c();
    CirclePath(c, 100, 100, 94);
    VerticalGradient(c, 6, 194, Hex(0xBFE8FF), Hex(0x7CC3EE));
    cairo_fill_preserve(c);
    SetColor(c, Colors::kWood.Darker(0.4));
    cairo_set_line_width(c, 8);
    cairo_stroke(c);
    Art::PineconeFace(c, 100, 100, 1.0, Art::Mood::Calm);
    AddHud(data, "ava1.png", img);
}

} // namespace

void GenerateGameSceneWidgets(DataSet& data)
{
    TurnsMount(data);
    ClockPie(data);
    ClockHand(data);
    GoalMount(data);
    Tick(data);
    PauseMount(data);
    RoundButton(data, "pause.png", Hex(0x3F7FD8), 0);
    RoundButton(data, "pause_hl.png", Hex(0x2E5FA8), 0);
    ActionsMount(data);
    for (int i = 0; i < 4; ++i) {
        ActionButton(data, i, false);
        ActionButton(data, i, true);
    }
    RoundButton(data, "ingame_apply_button.png", Hex(0x4DB84D), 1);
    RoundButton(data, "ingame_apply_button_hl.png", Hex(0x3A913A), 1);
    RoundButton(data, "ingame_apply_button_gray.png", Hex(0x8A8A8A), 1);
    RoundButton(data, "ingame_cancel_button.png", Hex(0xD84B3F), 2);
    RoundButton(data, "ingame_cancel_button_hl.png", Hex(0xA8372E), 2);
    PopupMount(data);
    Avatar(data);
}
