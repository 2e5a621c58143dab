#include "Text/StringScrambler.h"

#include "ScramblerKey.h"

#include <cstdint>

const char g_scramblerKey[] = GAME_SCRAMBLER_KEY;
static_assert(sizeof(GAME_SCRAMBLER_KEY) == kScramblerKeyLength + 1, "the scrambler key must have 36 characters");

void StringScrambler::Scramble(std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(text[i] ^ g_scramblerKey[i % kScramblerKeyLength]);
}

void StringScrambler::ScrambleW(std::u16string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const int32_t k = static_cast<signed char>(g_scramblerKey[i % kScramblerKeyLength]);
        // 32-bit wrap-around as the stored files were made with; unsigned
        // arithmetic gives the same low 16 bits without overflow.
        const uint32_t mask = static_cast<uint32_t>(i + 1) * static_cast<uint32_t>(k) * 10u;
        text[i] = static_cast<char16_t>(text[i] ^ static_cast<char16_t>(mask & 0xFFFF));
    }
}
