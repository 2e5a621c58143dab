#pragma once
// Image files written by the tests themselves, with the libraries' encoders.
#include <cstdint>
#include <string>
#include <vector>

namespace test_images {

using Bytes = std::vector<std::uint8_t>;

// A smooth test pattern: channel c of pixel (x, y).
std::uint8_t Pattern(int x, int y, int c);

// PNG of the given libpng colour type and bit depth filled with Pattern
// (grey types use channel 0; alpha is Pattern channel 3). Palette images use
// a 4-entry palette indexed by (x + y) % 4 with the tRNS alphas given.
struct PngOptions {
    int colorType = 2; // PNG_COLOR_TYPE_RGB
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> paletteAlpha; // tRNS entries for palette images
};
Bytes EncodePng(int width, int height, const PngOptions& options = {});
// PNG of given RGBA pixels (rows of width x 4 bytes).
Bytes EncodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba);

// JPEG filled with Pattern (channel 0 for greyscale), quality 95.
Bytes EncodeJpeg(int width, int height, bool greyscale, bool progressive);
// Four-component (CMYK) JPEG.
Bytes EncodeJpegCmyk(int width, int height);
// JPEG of one flat colour.
Bytes EncodeJpegFlat(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Lossless WebP of given RGBA pixels, or of Pattern with alpha when empty.
Bytes EncodeWebp(int width, int height, const std::vector<std::uint8_t>& rgba = {});

// PVR containers around the given data.
Bytes MakePvrLegacy(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount,
                    std::uint8_t pixelType, const Bytes& data, std::uint32_t dataLength);
Bytes MakePvr3(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount,
               std::uint32_t pixelFormat, const Bytes& metadata, const Bytes& data,
               bool bigEndian = false, std::uint32_t metadataSizeField = 0xffffffffu);

} // namespace test_images
