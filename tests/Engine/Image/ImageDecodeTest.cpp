/*
 * Checks the image decoders against files built in memory by the test_images encoders. PNG, JPEG
 * and WebP must decode into a buffer whose sides are rounded up to a power of two, with every
 * padding pixel zeroed. PVR files must hand back their stored bytes unchanged, along with a format
 * code and a mip count. Each test walks a table of cases under SCOPED_TRACE, so a failure names
 * its case. The rejection tests list the error prefixes they expect with ExpectedErrors before
 * decoding.
 */
#include "Image/ImageDecoders.h"
#include "Image/PowerOfTwo.h"
#include "TestImages.h"
#include "TestDiagnostics.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <functional>

using namespace test_images;

namespace {

DecodedImage Decode(const std::string& extension, const Bytes& file)
{
    return DecodeImage(extension, file.data(), file.size());
}

using Rgba = std::array<int, 4>;

// Rows are stepped by paddedWidth, not width, because the buffer is padded. With paddedWidth 128
// and 3 channels, pixel (5, 2) starts at (2 * 128 + 5) * 3 = 783. A three-channel pixel is given
// alpha 255, so both layouts compare as the same Rgba.
Rgba PixelAt(const DecodedImage& image, int channels, int x, int y)
{
    const std::uint8_t* p =
        image.pixels.get() + (static_cast<std::size_t>(y) * image.paddedWidth + x) * channels;
    return {p[0], p[1], p[2], channels == 4 ? p[3] : 255};
}

// Every pixel of the image against the expected colours, and the padding of
// the buffer. Lossless formats must match exactly; lossy ones (tolerance > 0)
// within a mean difference per channel, since the pattern's sharp wrap-around
// edges ring in a JPEG.
void ExpectImage(const DecodedImage& image, int channels, const std::function<Rgba(int, int)>& expected,
                 int tolerance, bool paddingZero)
{
    ASSERT_TRUE(image.ok());
    // The buffer covers the whole padded texture. A 100x60 RGB decode padded to 128x64 must hold
    // 128 * 64 * 3 = 24576 bytes.
    ASSERT_EQ(image.byteCount, static_cast<std::size_t>(image.paddedWidth) * image.paddedHeight * channels);
    int worst = 0;
    double total = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgba got = PixelAt(image, channels, x, y);
            const Rgba want = expected(x, y);
            for (int c = 0; c < 4; ++c) {
                worst = std::max(worst, std::abs(got[c] - want[c]));
                total += std::abs(got[c] - want[c]);
            }
        }
    // Tolerance 0 demands that no channel of any pixel differs. Otherwise only the mean absolute
    // difference over width * height * 4 channels is bounded.
    if (tolerance == 0)
        EXPECT_EQ(worst, 0);
    else
        EXPECT_LE(total / (image.width * image.height * 4.0), tolerance);
    // Padding must be black. Its alpha must be 0 in four-channel buffers, while three-channel ones
    // read as 255 because PixelAt supplies that value.
    if (paddingZero) {
        bool clean = true;
        for (int y = 0; y < image.paddedHeight; ++y)
            for (int x = 0; x < image.paddedWidth; ++x)
                if (x >= image.width || y >= image.height)
                    clean = clean && PixelAt(image, channels, x, y) == Rgba {0, 0, 0, channels == 4 ? 0 : 255};
        EXPECT_TRUE(clean);
    }
}

// These mirror the channels the encoders write: RGB uses pattern channels 0 to 2, RGBA adds
// channel 3 as alpha, and grey repeats channel 0 in all three colours.
Rgba PatternRgb(int x, int y) { return {Pattern(x, y, 0), Pattern(x, y, 1), Pattern(x, y, 2), 255}; }
Rgba PatternRgba(int x, int y) { return {Pattern(x, y, 0), Pattern(x, y, 1), Pattern(x, y, 2), Pattern(x, y, 3)}; }
Rgba PatternGrey(int x, int y) { return {Pattern(x, y, 0), Pattern(x, y, 0), Pattern(x, y, 0), 255}; }

// Keeps the first keep bytes of the file. keep must not exceed the file's size.
Bytes Truncated(const Bytes& file, std::size_t keep) { return Bytes(file.begin(), file.begin() + keep); }

// Two bytes of junk between the start-of-image marker and the next one: libjpeg
// skips them with a warning, as it does in real photographs.
Bytes WithStrayBytes(Bytes file)
{
    const std::uint8_t stray[] = {0x12, 0x34};
    file.insert(file.begin() + 2, std::begin(stray), std::end(stray));
    return file;
}

} // namespace

