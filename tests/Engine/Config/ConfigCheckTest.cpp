/*
 * Checks FindConfigTextFault on narrow and wide text. It returns "" for a well-formed config text;
 * otherwise it returns a message naming the first faulty line. Faults include unclosed or stray
 * braces, an unfinished header or section name, a line that is neither entry nor section, and a
 * control character. CR LF endings, nested sections, comments and non-ASCII characters pass.
 */
#include "Config/ConfigCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigCheck, WholeTextsAndTheFirstFault)
{
    const struct {
        const char* text;
        const char* fault; // empty: whole
    } cases[] = {
        {"", ""},
        {"[header]\n// a comment\nKey = 1\n\n<Section>\n{\n   Inner=a b // c\n   <Nested> {\n   }\n}\n", ""},
        {"List={ 1,\n  2,\n  3 }\nName=a}b\n<S>\n{\n   L={ x\n   y }\n}\n", ""},
        {"Key=1\r\nOther=2\r\n", ""},
        {"Name=Ünïcode\n", ""},
        {"Key=1\nstray words\n", "line 2 is no entry or section"},
        {"<Section>\n{\n   Key=1\n", "line 2 opens a brace that is never closed"},
        {"Key={ 1, 2\n", "line 1 opens a brace that is never closed"},
        {"Key=1\n}\n", "line 2 closes a brace that was never opened"},
        {"<S>\n{\n   Name=a}b\n}\n", "line 4 closes a brace that was never opened"},
        {"[header\n", "line 1 is a header without its \"]\""},
        {"<Section\n{\n}\n", "line 1 is a section name without its \">\""},
        {"Key=1\nA=\x01\n", "line 2 holds the control character 0x01"},
        {"{ Key=1 }\n", "line 1 is no entry or section"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindConfigTextFault(std::string(c.text)), c.fault) << c.text;
        std::u16string wide;
        // Widens each byte to one char16_t without decoding, so the wide check sees the same code
        // units and must report the same fault.
        for (const char* p = c.text; *p; ++p)
            wide += char16_t(static_cast<unsigned char>(*p));
        EXPECT_EQ(FindConfigTextFault(wide), c.fault) << c.text;
    }
    // Characters above 0xFF can only appear in the wide form, where they pass like any other
    // printable character.
    EXPECT_EQ(FindConfigTextFault(std::u16string(u"Name=\u4E2D\u6587\n")), "");
    EXPECT_EQ(FindConfigTextFault(std::u16string(u"Name=a\u0007\n")), "line 1 holds the control character 0x07");
}

} // namespace
