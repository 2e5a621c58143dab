// Bitmap fonts in the BMFont text format, rendered from DejaVu Sans Bold with
// FreeType: a main font and an outline font whose glyphs are the same shapes
// widened by a stroke, with the same advances so both line up.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstring>
#include <vector>

#include "DataSet.h"
#include "Generators.h"
#include "Paint.h"
#include "Sheet.h"

namespace {

constexpr int kPixelSize = 48;
constexpr int kOutline = 3;       // pixels
constexpr int kExtraLeading = 14; // pixels, see GenerateFonts

std::vector<unsigned> Charset()
{
    std::vector<unsigned> codes;
    for (unsigned c = 32; c < 127; ++c)
        codes.push_back(c);
    for (unsigned c = 160; c < 256; ++c)
        codes.push_back(c);
    // The Cyrillic capitals and small letters, which a player's name may hold.
    for (unsigned c = 0x410; c < 0x450; ++c)
        codes.push_back(c);
    for (unsigned c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2665u,
                       0x2605u, 0x2190u, 0x2192u})
        codes.push_back(c);
    return codes;
}

struct Glyph {
    unsigned id = 0;
    int width = 0, height = 0, left = 0, top = 0, advance = 0;
    std::vector<unsigned char> alpha;
    int x = 0, y = 0;
};

struct FontFile {
    std::string text;
    std::string png;
    SurfacePtr page;
};

bool Pack(std::vector<Glyph>& glyphs, int width, int height)
{
    std::vector<Glyph*> order;
    for (auto& g : glyphs)
        order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int x = 1, y = 1, shelf = 0;
    for (Glyph* g : order) {
        if (x + g->width + 1 > width) {
            x = 1;
            y += shelf + 2;
            shelf = 0;
        }
        if (y + g->height + 1 > height)
            return false;
        g->x = x;
        g->y = y;
        x += g->width + 2;
        shelf = std::max(shelf, g->height);
    }
    return true;
}

FontFile WriteFont(const std::string& name, std::vector<Glyph>& glyphs, int lineHeight, int base,
                   const std::vector<std::string>& kerning)
{
    int width = 256, height = 256;
    while (!Pack(glyphs, width, height)) {
        if (width <= height)
            width *= 2;
        else
            height *= 2;
    }
    FontFile out;
    out.page = SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_surface_flush(out.page.get());
    unsigned char* data = cairo_image_surface_get_data(out.page.get());
    const int stride = cairo_image_surface_get_stride(out.page.get());
    for (const auto& g : glyphs)
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                const uint32_t a = g.alpha[row * g.width + col];
                // White glyphs (premultiplied), tinted by the font colour when drawn.
                reinterpret_cast<uint32_t*>(data + (g.y + row) * stride)[g.x + col] = (a << 24) | (a << 16) | (a << 8) | a;
            }
    cairo_surface_mark_dirty(out.page.get());
    out.png = EncodePng(out.page.get());

    const std::string pageName = name + "_0.png";
    std::string& t = out.text;
    t = "info face=\"DejaVu Sans\" size=" + std::to_string(kPixelSize) +
        " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=0,0\n";
    t += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
         " scaleW=" + std::to_string(width) + " scaleH=" + std::to_string(height) + " pages=1 packed=0\n";
    t += "page id=0 file=\"" + pageName + "\"\n";
    t += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const auto& g : glyphs) {
        t += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
             " width=" + std::to_string(g.width) + " height=" + std::to_string(g.height) +
             " xoffset=" + std::to_string(g.left) + " yoffset=" + std::to_string(base - g.top) +
             " xadvance=" + std::to_string(g.advance) + " page=0 chnl=15\n";
    }
    t += "kernings count=" + std::to_string(kerning.size()) + "\n";
    for (const auto& k : kerning)
        t += k + "\n";
    return out;
}

Glyph FromBitmap(unsigned id, FT_Glyph glyph, int advance)
{
    Glyph g;
    g.id = id;
    g.advance = advance;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        g.width = static_cast<int>(bg->bitmap.width);
        g.height = static_cast<int>(bg->bitmap.rows);
        g.left = bg->left;
        g.top = bg->top;
        g.alpha.resize(static_cast<size_t>(g.width) * g.height);
        for (int row = 0; row < g.height; ++row)
            std::memcpy(&g.alpha[row * g.width], bg->bitmap.buffer + row * bg->bitmap.pitch, g.width);
    }
    FT_Done_Glyph(glyph);
    return g;
}

} // namespace

void GenerateFonts(DataSet& data, const std::filesystem::path& fontDir)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        data.Fail("FreeType does not start");
        return;
    }
    FT_Face face = nullptr;
    const std::string path = (fontDir / "DejaVuSans-Bold.ttf").string();
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        data.Fail("cannot open the font " + path + " (package fonts-dejavu-core)");
        FT_Done_FreeType(library);
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library, &stroker);
    FT_Stroker_Set(stroker, kOutline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

    std::vector<Glyph> plain, outline;
    for (unsigned code : Charset()) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0)
            continue;
        const int advance = static_cast<int>(face->glyph->advance.x >> 6);
        FT_Glyph glyph = nullptr, stroked = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph) != 0)
            continue;
        FT_Glyph_Copy(glyph, &stroked);
        plain.push_back(FromBitmap(code, glyph, advance));
        FT_Glyph_StrokeBorder(&stroked, stroker, 0, 1);
        outline.push_back(FromBitmap(code, stroked, advance));
    }

    std::vector<std::string> kerning;
    if (FT_HAS_KERNING(face)) {
        for (unsigned a = 33; a < 127; ++a)
            for (unsigned b = 33; b < 127; ++b) {
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT, &k) == 0 &&
                    (k.x >> 6) != 0)
                    kerning.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                                      " amount=" + std::to_string(k.x >> 6));
            }
    }
    // Lines of a text advance by 0.8 of the line height; with the face's own
    // height the descenders of one line touch the capitals of the next. The
    // extra leading opens a gap of about a fifth of the size; the base moves
    // down by half of it, so that a single line centred on a point (placed by
    // its line height) stays where it was.
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6) + kExtraLeading;
    const int base = static_cast<int>(face->size->metrics.ascender >> 6) + kExtraLeading / 2;
    FontFile main = WriteFont("font_main", plain, lineHeight, base, kerning);
    FontFile rim = WriteFont("font_main_outline", outline, lineHeight, base, kerning);
    data.Add("font_main.fnt", main.text);
    data.Add("font_main_0.png", main.png);
    data.Add("font_main_outline.fnt", rim.text);
    data.Add("font_main_outline_0.png", rim.png);

    FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
