/*
 * Pins StringScrambler's two XOR schemes. The narrow one combines byte i with key character i
 * modulo the key length. The wide one combines unit i with (i + 1) times the key character times
 * 10, kept to 16 bits. Both keep the length and are their own inverse, and their output may hold
 * zero and line-break values.
 */
#include "Text/StringScrambler.h"

#include <gtest/gtest.h>

namespace {

std::string FromHex(const std::string& hex)
{
    std::string out;
    // Takes two hex digits at a time; a final odd digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Reads the key character as a signed char, with the index wrapped by the key length, so that i =
// 36 gives character 0. The expected wide masks below are computed from this value.
int KeyAt(size_t i) { return static_cast<signed char>(g_scramblerKey[i % kScramblerKeyLength]); }

// Changing the key makes every stored save and scrambled data file unreadable:
// this pins the default key's effect on a known text.
TEST(StringScrambler, DefaultKeyIsPinned)
{
    EXPECT_EQ(std::string(g_scramblerKey), "Qx7=mB2v!Lp9@Zr4-Tk8%Wn3^Hd6+Jf1*Gs0");
    std::string narrow = "Sound=1\nMusic=0\n";
    StringScrambler::Scramble(narrow);
    EXPECT_EQ(narrow, FromHex("02174253097f037c6c3903502367423e"));

    std::u16string wide = u"Name=\x00D6laf\n";
    StringScrambler::ScrambleW(wide);
    const std::u16string expected = {0x364, 0x901, 0x61f, 0x9ed, 0x1577, 0xfae, 0xdc0, 0x2481, 0xbfc, 0x1dba};
    EXPECT_EQ(wide, expected);
}

TEST(StringScrambler, IsItsOwnInverse)
{
    // The cases cover the empty string, 37 bytes (one more than a key cycle), embedded zero and
    // line-break bytes, and a long run of 0x80.
    const std::string narrowCases[] = {"", "a", std::string(37, 'x'), std::string("\0\n\r\xFF", 4),
                                       std::string(1000, '\x80')};
    for (const std::string& original : narrowCases) {
        std::string t = original;
        StringScrambler::Scramble(t);
        EXPECT_EQ(t.size(), original.size());
        // Empty input stays empty, so only non-empty input must change.
        if (!original.empty()) {
            EXPECT_NE(t, original);
        }
        StringScrambler::Scramble(t);
        EXPECT_EQ(t, original);
    }
    std::u16string longText;
    for (int i = 0; i < 70000; ++i) // past 65536 units the mask keeps wrapping
        longText += static_cast<char16_t>(i * 7);
    const std::u16string wideCases[] = {u"", u"a", std::u16string(37, u'\xFFFF'), longText};
    for (const std::u16string& original : wideCases) {
        std::u16string t = original;
        StringScrambler::ScrambleW(t);
        EXPECT_EQ(t.size(), original.size());
        StringScrambler::ScrambleW(t);
        EXPECT_EQ(t, original);
    }
}

TEST(StringScrambler, PositionRules)
{
    // 37 bytes: bytes 0 and 36 both use key character 0.
    std::string narrow(37, 'A');
    StringScrambler::Scramble(narrow);
    EXPECT_EQ(narrow[0], narrow[36]);
    EXPECT_EQ(narrow[0], static_cast<char>('A' ^ g_scramblerKey[0]));
    EXPECT_EQ(narrow[35], static_cast<char>('A' ^ g_scramblerKey[35]));

    // UTF-16: the mask of unit i is (i + 1) * k * 10, so positions 0 and 36
    // use 10 * k0 and 370 * k0.
    std::u16string wide(37, u'A');
    StringScrambler::ScrambleW(wide);
    EXPECT_EQ(wide[0], static_cast<char16_t>(u'A' ^ ((10 * KeyAt(0)) & 0xFFFF)));
    EXPECT_EQ(wide[36], static_cast<char16_t>(u'A' ^ ((370 * KeyAt(0)) & 0xFFFF)));
    // Unlike the narrow scheme, the wide mask grows with the position, so the same key character
    // gives different units at positions 0 and 36.
    EXPECT_NE(wide[0], wide[36]);
}

TEST(StringScrambler, OutputMayHoldZeroLineFeedAndCarriageReturn)
{
    // Plain bytes chosen so that the scrambled bytes are 0, 10 and 13.
    std::string narrow = {static_cast<char>(g_scramblerKey[0]), static_cast<char>(g_scramblerKey[1] ^ 10),
                          static_cast<char>(g_scramblerKey[2] ^ 13)};
    const std::string plain = narrow;
    StringScrambler::Scramble(narrow);
    EXPECT_EQ(narrow, std::string("\0\n\r", 3));
    StringScrambler::Scramble(narrow);
    EXPECT_EQ(narrow, plain);

    // Unit 0 equals its own mask 10 * k0, so it scrambles to 0. Unit 1 is its mask 20 * k1 with 13
    // mixed in, so it scrambles to a carriage return.
    std::u16string wide = {static_cast<char16_t>((10 * KeyAt(0)) & 0xFFFF),
                           static_cast<char16_t>(((20 * KeyAt(1)) & 0xFFFF) ^ 13)};
    StringScrambler::ScrambleW(wide);
    EXPECT_EQ(wide, std::u16string(u"\0\r", 2));
}

} // namespace
