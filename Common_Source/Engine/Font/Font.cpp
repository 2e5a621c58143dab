/*
 * Loads BMFont text descriptions into Font objects held in g_fonts, and turns UTF-16 text into
 * per-page batches of textured quads drawn through g_renderState. ParseText fills pages, glyphs
 * and kernings, keeping glyphs and kernings sorted so that FindGlyph and GetKerning can
 * binary-search them. AddPage grows m_pages, m_current and m_deferred together, so a glyph's page
 * index addresses all three. DrawText splits the text into lines and lays each one out with
 * DrawLine and AddLineQuads into the current batches. It then flushes them at once, or appends
 * them to the deferred batches for a later Flush(font, false). An enabled outline font is filled
 * and flushed before the main font, so its quads are drawn first.
 */
#include "Font.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Text/NumberText.h"
#include "Text/TextUtils.h"
#include "Texture/Texture.h"
#include "Texture/TextureCache.h"

#include <algorithm>

std::vector<std::unique_ptr<Font>> g_fonts;
int g_currentFont = 0;
bool g_fontsLoaded = false;

namespace {

// Rows of text are this fraction of the line height apart.
constexpr float kLineSpacing = 0.8f;

std::string Token(const std::string& line, const char* key)
{
    std::string value;
    GetKeyValueToken(line, key, value);
    return value;
}

int IntToken(const std::string& line, const char* key) { return ReadInt(Token(line, key)); }
float FloatToken(const std::string& line, const char* key) { return ReadFloat(Token(line, key)); }

// Lexicographic order on (first, second), the order m_kernings is sorted by; AddKerning and
// GetKerning both search with it. For example, (65, 86) sorts before (65, 87), which sorts before
// (66, 0).
bool KerningLess(const FontKerning& k, int first, int second)
{
    return k.first < first || (k.first == first && k.second < second);
}

} // namespace

Font::Font() = default;
Font::~Font() = default;

// The file is read without descrambling; on a read failure the font keeps its default empty state,
// with lineHeight 0.
void Font::Parse(const std::string& file)
{
    std::string text;
    if (!g_fileSystem.ReadTextFile(file, text, false)) {
        Report(Severity::Error, "Fonts", "Font: cannot read \"%s\"\n", file.c_str());
        return;
    }
    ParseText(text);
    // Every line of text is placed by the line height: a font without a
    // sensible one would stack its lines or throw them off the screen.
    if (!(lineHeight > 0.0f && lineHeight <= kMaxLineHeight)) {
        Report(Severity::Error, "Fonts",
               "Font: \"%s\" has the line height %g, not above 0 and up to %g; the font is not used\n",
               file.c_str(), static_cast<double>(lineHeight), static_cast<double>(kMaxLineHeight));
        // The three page vectors are cleared together so they keep one length; with no glyphs
        // every lookup fails and drawing adds no quads.
        m_pages.clear();
        m_current.clear();
        m_deferred.clear();
        m_glyphs.clear();
        m_kernings.clear();
        lineHeight = base = spacingX = spacingY = 0.0f;
    }
}

void Font::ParseText(const std::string& text)
{
    std::vector<std::string> lines;
    ::SplitLines(text, lines);
    // The page size of the last "common" line turns glyph rectangles into uv.
    float scaleW = 0.0f;
    float scaleH = 0.0f;
    for (const std::string& line : lines) {
        // A line is classified by the first of these tags it contains anywhere in it, so the order
        // of the checks decides a line that holds several.
        if (line.find("info ") != std::string::npos) {
            GetKeyFloatPair(line, "spacing=", spacingX, spacingY);
        } else if (line.find("common ") != std::string::npos) {
            // A later common line overrides lineHeight, base and the uv scale for the glyphs that
            // follow it; glyphs already added keep their uv.
            lineHeight = FloatToken(line, "lineHeight=");
            base = FloatToken(line, "base=");
            scaleW = FloatToken(line, "scaleW=");
            scaleH = FloatToken(line, "scaleH=");
        } else if (line.find("page ") != std::string::npos) {
            AddPage(Token(line, "file="));
        } else if (line.find("char ") != std::string::npos) {
            FontGlyph glyph;
            glyph.id = IntToken(line, "id=");
            const float x = FloatToken(line, "x=");
            const float y = FloatToken(line, "y=");
            glyph.width = FloatToken(line, "width=");
            glyph.height = FloatToken(line, "height=");
            glyph.xoffset = FloatToken(line, "xoffset=");
            glyph.yoffset = FloatToken(line, "yoffset=");
            glyph.xadvance = FloatToken(line, "xadvance=");
            glyph.page = IntToken(line, "page=");
            // Without a positive page size seen before this line, the uv stay 0. Example: x 64 and
            // width 32 on a 256-wide page give u0 0.25 and u1 0.375.
            if (scaleW > 0.0f && scaleH > 0.0f) {
                glyph.u0 = x / scaleW;
                glyph.v0 = y / scaleH;
                glyph.u1 = (x + glyph.width) / scaleW;
                glyph.v1 = (y + glyph.height) / scaleH;
            }
            AddGlyph(glyph);
        } else if (line.find("kerning ") != std::string::npos) {
            FontKerning kerning;
            kerning.first = IntToken(line, "first=");
            kerning.second = IntToken(line, "second=");
            kerning.amount = FloatToken(line, "amount=");
            AddKerning(kerning);
        }
    }
}

