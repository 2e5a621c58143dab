#include "Text/NumberText.h"

#include "Text/TextUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

size_t SkipSpace(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpaceChar(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// Sign and magnitude (modulo 2^64) of the leading decimal integer; the
// saturation flag tells whether the magnitude exceeded 64 bits.
struct DecimalMagnitude {
    bool negative = false;
    uint64_t value = 0;
    bool overflow = false;
};

DecimalMagnitude ReadMagnitude(std::string_view text)
{
    DecimalMagnitude m;
    size_t i = SkipSpace(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        m.negative = text[i] == '-';
        ++i;
    }
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        if (m.value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            m.overflow = true;
        m.value = m.value * 10 + digit;
    }
    return m;
}

} // namespace

int32_t ReadInt(std::string_view text)
{
    // Saturated rather than wrapped: a number too large for 32 bits must not
    // come back as some unrelated value, or with the other sign.
    const int64_t value = ReadInt64(text);
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int32_t ReadIntW(std::u16string_view text)
{
    // Only ASCII can be part of a number; anything else stops the reading.
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text) {
        if (c >= 128)
            break;
        narrow += static_cast<char>(c);
    }
    return ReadInt(narrow);
}

int64_t ReadInt64(std::string_view text)
{
    const DecimalMagnitude m = ReadMagnitude(text);
    const uint64_t limit = m.negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    if (m.overflow || m.value > limit)
        return m.negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return m.negative ? static_cast<int64_t>(0 - m.value) : static_cast<int64_t>(m.value);
}

double ReadDouble(std::string_view text)
{
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // from_chars takes no sign of its own: a second sign reads as nothing.
    if (first == last || *first == '+' || *first == '-')
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the exponent's sign.
        bool tiny = false;
        for (const char* p = first; p < result.ptr; ++p) {
            if (*p == 'e' || *p == 'E') {
                tiny = p + 1 < result.ptr && p[1] == '-';
                break;
            }
        }
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

float ReadFloat(std::string_view text)
{
    const double d = ReadDouble(text);
    // Converting an out-of-range double to float is undefined: clamp to inf.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

std::string IntToText(int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::u16string IntToTextW(int64_t value)
{
    const std::string narrow = IntToText(value);
    return std::u16string(narrow.begin(), narrow.end());
}

std::string FloatToText(double value, int decimals)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}
