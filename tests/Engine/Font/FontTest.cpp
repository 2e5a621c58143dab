/*
 * Unit tests of font parsing and text layout that need no renderer. MakeFont parses one shared
 * description text, sometimes with extra lines appended, and the tests check glyph UVs, kerning
 * lookup, measured sizes, line splitting, default styling of the global font list and loading
 * fonts through g_fileSystem. Tests that fill g_fonts end with Font::DeleteAll, so the next test
 * starts with an empty list. Tests that point g_fileSystem at a temporary directory point it at a
 * directory that does not exist when they finish.
 */
#include "TestDiagnostics.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Font/Font.h"
#include "Text/StringScrambler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Glyphs: 'A' (8 x 20 at y offset 5), 'B' (8 x 30 at y offset 2), two
// Cyrillic letters; kerning (A, B) = -2. (1040, 1041) and (1041, 17) would
// share the key first x 1024 + second.
const char* const kFontText =
    "info face=\"Test\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,2\n"
    "common lineHeight=50 base=40 scaleW=256 scaleH=128 pages=1 packed=0\n"
    "page id=0 file=\"test_page.png\"\n"
    "chars count=5\n"
    "char id=65   x=0    y=0   width=8   height=20  xoffset=1  yoffset=5  xadvance=10  page=0  chnl=15\n"
    "char id=66   x=16   y=32  width=8   height=30  xoffset=0  yoffset=2  xadvance=10  page=0  chnl=15\n"
    "char id=1040 x=32   y=0   width=9   height=20  xoffset=0  yoffset=5  xadvance=12  page=0  chnl=15\n"
    "char id=1041 x=48   y=0   width=9   height=20  xoffset=0  yoffset=5  xadvance=12  page=0  chnl=15\n"
    "char id=17   x=64   y=0   width=4   height=4   xoffset=0  yoffset=5  xadvance=5   page=0  chnl=15\n"
    "kernings count=3\n"
    "kerning first=65 second=66 amount=-2\n"
    "kerning first=1040 second=1041 amount=-3\n"
    "kerning first=1041 second=17 amount=7\n";

// The extra lines come after the shared text, so a glyph or kerning pair they define again is
// parsed after the first one; the redefinition case relies on this order.
std::unique_ptr<Font> MakeFont(const std::string& extra = "")
{
    auto font = std::make_unique<Font>();
    font->ParseText(std::string(kFontText) + extra);
    return font;
}

} // namespace

TEST(Font, ReadsGlyphsWithUVsAndTheFontNumbers)
{
    const auto made = MakeFont();
    const Font& font = *made;
    EXPECT_FLOAT_EQ(font.lineHeight, 50.0f);
    EXPECT_FLOAT_EQ(font.base, 40.0f);
    EXPECT_FLOAT_EQ(font.spacingX, 1.0f);
    EXPECT_FLOAT_EQ(font.spacingY, 2.0f);
    ASSERT_EQ(font.GetPages().size(), 1u); // the page image is not registered
    EXPECT_EQ(font.GetPages()[0], nullptr);
    EXPECT_EQ(font.GetCurrentBatches().size(), 1u);
    EXPECT_EQ(font.GetDeferredBatches().size(), 1u);
    EXPECT_EQ(font.GetGlyphs().size(), 5u);

    const FontGlyph* b = font.FindGlyph('B');
    ASSERT_NE(b, nullptr);
    // UVs are pixel positions divided by scaleW and scaleH: 'B' spans x 16..24 of 256, giving u
    // 0.0625..0.09375, and y 32..62 of 128, giving v 0.25..0.484375.
    EXPECT_FLOAT_EQ(b->u0, 16.0f / 256);
    EXPECT_FLOAT_EQ(b->v0, 32.0f / 128);
    EXPECT_FLOAT_EQ(b->u1, 24.0f / 256);
    EXPECT_FLOAT_EQ(b->v1, 62.0f / 128);
    EXPECT_FLOAT_EQ(b->xadvance, 10.0f);
    EXPECT_EQ(font.FindGlyph('C'), nullptr);
}