void Font::AddPage(const std::string& file)
{
    // The page is looked up in the cache by file name; a page not found is still added as null, so
    // glyph page numbers keep indexing the right slot.
    Texture* page = g_textureCache.Find(file);
    if (page) {
        g_renderState.BindTexture(page);
        page->UpdateUV();
    }
    m_pages.push_back(page);
    m_current.emplace_back();
    m_deferred.emplace_back();
}

void Font::AddGlyph(const FontGlyph& glyph)
{
    // Before an earlier glyph of the same id, so the later one is found.
    auto at = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), glyph.id,
                               [](const FontGlyph& g, int id) { return g.id < id; });
    m_glyphs.insert(at, glyph);
}

void Font::AddKerning(const FontKerning& kerning)
{
    auto at = std::lower_bound(m_kernings.begin(), m_kernings.end(), kerning,
                               [](const FontKerning& k, const FontKerning& key) {
                                   return KerningLess(k, key.first, key.second);
                               });
    // lower_bound places a repeated (first, second) pair before the older one, so GetKerning finds
    // the latest entry, as FindGlyph does for glyphs.
    m_kernings.insert(at, kerning);
}

const FontGlyph* Font::FindGlyph(int id) const
{
    auto at = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), id,
                               [](const FontGlyph& g, int key) { return g.id < key; });
    // Null when no glyph has the id; char16_t units from the text are widened to int for the
    // search.
    return at != m_glyphs.end() && at->id == id ? &*at : nullptr;
}

float Font::GetKerning(int first, int second) const
{
    auto at = std::lower_bound(m_kernings.begin(), m_kernings.end(), first,
                               [second](const FontKerning& k, int f) { return KerningLess(k, f, second); });
    // An absent pair adds nothing to the advance.
    return at != m_kernings.end() && at->first == first && at->second == second ? at->amount : 0.0f;
}

void Font::LoadAll(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        auto font = std::make_unique<Font>();
        // The font is pushed even when Parse failed, leaving an empty font in its slot so later
        // fonts keep their list position; g_fonts is appended to, not cleared.
        font->Parse(name);
        g_fonts.push_back(std::move(font));
    }
    g_fontsLoaded = true;
    g_currentFont = 0;
}

bool Font::LoadDescription(const std::string& descriptionFile)
{
    std::string text;
    // true asks ReadTextFile to descramble, since the description is stored scrambled; a missing
    // file returns false before g_fonts or the loaded flag change.
    if (!g_fileSystem.ReadTextFile(descriptionFile, text, true))
        return false;
    ConfigFile description(text);
    std::vector<std::string> names;
    description.GetStringList("Fonts", names);
    // With an empty list, LoadAll adds no font but still sets g_fontsLoaded.
    LoadAll(names);
    return true;
}

void Font::SetDefaultStyle(const ColorF& color, const ColorF& outlineColor, float outlinePercent)
{
    // Font 0 becomes current even when no font is loaded; Current then answers null.
    g_currentFont = 0;
    if (g_fonts.empty())
        return;
    Font& font = *g_fonts[0];
    font.color = color;
    font.outlineColor = outlineColor;
    font.outlinePercent = outlinePercent;
    // Callers can also set outlineEnabled directly; DrawText clears it after every draw.
    font.outlineEnabled = outlinePercent != 0.0f;
}

Font* Font::Current()
{
    // Guards against both a negative index and one past the loaded fonts, such as g_currentFont 0
    // with g_fonts empty.
    if (g_currentFont < 0 || static_cast<std::size_t>(g_currentFont) >= g_fonts.size())
        return nullptr;
    return g_fonts[g_currentFont].get();
}

float Font::MeasureLineWidth(const std::u16string& line, const Font* font, float scale)
{
    if (!font || line.empty())
        return 0.0f;
    float width = 0.0f;
    // Each character but the last adds its advance, the font's spacing and the kerning with its
    // successor; the last adds only its glyph width. Characters without a glyph add nothing.
    // Example: advances 10 and 12, a last glyph 8 wide, spacing 1, no kerning and scale 2 give (11
    // + 13 + 8) * 2 = 64.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (const FontGlyph* glyph = font->FindGlyph(line[i]))
            width += (glyph->xadvance + font->spacingX + font->GetKerning(line[i], line[i + 1])) * scale;
    }
    if (const FontGlyph* last = font->FindGlyph(line.back()))
        width += last->width * scale;
    return width;
}

