/*
 * Checks the engine's number readers and writers. Integer reads clamp at the type's limits instead
 * of wrapping, and float reads stop at the first character they cannot use. Writing gives plain
 * decimals, and the results stay the same under a thread locale whose decimal point is a comma.
 */
#include "Text/NumberText.h"

#include "TestPaths.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(NumberText, ReadIntFollowsTheDecimalReaderAndSaturatesAt32Bits)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Leading whitespace and one sign are accepted, and reading stops at the first non-digit, so "
    // -17xyz" gives -17. A space after the sign gives 0.
    const Case cases[] = {
        {"42", 42},
        {"  -17xyz", -17},
        {"+8", 8},
        {"\n\t 3", 3},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX}, // past the limits: the nearest limit, never wrapped
        {"4294967295", INT32_MAX},
        {"4294967296", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"-4294967297", INT32_MIN},
        {"99999999999999999999999", INT32_MAX}, // past 64 bits too
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadInt(c.text), c.value) << c.text;
    EXPECT_EQ(ReadIntW(u" -12"), -12);
    // U+0663 is a digit outside ASCII, yet it ends the number after the 7.
    EXPECT_EQ(ReadIntW(u"7\x0663"), 7); // non-ASCII stops the reading
}

TEST(NumberText, ReadInt64AndFloat)
{
    EXPECT_EQ(ReadInt64("4294967296"), 4294967296LL);
    EXPECT_EQ(ReadInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ReadInt64("99999999999999999999"), INT64_MAX);

    struct Case {
        const char* text;
        float value;
    };
    // An exponent too small for a float gives 0, a trailing point is allowed, and a doubled sign
    // reads as nothing.
    const Case cases[] = {
        {"1.5", 1.5f},
        {" -2.25e1x", -22.5f},
        {".5", 0.5f},
        {"+3", 3.f},
        {"", 0.f},
        {"abc", 0.f},
        {"--1", 0.f},
        {"1e-400", 0.f},
        {"7.", 7.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ReadFloat(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(ReadFloat("1e999")));
    EXPECT_TRUE(std::isinf(ReadFloat("1e300"))); // beyond float, without undefined conversion
    EXPECT_LT(ReadFloat("-1e300"), 0.f);
}

TEST(NumberText, WritesPlainDecimals)
{
    EXPECT_EQ(IntToText(-1), "-1");
    EXPECT_EQ(IntToText(4294967296LL), "4294967296");
    EXPECT_EQ(IntToTextW(-305), u"-305");
    EXPECT_EQ(FloatToText(1.5), "1.500000");
}

// A locale with a decimal comma, installed or built into a temporary folder
// from the system's locale sources; null when neither works.
locale_t NewCommaLocale()
{
    // Installed locales are tried first under common names. Failing that, localedef builds de_DE
    // in a temporary folder, and LOCPATH is set so that newlocale looks there.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (locale_t loc = ::newlocale(LC_ALL_MASK, name, nullptr))
            return loc;
    const std::string dir = testing_support::MakeTempDir("locale");
    const std::string command = "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    // A non-zero status, as when localedef or its sources are absent, gives null and the test
    // skips.
    if (std::system(command.c_str()) != 0)
        return nullptr;
    ::setenv("LOCPATH", dir.c_str(), 1);
    return ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    locale_t loc = NewCommaLocale();
    if (!loc)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    ::uselocale(loc);
    // Confirms the locale really switched; without this the checks below could pass without
    // proving anything.
    EXPECT_EQ(std::localeconv()->decimal_point, std::string(","));
    EXPECT_FLOAT_EQ(ReadFloat("1.5"), 1.5f);
    // The comma ends the number, so "1,5" reads as 1 even under the comma locale.
    EXPECT_FLOAT_EQ(ReadFloat("1,5"), 1.f);
    EXPECT_DOUBLE_EQ(ReadDouble("-2.75e2"), -275.0);
    EXPECT_EQ(IntToText(1234567), "1234567");
    EXPECT_EQ(FloatToText(0.25, 2), "0.25");
    ::uselocale(LC_GLOBAL_LOCALE);
    ::freelocale(loc);
}

} // namespace