TEST(Font, KerningIsFoundByTheExactPair)
{
    const auto made = MakeFont();
    const Font& font = *made;
    EXPECT_FLOAT_EQ(font.GetKerning('A', 'B'), -2.0f);
    // Kerning is directional: the pair (A, B) has an amount, but its reverse (B, A) falls back to
    // 0.
    EXPECT_FLOAT_EQ(font.GetKerning('B', 'A'), 0.0f);
    // Under first * 1024 + second, both pairs map to the same key, 1066001. Getting -3 and 7 back
    // shows that the lookup compares the whole pair.
    EXPECT_FLOAT_EQ(font.GetKerning(1040, 1041), -3.0f);
    EXPECT_FLOAT_EQ(font.GetKerning(1041, 17), 7.0f);

    // A later glyph or pair of the same id is the one found.
    const auto redefined = MakeFont("char id=65 x=0 y=0 width=3 height=3 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                                    "kerning first=65 second=66 amount=-5\n");
    EXPECT_FLOAT_EQ(redefined->FindGlyph('A')->width, 3.0f);
    EXPECT_FLOAT_EQ(redefined->GetKerning('A', 'B'), -5.0f);
}

TEST(Font, MeasureTextAddsAdvanceSpacingAndKerningThenTheLastWidth)
{
    const auto made = MakeFont();
    const Font& font = *made;
    struct Case {
        const char16_t* text;
        float scale;
        float width;
        float height;
    };
    // Width is, for each glyph but the last, xadvance + spacingX + kerning, plus the last glyph's
    // width, all times scale. "AB" at scale 2 gives ((10 + 1 - 2) + 8) x 2 = 34. Height runs from
    // the highest glyph top to the lowest bottom: 'B' from 2 to 32 and 'A' from 5 to 25 give 30.
    const Case cases[] = {
        {u"AB", 1.0f, (10 + 1 - 2) + 8, 30}, // tallest from the highest top
        {u"AB", 2.0f, 34, 60},
        {u"A", 1.0f, 8, 20},
        {u"", 1.0f, 0, -0.8f * 50}, // no line
        {u"", 2.0f, 0, -0.8f * 50 * 2},
        {u"A?B", 1.0f, (10 + 1) + 8, 30},            // no glyph: adds nothing
        {u"AB?", 1.0f, (10 + 1 - 2) + (10 + 1), 30}, // nor does a last one
        {u"??", 1.0f, 0, 0},
        {u"A\nAB", 1.0f, 17, 0.8f * 50 + 30},  // widest line, rows 0.8 apart
        {u"A\\nAB", 1.0f, 17, 0.8f * 50 + 30}, // backslash-n breaks too
        {u"\x0410\x0411", 1.0f, (12 + 1 - 3) + 9, 20},
    };
    for (const Case& c : cases) {
        float width = -1, height = -1;
        Font::MeasureText(&font, c.scale, c.text, width, height);
        // The text length is the trace label that tells the failing case apart.
        SCOPED_TRACE(std::u16string(c.text).size());
        EXPECT_FLOAT_EQ(width, c.width);
        EXPECT_FLOAT_EQ(height, c.height);
    }
    float width = -1, height = -1;
    // With no font, the width comes back as 0 and the height is left unchecked.
    Font::MeasureText(nullptr, 1.0f, u"AB", width, height);
    EXPECT_EQ(width, 0.0f);
}

TEST(Font, SplitLinesBreaksAtLineFeedsAndBackslashN)
{
    struct Case {
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"a\nb", {u"a", u"b"}},
        {u"a\\nb", {u"a", u"b"}},
        {u"a\r\nb", {u"a", u"b"}},          // the carriage return is trimmed
        {u"a\n\rb", {u"a", u"b"}},          // passed over with the line feed
        {u"a\n\nb", {u"a", u"\nb"}},        // a second break starts the next line
        {u"\nab", {u"ab"}},                 // a leading break is dropped
        {u"ab  \t\n cd ", {u"ab", u" cd"}}, // trailing white space only
        {u"a\n", {u"a"}},
        {u"", {}},
        {std::u16string(u"a\0b", 3), {u"a"}}, // text ends at a NUL
        {u"\\", {u"\\"}},
    };
    for (const Case& c : cases) {
        // The vector starts non-empty, so the expected lists show that SplitLines replaces the
        // contents rather than appending to them.
        std::vector<std::u16string> lines {u"old"};
        Font::SplitLines(c.text, lines);
        EXPECT_EQ(lines, c.lines) << c.text.size();
    }
}

TEST(Font, DefaultStyleAppliesToFontZeroAndSwitchesTheOutline)
{
    // These fonts go into the global list that SetDefaultStyle works on, and DeleteAll must empty
    // that list before the test ends.
    g_fonts.push_back(std::make_unique<Font>());
    g_fonts.push_back(std::make_unique<Font>());
    g_currentFont = 1;
    // A nonzero outline percent turns the outline on for font 0 only and makes font 0 the current
    // font. The call with 0 further down turns the outline off again.
    Font::SetDefaultStyle({1, 0, 0, 1}, {0, 0, 1, 0.5f}, 5.0f);
    EXPECT_EQ(g_currentFont, 0);
    EXPECT_TRUE(g_fonts[0]->outlineEnabled);
    EXPECT_FLOAT_EQ(g_fonts[0]->color.g, 0.0f);
    EXPECT_FLOAT_EQ(g_fonts[0]->outlineColor.a, 0.5f);
    EXPECT_FLOAT_EQ(g_fonts[0]->outlinePercent, 5.0f);
    EXPECT_FALSE(g_fonts[1]->outlineEnabled);
    Font::SetDefaultStyle({1, 1, 1, 1}, {0, 0, 0, 1}, 0.0f);
    EXPECT_FALSE(g_fonts[0]->outlineEnabled);
    Font::DeleteAll();
    EXPECT_TRUE(g_fonts.empty());
}

