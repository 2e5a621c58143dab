/*
 * Checks ParseIniInt on ini text, and ReadIniInt and ReadIniValue on files. Section and key names
 * match without regard to case after trimming, and only the first matching section is searched. A
 * missing file, section or key leaves the fallback in place.
 */
#include "IniFile.h"

#include "TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>

using platform::ParseIniInt;

TEST(IniFile, ReadsIntegersByCaseInsensitiveNames)
{
    // Section names are trimmed before comparing, so "[ window ]" matches Window. Lines may end in
    // CRLF, and spaces around the key and the value are dropped.
    const std::string text = "; window settings\n"
                             "[Other]\nWidth=1\n"
                             "[ window ]\r\n"
                             "  width = 1024 \r\n"
                             "HEIGHT=768px\r\n"
                             "Depth=abc\n"
                             "Neg=-5\n"
                             "Width=2000\n"
                             "[Window]\nTall=9\n";
    struct Case {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"Window", "Width", 1024}, // first entry of the first matching section
        {"WINDOW", "Height", 768}, // leading digits only
        {"Window", "Depth", 0},    // present but not a number
        {"Window", "Neg", -5},
        {"Window", "Tall", 77}, // a repeated section is not searched
        {"Window", "Missing", 77},
        {"Other", "Width", 1},
        {"Nowhere", "Width", 77},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniInt(text, c.section, c.key, 77), c.expected) << c.section << "/" << c.key;
}

TEST(IniFile, Utf8ByteOrderMarkIsSkipped)
{
    EXPECT_EQ(ParseIniInt("\xEF\xBB\xBF[Window]\nWidth=1024\n", "Window", "Width", 0), 1024);
    // A key before any section header, even right after the byte order mark, belongs to no
    // section.
    EXPECT_EQ(ParseIniInt("\xEF\xBB\xBFWidth=5\n[Window]\nWidth=7\n", "Window", "Width", 0), 7);
}

TEST(IniFile, MissingFileGivesTheFallback)
{
    const std::string dir = testing_support::MakeTempDir("ini");
    EXPECT_EQ(platform::ReadIniInt(dir + "/none.ini", "Window", "Width", 0), 0);
    std::ofstream(dir + "/game.ini") << "[Window]\nWidth=800\nHeight=600\n";
    EXPECT_EQ(platform::ReadIniInt(dir + "/game.ini", "Window", "Height", 0), 600);
    std::string value = "kept";
    // On failure the output value is left as it was.
    EXPECT_FALSE(platform::ReadIniValue(dir + "/none.ini", "Window", "Width", value));
    EXPECT_FALSE(platform::ReadIniValue(dir + "/game.ini", "Window", "Depth", value));
    EXPECT_EQ(value, "kept");
    // The stream truncates the file first. ReadIniValue returns the trimmed text without parsing
    // it, and strips the single quotes around 12.
    std::ofstream(dir + "/game.ini") << "[Window]\nWidth = 1e300 \nHeight='12'\n";
    EXPECT_TRUE(platform::ReadIniValue(dir + "/game.ini", "Window", "Width", value));
    EXPECT_EQ(value, "1e300");
    EXPECT_TRUE(platform::ReadIniValue(dir + "/game.ini", "Window", "Height", value));
    EXPECT_EQ(value, "12");
}