// Sides never go below 8, and 0 marks anything above the 8192 limit. For example, 100 gives 128,
// 4097 gives 8192, and 8193 gives 0.
TEST(RoundToPowerOfTwo, SmallestPowerFromEightUpToTheLimit)
{
    const std::pair<int, int> cases[] = {{0, 8}, {1, 8}, {3, 8}, {8, 8}, {9, 16}, {100, 128}, {4097, 8192}, {8192, 8192}, {8193, 0}, {100000, 0}};
    for (auto [n, side] : cases)
        EXPECT_EQ(RoundToPowerOfTwo(n), side) << n;
}

TEST(DecodePng, ColourTypesDecodeToEightBitRgbOrRgba)
{
    const Rgba paletteColours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // A palette image shows the palette with the alpha of its tRNS entries.
    auto palette = [&](const std::vector<std::uint8_t>& alpha) {
        // alpha is copied into the closure, so the returned function does not depend on the vector
        // it was built from.
        return [&paletteColours, alpha](int x, int y) {
            Rgba c = paletteColours[(x + y) % 4];
            // Palette entries past the end of the tRNS list stay opaque. With {255, 0, 128}, index
            // 3 (white) keeps alpha 255; with {10}, only index 0 gets alpha 10.
            if (static_cast<std::size_t>((x + y) % 4) < alpha.size())
                c[3] = alpha[(x + y) % 4];
            return c;
        };
    };
    struct Case {
        const char* name;
        PngOptions options;
        int format;
        Rgba (*expected)(int, int); // none: the palette
    };
    // Format 1 means three-channel output and format 2 means four-channel. Any alpha source,
    // including a palette tRNS list, must yield format 2, and 16-bit samples must come out as
    // their high byte.
    const Case cases[] = {
        {"rgb", {PNG_COLOR_TYPE_RGB, 8, false, {}}, 1, PatternRgb},
        {"rgba", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}}, 2, PatternRgba},
        {"rgb 16-bit", {PNG_COLOR_TYPE_RGB, 16, false, {}}, 1, PatternRgb},
        {"rgba 16-bit", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {}}, 2, PatternRgba},
        {"palette", {PNG_COLOR_TYPE_PALETTE, 8, false, {}}, 1, nullptr},
        {"palette with tRNS", {PNG_COLOR_TYPE_PALETTE, 8, false, {255, 0, 128}}, 2, nullptr},
        {"2-bit palette with tRNS", {PNG_COLOR_TYPE_PALETTE, 2, false, {10}}, 2, nullptr},
        {"grey", {PNG_COLOR_TYPE_GRAY, 8, false, {}}, 1, PatternGrey},
        {"grey with alpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}},
         2,
         [](int x, int y) { return Rgba {Pattern(x, y, 0), Pattern(x, y, 0), Pattern(x, y, 0), Pattern(x, y, 3)}; }},
        {"interlaced rgb", {PNG_COLOR_TYPE_RGB, 8, true, {}}, 1, PatternRgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage image = Decode("png", EncodePng(100, 60, c.options));
        ASSERT_TRUE(image.ok());
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, 100);
        EXPECT_EQ(image.height, 60);
        // 100 rounds up to 128 and 60 rounds up to 64.
        EXPECT_EQ(image.paddedWidth, 128);
        EXPECT_EQ(image.paddedHeight, 64);
        // Only PVR decodes carry a mip count.
        EXPECT_FALSE(image.mipCount.has_value());
        const std::function<Rgba(int, int)> expected =
            c.expected ? std::function<Rgba(int, int)>(c.expected) : palette(c.options.paletteAlpha);
        // The channel count passed to ExpectImage follows the format: 3 for format 1, otherwise 4.
        ExpectImage(image, c.format == 1 ? 3 : 4, expected, 0, true);
    }
}

