// Text decoding and the text utilities on arbitrary bytes.
#include "Files/TextDecoding.h"
#include "Text/NumberText.h"
#include "Text/StringScrambler.h"
#include "Text/TextUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string narrow;
    DecodeText(data, size, narrow, true);
    std::u16string wide;
    DecodeTextW(data, size, wide, true);

    std::u16string stripped = wide;
    StripCommentsW(stripped);
    // Stripping comments may only shorten or keep the text.
    if (stripped.size() > wide.size())
        std::abort();

    std::string escaped = bytes;
    DecodeHexEscapes(escaped);
    // Decoding hex escapes may only shorten or keep the bytes.
    if (escaped.size() > bytes.size())
        std::abort();

    // UTF-8 round trip: lone surrogates come back as U+FFFD, all else as is.
    std::u16string units(size / 2, u'\0');
    // An odd last byte is left out: 5 bytes give 2 units, read in the host's byte order.
    std::memcpy(units.data(), data, units.size() * 2);
    const std::u16string decoded = FromUtf8(ToUtf8(units));
    // Each unit must come back as exactly one unit, so the per-index check below lines up.
    if (decoded.size() != units.size())
        std::abort();
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // A high surrogate followed by a low one, or a low one preceded by a high one, counts as
        // paired: D800 DC00 come back unchanged, while D800 0041 comes back as FFFD 0041.
        const bool paired = (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                             units[i + 1] <= 0xDFFF) ||
                            (u >= 0xDC00 && u <= 0xDFFF && i > 0 && units[i - 1] >= 0xD800 && units[i - 1] <= 0xDBFF);
        const bool surrogate = u >= 0xD800 && u <= 0xDFFF;
        if (decoded[i] != ((surrogate && !paired) ? u'\xFFFD' : u))
            std::abort();
    }
    // Bytes that need not be valid UTF-8 are decoded only to reach its error paths.
    FromUtf8(bytes);

    std::string scrambled = bytes;
    StringScrambler::Scramble(scrambled);
    StringScrambler::Scramble(scrambled);
    std::u16string scrambledW = units;
    StringScrambler::ScrambleW(scrambledW);
    StringScrambler::ScrambleW(scrambledW);
    // Scrambling twice must give back the input, narrow and wide alike.
    if (scrambled != bytes || scrambledW != units)
        std::abort();

    std::vector<std::string> lines;
    SplitLines(bytes, lines);
    std::vector<std::u16string> linesW;
    SplitLinesW(units, linesW);
    std::vector<std::string> pieces;
    SplitCommaList(bytes, pieces);
    std::string flat = bytes;
    FlattenLineBreaks(flat);
    TrimLeft(flat);
    TrimRight(flat);
    std::string base, extension;
    SplitFileExtension(bytes, base, extension);
    std::string replaced = bytes;
    ReplaceAll(replaced, "/", "\\/");
    FormatClock(ReadInt(bytes));
    ReadFloat(bytes);
    ReadInt64(bytes);
    // Widening then narrowing must keep one character per input byte.
    if (ToNarrow(ToWide(bytes)).size() != size)
        std::abort();
    return 0;
}
