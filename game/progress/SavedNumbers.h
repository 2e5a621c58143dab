#pragma once
// Numbers of the player's saves, each kept within its range. They are read
// in 64 bits, so one past the 32-bit limits is seen as such; one outside its
// range reads as the nearest number in it and is named in the reader's one
// report for the file, e.g. "diamonds -5 as 0, lives 4294967296 as 2147483647".
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

struct SavedNumberRange {
    const char* name; // as the report names the number
    int32_t low = std::numeric_limits<int32_t>::min();
    int32_t high = std::numeric_limits<int32_t>::max();
};

// Zero up to the 32-bit limit: counts that the game never lets fall below 0.
constexpr SavedNumberRange NotNegative(const char* name)
{
    return SavedNumberRange {name, 0, std::numeric_limits<int32_t>::max()};
}

// `text` read as a decimal number (as the config format reads numbers) and
// clamped into `range`; a clamped number is added to `clamps`, after a ", "
// when it already names one.
int32_t ReadSavedNumber(std::string_view text, const SavedNumberRange& range, std::string& clamps);
int32_t ReadSavedNumber(std::u16string_view text, const SavedNumberRange& range, std::string& clamps);
