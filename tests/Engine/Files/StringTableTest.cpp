/*
 * Checks StringTable's parsing of key = value text, its lookups and its sorted entries, and its
 * loading through FileSystem. Each table-driven case loads one text and checks the value of one
 * key. Lookups show that a missing key returns the key itself, and LargeFiles shows that repeated
 * loads add to the table and override earlier values. The loading tests check that the language
 * chosen in FileSystem picks the file, and that unreadable tables are reported on standard error
 * while missing ones are passed over quietly.
 */
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "TestDiagnostics.h"
#include "TestPaths.h"
#include "Text/TextUtils.h"

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(StringTable, FileSyntax)
{
    struct Case {
        std::u16string text;
        std::string key;
        std::u16string value;
    };
    const Case cases[] = {
        {u"a = 1\na = 2", "a", u"2"}, // later line wins
        {u"title = Hello   // note", "title", u"Hello   "},
        {u"text = {Line one\nLine two}", "text", u"Line one\nLine two"},
        {u"text = { x }", "text", u" x "},
        {u"empty =", "empty", u""},
        {u"empty =   ", "empty", u""},
        {u"x=1\nkey = value", "key", u"value"}, // last line without a break
        {u"   indented   =  v w  \n", "indented", u"v w  "},
        {u"K\x00E9y = accent", "K?y", u"accent"}, // non-ASCII key letter becomes '?'
        {u"/* a = 1\n*/ a = 2", "a", u"2"},
        {u"open = { runs to the end\nof the file", "open", u" runs to the end\nof the file"},
        {u"b = {x} tail = y\nc = z", "c", u"z"}, // rest of the '}' line ignored
        {u"b = {x} tail = y\nc = z", "tail", u"tail"},
        {u"a = 1\rb = 2", "b", u"2"}, // CR-separated lines
        {u"= nameless", "", u"nameless"},
        {u"no equals\nn = { a // gone\n b }", "n", u" a \n b "},
    };
    for (const Case& c : cases) {
        StringTable table;
        table.LoadText(c.text);
        EXPECT_EQ(table.Get(c.key), c.value) << c.key;
    }
}

TEST(StringTable, Lookups)
{
    StringTable table;
    table.LoadText(u"hint = plain\nhint_pc = click\nonly = text\nb = 2\nB = 1\n");
    // Get falls back to the key text, while GetOrEmpty gives an empty string.
    EXPECT_EQ(table.Get("missing_key"), u"missing_key");
    EXPECT_EQ(table.GetOrEmpty("missing_key"), u"");
    EXPECT_EQ(table.GetOrEmpty("only"), u"text");
    // GetPreferPc uses the "_pc" entry when there is one and the plain key otherwise.
    EXPECT_EQ(table.GetPreferPc("hint"), u"click");
    EXPECT_EQ(table.GetPreferPc("only"), u"text");
    EXPECT_EQ(table.GetPreferPc("nothing"), u"nothing");
    EXPECT_EQ(table.Get("B"), u"1"); // keys are case-sensitive
    // Gives the first key not less than "c"; "hint" is the next one in order.
    EXPECT_EQ(table.LowerBound("c")->key, "hint");

    std::vector<std::string> keys;
    for (const StringEntry& e : table.GetEntries())
        keys.push_back(e.key);
    // Entries are kept in byte order, so "B" comes before "b".
    EXPECT_EQ(keys, (std::vector<std::string> {"B", "b", "hint", "hint_pc", "only"}));
    table.Set("\xE9", u"high"); // byte order: after every ASCII key
    EXPECT_EQ(table.GetEntries().back().key, "\xE9");
    table.Clear();
    // After Clear, every lookup falls back to the key.
    EXPECT_EQ(table.Get("hint"), u"hint");
}

