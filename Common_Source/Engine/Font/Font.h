#pragma once
#include "Render/RenderState.h"
#include "Render/RenderTypes.h"

#include <memory>
#include <string>
#include <vector>

class Texture;

// One glyph of a bitmap font: its rectangle on a page (pixels of the page
// image), its placement and advance, and its uv on the page.
struct FontGlyph {
    int id = 0;
    float width = 0.0f;
    float height = 0.0f;
    float xoffset = 0.0f;
    float yoffset = 0.0f;
    float xadvance = 0.0f;
    int page = 0;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// The extra advance between two glyphs.
struct FontKerning {
    int first = 0;
    int second = 0;
    float amount = 0.0f;
};

// A bitmap font in the BMFont text format: page images of glyphs, drawn as one
// textured quad per character and batched per page, so a text costs one draw
// call per page used. Text is UTF-16; a glyph id is one UTF-16 code unit.
// A font may carry an outline font, drawn first in the outline colour (and a
// second time lower down as a shadow); every DrawText consumes the outline
// setting, so callers enable it again before each outlined draw.
//
//   Font::SetDefaultStyle(white, black, 5.0f);             // font 0, outlined
//   float w, h; Font::MeasureText(font, 1.0f, text, w, h);
//   Font::DrawText(font, s, text, {x, y}, s, true, true, false);
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a font file through the file system (a language variant first).
    // A missing file, or one whose line height is not above 0 and up to
    // kMaxLineHeight, leaves the font without pages and glyphs (reported).
    void Parse(const std::string& file);
    static constexpr float kMaxLineHeight = 4096.0f;
    // Reads the text of a font file.
    void ParseText(const std::string& text);

    // Fonts of the list in order into g_fonts; then fonts loaded, font 0 current.
    static void LoadAll(const std::vector<std::string>& names);
    // The "Fonts" list of a stored-scrambled description ("fonts.desc") to
    // LoadAll; false when the file is missing.
    static bool LoadDescription(const std::string& descriptionFile);
    // Font 0 becomes current with this colour and outline; the outline is on
    // when the percentage is not 0.
    static void SetDefaultStyle(const ColorF& color, const ColorF& outlineColor, float outlinePercent);
    // The current font (g_fonts[g_currentFont]) or null.
    static Font* Current();

    // Measuring (a null font measures 0) ----------------------------------
    static float MeasureLineWidth(const std::u16string& line, const Font* font, float scale);
    static float MeasureLineHeight(const Font* font, float scale, const std::u16string& text);
    // Width of the widest line; height of the lines at 0.8 line height apart
    // plus the glyph height of the text.
    static void MeasureText(const Font* font, float scale, const std::u16string& text, float& width,
                            float& height);
    // Lines end at a line feed (a following carriage return included) or at
    // the two characters '\' 'n'; empty lines are dropped and trailing white
    // space is trimmed.
    static void SplitLines(const std::u16string& text, std::vector<std::u16string>& lines);

    // Drawing (through g_renderState) ---------------------------------------
    // Draws the text with its top-left (or centre) at the position; deferred
    // text is collected for a later Flush(font, false) instead.
    static void DrawText(Font* font, float xScale, const std::u16string& text, const PointF& position, float yScale,
                         bool centreH, bool centreV, bool deferred);
    // Draws the current (or deferred) batches, one draw per non-empty page.
    static void Flush(Font* font, bool current);
    // Appends the current batches to the deferred ones.
    static void Defer(Font* font);
    // Empties the current font's deferred batches (when fonts are loaded).
    static void ClearDeferred();
    // Frees every font.
    static void DeleteAll();

    // Lookups: binary searches.
    const FontGlyph* FindGlyph(int id) const;
    float GetKerning(int first, int second) const;

    const std::vector<Texture*>& GetPages() const { return m_pages; }
    const std::vector<FontGlyph>& GetGlyphs() const { return m_glyphs; }
    const std::vector<FontKerning>& GetKernings() const { return m_kernings; }
    const std::vector<QuadBatch>& GetCurrentBatches() const { return m_current; }
    const std::vector<QuadBatch>& GetDeferredBatches() const { return m_deferred; }

    ColorF color;
    float lineHeight = 0.0f;
    float base = 0.0f;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    bool outlineEnabled = false;
    ColorF outlineColor;
    float outlinePercent = 0.0f;
    Font* outlineFont = nullptr;

private:
    void AddPage(const std::string& file);
    void AddGlyph(const FontGlyph& glyph);
    void AddKerning(const FontKerning& kerning);
    // The glyphs of a line into the current batches, pen at (x, y).
    void AddLineQuads(const std::u16string& line, float x, float y, float xScale, float yScale,
                      const ColorF& color);
    static void DrawLine(Font* font, float xScale, const std::u16string& line, const PointF& pen, float yScale,
                         bool centreH);
    void ClearCurrent();

    std::vector<Texture*> m_pages;
    std::vector<QuadBatch> m_current;
    std::vector<QuadBatch> m_deferred;
    std::vector<FontGlyph> m_glyphs;     // sorted by id
    std::vector<FontKerning> m_kernings; // sorted by (first, second)
};

// The fonts of "fonts.desc" in order; the index of the font that scenes and
// effects draw with; whether the fonts are loaded.
extern std::vector<std::unique_ptr<Font>> g_fonts;
extern int g_currentFont;
extern bool g_fontsLoaded;
