// Bitmap fonts in the BMFont text format, rendered from DejaVu Sans Bold with
// FreeType: a main font and an outline font whose glyphs are the same shapes
// widened by a stroke, with the same advances so both line up. The two share
// their page images (see PackPages).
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
    int x = 0, y = 0, page = 0;
};

// Both fonts share their pages: square pages of kPageSize, each the same size
// as a font's pages must be, filled with the glyphs of both fonts, tallest
// first. A texture is padded to powers of two, so one larger page for a font
// would cost up to twice the memory; shared pages waste at most the last
// page's free room.
constexpr int kPageSize = 512;

// Shelf packing of the glyphs, in their order, onto one page: those that do
// not fit are left in `rest`.
void PackPage(const std::vector<Glyph*>& glyphs, int page, std::vector<Glyph*>& rest)
{
    rest.clear();
    int x = 1, y = 1, shelf = 0;
    for (Glyph* g : glyphs) {
        if (x + g->width + 1 > kPageSize) {
            x = 1;
            y += shelf + 2;
            shelf = 0;
        }
        if (y + g->height + 1 > kPageSize) {
            rest.push_back(g);
            continue;
        }
        g->x = x;
        g->y = y;
        g->page = page;
        x += g->width + 2;
        shelf = std::max(shelf, g->height);
    }
}

// The page images, in page order.
std::vector<std::string> PackPages(std::vector<Glyph>& plain, std::vector<Glyph>& outline)
{
    // Most text is ASCII: each font's ASCII glyphs come first, so that such
    // text draws from one page (one draw call a font); the other letters
    // follow. Tallest first within each group.
    std::vector<Glyph*> left;
    for (const bool ascii : {true, false})
        for (auto* glyphs : {&outline, &plain}) {
            std::vector<Glyph*> group;
            for (auto& g : *glyphs)
                if ((g.id < 127) == ascii && g.width + 2 <= kPageSize && g.height + 2 <= kPageSize)
                    group.push_back(&g);
            std::stable_sort(group.begin(), group.end(),
                             [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
            left.insert(left.end(), group.begin(), group.end());
        }
    int pages = 0;
    for (std::vector<Glyph*> rest; !left.empty(); ++pages) {
        PackPage(left, pages, rest);
        left.swap(rest);
    }
    std::vector<std::string> pngs;
    for (int page = 0; page < pages; ++page) {
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageSize, kPageSize));
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (auto* glyphs : {&plain, &outline})
            for (const auto& g : *glyphs) {
                if (g.page != page)
                    continue;
                for (int row = 0; row < g.height; ++row)
                    for (int col = 0; col < g.width; ++col) {
                        const uint32_t a = g.alpha[row * g.width + col];
                        // White glyphs (premultiplied), tinted by the font colour when drawn.
                        reinterpret_cast<uint32_t*>(data + (g.y + row) * stride)[g.x + col] =
                            (a << 24) | (a << 16) | (a << 8) | a;
                    }
            }
        cairo_surface_mark_dirty(surface.get());
        pngs.push_back(EncodePng(surface.get()));
    }
    return pngs;
}

std::string PageName(int page) { return "font_main_" + std::to_string(page) + ".png"; }

std::string FontText(const std::vector<Glyph>& glyphs, int pages, int lineHeight, int base,
                     const std::vector<std::string>& kerning)
{
    std::string t = "info face=\"DejaVu Sans\" size=" + std::to_string(kPixelSize) +
                    " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=0,0\n";
    t += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
         " scaleW=" + std::to_string(kPageSize) + " scaleH=" + std::to_string(kPageSize) +
         " pages=" + std::to_string(pages) + " packed=0\n";
    for (int page = 0; page < pages; ++page)
        t += "page id=" + std::to_string(page) + " file=\"" + PageName(page) + "\"\n";
    t += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const auto& g : glyphs) {
        t += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
             " width=" + std::to_string(g.width) + " height=" + std::to_string(g.height) +
             " xoffset=" + std::to_string(g.left) + " yoffset=" + std::to_string(base - g.top) +
             " xadvance=" + std::to_string(g.advance) + " page=" + std::to_string(g.page) + " chnl=15\n";
    }
    t += "kernings count=" + std::to_string(kerning.size()) + "\n";
    for (const auto& k : kerning)
        t += k + "\n";
    return t;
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
    const std::vector<std::string> pages = PackPages(plain, outline);
    const int pageCount = static_cast<int>(pages.size());
    data.Add("font_main.fnt", FontText(plain, pageCount, lineHeight, base, kerning));
    data.Add("font_main_outline.fnt", FontText(outline, pageCount, lineHeight, base, kerning));
    for (int page = 0; page < pageCount; ++page)
        data.Add(PageName(page), pages[page]);

    FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
