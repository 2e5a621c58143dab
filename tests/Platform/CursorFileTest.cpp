/*
 * Builds cursor files in memory and feeds them to DecodeCursorFile: the 6-byte header, 16-byte
 * directory records, 32-bit and 1-bit DIB entries, and PNG entries written with libpng. The tests
 * check that it picks the entry nearest the requested size, scales the entry with its hotspot and
 * yields top-down RGBA. They also check that truncated or inconsistent files fail with a reason.
 * LoadCursorFile is checked for staying quiet on a missing file and for putting the path before
 * the decoder's reason.
 */
#include "CursorFile.h"
#include "Sdl/SdlCursor.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <functional>

using platform::CursorImage;
using platform::DecodeCursorFile;

namespace {

using Bytes = std::vector<uint8_t>;
using PixelFn = std::function<uint32_t(int x, int y)>; // 0xAARRGGBB, y from the top

// Little-endian, the byte order of every multi-byte field in the format.
void Put16(Bytes& b, int v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A 32-bit DIB with its (all clear) AND mask, rows bottom-up.
Bytes Dib32(int size, const PixelFn& pixel)
{
    // Header fields: size 40, width, and height doubled because the image and its AND mask are
    // stacked. Then one plane, 32 bits per pixel and six zero fields (no compression, no palette).
    Bytes b;
    Put32(b, 40);
    Put32(b, size);
    Put32(b, size * 2);
    Put16(b, 1);
    Put16(b, 32);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    // Bottom-up, so the last picture row is written first and the decoder has to flip it.
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            Put32(b, pixel(x, y));
    // The AND mask has one bit per pixel in rows padded to 4 bytes: for size 32 that is 4 bytes ×
    // 32 rows = 128 zero bytes, which leaves every pixel to its alpha.
    b.insert(b.end(), size_t((size + 31) / 32 * 4) * size, 0);
    return b;
}

// A monochrome DIB: palette black/white; the AND mask marks transparency.
Bytes Dib1(int size, const std::function<bool(int, int)>& white, const std::function<bool(int, int)>& masked)
{
    Bytes b;
    Put32(b, 40);
    Put32(b, size);
    Put32(b, size * 2);
    Put16(b, 1);
    Put16(b, 1);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    // Two palette entries: index 0 is black, index 1 white.
    Put32(b, 0x000000);
    Put32(b, 0xFFFFFF);
    const int stride = (size + 31) / 32 * 4;
    // Writes the colour bits first and then the mask, both bottom-up, with the leftmost pixel in
    // the highest bit of each byte.
    for (auto bits : {white, masked}) {
        for (int y = size - 1; y >= 0; --y) {
            Bytes row(stride, 0);
            for (int x = 0; x < size; ++x)
                if (bits(x, y))
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
            b.insert(b.end(), row.begin(), row.end());
        }
    }
    return b;
}

Bytes Png(int size, const PixelFn& pixel)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands its output to this callback, which appends it to out through the io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    Bytes row(size_t(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t p = pixel(x, y);
            // PixelFn gives 0xAARRGGBB, while the PNG row wants the bytes R, G, B, A.
            row[x * 4] = uint8_t(p >> 16);
            row[x * 4 + 1] = uint8_t(p >> 8);
            row[x * 4 + 2] = uint8_t(p);
            row[x * 4 + 3] = uint8_t(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Entry {
    int size;
    int hotX;
    int hotY;
    Bytes image;
};

Bytes CurFile(const std::vector<Entry>& entries)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, 2);
    Put16(b, int(entries.size()));
    // Images start after the 6-byte header and one 16-byte record per entry, and follow each other
    // in entry order.
    uint32_t offset = 6 + 16 * uint32_t(entries.size());
    for (const Entry& e : entries) {
        // A size of 256 does not fit in the byte, so it is stored as 0.
        b.push_back(uint8_t(e.size == 256 ? 0 : e.size));
        b.push_back(uint8_t(e.size == 256 ? 0 : e.size));
        b.push_back(0);
        b.push_back(0);
        // Where an icon record keeps planes and bit count, a cursor record keeps the hotspot.
        Put16(b, e.hotX);
        Put16(b, e.hotY);
        Put32(b, uint32_t(e.image.size()));
        Put32(b, offset);
        offset += uint32_t(e.image.size());
    }
    for (const Entry& e : entries)
        b.insert(b.end(), e.image.begin(), e.image.end());
    return b;
}

uint32_t Rgba(const CursorImage& img, int x, int y)
{
    // Repacks the decoded RGBA bytes as 0xAARRGGBB so they compare directly with PixelFn values.
    const uint8_t* p = &img.rgba[(size_t(y) * img.size + x) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

// Left half opaque red, right half transparent.
uint32_t HalfRed(int x, int, int size) { return x < size / 2 ? 0xFFFF0000u : 0x00000000u; }

} // namespace

TEST(CursorFile, ScalesTheNearestEntryWithItsHotspot)
{
    const Bytes file = CurFile({
        {32, 4, 6, Dib32(32, [](int x, int y) { return HalfRed(x, y, 32); })},
        {48, 0, 0, Dib32(48, [](int, int) { return 0xFF00FF00u; })},
    });
    CursorImage img;
    std::string error;
    ASSERT_TRUE(DecodeCursorFile(file.data(), file.size(), 64, &img, &error)) << error;
    EXPECT_EQ(img.size, 64);
    EXPECT_EQ(img.rgba.size(), 64u * 64 * 4);
    // 48 is nearer to 64 than 32: the green entry, hotspot scaled from (0, 0).
    EXPECT_EQ(Rgba(img, 10, 10), 0xFF00FF00u);
    // 32 matches an entry exactly, so nothing is scaled and the hotspot comes back as stored.
    ASSERT_TRUE(DecodeCursorFile(file.data(), file.size(), 32, &img, &error)) << error;
    EXPECT_EQ(Rgba(img, 3, 0), 0xFFFF0000u);
    EXPECT_EQ(Rgba(img, 20, 31), 0u);
    EXPECT_EQ(img.hotspotX, 4);
    EXPECT_EQ(img.hotspotY, 6);
    // Doubled: colours stay pure away from the edge and the hotspot doubles.
    const Bytes only32 = CurFile({{32, 4, 6, Dib32(32, [](int x, int y) { return HalfRed(x, y, 32); })}});
    ASSERT_TRUE(DecodeCursorFile(only32.data(), only32.size(), 64, &img, &error)) << error;
    EXPECT_EQ(img.hotspotX, 8);
    EXPECT_EQ(img.hotspotY, 12);
    // After doubling, (2, 60) lies in the red left half, well away from the red/clear boundary at
    // x 32.
    EXPECT_EQ(Rgba(img, 2, 60), 0xFFFF0000u);
    EXPECT_EQ(Rgba(img, 60, 2) >> 24, 0u);
}

TEST(CursorFile, MonochromeMaskAndPngEntries)
{
    // White square in the top-left quarter, the rest masked out.
    const Bytes mono = CurFile({{32, 1, 1,
                                 Dib1(
                                     32, [](int x, int y) { return x < 16 && y < 16; },
                                     [](int x, int y) { return !(x < 16 && y < 16); })}});
    CursorImage img;
    std::string error;
    ASSERT_TRUE(DecodeCursorFile(mono.data(), mono.size(), 32, &img, &error)) << error;
    EXPECT_EQ(Rgba(img, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(Rgba(img, 20, 3) >> 24, 0u);
    EXPECT_EQ(Rgba(img, 3, 20) >> 24, 0u);

    // The PNG entry is taken as it stands, and its hotspot still comes from the directory record.
    const Bytes png = CurFile({{48, 10, 20, Png(48, [](int x, int y) { return HalfRed(x, y, 48); })}});
    ASSERT_TRUE(DecodeCursorFile(png.data(), png.size(), 48, &img, &error)) << error;
    EXPECT_EQ(Rgba(img, 5, 40), 0xFFFF0000u);
    EXPECT_EQ(Rgba(img, 40, 5) >> 24, 0u);
    EXPECT_EQ(img.hotspotX, 10);
    EXPECT_EQ(img.hotspotY, 20);
}

TEST(CursorFile, MalformedFilesAreRejected)
{
    const Bytes good = CurFile({{32, 0, 0, Dib32(32, [](int, int) { return 0xFF0000FFu; })}});
    const Bytes goodPng = CurFile({{32, 0, 0, Png(32, [](int, int) { return 0xFF0000FFu; })}});
    std::vector<std::pair<const char*, Bytes>> cases;
    cases.push_back({"empty", {}});
    // Header type 3 instead of the cursor type 2.
    cases.push_back({"wrong type", {0, 0, 3, 0, 1, 0}});
    cases.push_back({"no entries", {0, 0, 2, 0, 0, 0}});
    // 12 bytes cut the 16-byte directory record short.
    cases.push_back({"directory cut", Bytes(good.begin(), good.begin() + 12)});
    // 200 bytes hold the header, the directory and the DIB header, but only 138 of the 4096 pixel
    // bytes.
    cases.push_back({"pixels cut", Bytes(good.begin(), good.begin() + 200)});
    // Dropping the last 30 bytes cuts into the PNG's final chunks.
    cases.push_back({"png cut", Bytes(goodPng.begin(), goodPng.end() - 30)});
    // The first record's offset field lies at bytes 18 to 21, after the 6-byte header and 12 bytes
    // of the record.
    Bytes offsetOut = good;
    offsetOut[18] = 0xFF; // image offset far past the end
    offsetOut[19] = 0xFF;
    cases.push_back({"offset outside", offsetOut});
    Bytes huge = good;
    huge[22 + 4] = 0x00; // DIB width 0x10000020
    huge[22 + 7] = 0x10;
    cases.push_back({"huge bitmap", huge});
    Bytes depth = good;
    // The bit count sits 14 bytes into the DIB header, which starts at byte 22.
    depth[22 + 14] = 7; // 7 bits per pixel
    cases.push_back({"bad depth", depth});
    for (const auto& c : cases) {
        CursorImage img;
        std::string error;
        EXPECT_FALSE(DecodeCursorFile(c.second.data(), c.second.size(), 32, &img, &error)) << c.first;
        // Every failure must also fill in the error text.
        EXPECT_FALSE(error.empty()) << c.first;
    }
    CursorImage img;
    // Requested sizes of 0 and 512 are refused, and a null error pointer is accepted.
    EXPECT_FALSE(DecodeCursorFile(good.data(), good.size(), 0, &img, nullptr));
    EXPECT_FALSE(DecodeCursorFile(good.data(), good.size(), 512, &img, nullptr));
    std::string missing;
    EXPECT_EQ(platform::LoadCursorFile("/nonexistent/cursor.cur", 32, &missing), nullptr);
    EXPECT_EQ(missing, ""); // quietly

    // A broken file on disk: the decoder's reason comes with the path (the
    // engine's window reports it).
    const std::string path = testing_support::MakeTempDir("cursor") + "/cursor.cur";
    // A valid header naming one entry, followed by 7 bytes where a 16-byte directory record should
    // be.
    std::ofstream(path, std::ios::binary) << std::string("\0\0\2\0\1\0garbage", 13);
    std::string error;
    EXPECT_EQ(platform::LoadCursorFile(path, 32, &error), nullptr);
    // rfind at position 0 checks that the error starts with the path and ": ".
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), path.size() + 9) << error; // the reason follows
}
