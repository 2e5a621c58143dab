/*
 * Table-driven checks on the engine's text helpers: narrow and wide conversion, trimming, comment
 * stripping, file-name extensions, replacement and clock formatting. Further tables cover line and
 * comma splitting, hex escapes and UTF-8. Each table pins edge cases such as empty input,
 * cut-short patterns and malformed bytes, with one expected result per case.
 */
#include "Text/TextUtils.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(TextConversion, WideningSignExtendsAndNarrowingMasksNonAscii)
{
    struct Case {
        std::string narrow;
        std::u16string wide;
    };
    // A narrow byte above 0x7F is read as a negative char, so 0xE9 widens to 0xFFE9 rather than
    // 0x00E9.
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {std::string("\x00\x7F", 2), std::u16string(u"\x0000\x007F", 2)},
        {"\xE9", u"\xFFE9"},
        {"\x80\xFF", u"\xFF80\xFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.narrow), c.wide);
    }
    // Narrowing keeps 0x00 to 0x7F and turns every other unit into '?', from 0x0080 up to 0xFFE9.
    EXPECT_EQ(ToNarrow(u"\x00E9"), "?");
    EXPECT_EQ(ToNarrow(u"a\x007F\x0080\xFFE9z"), "a\x7F??z");
    // A round trip keeps ASCII and turns every high byte into '?'.
    EXPECT_EQ(ToNarrow(ToWide("caf\xE9!")), "caf?!");
}

TEST(TextTrim, TrimsTheSixCLocaleSpaces)
{
    // The six are space, tab, line feed, vertical tab, form feed and carriage return.
    std::string s = " \t\n\v\f\rx y \t\r\n";
    TrimLeft(s);
    EXPECT_EQ(s, "x y \t\r\n");
    TrimRight(s);
    EXPECT_EQ(s, "x y");
    std::string blank = " \t ";
    TrimRight(blank);
    EXPECT_EQ(blank, "");
    std::u16string w = u"\t x \n";
    TrimLeftW(w);
    EXPECT_EQ(w, u"x \n");
    TrimRightW(w);
    EXPECT_EQ(w, u"x");
    std::u16string nbsp = u"\x00A0x";
    TrimLeftW(nbsp); // only the six C-locale spaces count
    EXPECT_EQ(nbsp, u"\x00A0x");
}

TEST(TextComments, StripCommentsW)
{
    struct Case {
        std::u16string in, out;
    };
    // A line comment runs to the next line break, even inside a value such as path=a//b, and an
    // unclosed block comment removes the rest. CRLF becomes LF, while a lone CR still ends a line
    // comment.
    const Case cases[] = {
        {u"a=1 // x", u"a=1 "},
        {u"a=1\n/* x\ny */b=2", u"a=1\nb=2"},
        {u"a=1 /* never closed", u"a=1 "},
        {u"path=a//b", u"path=a"},
        {u"a=1\r\nb=2 // c\r\nd=3", u"a=1\nb=2 \nd=3"},
        {u"x=1 /* a */ y // b\nz", u"x=1  y \nz"},
        {u"\n\n   \n", u"\n\n   \n"},
        {u"a=1\rb=2 // c\rd", u"a=1\rb=2 \rd"}, // CR as the only separator
        {u"/*/ x", u" x"},                      // "*/" is searched from the '*'
        {u"a /", u"a /"},                       // no pattern cut by the end
        {u"", u""},
    };
    for (const Case& c : cases) {
        std::u16string t = c.in;
        StripCommentsW(t);
        EXPECT_EQ(t, c.out) << ToNarrow(c.in);
    }
}

TEST(TextFileNames, ExtensionHandling)
{
    EXPECT_EQ(GetFileExtension("Sprite.Anim.PNG"), "png");
    EXPECT_EQ(GetFileExtension("readme"), "");
    // The extension is everything after the last dot, even across a slash, and comes back
    // lowercased.
    EXPECT_EQ(GetFileExtension("dir.v2/file"), "v2/file");

    // The outputs are prefilled to show that both are overwritten, with an empty extension when
    // there is no dot.
    std::string base = "x", ext = "y";
    SplitFileExtension("readme", base, ext);
    EXPECT_EQ(base, "readme");
    EXPECT_EQ(ext, "");
    SplitFileExtension("Level001.LVL", base, ext);
    EXPECT_EQ(base, "Level001");
    EXPECT_EQ(ext, "lvl");

    // The new extension keeps its own case and is appended when the name has none.
    EXPECT_EQ(ReplaceFileExtension("atlas.PNG", ".Atlas"), "atlas.Atlas");
    EXPECT_EQ(ReplaceFileExtension("noext", ".png"), "noext.png");
}

TEST(TextMisc, FlattenReplaceAll)
{
    std::string t = "a\nb\r\tc";
    FlattenLineBreaks(t);
    // Each of the three break characters becomes one space, so the length stays the same.
    EXPECT_EQ(t, "a b  c");

    std::string p = "a/b/c";
    ReplaceAll(p, "/", "\\");
    EXPECT_EQ(p, "a\\b\\c");
    std::string grow = "aa";
    ReplaceAll(grow, "a", "aa"); // the inserted text is not searched again
    EXPECT_EQ(grow, "aaaa");
    std::string same = "abc";
    // An empty pattern leaves the text unchanged.
    ReplaceAll(same, "", "x");
    EXPECT_EQ(same, "abc");
    std::u16string w = u"x--y--";
    ReplaceAll(w, u"--", u"+");
    EXPECT_EQ(w, u"x+y+");
}

