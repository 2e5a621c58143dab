#include "Files/TextDecoding.h"

#include "Text/StringScrambler.h"

#include <algorithm>

namespace {

// An editor may put a UTF-8 byte-order mark in front of a narrow text file;
// read as text it would glue itself to the first key.
bool StartsWithUtf8Mark(const char* text, size_t count)
{
    return count >= 3 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
           static_cast<uint8_t>(text[2]) == 0xBF;
}

} // namespace

void DecodeText(const uint8_t* bytes, size_t count, std::string& out, bool descramble)
{
    const char* chars = reinterpret_cast<const char*>(bytes);
    if (StartsWithUtf8Mark(chars, count)) {
        chars += 3;
        count -= 3;
    }
    std::string text(chars, count);
    if (descramble) {
        StringScrambler::Scramble(text);
        // A plain text with a mark that was scrambled as a whole.
        if (StartsWithUtf8Mark(text.data(), text.size()))
            text.erase(0, 3);
    }
    if (text.find("\r\n") != std::string::npos)
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    out = std::move(text);
}

bool DecodeTextW(const uint8_t* bytes, size_t count, std::u16string& out, bool descramble)
{
    if (count <= 2 || count % 2 != 0)
        return false;
    const size_t units = count / 2;
    const uint16_t first = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    const bool swapped = first == 0xFFFE;
    const size_t start = (swapped || first == 0xFEFF) ? 1 : 0;
    std::u16string text(units - start, u'\0');
    for (size_t i = start; i < units; ++i) {
        const uint8_t lo = bytes[2 * i], hi = bytes[2 * i + 1];
        text[i - start] = static_cast<char16_t>(swapped ? (lo << 8 | hi) : (hi << 8 | lo));
    }
    if (descramble)
        StringScrambler::ScrambleW(text);
    text.erase(std::remove_if(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\0'; }),
               text.end());
    out = std::move(text);
    return true;
}