float Font::MeasureLineHeight(const Font* font, float scale, const std::u16string& text)
{
    if (!font)
        return 0.0f;
    // Top of the highest glyph, then the lowest bottom below it, in glyph
    // pixels; the result scaled once.
    float top = 10000.0f;
    bool any = false;
    for (char16_t c : text)
        if (const FontGlyph* glyph = font->FindGlyph(c)) {
            top = std::min(top, glyph->yoffset);
            any = true;
        }
    if (!any)
        return 0.0f;
    float height = 0.0f;
    // Example: glyphs at yoffset 5 with height 20 and at yoffset 12 with height 18 give top 5 and
    // bottoms 20 and 25, so the height is 25 * scale.
    for (char16_t c : text)
        if (const FontGlyph* glyph = font->FindGlyph(c))
            height = std::max(height, (glyph->yoffset - top + glyph->height) * scale);
    return height;
}

void Font::MeasureText(const Font* font, float scale, const std::u16string& text, float& width, float& height)
{
    std::vector<std::u16string> lines;
    SplitLines(text, lines);
    width = 0.0f;
    for (const std::u16string& line : lines)
        width = std::max(width, MeasureLineWidth(line, font, scale));
    // A null font still splits the text, but width and height both come out 0.
    const float lineHeight = font ? font->lineHeight : 0.0f;
    // Example: three lines in a font with line height 40 at scale 1 give 2 * 40 * 0.8 = 64, plus
    // the glyph height of the whole text.
    height = (static_cast<float>(lines.size()) - 1.0f) * lineHeight * scale * kLineSpacing +
             MeasureLineHeight(font, scale, text);
}

void Font::SplitLines(const std::u16string& text, std::vector<std::u16string>& lines)
{
    lines.clear();
    const std::size_t n = text.size();
    std::size_t start = 0;
    std::size_t i = 0;
    // The first character after a break belongs to the next line untested, so
    // a second break in a row starts that line instead of making an empty one.
    bool untested = false;
    // A NUL unit ends the text early, even inside the string's length.
    while (i < n && text[i] != 0) {
        if (untested) {
            untested = false;
            ++i;
            continue;
        }
        std::size_t breakLength = 0;
        // A line feed followed by a carriage return is one two-unit break; the two characters
        // backslash and n also break.
        if (text[i] == u'\n')
            breakLength = i + 1 < n && text[i + 1] == u'\r' ? 2 : 1;
        else if (text[i] == u'\\' && i + 1 < n && text[i + 1] == u'n')
            breakLength = 2;
        if (breakLength == 0) {
            ++i;
            continue;
        }
        // Example: "ab\ncd" pushes "ab" at index 2, skips 'c' as untested and pushes "cd" at the
        // end; a break at index 0 pushes nothing.
        if (i > start)
            lines.push_back(text.substr(start, i - start));
        i += breakLength;
        start = i;
        untested = true;
    }
    if (i > start)
        lines.push_back(text.substr(start, i - start));
    for (std::u16string& line : lines)
        TrimRightW(line);
}

void Font::ClearCurrent()
{
    // Clears only this font's batches; DrawText clears the outline font's separately.
    for (QuadBatch& batch : m_current)
        batch.clear();
}

void Font::AddLineQuads(const std::u16string& line, float x, float y, float xScale, float yScale,
                        const ColorF& quadColor)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const FontGlyph* glyph = FindGlyph(line[i]);
        if (!glyph)
            continue;
        // The last character of a line kerns against a space.
        const int next = i + 1 < line.size() ? line[i + 1] : u' ';
        // A glyph naming a page the font never loaded draws nothing but still moves the pen.
        if (glyph->page >= 0 && static_cast<std::size_t>(glyph->page) < m_current.size()) {
            SpriteQuad quad;
            quad.x0 = x + glyph->xoffset * xScale;
            // The glyph's offsets and size, in font pixels, are scaled separately in x and y from
            // the pen.
            quad.y0 = y + glyph->yoffset * yScale;
            quad.x1 = quad.x0 + glyph->width * xScale;
            quad.y1 = quad.y0 + glyph->height * yScale;
            quad.u0 = glyph->u0;
            quad.v0 = glyph->v0;
            quad.u1 = glyph->u1;
            quad.v1 = glyph->v1;
            quad.angle = 0.0f;
            quad.r = quadColor.r;
            quad.g = quadColor.g;
            quad.b = quadColor.b;
            quad.a = quadColor.a;
            m_current[glyph->page].push_back(quad);
        }
        // Same advance rule as MeasureLineWidth, but applied to every character, including the
        // last.
        x += (glyph->xadvance + spacingX + GetKerning(line[i], next)) * xScale;
    }
}