TEST(Font, DescriptionLoadsTheListedFontsInOrder)
{
    namespace fs = std::filesystem;
    const std::string dir = testing_support::MakeTempDir("fonts");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(fs::path(dir) / name, std::ios::binary) << text;
    };
    std::string description = "Fonts = { main.fnt, missing.fnt }\n";
    // The description is written scrambled, and LoadDescription reads it back from that form.
    StringScrambler::Scramble(description);
    write("fonts.desc", description);
    write("main.fnt", kFontText);
    g_fileSystem.Init(dir, dir + "/user");

    // A description that cannot be found returns false and adds no fonts.
    EXPECT_FALSE(Font::LoadDescription("absent.desc"));
    EXPECT_TRUE(g_fonts.empty());
    // Only the missing font file may report an error. It does not stop the load, and its slot
    // still gets a Font.
    testing_support::ExpectedErrors expected({"Font: cannot read \"missing.fnt\""});
    ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
    EXPECT_TRUE(g_fontsLoaded);
    EXPECT_EQ(g_currentFont, 0);
    ASSERT_EQ(g_fonts.size(), 2u);
    EXPECT_EQ(g_fonts[0]->GetGlyphs().size(), 5u);
    // A missing file gives a font without pages and glyphs that measures 0.
    EXPECT_TRUE(g_fonts[1]->GetGlyphs().empty());
    EXPECT_TRUE(g_fonts[1]->GetPages().empty());
    float width = -1, height = -1;
    Font::MeasureText(g_fonts[1].get(), 1.0f, u"AB", width, height);
    EXPECT_EQ(width, 0.0f);
    Font::DeleteAll();
    EXPECT_FALSE(g_fontsLoaded);
    // Pointing the file system at a directory that does not exist keeps later tests from finding
    // this test's files.
    g_fileSystem.Init(dir + "/none", dir + "/none");
}

// A line height of 0 (or none at all) stacks every line on the first; an
// absurd one throws them off the screen: such a font is refused by name.
TEST(Font, FontsWithoutASensibleLineHeightAreRefused)
{
    namespace fs = std::filesystem;
    const std::string dir = testing_support::MakeTempDir("fonts-refused");
    const std::string text = kFontText;
    const std::string common = "lineHeight=50";
    // Swaps only the first "lineHeight=50" in the shared text, so every other line of the font
    // stays valid.
    auto withLineHeight = [&](const std::string& value) {
        return text.substr(0, text.find(common)) + value + text.substr(text.find(common) + common.size());
    };
    const std::pair<const char*, std::string> refused[] = {
        {"zero.fnt", withLineHeight("lineHeight=0")},
        {"negative.fnt", withLineHeight("lineHeight=-12")},
        {"huge.fnt", withLineHeight("lineHeight=1e30")},
        {"nan.fnt", withLineHeight("lineHeight=nan")},
        {"nocommon.fnt", "char id=65 x=0 y=0 width=8 height=20\n"},
    };
    for (const auto& [name, body] : refused)
        std::ofstream(fs::path(dir) / name, std::ios::binary) << body;
    // 4096 is large but still accepted, which puts the refusal limit somewhere above it and below
    // 1e30.
    std::ofstream(fs::path(dir) / "tall.fnt", std::ios::binary) << withLineHeight("lineHeight=4096");
    g_fileSystem.Init(dir, dir + "/user");

    for (const auto& [name, body] : refused) {
        Font font;
        testing_support::DiagnosticCapture capture;
        // Each refused file must name itself in the captured diagnostics and leave the font with
        // no glyphs and a lineHeight of 0.
        font.Parse(name);
        const std::string errors = capture.Text();
        EXPECT_NE(errors.find(name), std::string::npos) << errors;
        EXPECT_TRUE(font.GetGlyphs().empty()) << name;
        EXPECT_EQ(font.lineHeight, 0.0f) << name;
    }
    Font tall;
    // The same text with only the line height changed keeps all 5 glyphs.
    tall.Parse("tall.fnt");
    EXPECT_EQ(tall.GetGlyphs().size(), 5u);
    g_fileSystem.Init(dir + "/none", dir + "/none");
}
