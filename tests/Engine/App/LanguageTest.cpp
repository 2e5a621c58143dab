/*
 * Checks how the game picks its language. ChooseLanguage asks a reader callback for
 * strings_<code>.txt names in a fixed list order and takes the first file that exists and is not
 * empty. SelectLanguage does the same on real files and stores the chosen code in g_fileSystem.
 */
#include "App/Language.h"
#include "Files/FileSystem.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

TEST(Language, FirstListedLanguageWithANonEmptyStringsFile)
{
    using Files = std::map<std::string, std::u16string>;
    struct Case {
        const char* what;
        Files files;
        const char* expected;
    } cases[] = {
        {"no file", {}, ""},
        {"empty de, filled es", {{"strings_de.txt", u""}, {"strings_es.txt", u"a=b"}}, "es"},
        {"order of the list, not of the files", {{"strings_sv.txt", u"x"}, {"strings_fr.txt", u"y"}}, "fr"},
        {"unlisted code", {{"strings_en.txt", u"x"}, {"strings.txt", u"y"}}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        // The callback records every name it is asked for and reports false for a name with no
        // file.
        const std::string chosen = ChooseLanguage([&](const std::string& name, std::u16string* text) {
            asked.push_back(name);
            const auto it = c.files.find(name);
            if (it == c.files.end())
                return false;
            *text = it->second;
            return true;
        });
        EXPECT_EQ(chosen, c.expected) << c.what;
        // With no match, all 11 listed codes are tried; a match ends the search, so the last name
        // asked is the chosen code's file.
        if (chosen.empty())
            EXPECT_EQ(asked.size(), 11u) << c.what;
        else
            EXPECT_EQ(asked.back(), "strings_" + chosen + ".txt") << c.what; // the search stops there
    }
}

TEST(Language, SelectLanguageSetsTheFileSystemLanguage)
{
    const std::string data = testing_support::MakeTempDir("language");
    std::ofstream(data + "/strings_de.txt", std::ios::binary).flush(); // empty: not chosen
    {
        std::ofstream es(data + "/strings_es.txt", std::ios::binary);
        // A little-endian UTF-16 byte-order mark followed by "a=b", so the file has content.
        const char utf16[] = {'\xFF', '\xFE', 'a', 0, '=', 0, 'b', 0};
        es.write(utf16, sizeof utf16);
    }
    g_fileSystem.Init(data, "");
    SelectLanguage();
    EXPECT_EQ(g_fileSystem.GetLanguage(), "es");
    // Restores the global language so later tests start unaffected.
    g_fileSystem.SetLanguage("");
}
