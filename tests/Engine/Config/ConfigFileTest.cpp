/*
 * Tests ConfigFile in several ways: its parser for key = value entries, [headers] and <Name> { ...
 * } sections, the wide ConfigFileW, the typed lookups and static value parsers, and the font-line
 * token helpers. ReferenceParse restates the reading rules literally, and a random test compares
 * it with ConfigFile on thousands of generated texts. The other tests pin down edge cases:
 * comments, unclosed braces, CR line ends, characters passed over after a closing brace, and very
 * large input.
 */
#include "Config/ConfigFile.h"
#include "Text/TextUtils.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using Strings = std::vector<std::string>;

// Turns a missing key into a marker string so each lookup fits in one comparison.
std::string Value(const ConfigFile& doc, const std::string& key)
{
    const std::string* v = doc.FindValue(key);
    return v ? *v : "<missing>";
}

// Flattens entries to "key=value" in file order, with duplicates kept.
Strings Keys(const ConfigFile& doc)
{
    Strings keys;
    for (const ConfigEntry& e : doc.entries)
        keys.push_back(e.key + "=" + e.value);
    return keys;
}

Strings SectionNames(const ConfigFile& doc)
{
    Strings names;
    for (const ConfigSection& s : doc.sections)
        names.push_back(s.name);
    return names;
}

TEST(ConfigFile, EntryRules)
{
    struct Case {
        const char* text;
        Strings entries; // "key=value" in file order
    };
    // Inside a braced value only the first line's comment is cut, so "// kept" on a later line
    // survives. The value " a \n b // kept " between the braces is then trimmed to "a \n b //
    // kept".
    const Case cases[] = {
        {"A = 1\nA = 2", {"A=1", "A=2"}},
        {"Name = level 1   // note", {"Name=level 1   "}},
        {"List = { 1, 2,\n 3 }", {"List=1, 2,\n 3"}},
        {"a=1\r\nb = 2\r\n", {"a=1", "b=2"}},
        {"a=1\rb=2", {"a=1", "b=2"}},               // CR-separated lines
        {"  x  =  y  \n", {"x=y  "}},               // unbraced value keeps trailing blanks
        {"no equals here\n=5\nk=\n", {"=5", "k="}}, // empty keys and values still count
        {"// whole line\nk = v//c\n", {"k=v"}},
        {"k = { a // cut\n b // kept }\nz=1", {"k=a \n b // kept", "z=1"}},
        {"k = { open only\nz=1", {"k={ open only", "z=1"}},
        {"k = {x}y=2", {"k=x", "y=2"}}, // parsing goes on right after '}'
        {"k={ }", {"k="}},
        {"[Header]\nh=1\n[Other", {"h=1"}},
        {"x = 1\n<A> x = 2\ny = 3", {"x=1", "y=3"}}, // '<A>' without '{': line dropped
        {"p = a{b}\n", {"p=a{b}"}},                  // '{' only counts at the value's start
    };
    for (const Case& c : cases) {
        ConfigFile doc(c.text);
        EXPECT_EQ(Keys(doc), c.entries) << c.text;
    }
    ConfigFile doc("A = 1\nA = 2");
    // FindValue returns the first matching entry and compares keys case-sensitively.
    EXPECT_EQ(Value(doc, "A"), "1"); // the first entry wins
    EXPECT_EQ(Value(doc, "a"), "<missing>");
    EXPECT_EQ(doc.FindEntry("B"), doc.entries.end());
}

// The reading rules applied literally: comments erased from the text itself
// and every brace search run over the rest of the text. Slow on large input,
// plain to check; the document must give the same lists and text.
struct ReferenceDocument {
    // Strings in the forms the random test builds from ConfigFile: a header with its brackets,
    // "key=value", and "name:body".
    Strings headers, entries, sections;
    std::string text;
};