TEST(DecodeJpeg, ColourGreyAndProgressiveGivePaddedRgbaWithOpaqueAlpha)
{
    struct Case {
        const char* name;
        bool greyscale;
        bool progressive;
        std::function<Rgba(int, int)> expected;
        bool strayBytes = false;
    };
    const Case cases[] = {
        {"baseline colour", false, false, PatternRgb},
        {"greyscale", true, false, PatternGrey},
        {"progressive colour", false, true, PatternRgb},
        {"progressive greyscale", true, true, PatternGrey},
        {"stray bytes before a marker (a warning, recovered)", false, false, PatternRgb, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = EncodeJpeg(300, 200, c.greyscale, c.progressive);
        const DecodedImage image = Decode("jpg", c.strayBytes ? WithStrayBytes(file) : file);
        ASSERT_TRUE(image.ok());
        // Even greyscale JPEGs come out as four-channel format 2. 300 pads to 512 and 200 pads to
        // 256.
        EXPECT_EQ(image.format, 2);
        EXPECT_EQ(image.paddedWidth, 512);
        EXPECT_EQ(image.paddedHeight, 256);
        // Lossy: colours within a small mean distance, alpha exactly 255.
        ExpectImage(image, 4, c.expected, 3, true);
        // ExpectImage bounds only the mean difference for lossy images, which could hide a few
        // stray alpha values. This loop therefore counts exactly opaque pixels over all 300 * 200.
        int opaque = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                opaque += PixelAt(image, 4, x, y)[3] == 255;
        EXPECT_EQ(opaque, 300 * 200);
    }
}

TEST(DecodeWebp, AlphaImageDecodesExactlyIntoPaddedRgba)
{
    const DecodedImage image = Decode("webp", EncodeWebp(100, 60));
    EXPECT_EQ(image.format, 2);
    EXPECT_EQ(image.paddedWidth, 128);
    EXPECT_EQ(image.paddedHeight, 64);
    ExpectImage(image, 4, PatternRgba, 0, true);
}

TEST(ImageDecoders, DamagedOrOversizedFilesGiveNoPixels)
{
    const Bytes png = EncodePng(64, 64);
    Bytes pngBadCrc = png;
    pngBadCrc[pngBadCrc.size() - 20] ^= 0xFF; // inside the image data
    const Bytes jpeg = EncodeJpeg(64, 64, false, false);
    Bytes jpegBadHeader = jpeg;
    jpegBadHeader[3] ^= 0xFF;
    const Bytes webp = EncodeWebp(64, 64);
    const Bytes junk(300, 0x42);

    struct Case {
        const char* name;
        const char* extension;
        Bytes file;
    };
    const Case cases[] = {
        {"empty png", "png", {}},
        {"junk png", "png", junk},
        {"png cut before the image data ends", "png", Truncated(png, png.size() / 2)},
        {"png cut in its header", "png", Truncated(png, 20)},
        {"png with a damaged data chunk", "png", pngBadCrc},
        {"png wider than 8192", "png", EncodePng(8193, 1)},
        {"png taller than 8192", "png", EncodePng(1, 9000, {PNG_COLOR_TYPE_GRAY, 8, false, {}})},
        {"empty jpeg", "jpg", {}},
        {"junk jpeg", "jpg", junk},
        {"jpeg cut in half (decodes with a warning only)", "jpg", Truncated(jpeg, jpeg.size() / 2)},
        {"jpeg cut in its header", "jpg", Truncated(jpeg, 30)},
        {"jpeg with a damaged marker", "jpg", jpegBadHeader},
        {"cmyk jpeg", "jpg", EncodeJpegCmyk(16, 16)},
        {"jpeg wider than 8192", "jpg", EncodeJpeg(8200, 8, true, false)},
        {"empty webp", "webp", {}},
        {"junk webp", "webp", junk},
        {"webp cut in half", "webp", Truncated(webp, webp.size() / 2)},
        {"webp wider than 8192", "webp", EncodeWebp(9000, 1)},
        {"image of another kind", "gif", png},
    };
    // Every decoder's failure report is expected here, as each case is rejected with an error
    // beginning with its decoder's name.
    testing_support::ExpectedErrors expected({"DecodePng: ", "DecodeJpeg: ", "DecodeWebp: "});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage image = Decode(c.extension, c.file);
        EXPECT_FALSE(image.ok());
        // A rejected file must also leave no byte count behind, not just fail ok().
        EXPECT_EQ(image.byteCount, 0u);
    }
}