TEST(TextClock, FormatClock)
{
    struct Case {
        int seconds;
        std::u16string text;
    };
    // Below an hour the text is MM:SS, and from 3600 it is HH:MM:SS. For example, 45296 is 12 *
    // 3600 + 34 * 60 + 56, giving 12:34:56. Negative values clamp to zero.
    const Case cases[] = {
        {0, u"00:00"},
        {59, u"00:59"},
        {61, u"01:01"},
        {3599, u"59:59"},
        {3600, u"01:00:00"},
        {45296, u"12:34:56"},
        {359999, u"99:59:59"},
        {-5, u"00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatClock(c.seconds), c.text) << c.seconds;
}

TEST(TextSplit, SplitLines)
{
    struct Case {
        std::string text;
        Lines lines;
    };
    // A line ends only at LF, so an unfinished last line is dropped, and a CR just before the LF
    // goes with it. A lone CR stays in the fifth case but is dropped in the sixth, where the text
    // also holds a CRLF.
    const Case cases[] = {
        {"a\r\nb\r\nc", {"a", "b"}},
        {"", {}},
        {"no break", {}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}}, // lone CR without CRLF stays
        {"a\r\nb\rc\n", {"a", "bc"}},
    };
    for (const Case& c : cases) {
        // The stale entry shows that SplitLines replaces the output rather than appending to it.
        Lines out = {"stale"};
        SplitLines(c.text, out);
        EXPECT_EQ(out, c.lines) << c.text;
    }
    std::vector<std::u16string> wide;
    SplitLinesW(u"x\r\ny\r\nz", wide);
    EXPECT_EQ(wide, (std::vector<std::u16string> {u"x", u"y"}));
}

TEST(TextSplit, SplitCommaListAppends)
{
    struct Case {
        std::string text;
        Lines pieces;
    };
    // Empty pieces before or between commas are skipped. The piece after a final comma, and an
    // empty text as a whole, are each kept as one empty piece. Spaces stay.
    const Case cases[] = {
        {"a,,b,", {"a", "b", ""}},
        {"", {""}},
        {"a", {"a"}},
        {",a", {"a"}},
        {" a , b", {" a ", " b"}},
    };
    for (const Case& c : cases) {
        Lines out;
        SplitCommaList(c.text, out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
    // Unlike SplitLines, this keeps the existing entries.
    Lines kept = {"x"};
    SplitCommaList("y", kept);
    EXPECT_EQ(kept, (Lines {"x", "y"}));
}

TEST(TextEscapes, DecodeHexEscapes)
{
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"\\uF09F9880!", "\xF0\x9F\x98\x80!"},
        {"a\\u41424344b", "aABCDb"},
        {"\\u-1+f zz0", std::string("\xFF\x0F\x00\x00", 4)}, // sign, blank, no digits
        {"\\u4142", "\\u4142"},                              // cut short: left as it is
        {"end\\u", "end\\u"},
        {"\\u41424344\\u414243", "ABCD\\u414243"},
        {"\\\\u75414243", "\\uABC"}, // decoded "\u" is read again with what follows
        {"x\\u0000005Cu41424344", std::string("x\0\0\0ABCD", 8)},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        DecodeHexEscapes(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
}

TEST(TextUtf8, ToUtf8EncodesAndReplacesLoneSurrogates)
{
    struct Case {
        std::u16string in;
        std::string out;
    };
    // Unpaired surrogates become U+FFFD, encoded EF BF BD. In the last case the first high
    // surrogate is unpaired because the next unit is another high one.
    const Case cases[] = {
        {u"abc", "abc"},
        {u"\x00E9", "\xC3\xA9"},
        {u"\x20AC", "\xE2\x82\xAC"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {u"a\xD83D", "a\xEF\xBF\xBD"}, // final high surrogate
        {u"\xD83Dx", "\xEF\xBF\xBDx"}, // high without low
        {u"\xDE00y", "\xEF\xBF\xBDy"}, // low alone
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(c.in), c.out);
}

TEST(TextUtf8, FromUtf8DecodesAndReplacesMalformed)
{
    EXPECT_EQ(FromUtf8("a\xC3\xA9\xF0\x9F\x98\x80"), u"a\x00E9\xD83D\xDE00");
    EXPECT_EQ(FromUtf8("\xC3"), u"\xFFFD");
    // Each byte of an overlong pair is replaced on its own. An encoded surrogate or a cut-short
    // sequence gives a single replacement.
    EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\xFFFD\xFFFD"); // overlong lead
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\xFFFD");   // encoded surrogate
    EXPECT_EQ(FromUtf8("\xE2\x82x"), u"\xFFFDx");
    const std::u16string all = u"x\x00E9\x20AC\xD83D\xDE00";
    EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

} // namespace