ReferenceDocument ReferenceParse(std::string t)
{
    ReferenceDocument doc;
    const size_t npos = std::string::npos;
    // If any CR LF pair appears, every CR is removed. Otherwise a text with no LF at all uses CR
    // as its line separator.
    if (t.find("\r\n") != npos)
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    const char sep = t.find('\n') != npos ? '\n' : '\r';
    size_t pos = 0;
    while (pos < t.size()) {
        const size_t n = t.size();
        size_t e = std::min(t.find(sep, pos), n);
        // Only the first "//" at or after pos is looked at. It counts when both slashes lie before
        // the line end. It is erased from t itself, so later brace searches and the returned text
        // no longer see it.
        const size_t comment = t.find("//", pos);
        if (comment != npos && comment + 1 < e) {
            t.erase(comment, e - comment);
            e = comment;
        }
        size_t ls = pos;
        while (ls < e && IsSpaceChar(t[ls]))
            ++ls;
        // Scanning resumes at resume + 1. After a section (resume = i + 1) the character right
        // after '}' is skipped, while after a braced value (resume = close) reading goes on right
        // after '}'.
        size_t resume = e;
        if (ls < e && t[ls] == '[') {
            const size_t close = t.find(']', ls);
            // A header is kept only when its ']' lies on the same line; the line stays in the text
            // either way.
            if (close < e)
                doc.headers.push_back(t.substr(ls, close + 1 - ls));
        } else if (ls < e && t[ls] == '<') {
            const size_t gt = t.find('>', ls);
            size_t q = gt + 1;
            // Any blanks, line ends included, may sit between '>' and '{'.
            while (gt < e && q < t.size() && IsSpaceChar(t[q]))
                ++q;
            if (gt < e && q < t.size() && t[q] == '{') {
                // Braces are counted from the opening one across the rest of the text. The section
                // ends where the depth returns to zero, or at the text's last character if that is
                // a brace: "<A>{x{" gives body "x", and "<A>{" gives "". Without either, no
                // section forms and its lines are read at top level.
                int depth = 0;
                for (size_t i = t.find_first_of("{}", q); i != npos; i = t.find_first_of("{}", i + 1)) {
                    depth += t[i] == '{' ? 1 : -1;
                    if (depth == 0 || i == t.size() - 1) {
                        const size_t body = std::min(q + 1, i);
                        doc.sections.push_back(t.substr(ls, gt + 1 - ls) + ":" + t.substr(body, i - body));
                        resume = i + 1;
                        break;
                    }
                }
            }
        } else if (ls < e) {
            // The key is everything before the first '=' on the line, right-trimmed; a line with
            // no '=' adds nothing.
            const size_t eq = t.find('=', ls);
            if (eq < e) {
                std::string key = t.substr(ls, eq - ls);
                TrimRight(key);
                size_t v = eq + 1;
                while (v < e && IsSpaceChar(t[v]))
                    ++v;
                std::string value = t.substr(v, e - v);
                // A value starting with '{' runs to the next '}' anywhere later in the text,
                // across lines, and is trimmed. With no '}', the rest of the line, brace included,
                // is kept and trimmed. An unbraced value loses only its leading blanks.
                if (v < e && t[v] == '{') {
                    const size_t open = t.find('{', pos);
                    const size_t close = t.find('}', open + 1);
                    if (close != npos) {
                        value = t.substr(open + 1, close - open - 1);
                        resume = close;
                    }
                    Trim(value);
                }
                doc.entries.push_back(key + "=" + value);
            }
        }
        pos = resume + 1;
    }
    // The returned text is the input after CR removal and comment erasure.
    doc.text = t;
    return doc;
}

// Random texts rich in braces, comments, section names and line ends, read
// by the document and by the literal rules.
TEST(ConfigFile, ReadsAsTheLiteralRulesOnRandomTexts)
{
    // Braces and line ends are listed twice so they come up more often. The fixed seed 15 makes
    // every run check the same 4000 texts.
    const char* pieces[] = {"<A>", "<B>", "{", "}", "{", "}", "=", "x", "k = ", " ", "  ", "\n", "\n", "//", "/", "[", "]", "\r", "\t", "y=2\n"};
    std::mt19937 random(15);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        const ReferenceDocument expected = ReferenceParse(text);
        ConfigFile doc(text);
        Strings sections;
        for (const ConfigSection& section : doc.sections)
            sections.push_back(section.name + ":" + section.body);
        ASSERT_EQ(Keys(doc), expected.entries) << testing::PrintToString(text);
        ASSERT_EQ(sections, expected.sections) << testing::PrintToString(text);
        ASSERT_EQ(doc.headers, expected.headers) << testing::PrintToString(text);
        ASSERT_EQ(doc.text, expected.text) << testing::PrintToString(text);

        // The wide document is only checked to agree with the narrow one on counts and text.
        ConfigFileW wide(ToWide(text));
        ASSERT_EQ(wide.entries.size(), doc.entries.size()) << testing::PrintToString(text);
        ASSERT_EQ(wide.sections.size(), doc.sections.size()) << testing::PrintToString(text);
        ASSERT_EQ(ToNarrow(wide.text), doc.text) << testing::PrintToString(text);
    }
}