TEST(DecodePvr, HeadersGiveFormatMipCountAndTheStoredData)
{
    const Bytes pvrtc(64, 0xAB);
    Bytes rgba8x8(8 * 8 * 4);
    for (std::size_t i = 0; i < rgba8x8.size(); ++i)
        rgba8x8[i] = static_cast<std::uint8_t>(i);
    // Sixteen bytes of metadata that the v3 reader must skip. Its data then starts at 52 + 16 = 68
    // rather than 52.
    const Bytes metadata = {'P', 'V', 'R', 3, 1, 0, 0, 0, 4, 0, 0, 0, 9, 9, 9, 9};

    struct Case {
        const char* name;
        Bytes file;
        int format;
        int mipCount;
        const Bytes* data;
    };
    // Legacy mip counts pass through unchanged (0, 2, 4). The v3 counts come out one lower: a
    // field of 1 gives 0, 2 gives 1, and 3 gives 2.
    const Case cases[] = {
        {"legacy 2bpp (12)", MakePvrLegacy(16, 16, 0, 12, pvrtc, 64), 5, 0, &pvrtc},
        {"legacy 2bpp (24)", MakePvrLegacy(16, 16, 0, 24, pvrtc, 64), 5, 0, &pvrtc},
        {"legacy 4bpp (13)", MakePvrLegacy(16, 16, 2, 13, pvrtc, 64), 6, 2, &pvrtc},
        {"legacy 4bpp (25)", MakePvrLegacy(16, 16, 4, 25, pvrtc, 64), 6, 4, &pvrtc},
        {"legacy rgba", MakePvrLegacy(8, 8, 0, 0x12, rgba8x8, 256), 2, 0, &rgba8x8},
        {"v3 2bpp (0)", MakePvr3(16, 16, 1, 0, {}, pvrtc), 5, 0, &pvrtc},
        {"v3 2bpp (4)", MakePvr3(16, 16, 1, 4, {}, pvrtc), 5, 0, &pvrtc},
        {"v3 4bpp (3)", MakePvr3(16, 16, 3, 3, {}, pvrtc), 6, 2, &pvrtc},
        {"v3 4bpp (5) after metadata", MakePvr3(16, 16, 1, 5, metadata, pvrtc), 6, 0, &pvrtc},
        {"v3 format 7", MakePvr3(8, 8, 1, 7, {}, rgba8x8), 2, 0, &rgba8x8},
        {"v3 big-endian", MakePvr3(16, 16, 2, 2, metadata, pvrtc, true), 6, 1, &pvrtc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage image = Decode("pvr", c.file);
        ASSERT_TRUE(image.ok());
        EXPECT_EQ(image.format, c.format);
        ASSERT_TRUE(image.mipCount.has_value());
        EXPECT_EQ(*image.mipCount, c.mipCount);
        // The decoded bytes must equal the stored data exactly, with no conversion or padding.
        EXPECT_EQ(Bytes(image.pixels.get(), image.pixels.get() + image.byteCount), *c.data);
    }
    // A 16 by 8 file, so a swap of the width and height fields would be caught.
    const DecodedImage v3 = Decode("pvr", MakePvr3(16, 8, 1, 2, {}, pvrtc));
    EXPECT_EQ(v3.width, 16);
    EXPECT_EQ(v3.height, 8);
}

TEST(DecodePvr, LengthsThatDoNotFitTheFileAreRejected)
{
    const Bytes pvrtc(64, 0xAB);
    // 100 * 60 * 4 = 24000 bytes, short of the 128 * 64 * 4 = 32768 bytes a padded RGBA texture
    // needs.
    const Bytes rgbaUnpadded(100 * 60 * 4, 7);
    struct Case {
        const char* name;
        Bytes file;
    };
    // Most lengths miss by a single byte: a 40- or 51-byte file against the 52-byte header, or 65
    // bytes claimed where 64 are stored. Others sit near the 32-bit limit, so a sum that wraps
    // must still be refused.
    const Case cases[] = {
        {"legacy shorter than its header", Truncated(MakePvrLegacy(16, 16, 0, 25, pvrtc, 64), 40)},
        {"legacy data length past the end", MakePvrLegacy(16, 16, 0, 25, pvrtc, 65)},
        {"legacy data length far past the end", MakePvrLegacy(16, 16, 0, 25, pvrtc, 0xFFFFFFF0u)},
        {"legacy rgba smaller than the padded texture", MakePvrLegacy(100, 60, 0, 0x12, rgbaUnpadded, 24000)},
        {"legacy wider than 8192", MakePvrLegacy(8193, 8, 0, 25, pvrtc, 64)},
        {"legacy without data", MakePvrLegacy(16, 16, 0, 25, {}, 0)},
        {"v3 shorter than its header", Truncated(MakePvr3(16, 16, 1, 2, {}, pvrtc), 51)},
        {"v3 metadata larger than the file", MakePvr3(16, 16, 1, 2, {}, pvrtc, false, 65)},
        {"v3 metadata size near 4 GiB", MakePvr3(16, 16, 1, 2, {}, pvrtc, false, 0xFFFFFFFFu - 1)},
        {"v3 rgba smaller than the padded texture", MakePvr3(100, 60, 1, 7, {}, rgbaUnpadded)},
        {"v3 of zero height", MakePvr3(16, 0, 1, 2, {}, pvrtc)},
    };
    testing_support::ExpectedErrors expected({"DecodePvrLegacy: ", "DecodePvr3: "});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Decode("pvr", c.file).ok());
    }
}