void Font::DrawLine(Font* font, float xScale, const std::u16string& line, const PointF& pen, float yScale,
                    bool centreH)
{
    float x = pen.x;
    const float y = pen.y;
    if (centreH) {
        // Moves half the measured width to the left, and the first glyph's scaled xoffset further,
        // which AddLineQuads adds back, so the first quad starts where the measured span starts.
        x -= MeasureLineWidth(line, font, xScale) / 2.0f;
        if (const FontGlyph* first = font->FindGlyph(line.front()))
            x -= first->xoffset * xScale;
    }
    Font* outline = font->outlineEnabled ? font->outlineFont : nullptr;
    if (outline) {
        outline->AddLineQuads(line, x, y, xScale, yScale, font->outlineColor);
        // The second pass sits lower by the given percentage of the scaled line height: line
        // height 40, yScale 1 and 5 percent move it 2 units.
        if (font->outlinePercent != 0.0f)
            outline->AddLineQuads(line, x, y + yScale * font->lineHeight * font->outlinePercent / 100.0f, xScale,
                                  yScale, font->outlineColor);
    }
    font->AddLineQuads(line, x, y, xScale, yScale, font->color);
}

void Font::DrawText(Font* font, float xScale, const std::u16string& text, const PointF& position, float yScale,
                    bool centreH, bool centreV, bool deferred)
{
    if (!font)
        return;
    std::vector<std::u16string> lines;
    SplitLines(text, lines);
    PointF pen = position;
    if (centreV) {
        float h;
        // One line centres on the line height; several centre on their glyph height plus the 0.8
        // spacing between rows, the same sum MeasureText gives.
        if (lines.size() == 1)
            h = font->lineHeight * yScale;
        else
            h = MeasureLineHeight(font, yScale, text) +
                (static_cast<float>(lines.size()) - 1.0f) * font->lineHeight * yScale * kLineSpacing;
        pen.y -= h / 2.0f;
    }
    Font* outline = font->outlineEnabled ? font->outlineFont : nullptr;
    // Both current batch sets are emptied first, so each DrawText draws or defers only its own
    // quads.
    font->ClearCurrent();
    if (outline && outline != font)
        outline->ClearCurrent();
    for (const std::u16string& line : lines) {
        // A line emptied by trimming draws nothing but still moves the pen one row.
        if (!line.empty())
            DrawLine(font, xScale, line, pen, yScale, centreH);
        pen.y += font->lineHeight * yScale * kLineSpacing;
    }
    // The outline is flushed at once, even for deferred text, ahead of the main font's quads.
    if (outline)
        Flush(outline, true);
    font->outlineEnabled = false;
    // Deferred quads accumulate across calls until ClearDeferred empties them; the current batches
    // stay filled until the next DrawText clears them.
    if (deferred)
        Defer(font);
    else
        Flush(font, true);
}

void Font::Flush(Font* font, bool current)
{
    if (!font)
        return;
    const std::vector<QuadBatch>& batches = current ? font->m_current : font->m_deferred;
    for (std::size_t page = 0; page < batches.size(); ++page) {
        if (batches[page].empty())
            continue;
        Texture* texture = font->m_pages[page];
        g_renderState.BindTexture(texture);
        // Glyph uvs are relative to the page image; a page whose size is not a
        // power of two sits in a padded texture, so they are scaled into it.
        PointF uvScale {1.0f, 1.0f};
        // A null or not yet loaded page draws with a uv scale of 1.
        if (texture && texture->IsLoaded()) {
            uvScale.x = texture->uScale;
            uvScale.y = texture->vScale;
        }
        g_renderState.DrawQuadBatch(batches[page], uvScale);
    }
}

void Font::Defer(Font* font)
{
    if (!font)
        return;
    // Appends rather than replaces, so several deferred texts collect into one batch per page.
    for (std::size_t page = 0; page < font->m_current.size(); ++page)
        font->m_deferred[page].insert(font->m_deferred[page].end(), font->m_current[page].begin(),
                                      font->m_current[page].end());
}

void Font::ClearDeferred()
{
    // Before fonts are loaded, or after DeleteAll, there is nothing to clear.
    if (!g_fontsLoaded)
        return;
    // Clears only the current font's deferred batches; other fonts keep theirs.
    if (Font* font = Current())
        for (QuadBatch& batch : font->m_deferred)
            batch.clear();
}

void Font::DeleteAll()
{
    // Destroying the fonts drops their batches; the page textures are raw pointers from
    // g_textureCache and are not deleted with them.
    g_fonts.clear();
    g_fontsLoaded = false;
    g_currentFont = 0;
}