// Deep or unclosed input is read line by line in one pass: sections that
// never close leave their lines to the top level, one closing brace at the
// end gathers them all.
TEST(ConfigFile, LargeUnclosedAndDeepInput)
{
    std::string unclosed;
    for (int i = 0; i < 50000; ++i)
        unclosed += "<a>\n{\nx = " + std::to_string(i) + "\n";
    // No "<a>" ever finds a closing brace, so no section forms and all 50000 x entries are read at
    // top level.
    ConfigFile open(unclosed);
    EXPECT_TRUE(open.sections.empty());
    ASSERT_EQ(open.entries.size(), 50000u);
    EXPECT_EQ(open.entries.back().value, "49999");

    // 50000 closing braces at the end close the first section, whose body swallows everything, so
    // no top-level entry is left.
    ConfigFile closed(unclosed + std::string(50000, '}'));
    ASSERT_EQ(closed.sections.size(), 1u);
    EXPECT_TRUE(closed.entries.empty());

    std::string values;
    for (int i = 0; i < 50000; ++i)
        values += "v = {\n";
    // Each "v = {" finds no '}', so its line is kept as the value, one entry per line.
    ConfigFile braced(values);
    EXPECT_EQ(braced.entries.size(), 50000u);
}

TEST(ConfigFile, HeadersAndCommentsAreTakenOutOfTheText)
{
    ConfigFile doc("[Header] tail\n[unclosed\nk = v // note\n");
    EXPECT_EQ(doc.headers, (Strings {"[Header]"}));
    // Headers are collected but left in the text; only the comment is removed, with the blank
    // before it kept.
    EXPECT_EQ(doc.text, "[Header] tail\n[unclosed\nk = v \n");
}

TEST(ConfigFile, Sections)
{
    struct Case {
        const char* text;
        Strings sections;
        Strings entries;
    };
    // Comments inside a section body are erased only when their own line is read, so the '{' in
    // "// use { here" still counts. One '}' then cannot close <A>, but two can.
    const Case cases[] = {
        {"<A>\n{\n x = 1\n <B> { y = 2 }\n}\nz = 3", {"<A>"}, {"z=3"}},
        {"<A>\n{\n x = 1\n", {}, {"x=1"}}, // unclosed: its lines are read
        {"<A>{x=1}B=2", {"<A>"}, {"=2"}},  // char after '}' passed over
        {"<A>\n{\n // use { here\n x=1\n}\nz=3", {}, {"x=1", "z=3"}},
        {"<A>\n{\n // use { here\n}\n}\nz=3", {"<A>"}, {"z=3"}},
        {"<A> { }\n<B>\n\n  {a=1}\n", {"<A>", "<B>"}, {}},
        {"<A\nk=1", {}, {"k=1"}},
        {"<A> // c\n{x=1}\nk=2", {"<A>"}, {"k=2"}}, // comment between name and body
        {"<A>{", {"<A>"}, {}},                      // '{' as the last character
        {"<A>{x{", {"<A>"}, {}},                    // ends at a last-character brace
        {"  <A>{}<B>{}", {"<A>"}, {}},              // "<B>" lost after a passed-over char
    };
    for (const Case& c : cases) {
        ConfigFile doc(c.text);
        EXPECT_EQ(SectionNames(doc), c.sections) << c.text;
        EXPECT_EQ(Keys(doc), c.entries) << c.text;
    }

    // A section's body can be parsed again as its own ConfigFile, which exposes its entries and
    // nested sections.
    ConfigFile doc("<A>\n{\n x = 1\n <B> { y = 2 }\n}\nz = 3");
    ConfigFile body(doc.sections[0].body);
    EXPECT_EQ(Keys(body), (Strings {"x=1"}));
    ASSERT_EQ(SectionNames(body), (Strings {"<B>"}));
    EXPECT_EQ(body.sections[0].body, " y = 2 ");

    EXPECT_EQ(ConfigFile("<A>{").sections[0].body, "");
    EXPECT_EQ(ConfigFile("<A>{x{").sections[0].body, "x");
}

TEST(ConfigFile, WalkingSections)
{
    ConfigFile doc("<P>{n=1}\n<Q>{n=2}\n<P>{n=3}\n");
    ConfigFile body;
    std::vector<int> seen;
    // NextSection moves sectionCursor forward over sections with the given name, so the loop sees
    // the two <P> bodies in order and then stops.
    while (doc.NextSection("<P>", body)) {
        int n = 0;
        EXPECT_TRUE(body.GetInt("n", n));
        seen.push_back(n);
    }
    EXPECT_EQ(seen, (std::vector<int> {1, 3}));
    EXPECT_TRUE(doc.FindSection("<Q>", body));
    EXPECT_EQ(Value(body, "n"), "2");
    EXPECT_FALSE(doc.FindSection("<R>", body));
    // SetText reparses the document and puts the section cursor back at 0.
    doc.SetText("x=1");
    EXPECT_EQ(doc.sectionCursor, 0u);
    EXPECT_TRUE(doc.sections.empty());
}

