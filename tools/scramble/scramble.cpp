// scramble: prepares scrambled data files and opens stored ones for reading,
// with the build's key (the same code the game uses).
//
//   scramble narrow IN OUT          narrow text; the same call scrambles and descrambles
//   scramble wide IN OUT            UTF-16 (mark FF FE or FE FF, or none = little-endian)
//                                   to a U+FEFF mark and the scrambled units, little-endian;
//                                   the same call descrambles such a file again
//   scramble wide-from-utf8 IN OUT  UTF-8 text to a scrambled UTF-16 file
//   scramble wide-to-utf8 IN OUT    a scrambled UTF-16 file to UTF-8 text
//
// IN or OUT may be "-" for standard input or output.
#include "Text/StringScrambler.h"
#include "Text/TextUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: scramble narrow|wide|wide-from-utf8|wide-to-utf8 IN OUT\n"
                         "  IN or OUT may be '-' for standard input or output\n");
    return 2;
}

bool ReadAll(const std::string& path, std::string& bytes)
{
    if (path == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAll(const std::string& path, const std::string& bytes)
{
    if (path == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// UTF-16 units of a file: an FF FE or FE FF mark gives the byte order and is
// dropped; without one the units are little-endian.
bool DecodeUnits(const std::string& bytes, std::u16string& units)
{
    if (bytes.size() % 2 != 0)
        return false;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    bool bigEndian = false;
    size_t start = 0;
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        start = 2;
    } else if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
        start = 2;
        bigEndian = true;
    }
    units.clear();
    for (size_t i = start; i < bytes.size(); i += 2)
        units += static_cast<char16_t>(bigEndian ? (byte(i) << 8 | byte(i + 1)) : (byte(i + 1) << 8 | byte(i)));
    return true;
}

std::string EncodeUnits(const std::u16string& units)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return Usage();
    const std::string mode = argv[1];
    std::string input;
    if (!ReadAll(argv[2], input)) {
        std::fprintf(stderr, "scramble: cannot read '%s': %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    std::string output;
    if (mode == "narrow") {
        output = input;
        StringScrambler::Scramble(output);
    } else if (mode == "wide" || mode == "wide-to-utf8") {
        std::u16string units;
        if (!DecodeUnits(input, units)) {
            std::fprintf(stderr, "scramble: '%s' has an odd number of bytes, it is no UTF-16 text\n", argv[2]);
            return 1;
        }
        StringScrambler::ScrambleW(units);
        output = mode == "wide" ? EncodeUnits(units) : ToUtf8(units);
    } else if (mode == "wide-from-utf8") {
        std::u16string units = FromUtf8(input);
        StringScrambler::ScrambleW(units);
        output = EncodeUnits(units);
    } else {
        return Usage();
    }
    if (!WriteAll(argv[3], output)) {
        std::fprintf(stderr, "scramble: cannot write '%s': %s\n", argv[3], std::strerror(errno));
        return 1;
    }
    return 0;
}