// Long files are read in one pass: blank and comment lines, and many keys
// in reverse order, which the table sorts in once.
TEST(StringTable, LargeFiles)
{
    // 400000 blank lines before any comments or keys.
    std::u16string text(400000, u'\n');
    for (int i = 0; i < 20000; ++i)
        text += u"// note " + ToWide(std::to_string(i)) + u"\n/* a */";
    // Keys are added from 39999 down to 0, the reverse of sorted order.
    for (int i = 40000; i-- > 0;)
        text += u"key" + ToWide(std::to_string(i)) + u" = text " + ToWide(std::to_string(i)) + u"\n";
    text += u"key7 = again\nlast = line";
    StringTable table;
    table.LoadText(text);
    // 40000 numbered keys plus "last"; the second key7 replaces the first and adds no new entry.
    ASSERT_EQ(table.GetEntries().size(), 40001u);
    EXPECT_EQ(table.Get("key39999"), u"text 39999");
    EXPECT_EQ(table.Get("key7"), u"again"); // the later line wins
    EXPECT_EQ(table.Get("last"), u"line");
    EXPECT_TRUE(std::is_sorted(table.GetEntries().begin(), table.GetEntries().end(),
                               [](const StringEntry& a, const StringEntry& b) { return a.key < b.key; }));
    // A second load adds to the table: key7 changes and "new" brings the count to 40002.
    table.LoadText(u"key7 = third\nnew = entry\n"); // a later file overrides
    EXPECT_EQ(table.Get("key7"), u"third");
    EXPECT_EQ(table.Get("new"), u"entry");
    EXPECT_EQ(table.GetEntries().size(), 40002u);
}

void WriteUtf16(const fs::path& path, const std::u16string& text)
{
    std::ofstream out(path, std::ios::binary);
    // FF FE mark, then each unit low byte first.
    out << "\xFF\xFE";
    for (char16_t u : text)
        out << static_cast<char>(u & 0xFF) << static_cast<char>(u >> 8);
}

TEST(StringTable, LoadsThroughTheFileSystemInTheChosenLanguage)
{
    const fs::path root = testing_support::MakeTempDir("strings");
    fs::create_directories(root / "data");
    WriteUtf16(root / "data" / "strings.txt", u"greeting = Hello\r\nshared = strings\r\n");
    WriteUtf16(root / "data" / "strings_fr.txt", u"greeting = Bonjour\nshared = strings\n");
    WriteUtf16(root / "data" / "tutorial.txt", u"shared = tutorial\n");
    // operator<< on a char pointer stops at the embedded NUL, so only three bytes reach the file,
    // as the expected error says.
    std::ofstream(root / "data" / "odd.txt", std::ios::binary) << "\xFF\xFE"
                                                                  "a\0b";
    FileSystem files;
    files.Init((root / "data").string(), (root / "user").string());

    StringTable table;
    table.Load("strings.txt", files);
    table.Load("tutorial.txt", files);
    // A missing file is passed over without any report.
    table.Load("missing.txt", files);
    {
        testing_support::ExpectedErrors expected({"String table 'odd.txt': not UTF-16 text (3 bytes)"});
        table.Load("odd.txt", files);
    }
    EXPECT_EQ(table.Get("greeting"), u"Hello");
    // tutorial.txt was loaded later, so its "shared" overrides the one from strings.txt.
    EXPECT_EQ(table.Get("shared"), u"tutorial");
    EXPECT_EQ(table.GetEntries().size(), 2u);

    files.SetLanguage("fr");
    // With "fr" chosen, strings_fr.txt is read in place of strings.txt.
    table.Load("strings.txt", files);
    EXPECT_EQ(table.Get("greeting"), u"Bonjour");
}

// A string table that is no UTF-16 text, or holds no text at all, is named
// on standard error; a missing one is not (an ordinary case).
TEST(StringTable, GarbageFilesAreReported)
{
    const fs::path root = testing_support::MakeTempDir("strings-garbage");
    fs::create_directories(root / "data");
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(root / "data" / name, std::ios::binary) << bytes;
    };
    // Giving the length keeps the NUL, so all five bytes are written, an odd count after the mark.
    write("odd.txt", std::string("\xFF\xFE"
                                 "a\0b",
                                 5));
    write("utf8.txt", "title = Hello\n"); // saved as UTF-8 by an editor
    write("noise.txt", std::string("\xFF\xFE\x01\x02\x03\x04\x05\x06", 8));
    write("empty.txt", "");
    WriteUtf16(root / "data" / "blank.txt", u"\n  \n");
    WriteUtf16(root / "data" / "good.txt", u"a = 1\n");
    FileSystem files;
    files.Init((root / "data").string(), (root / "user").string());

    for (const char* name : {"odd.txt", "utf8.txt", "noise.txt", "empty.txt", "blank.txt"}) {
        StringTable table;
        const std::string errors = testing_support::CaptureReports([&] { table.Load(name, files); });
        // Each report must name the file it is about.
        EXPECT_NE(errors.find(name), std::string::npos) << name << ": " << errors;
    }
    for (const char* name : {"good.txt", "missing.txt"}) {
        StringTable table;
        // A good file and a missing file both load without any report.
        EXPECT_EQ(testing_support::CaptureReports([&] { table.Load(name, files); }), "") << name;
    }
}

} // namespace
