// The pictures of the loading scene (hint panel and the six hint sets with
// their captions), the title picture with its loading bar, the level-end
// popup (medallion, star, the guide winning and losing), the pause buttons
// and the rating star. Captions are set in the sample font with Cairo.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "DataSet.h"
#include "Generators.h"
#include "Palette.h"
#include "Sheet.h"

namespace {

// Stores the picture in the data set as PNG under the given name and puts a copy on the contact
// sheet at sheetScale, so each picture saved this way also appears on the sheet.
void AddPicture(DataSet& data, const std::string& group, const std::string& name, const Image& image,
                double sheetScale = 0.5)
{
    data.Add(name, EncodePng(image.surface.get()));
    SheetAdd(group, image.surface.get(), sheetScale);
}

// The sample font as a Cairo face for the captions; no captions without it.
class CaptionFont {
public:
    // On any failure m_cairo stays null and every later Draw does nothing, so the pictures are
    // still produced, only without captions.
    explicit CaptionFont(const std::filesystem::path& file)
    {
        if (FT_Init_FreeType(&m_library) != 0)
            return;
        if (FT_New_Face(m_library, file.string().c_str(), 0, &m_face) != 0) {
            // Cleared so that the destructor frees no face that was never opened.
            m_face = nullptr;
            return;
        }
        m_cairo = cairo_ft_font_face_create_for_ft_face(m_face, 0);
    }
    // Frees in reverse order of creation: the Cairo face before the FreeType face it wraps, then
    // the library.
    ~CaptionFont()
    {
        if (m_cairo)
            cairo_font_face_destroy(m_cairo);
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    // Copying is disabled because each copy would free the same handles.
    CaptionFont(const CaptionFont&) = delete;
    CaptionFont& operator=(const CaptionFont&) = delete;

    // Outlined text centred at (x, y), shrunk to fit maxWidth.
    void Draw(cairo_t* c, const std::string& text, double x, double y, double size, double maxWidth,
              const Rgb& fill, const Rgb& outline) const
    {
        if (!m_cairo)
            return;
        cairo_save(c);
        cairo_set_font_face(c, m_cairo);
        cairo_set_font_size(c, size);
        cairo_text_extents_t e;
        cairo_text_extents(c, text.c_str(), &e);
        // Shrinks only, and in proportion: a caption 400 wide at size 30 with maxWidth 330 becomes
        // size 24.75 and is measured again for centring. Text of zero width is left alone.
        if (e.width > maxWidth && e.width > 0) {
            size *= maxWidth / e.width;
            cairo_set_font_size(c, size);
            cairo_text_extents(c, text.c_str(), &e);
        }
        // Subtracting the bearings centres the ink box, not the pen origin, on (x, y).
        cairo_move_to(c, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
        cairo_text_path(c, text.c_str());
        SetColor(c, outline);
        // The outline is stroked with the path kept and then filled over, so the fill hides the
        // inner half of the stroke and a rim of 8% of the size shows.
        cairo_set_line_width(c, size * 0.16);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(c);
        SetColor(c, fill);
        cairo_fill(c);
        cairo_restore(c);
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    // Null when loading failed; Draw checks only this handle.
    cairo_font_face_t* m_cairo = nullptr;
};

// One picture painted into another, scaled to `size` and centred at (x, y).
void Paste(cairo_t* c, const Image& picture, double x, double y, double size, double angle = 0.0)
{
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_rotate(c, angle);
    // Fits the longer side to size: a 128-pixel square pasted at size 62 scales by about 0.48.
    const double s = size / std::max(picture.width, picture.height);
    cairo_scale(c, s, s);
    // Offsetting by half the picture puts its centre on the origin, so the rotation turns it about
    // its centre at (x, y).
    cairo_set_source_surface(c, picture.surface.get(), -picture.width / 2.0, -picture.height / 2.0);
    cairo_paint(c);
    cairo_restore(c);
}

// A fresh 128-pixel chip of the given colour index on each call.
Image ChipPicture(int colour)
{
    Image img(128, 128);
    Art::Chip(img, colour);
    return img;
}

// A thick white arrow with a dark rim from (x0, y0) to (x1, y1), bent by `bend`.
void Arrow(cairo_t* c, double x0, double y0, double x1, double y1, double bend)
{
    // Both control points sit on the lifted midpoint: a positive bend raises the curve, a negative
    // one lowers it and zero gives a straight line.
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 - bend;
    // The curve meets the end coming from the control point, so measuring the angle from there
    // points the head the way the shaft runs.
    const double angle = std::atan2(y1 - my, x1 - mx);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    // The dark, wider pass is drawn first and the white, narrower pass over it, leaving a 3-pixel
    // dark rim on each side of the shaft.
    for (int pass = 0; pass < 2; ++pass) {
        SetColor(c, pass == 0 ? Hex(0x3A2410) : Hex(0xFFFFFF));
        cairo_set_line_width(c, pass == 0 ? 13 : 7);
        cairo_move_to(c, x0, y0);
        // The shaft stops 10 short of the tip so that its round cap stays under the head.
        cairo_curve_to(c, mx, my, mx, my, x1 - 10 * std::cos(angle), y1 - 10 * std::sin(angle));
        cairo_stroke(c);
        const double head = pass == 0 ? 22 : 16;
        cairo_move_to(c, x1, y1);
        // The head's sides open 0.5 radians to either side of the reversed direction.
        cairo_line_to(c, x1 - head * std::cos(angle - 0.5), y1 - head * std::sin(angle - 0.5));
        cairo_line_to(c, x1 - head * std::cos(angle + 0.5), y1 - head * std::sin(angle + 0.5));
        cairo_close_path(c);
        cairo_fill(c);
    }
}

// A soft parchment card under a hint illustration.
Image HintCard(int width, int height)
{
    Image img(width, height);
    cairo_t* c = img.c();
    RoundedRectPath(c, 3, 3, width - 3, height - 3, 22);
    SetColor(c, Hex(0xFFFFFF), 0.45);
    // The card path is kept after the fill and stroked as the rim.
    cairo_fill_preserve(c);
    SetColor(c, Colors::kWood.Darker(0.3), 0.5);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    return img;
}

void HintCaption(DataSet& data, const CaptionFont& font, int set, int part, const std::string& text)
{
    Image img(350, 70);
    // The caption is centred in a 350 by 70 picture with 10 pixels spare on each side; set 5, part
    // 2 is stored as hint5_2.png.
    font.Draw(img.c(), text, 175, 35, 30, 330, Hex(0x5A3412), Hex(0xFFF6DC));
    AddPicture(data, "loading", "hint" + std::to_string(set) + "_" + std::to_string(part) + ".png", img, 0.6);
}

// Set 1: swapping two neighbours lines up three.
void HintMatch(DataSet& data, const CaptionFont& font)
{
    Image img = HintCard(300, 170);
    cairo_t* c = img.c();
    // Chips land at x 45, 115, 185 and 255; swapping the last two gives three of colour 0 in a
    // row, which the two arrows between them show.
    const int colours[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        Paste(c, ChipPicture(colours[i]), 45 + i * 70, 96, 62);
    // The upper arrow bends up and the lower one bends down, so the pair reads as a trade of
    // places.
    Arrow(c, 188, 52, 252, 52, 20);
    Arrow(c, 252, 140, 188, 140, -14);
    AddPicture(data, "loading", "hint1_1.png", img, 0.6);
    HintCaption(data, font, 1, 2, "Swap neighbours to line up three");
}

// Sets 2 to 4: a shape of one colour makes the bonus beside it.
void HintBonus(DataSet& data, const CaptionFont& font, int set, const std::vector<std::pair<int, int>>& cells,
               int colour, const Image& bonus, const std::string& caption)
{
    Image img = HintCard(230, 170);
    cairo_t* c = img.c();
    // The grid size comes from the largest row and column index, so at least one cell is expected.
    int rows = 0, columns = 0;
    for (const auto& [row, column] : cells) {
        rows = std::max(rows, row + 1);
        columns = std::max(columns, column + 1);
    }
    // A square step that fits the grid into 200 by 140, centred on the card's middle (115, 85).
    // The L of set 3 spans three rows and three columns: step = min(66.7, 46.7) = 46.7, x0 = 68.3,
    // y0 = 38.3.
    const double step = std::min(200.0 / columns, 140.0 / rows);
    const double x0 = 115 - step * (columns - 1) / 2, y0 = 85 - step * (rows - 1) / 2;
    const Image chip = ChipPicture(colour);
    for (const auto& [row, column] : cells)
        Paste(c, chip, x0 + column * step, y0 + row * step, step * 0.92);
    AddPicture(data, "loading", "hint" + std::to_string(set) + "_1.png", img, 0.6);

    // Each bonus set writes three pictures: the shape as part 1, the glowing bonus as part 2 and
    // the caption as part 3.
    Image result = HintCard(110, 110);
    cairo_t* r = result.c();
    DrawGlow(r, 55, 55, 52, Colors::kGold, 0.6);
    Paste(r, bonus, 55, 55, 86);
    AddPicture(data, "loading", "hint" + std::to_string(set) + "_2.png", result, 0.6);
    HintCaption(data, font, set, 3, caption);
}

// Set 5: drop items fall out at the bottom of the board.
void HintDrops(DataSet& data, const CaptionFont& font)
{
    Image img = HintCard(300, 170);
    cairo_t* c = img.c();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            // The top cell of the middle column is left free for the acorn pasted at (150, 45),
            // the same spot.
            if (column == 2 && row == 0)
                continue;
            // Colours cycle through six indices and shift by two on each row, so row 1 starts with
            // colour 2.
            Paste(c, ChipPicture((row * 2 + column) % 6), 70 + column * 40, 45 + row * 40, 36);
        }
    Image drop(128, 128);
    Art::DropItem(drop, 1);
    Paste(c, drop, 150, 45, 40);
    // A straight arrow down the right side, with a wooden strip drawn below the chip rows.
    Arrow(c, 258, 40, 258, 150, 0);
    RoundedRectPath(c, 48, 155, 252, 163, 4);
    SetColor(c, Colors::kWood.Darker(0.3));
    cairo_fill(c);
    AddPicture(data, "loading", "hint5_1.png", img, 0.6);
    HintCaption(data, font, 5, 2, "Bring the acorns down and out");
}

// Set 6: collected chips charge the helpers, such as the hammer.
void HintHelpers(DataSet& data, const CaptionFont& font)
{
    Image img = HintCard(300, 170);
    cairo_t* c = img.c();
    for (int i = 0; i < 3; ++i)
        Paste(c, ChipPicture(2), 40 + i * 44, 85, 42);
    Arrow(c, 150, 85, 200, 85, 0);
    Image hammer(128, 128);
    Art::Hammer(hammer);
    // The glow is painted before the hammer so it lies behind it; the hammer is then tilted by
    // -0.4 radians.
    DrawGlow(c, 245, 85, 60, Colors::kGold, 0.55);
    Paste(c, hammer, 245, 85, 96, -0.4);
    AddPicture(data, "loading", "hint6_1.png", img, 0.6);
    HintCaption(data, font, 6, 2, "Collect chips to charge your helpers");
}

void HintPanel(DataSet& data)
{
    Image img(400, 320);
    Art::WoodPlate(img.c(), 400, 320, 36, 16);
    AddPicture(data, "loading", "hint_back.png", img, 0.6);
}

// The title picture: a sunny forest valley, the guide and the game's name,
// drawn square; the screen shows its middle band. Drawn on a 1536 square and
// stored at 1024 (1536 would pad to a 2048 square texture, four times the
// memory of 1024, for little more detail once it covers the screen).
void TitlePicture(DataSet& data, const CaptionFont& font)
{
    const int s = 1536;
    const int stored = 1024;
    Image img(stored, stored);
    cairo_t* c = img.c();
    // All drawing below uses 1536 units; this scale of 2/3 maps them onto the stored 1024 pixels.
    cairo_scale(c, double(stored) / s, double(stored) / s);
    // The sky gradient covers the top 70%; the hills paint over the rest.
    PaintVerticalGradient(c, s * 0.7, {{0, 0.25, 0.55, 0.88}, {1, 1.0, 0.9, 0.7}});
    DrawGlow(c, s * 0.5, s * 0.42, s * 0.45, Hex(0xFFF2C0), 0.7);
    // Rolling hills, far to near, each with round trees along its crest.
    const struct {
        double base, amplitude, phase;
        unsigned colour;
    } hills[] = {{0.58, 40, 0.3, 0x7FA8C8}, {0.66, 55, 1.9, 0x5C9A62}, {0.76, 45, 3.1, 0x3F7D48}, {0.88, 35, 4.4, 0x2D6238}};
    // The hill's index feeds the tree noise and also enlarges trees by 6 units per hill, so nearer
    // hills carry bigger trees.
    int seed = 0;
    for (const auto& hill : hills) {
        // Crest height at x: the hill's base fraction of the picture plus a sine running six
        // radians across the width. The first hill sits near 891 ± 40.
        auto crest = [&](double x) { return s * hill.base + hill.amplitude * std::sin(x / s * 6.0 + hill.phase); };
        const Rgb colour = Hex(hill.colour);
        for (int i = 0; i < 16; ++i) {
            // Trees are drawn before their own hill, so the hill's fill hides the lower part of
            // each trunk, and each nearer hill covers part of the trees behind it.
            const double x = Noise(i, 1, seed) * s, r = 18 + 30 * Noise(i, 2, seed) + seed * 6;
            cairo_rectangle(c, x - r * 0.12, crest(x) - r * 0.6, r * 0.24, r);
            SetColor(c, Hex(0x5A3A1E));
            cairo_fill(c);
            CirclePath(c, x, crest(x) - r * 1.1, r);
            SetColor(c, colour.Darker(0.12));
            cairo_fill(c);
            CirclePath(c, x - r * 0.3, crest(x) - r * 1.35, r * 0.45);
            SetColor(c, colour.Lighter(0.15), 0.8);
            cairo_fill(c);
        }
        // The outline is sampled every 8 units from left to right and closed through the bottom
        // corners.
        cairo_move_to(c, 0, s);
        for (int x = 0; x <= s; x += 8)
            cairo_line_to(c, x, crest(x));
        cairo_line_to(c, s, s);
        cairo_close_path(c);
        SetColor(c, colour);
        cairo_fill(c);
        ++seed;
    }
    DrawGlow(c, s * 0.5, s * 0.58, 260, Hex(0xFFFFFF), 0.35);
    Art::PineconeFace(c, s * 0.5, s * 0.6, 1.9, Art::Mood::Happy);
    // Six sparkles spread from 0.3 to 0.7 of the width, sized 16, 22 and 28 in turn.
    for (int i = 0; i < 6; ++i)
        DrawSparkle(c, s * (0.3 + 0.08 * i), s * (0.46 + 0.05 * std::sin(i * 1.7)), 16 + 6 * (i % 3),
                    Hex(0xFFFFFF), 0.85);
    // A portrait screen shows the middle W / H of the width (0.625 at 800 x
    // 1280, 960 of the 1536): the logo keeps inside that with a margin.
    font.Draw(c, "Pinecone", s * 0.5, s * 0.31, 190, s * 0.56, Hex(0xFFD23F), Hex(0x5A2E0A));
    font.Draw(c, "a forest of matches", s * 0.5, s * 0.4, 64, s * 0.6, Hex(0xFFFFFF), Hex(0x2E5299));
    // Stored as JPEG at quality 88, unlike the PNGs elsewhere; at a sheet scale of 0.225 it shows
    // about 230 pixels wide.
    data.Add("titlescreen.jpg", EncodeJpeg(img.surface.get(), 88));
    SheetAdd("loading", img.surface.get(), 0.225);
}

// The title screen's loading bar: a dark wooden groove and a golden fill.
void LoadingBar(DataSet& data)
{
    Image frame(420, 56);
    cairo_t* c = frame.c();
    // The outer wooden plate with a dark rim, then a darker groove inside it where the bar sits.
    RoundedRectPath(c, 2, 2, 418, 54, 26);
    SetColor(c, Colors::kWood.Darker(0.2));
    cairo_fill_preserve(c);
    SetColor(c, Colors::kWood.Darker(0.65));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    RoundedRectPath(c, 10, 10, 410, 46, 18);
    SetColor(c, Hex(0x2A1A0C), 0.85);
    cairo_fill(c);
    AddPicture(data, "loading", "loading_mount.png", frame, 0.6);

    Image bar(400, 36);
    cairo_t* b = bar.c();
    RoundedRectPath(b, 0, 0, 400, 36, 18);
    // Golden gradient from the top to the bottom of the 36-pixel bar.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 36);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.55, 0.1);
    cairo_set_source(b, g);
    cairo_fill_preserve(b);
    cairo_pattern_destroy(g);
    // The kept bar path becomes the clip, so the stripes stay inside the rounded ends.
    cairo_clip(b);
    SetColor(b, Hex(0xFFFFFF), 0.25);
    // Slanted stripes 14 wide every 28, each leaning 36 across the height; starting at -36 lets
    // the leftmost stripe still reach the bar's left edge. All stripes go into one path that is
    // filled once at 25% white.
    for (int x = -36; x < 400; x += 28) {
        cairo_move_to(b, x, 36);
        cairo_line_to(b, x + 14, 36);
        cairo_line_to(b, x + 50, 0);
        cairo_line_to(b, x + 36, 0);
        cairo_close_path(b);
    }
    cairo_fill(b);
    AddPicture(data, "loading", "loading.png", bar, 0.6);
}

// The level-end popup: a round wooden medallion, the reward star and the
// guide cheering or sad in his frame.
void LevelEndPictures(DataSet& data)
{
    Image mount(300, 300);
    cairo_t* m = mount.c();
    // A shadow disc offset by (2, 6) is painted first, under the medallion.
    CirclePath(m, 152, 156, 144);
    SetColor(m, Hex(0x000000), 0.3);
    cairo_fill(m);
    const Rgb wood = Colors::kWood;
    CirclePath(m, 150, 150, 144);
    SetColor(m, wood);
    cairo_fill_preserve(m);
    SetColor(m, wood.Darker(0.6));
    cairo_set_line_width(m, 4);
    cairo_stroke(m);
    // 24 studs, one every 15 degrees, on a ring of radius 131, between the 144 rim and the 118
    // face.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        CirclePath(m, 150 + std::cos(a) * 131, 150 + std::sin(a) * 131, 4);
        SetColor(m, wood.Lighter(0.35));
        cairo_fill(m);
    }
    CirclePath(m, 150, 150, 118);
    SetColor(m, Hex(0xFFF1CF));
    cairo_fill_preserve(m);
    SetColor(m, wood.Darker(0.45));
    cairo_set_line_width(m, 3);
    cairo_stroke(m);
    AddPicture(data, "levelend", "char1_mount.png", mount, 0.5);

    Image star(128, 128);
    Art::Star(star);
    AddPicture(data, "levelend", "star.png", star, 0.5);
    // The same star picture is stored under both names.
    AddPicture(data, "levelend", "rate_star.png", star, 0.5);

    // Two avatars: a warm, sparkling, happy one for a win and a cool, sad one for a loss.
    for (const bool won : {true, false}) {
        Image ava(200, 200);
        cairo_t* c = ava.c();
        CirclePath(c, 100, 100, 94);
        // The gradient runs from the circle's top (100 - 94) to its bottom (100 + 94).
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 194);
        const Rgb top = won ? Hex(0xFFE9A8) : Hex(0xB9C4D6), bottom = won ? Hex(0xF5A94A) : Hex(0x6F7E96);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(c, g);
        cairo_fill_preserve(c);
        cairo_pattern_destroy(g);
        SetColor(c, wood.Darker(0.4));
        cairo_set_line_width(c, 8);
        cairo_stroke(c);
        if (won)
            for (int i = 0; i < 5; ++i)
                DrawSparkle(c, 40 + i * 30, 36 + 14 * (i % 2), 9, Hex(0xFFFFFF), 0.9);
        Art::PineconeFace(c, 100, 104, 0.9, won ? Art::Mood::Happy : Art::Mood::Sad);
        AddPicture(data, "levelend", won ? "ava1_win.png" : "ava1_fail.png", ava, 0.5);
    }
}

// A round glossy button with a white icon; the pressed look darker.
void IconButton(DataSet& data, const std::string& name, const Rgb& base, int icon)
{
    // Each button yields a normal picture and a pressed one with the _hl suffix, a quarter darker.
    for (const bool pressed : {false, true}) {
        Image img(160, 160);
        cairo_t* c = img.c();
        const Rgb face = pressed ? base.Darker(0.25) : base;
        DrawGem(
            c, [](cairo_t* cc, double x, double y, double r) { CirclePath(cc, x, y, r); }, 80, 80, 72, face);
        SetColor(c, Hex(0xFFFFFF));
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        // Any icon other than 0 or 1 draws the map.
        switch (icon) {
        case 0: // play
            cairo_move_to(c, 64, 46);
            cairo_line_to(c, 114, 80);
            cairo_line_to(c, 64, 114);
            cairo_close_path(c);
            cairo_fill(c);
            break;
        case 1: // restart: an arrow round a circle
            cairo_set_line_width(c, 12);
            // The ring spans 1.8 pi and leaves a gap near the top, where the arrowhead is filled
            // in.
            cairo_arc(c, 80, 82, 30, -0.35 * M_PI, 1.45 * M_PI);
            cairo_stroke(c);
            cairo_move_to(c, 96, 34);
            cairo_line_to(c, 118, 58);
            cairo_line_to(c, 88, 64);
            cairo_close_path(c);
            cairo_fill(c);
            break;
        default: // map: a folded sheet with a path
            cairo_move_to(c, 42, 52);
            cairo_line_to(c, 66, 44);
            cairo_line_to(c, 94, 54);
            cairo_line_to(c, 118, 46);
            cairo_line_to(c, 118, 108);
            cairo_line_to(c, 94, 116);
            cairo_line_to(c, 66, 106);
            cairo_line_to(c, 42, 114);
            cairo_close_path(c);
            cairo_fill(c);
            // Fold lines in a darker shade of the button face, then a red dot on the sheet.
            SetColor(c, face.Darker(0.35));
            cairo_set_line_width(c, 4);
            cairo_move_to(c, 66, 44);
            cairo_line_to(c, 66, 106);
            cairo_move_to(c, 94, 54);
            cairo_line_to(c, 94, 116);
            cairo_stroke(c);
            SetColor(c, Hex(0xD63A2E));
            CirclePath(c, 104, 74, 7);
            cairo_fill(c);
            break;
        }
        AddPicture(data, "dialogs", name + (pressed ? "_hl.png" : ".png"), img, 0.5);
    }
}

} // namespace

// The call order below is the order in which pictures enter the data set and, within each group,
// the sheet.
void GenerateShellDialogWidgets(DataSet& data, const std::filesystem::path& fontDir)
{
    // Without a loadable font file the caption pictures come out empty but are still stored.
    const CaptionFont font(fontDir / "DejaVuSans-Bold.ttf");
    HintPanel(data);
    HintMatch(data, font);
    Image line(128, 128);
    Art::LineArrows(line);
    // The three bonus sets use colours 1, 3 and 4 with a row of four, an L and a row of five.
    HintBonus(data, font, 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 1, line, "Four in a row makes a line blaster");
    Image bomb(128, 128);
    Art::Bomb(bomb, 1);
    HintBonus(data, font, 3, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 3, bomb, "An L or a T makes a bomb");
    Image colourBomb(128, 128);
    Art::ColorBomb(colourBomb);
    HintBonus(data, font, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 4, colourBomb,
              "Five in a row makes a colour bomb");
    HintDrops(data, font);
    HintHelpers(data, font);
    TitlePicture(data, font);
    LoadingBar(data);
    LevelEndPictures(data);
    IconButton(data, "button_play", Hex(0x4DB84D), 0);
    IconButton(data, "button_restart", Hex(0x3F7FD8), 1);
    IconButton(data, "button_map", Hex(0xE0962E), 2);
}
