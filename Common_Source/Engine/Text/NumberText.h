#pragma once
// Number reading and writing in the C locale, whatever the process locale is.
// The readers follow the C library's decimal readers (atoi/atof): leading
// whitespace and a sign are allowed, reading stops at the first character
// that does not fit, and text without digits reads as 0. They never fail.
#include <cstdint>
#include <string>
#include <string_view>

// Decimal integer saturated at the 32-bit limits: "4294967295" reads as
// 2147483647, "-99999999999" as -2147483648.
int32_t ReadInt(std::string_view text);
int32_t ReadIntW(std::u16string_view text);
// Decimal integer with the full 64-bit range (saturated at its limits).
int64_t ReadInt64(std::string_view text);
// Decimal floating-point number ("1.5", "-2e3", ".5", "inf"); 0 when the text
// does not start like one; out-of-range values become +-HUGE_VAL or 0.
double ReadDouble(std::string_view text);
float ReadFloat(std::string_view text);

// Decimal text of an integer.
std::string IntToText(int64_t value);
std::u16string IntToTextW(int64_t value);
// Fixed-point text with the given number of decimals ("1.500000").
std::string FloatToText(double value, int decimals = 6);