TEST(ConfigFile, Lookups)
{
    ConfigFile doc("I = -12abc\nE =\nL = 1 2,3\nS = { a , b }\nB = false\nF = 2.5\nBig = 4294967296\n");
    // GetInt reads the leading number of "-12abc". On an empty value or a missing key it fails and
    // leaves the output as it was. For 4294967296 it saturates at 2147483647, while GetInt64 holds
    // the full value.
    int i = 99;
    EXPECT_TRUE(doc.GetInt("I", i));
    EXPECT_EQ(i, -12);
    i = 99;
    EXPECT_FALSE(doc.GetInt("E", i));
    EXPECT_FALSE(doc.GetInt("missing", i));
    EXPECT_EQ(i, 99);
    EXPECT_TRUE(doc.GetInt("Big", i));
    EXPECT_EQ(i, 2147483647); // saturated
    int64_t big = 0;
    EXPECT_TRUE(doc.GetInt64("Big", big));
    EXPECT_EQ(big, 4294967296LL);

    std::vector<int> ints = {7};
    EXPECT_TRUE(doc.GetIntList("L", ints));
    EXPECT_EQ(ints, (std::vector<int> {1, 2, 3}));
    EXPECT_FALSE(doc.GetIntList("missing", ints));
    EXPECT_EQ(ints, (std::vector<int> {1, 2, 3}));
    // Blanks and commas both end an item, so the blank before the comma in "a , b" adds an empty
    // item between a and b.
    Strings strings;
    EXPECT_TRUE(doc.GetStringList("S", strings));
    EXPECT_EQ(strings, (Strings {"a", "", "b"}));

    bool b = true;
    EXPECT_TRUE(doc.GetBool("B", b));
    EXPECT_FALSE(b);
    float f = 0;
    EXPECT_TRUE(doc.GetFloat("F", f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    std::string s;
    EXPECT_TRUE(doc.GetString("E", s));
    EXPECT_EQ(s, "");
}

TEST(ConfigValueParsers, ParseBool)
{
    struct Case {
        const char* value;
        bool ok;
        bool out;
    };
    // Only "0" and "false", exactly, give false; any other non-empty value gives true. An empty
    // value fails and leaves out as it was.
    const Case cases[] = {
        {"", false, true},
        {"0", true, false},
        {"false", true, false},
        {"False", true, true},
        {"no", true, true},
        {"0 ", true, true},
        {"1", true, true},
        {"00", true, true},
    };
    for (const Case& c : cases) {
        bool out = true;
        EXPECT_EQ(ConfigFile::ParseBool(c.value, out), c.ok) << c.value;
        EXPECT_EQ(out, c.out) << c.value;
    }
}

TEST(ConfigValueParsers, Lists)
{
    struct Case {
        const char* value;
        std::vector<int> ints;
    };
    // From the cases: "x" reads as 0, and a blank before a comma, or a line end followed by a
    // blank, adds a 0 for an empty item. A comma followed by blanks, or a single trailing comma,
    // adds nothing.
    const Case cases[] = {
        {"1, 2, 3", {1, 2, 3}},
        {"1 2 3", {1, 2, 3}},
        {"1 , 2", {1, 0, 2}},
        {"", {}},
        {"   ", {}},
        {"1, 2,\n 3", {1, 2, 0, 3}},
        {"1, 2,\n3", {1, 2, 3}},
        {"-4,x,\t5,", {-4, 0, 5}},
        {"1,,2", {1, 0, 2}},
    };
    for (const Case& c : cases) {
        // The 42 does not survive, so the output is replaced; even empty input succeeds.
        std::vector<int> out = {42};
        EXPECT_TRUE(ConfigFile::ParseIntList(c.value, out));
        EXPECT_EQ(out, c.ints) << c.value;
    }
    std::vector<float> floats;
    // "-1e1" reads as -10, and "abc" as 0.
    EXPECT_TRUE(ConfigFile::ParseFloatList("0.5, -1e1 abc,", floats));
    EXPECT_EQ(floats, (std::vector<float> {0.5f, -10.f, 0.f}));
    Strings strings;
    EXPECT_TRUE(ConfigFile::ParseStringList("a.png,\tb.png , \n", strings));
    EXPECT_EQ(strings, (Strings {"a.png", "b.png", "", ""}));
}

TEST(ConfigValueParsers, Colors)
{
    struct Case {
        const char* value;
        bool ok;
        uint32_t color; // starting from 0xFF010203
    };
    // Three numbers set red, green and blue with alpha 0xFF, and a fourth sets alpha, packed as
    // 0xAARRGGBB. Any other count fails and leaves the color unchanged.
    const Case cases[] = {
        {"255, 128, 0", true, 0xFFFF8000u},
        {"255, 128, 0, 64", true, 0x40FF8000u},
        {"1, 2", false, 0xFF010203u},
        {"1, 2, 3, 4, 5", false, 0xFF010203u},
        {"", false, 0xFF010203u},
        {"256, -1, 511", true, 0xFF00FFFFu}, // each number cut to its low 8 bits
    };
    for (const Case& c : cases) {
        uint32_t color = 0xFF010203u;
        EXPECT_EQ(ConfigFile::ParseColor(c.value, color), c.ok) << c.value;
        EXPECT_EQ(color, c.color) << c.value;
    }

    float four[4] = {9, 9, 9, 9};
    EXPECT_FALSE(ConfigFile::ParseFloat4("1 2 3", four));
    EXPECT_EQ(four[0], 9.f);
    EXPECT_TRUE(ConfigFile::ParseFloat4("1 2 3 4.5", four));
    EXPECT_EQ(four[3], 4.5f);
    EXPECT_FALSE(ConfigFile::ParseFloat4("1 2 3 4 5", four));

    std::vector<std::array<float, 4>> colors;
    // Each four-number group becomes a color scaled by 1/255, so 51 gives 0.2; the trailing
    // two-number group is dropped.
    EXPECT_TRUE(ConfigFile::ParseColorList("255 0 0 255, 0 51 0 0, 1 2", colors));
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], (std::array<float, 4> {1.f, 0.f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(colors[1][1], 0.2f);
}

TEST(ConfigFileW, WideDocumentNarrowsKeys)
{
    // Non-ASCII characters become '?' when narrowed, both in GetString results and in keys, so
    // "Kéy" is looked up as "K?y". The digit U+0661 reads as 0 in an int list.
    ConfigFileW doc(u"Name = \x00D6laf // x\nK\x00E9y = 5\n<Player>\n{\n Id = 7\n}\nL = { 1, \x0661 }\nS = a , b");
    std::u16string name;
    EXPECT_TRUE(doc.GetWString("Name", name));
    EXPECT_EQ(name, u"\x00D6laf ");
    std::string narrow;
    EXPECT_TRUE(doc.GetString("Name", narrow));
    EXPECT_EQ(narrow, "?laf ");
    int k = 0;
    EXPECT_TRUE(doc.GetInt("K?y", k)); // looked up by its narrowed form
    EXPECT_EQ(k, 5);
    std::vector<int> list;
    EXPECT_TRUE(doc.GetIntList("L", list));
    EXPECT_EQ(list, (std::vector<int> {1, 0}));
    std::vector<std::u16string> strings;
    EXPECT_TRUE(doc.GetStringList("S", strings));
    EXPECT_EQ(strings, (std::vector<std::u16string> {u"a", u"", u"b"}));

    ConfigFileW body;
    // The wide document walks sections like the narrow one: the single <Player> is found once,
    // then the walk ends.
    ASSERT_TRUE(doc.NextSection("<Player>", body));
    EXPECT_TRUE(body.GetInt("Id", k));
    EXPECT_EQ(k, 7);
    EXPECT_FALSE(doc.NextSection("<Player>", body));
}

TEST(ConfigFontTokens, KeyValueTokenAndFloatPair)
{
    const std::string line = "page id=0 file=\"font 1.png\" xy=3.5,-2";
    std::string out = "old\"";
    // The value runs from the key to the next blank with quotes stripped, so the quoted "font
    // 1.png" is cut to "font". With the key absent, the output keeps its value but still loses its
    // quotes.
    GetKeyValueToken(line, "file=", out);
    EXPECT_EQ(out, "font");
    GetKeyValueToken(line, "id=", out);
    EXPECT_EQ(out, "0");
    out = "\"kept\"";
    GetKeyValueToken(line, "none=", out);
    EXPECT_EQ(out, "kept");

    float a = 1, b = 2;
    GetKeyFloatPair(line, "xy=", a, b);
    EXPECT_FLOAT_EQ(a, 3.5f);
    EXPECT_FLOAT_EQ(b, -2.f);
    // A key with only one number, or a missing key, leaves both floats unchanged.
    a = b = 7;
    GetKeyFloatPair("xy=3", "xy=", a, b);
    GetKeyFloatPair("ab=1,2", "xy=", a, b);
    EXPECT_EQ(a, 7.f);
    EXPECT_EQ(b, 7.f);
}

} // namespace
