#pragma once
// The scrambler of stored text files. It works in place on a whole string and
// is its own inverse: applying it twice restores the text. The key is the
// build setting GAME_SCRAMBLER_KEY, shared by the game and the data tools.
#include <cstddef>
#include <string>

// The 36 printable ASCII characters of the key (constant-initialised, so it is
// valid before any other global is built).
extern const char g_scramblerKey[];
constexpr size_t kScramblerKeyLength = 36;

class StringScrambler {
public:
    // Narrow text: byte i ^= key[i mod 36].
    static void Scramble(std::string& text);
    // UTF-16 text: unit i ^= low 16 bits of (i + 1) * key[i mod 36] * 10, the
    // key character taken as a signed 8-bit number. Position 0 is the first
    // unit after a byte-order mark, which is not part of the string.
    static void ScrambleW(std::u16string& text);
};
