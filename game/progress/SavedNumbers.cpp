#include "SavedNumbers.h"

#include "Text/NumberText.h"
#include "Text/TextUtils.h"

#include <algorithm>

namespace {

// The number as the file writes it (sign and digits), for the report; a
// very long one is cut.
std::string WrittenNumber(std::string_view text)
{
    size_t begin = 0;
    while (begin < text.size() && IsSpaceChar(static_cast<unsigned char>(text[begin])))
        ++begin;
    size_t end = begin;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    constexpr size_t kShown = 24;
    if (end - begin > kShown)
        return std::string(text.substr(begin, kShown)) + "...";
    return std::string(text.substr(begin, end - begin));
}

} // namespace

int32_t ReadSavedNumber(std::string_view text, const SavedNumberRange& range, std::string& clamps)
{
    const int64_t read = ReadInt64(text);
    const int32_t kept = static_cast<int32_t>(std::clamp<int64_t>(read, range.low, range.high));
    if (kept != read)
        clamps += (clamps.empty() ? "" : ", ") + std::string(range.name) + " " + WrittenNumber(text) + " as " +
                  IntToText(kept);
    return kept;
}

int32_t ReadSavedNumber(std::u16string_view text, const SavedNumberRange& range, std::string& clamps)
{
    // Only ASCII can be part of a number; anything else stops the reading.
    std::string narrow;
    for (char16_t c : text) {
        if (c >= 128)
            break;
        narrow += static_cast<char>(c);
    }
    return ReadSavedNumber(narrow, range, clamps);
}
