/*
 * Builds the image files the decoder tests read, all in memory. PNG goes through libpng, JPEG
 * through libjpeg and WebP through libwebp's lossless encoder. By default each fills its pixels
 * from Pattern, so a test can recompute any expected colour from x, y and the channel. The PVR
 * makers lay out legacy and v3 headers byte by byte in a buffer sized up front. They write their
 * length fields separately from the data, so tests can build files whose fields disagree with
 * their contents.
 */
#include "TestImages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

namespace test_images {

// Each channel is a simple function of position, cut to 8 bits. At (10, 5) it gives 25, 15, 245
// and 192. Channel 3 alternates 128 and 192 in a checkerboard. Values wrap, for example x = 100
// and y = 60 give channel 0 = 260 mod 256 = 4, which makes sharp edges.
std::uint8_t Pattern(int x, int y, int c)
{
    switch (c) {
    case 0: return static_cast<std::uint8_t>(x * 2 + y);
    case 1: return static_cast<std::uint8_t>(y * 3);
    case 2: return static_cast<std::uint8_t>(255 - x);
    default: return static_cast<std::uint8_t>(128 + ((x + y) % 2) * 64);
    }
}

namespace {

// libpng's write callback. It appends each chunk of output to the Bytes given to png_set_write_fn.
void WriteToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output already sits in a vector, so there is nothing to flush.
void FlushNothing(png_structp) { }

Bytes WritePng(int width, int height, int colorType, int bitDepth, bool interlaced,
               const std::vector<Bytes>& rows, const std::vector<png_color>& palette,
               const std::vector<std::uint8_t>& trns)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The structs are freed and an empty file is
    // returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, width, height, bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // PLTE and tRNS are set on info before png_write_info writes the header chunks.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!trns.empty())
        png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const Bytes& row : rows)
        pointers.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

Bytes EncodePng(int width, int height, const PngOptions& options)
{
    // Palette and grey images carry one sample per pixel; grey with alpha carries two.
    int channels = 1;
    switch (options.colorType) {
    case PNG_COLOR_TYPE_RGB: channels = 3; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: channels = 4; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: channels = 2; break;
    default: channels = 1; break;
    }
    const int bytesPerSample = options.bitDepth == 16 ? 2 : 1;
    std::vector<Bytes> rows(height);
    for (int y = 0; y < height; ++y) {
        Bytes& row = rows[y];
        row.assign(static_cast<std::size_t>(width) * channels * bytesPerSample, 0);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                int source = c;
                // The second sample of grey with alpha takes pattern channel 3, the same alpha the
                // RGBA case uses.
                if (options.colorType == PNG_COLOR_TYPE_GRAY_ALPHA && c == 1)
                    source = 3;
                std::uint8_t v = Pattern(x, y, source);
                // Palette samples are indices 0 to 3 that cycle along diagonals, whatever the
                // pattern holds.
                if (options.colorType == PNG_COLOR_TYPE_PALETTE)
                    v = static_cast<std::uint8_t>((x + y) % 4);
                if (options.bitDepth == 16) {
                    // High byte the pattern, low byte something else: cutting
                    // to 8 bits must keep the high byte.
                    row[(x * channels + c) * 2] = v;
                    row[(x * channels + c) * 2 + 1] = 0x5A;
                } else {
                    row[x * channels + c] = v;
                }
            }
        }
    }
    // With a bit depth of 2, four samples share a byte at shifts 6, 4, 2 and 0. A row of 100
    // samples packs into 25 bytes, and one of 101 samples into 26.
    if (options.bitDepth < 8) {
        // Pack the samples, most significant bits first.
        const int perByte = 8 / options.bitDepth;
        for (Bytes& row : rows) {
            Bytes packed((row.size() + perByte - 1) / perByte, 0);
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int shift = 8 - options.bitDepth * (1 + static_cast<int>(i % perByte));
                // The mask keeps only the low bitDepth bits of each sample, which is 3 for a depth
                // of 2.
                const int mask = (1 << options.bitDepth) - 1;
                packed[i / perByte] |= static_cast<std::uint8_t>((row[i] & mask) << shift);
            }
            row = packed;
        }
    }
    std::vector<png_color> palette;
    // These four entries are the colours ExpectImage's palette check looks up by index.
    if (options.colorType == PNG_COLOR_TYPE_PALETTE)
        palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    return WritePng(width, height, options.colorType, options.bitDepth, options.interlaced, rows, palette,
                    options.paletteAlpha);
}

// rgba must hold width * height * 4 bytes, row after row; row y copies its own width * 4 slice.
Bytes EncodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::vector<Bytes> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y].assign(rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4,
                       rgba.begin() + static_cast<std::ptrdiff_t>(y + 1) * width * 4);
    return WritePng(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows, {}, {});
}

namespace {

Bytes WriteJpeg(int width, int height, int components, bool progressive,
                const std::vector<std::uint8_t>& samples)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and reports its size. It is copied into Bytes and freed
    // with std::free after compression finishes.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    // The colour space follows the component count: 1 is greyscale, 4 is CMYK, and anything else
    // is RGB.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK
                                                                             : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // samples holds width * height * components bytes; each scanline starts at next_scanline *
        // width * components.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() +
                                            static_cast<std::size_t>(cinfo.next_scanline) * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

} // namespace

Bytes EncodeJpeg(int width, int height, bool greyscale, bool progressive)
{
    const int components = greyscale ? 1 : 3;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * components);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                samples[(static_cast<std::size_t>(y) * width + x) * components + c] = Pattern(x, y, c);
    return WriteJpeg(width, height, components, progressive, samples);
}

Bytes EncodeJpegCmyk(int width, int height)
{
    // Every CMYK sample is 100. The tests only need the file to be rejected, not a particular
    // colour.
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * 4, 100);
    return WriteJpeg(width, height, 4, false, samples);
}

// A single-colour RGB JPEG, with the three given values repeated across every pixel.
Bytes EncodeJpegFlat(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < samples.size(); i += 3) {
        samples[i] = r;
        samples[i + 1] = g;
        samples[i + 2] = b;
    }
    return WriteJpeg(width, height, 3, false, samples);
}

Bytes EncodeWebp(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> pixels = rgba;
    // With no pixels given, it fills width * height * 4 bytes from Pattern. The lossless encoder
    // lets tests expect those values exactly.
    if (pixels.empty()) {
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] = Pattern(x, y, c);
    }
    std::uint8_t* output = nullptr;
    // The stride is width * 4, as the rows are packed RGBA. The encoder's buffer is copied out and
    // then released with WebPFree.
    const std::size_t size = WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

namespace {

// Writes v as four bytes, little-endian unless bigEndian is set. 0x01020304 becomes 04 03 02 01,
// or 01 02 03 04.
void PutU32(Bytes& out, std::size_t offset, std::uint32_t v, bool bigEndian = false)
{
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        out[offset + i] = static_cast<std::uint8_t>(v >> shift);
    }
}

// The files are sized once and filled in place: appending to the header made
// gcc 12's optimiser report the reallocation's empty tail move as out of
// bounds (-Warray-bounds).
void PutBytes(Bytes& out, std::size_t offset, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

// The header is 52 bytes and the data follows it. Its first field records that length.
Bytes MakePvrLegacy(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount,
                    std::uint8_t pixelType, const Bytes& data, std::uint32_t dataLength)
{
    Bytes out(52 + data.size(), 0);
    PutU32(out, 0, 52);
    PutU32(out, 4, height);
    PutU32(out, 8, width);
    PutU32(out, 12, mipCount);
    PutU32(out, 16, pixelType | 0x8000u);
    // dataLength is written as given rather than taken from data.size(). This lets tests claim 65
    // or 0xFFFFFFF0 bytes where only 64 are stored.
    PutU32(out, 20, dataLength);
    PutU32(out, 24, 32);
    std::memcpy(out.data() + 44, "PVR!", 4);
    PutU32(out, 48, 1);
    PutBytes(out, 52, data);
    return out;
}

// The v3 layout is a 52-byte header, then the metadata, then the data. Width goes at offset 28 and
// height at 24, with each field in the chosen byte order.
Bytes MakePvr3(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount,
               std::uint32_t pixelFormat, const Bytes& metadata, const Bytes& data, bool bigEndian,
               std::uint32_t metadataSizeField)
{
    Bytes out(52 + metadata.size() + data.size(), 0);
    PutU32(out, 0, 0x03525650, bigEndian);
    PutU32(out, 8, pixelFormat, bigEndian);
    PutU32(out, 12, pixelFormat > 5 ? 0x08080808u : 0u, bigEndian);
    PutU32(out, 24, height, bigEndian);
    PutU32(out, 28, width, bigEndian);
    PutU32(out, 32, 1, bigEndian);
    PutU32(out, 36, 1, bigEndian);
    PutU32(out, 40, 1, bigEndian);
    PutU32(out, 44, mipCount, bigEndian);
    // The default 0xffffffff stands for the true metadata size. Any other value is written as
    // given, so a file can claim more metadata than it holds.
    PutU32(out, 48,
           metadataSizeField == 0xffffffffu ? static_cast<std::uint32_t>(metadata.size()) : metadataSizeField,
           bigEndian);
    PutBytes(out, 52, metadata);
    PutBytes(out, 52 + metadata.size(), data);
    return out;
}

} // namespace test_images
