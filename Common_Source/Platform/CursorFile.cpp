/*
 * Decodes an icon or cursor file into a square RGBA cursor image of a requested size.
 * DecodeCursorFile checks the six-byte header and picks the directory entry nearest the target
 * size. It passes that entry's bytes to DecodePng when they start with the PNG signature, and to
 * DecodeDib otherwise; both fill a Bitmap of 8-bit RGBA rows, top row first. The hotspot comes
 * from cursor entries (icons get 0,0) and is clamped and scaled, and Scale resamples the bitmap to
 * the target square. Every failure returns false with a short reason in *error.
 */
#include "CursorFile.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// Both decoders reject a side above 256, the largest size a directory entry's one-byte width can
// name (0 stands for 256).
constexpr int kMaxEntrySize = 256;
constexpr int kMaxTargetSize = 256;

// Both readers are little-endian, as the file format stores its fields.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

// Reading past the end calls png_error, which reaches PngError's longjmp. offset only grows by
// lengths checked against size - offset, so that difference can't wrap.
void PngRead(png_structp png, png_bytep dest, png_size_t length)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->offset)
        png_error(png, "truncated PNG data");
    std::memcpy(dest, src->data + src->offset, length);
    src->offset += length;
}

// libpng's error handler must not return; jumping back to DecodePng's setjmp turns every decode
// error into a false result. Warnings are ignored.
void PngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) { }

bool DecodePng(const uint8_t* data, size_t size, Bitmap* out, std::string* error)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) {
        *error = "PNG decoder unavailable";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = "PNG decoder unavailable";
        return false;
    }
    PngSource source {data, size, 0};
    // What changes after setjmp lives on the heap, not in this frame's locals.
    const auto rows = std::make_unique<std::vector<png_bytep>>();
    Bitmap* result = out;
    // Reached by any png_error after this point, including the truncation and row-size errors;
    // both structs are freed here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = "malformed PNG image";
        return false;
    }
    // libpng rejects images over 256 in either direction while reading the header, before any rows
    // are allocated.
    png_set_user_limits(png, kMaxEntrySize, kMaxEntrySize);
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // These transforms reduce every colour type to 8-bit RGBA: 16-bit channels are stripped,
    // packed pixels expanded, palette and grey turned into RGB, tRNS turned into alpha, and an
    // opaque 0xFF alpha added where none exists. Interlace handling makes png_read_image return
    // whole rows.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transforms each row must be exactly 4 bytes per pixel; any other row size ends in
    // the error path.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "unexpected row size");
    result->width = static_cast<int>(w);
    result->height = static_cast<int>(h);
    result->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        (*rows)[y] = result->rgba.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodeDib(const uint8_t* data, size_t size, Bitmap* out, std::string* error)
{
    // The fixed fields below are read from a header of at least 40 bytes.
    if (size < 40) {
        *error = "bitmap header truncated";
        return false;
    }
    const uint32_t headerSize = Read32(data);
    const int32_t width = static_cast<int32_t>(Read32(data + 4));
    const int32_t doubleHeight = static_cast<int32_t>(Read32(data + 8));
    const int bpp = Read16(data + 14);
    const uint32_t compression = Read32(data + 16);
    const uint32_t colorsUsed = Read32(data + 32);
    if (headerSize < 40 || headerSize > size) {
        *error = "bad bitmap header size";
        return false;
    }
    // The height counts the colour image and the AND mask together.
    const int height = doubleHeight / 2;
    // A 32 x 32 entry stores 64 as its height. A negative stored height fails here.
    if (width <= 0 || width > kMaxEntrySize || height <= 0 || height > kMaxEntrySize) {
        *error = "bitmap size out of range";
        return false;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        *error = "unsupported bitmap colour depth";
        return false;
    }
    // Only uncompressed data is accepted, and also compression 3 at 32 bits; its masks are
    // skipped, not applied, so those pixels are still read as B, G, R, A bytes.
    if (compression != 0 && !(compression == 3 && bpp == 32)) {
        *error = "compressed bitmaps are not supported";
        return false;
    }
    size_t offset = headerSize;
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // A colour count of 0 means the full table: 4 bits gives 16 entries, 64 bytes. More than
        // 256 entries are cut to 256.
        uint32_t count = colorsUsed ? colorsUsed : (1u << bpp);
        if (count > 256)
            count = 256;
        if (static_cast<size_t>(count) * 4 > size - offset) {
            *error = "bitmap palette truncated";
            return false;
        }
        for (uint32_t i = 0; i < count; ++i)
            palette.push_back(Read32(data + offset + i * 4));
        offset += count * 4;
    } else if (compression == 3) {
        offset += headerSize == 40 ? 12 : 0; // the three colour masks follow a short header
    }
    // Rows are padded to 4-byte multiples: 20 pixels at 24 bits is 480 bits, which rounds to 15
    // words, 60 bytes; the 1-bit mask row of 20 pixels takes 4 bytes.
    const size_t xorStride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    const size_t andStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
    const size_t xorSize = xorStride * height;
    // offset is checked against size first, so size - offset can't wrap here or in the mask check
    // below.
    if (offset > size || xorSize > size - offset) {
        *error = "bitmap pixels truncated";
        return false;
    }
    const uint8_t* xorBits = data + offset;
    const uint8_t* andBits = nullptr;
    if (andStride * height <= size - offset - xorSize)
        andBits = xorBits + xorSize;
    // A 32-bit image may lack the mask, since its alpha can stand in for it.
    if (!andBits && bpp != 32) {
        *error = "cursor mask truncated";
        return false;
    }
    out->width = width;
    out->height = height;
    out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = xorBits + xorStride * (height - 1 - y); // stored bottom-up
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &out->rgba[(static_cast<size_t>(y) * width + x) * 4];
            uint32_t bgra = 0;
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / bpp;
                // The leftmost pixel sits in the high bits: at 4 bits, x=3 gives perByte 2 and
                // shift 0, the low nibble of byte 1.
                const int shift = 8 - bpp * (1 + x % perByte);
                const uint32_t index = (row[x / perByte] >> shift) & ((1u << bpp) - 1);
                // An index past the palette gives black.
                bgra = index < palette.size() ? palette[index] : 0;
                break;
            }
            case 24:
                bgra = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
                break;
            case 32:
                bgra = Read32(row + x * 4);
                break;
            }
            // The value holds blue in its low byte, so red is bits 16..23.
            px[0] = static_cast<uint8_t>(bgra >> 16);
            px[1] = static_cast<uint8_t>(bgra >> 8);
            px[2] = static_cast<uint8_t>(bgra);
            px[3] = bpp == 32 ? static_cast<uint8_t>(bgra >> 24) : 0xFF;
            // A 32-bit image whose alpha is zero everywhere counts as having none, so its mask
            // decides transparency instead.
            if (bpp == 32 && px[3] != 0)
                anyAlpha = true;
        }
    }
    // Without an alpha channel the AND mask says what is transparent: a set bit
    // over black is see-through; over a colour it would invert the screen,
    // which a colour cursor cannot do, so it shows as black.
    if (!anyAlpha && andBits) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = andBits + andStride * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const bool masked = (row[x / 8] >> (7 - x % 8)) & 1;
                uint8_t* px = &out->rgba[(static_cast<size_t>(y) * width + x) * 4];
                // An unmasked pixel stays opaque in its own colour.
                if (!masked) {
                    px[3] = 0xFF;
                } else if (px[0] == 0 && px[1] == 0 && px[2] == 0) {
                    px[3] = 0;
                } else {
                    px[0] = px[1] = px[2] = 0;
                    px[3] = 0xFF;
                }
            }
        }
    }
    return true;
}

// Bilinear scaling on premultiplied colour, so transparent pixels do not bleed.
std::vector<uint8_t> Scale(const Bitmap& src, int size)
{
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    // At the same size the source is copied as it is, replacing the zero-filled buffer.
    if (src.width == size && src.height == size) {
        out = src.rgba;
        return out;
    }
    // Coordinates past an edge repeat the edge pixel; colour comes back premultiplied by alpha.
    auto sample = [&](int x, int y, int c) -> float {
        x = std::clamp(x, 0, src.width - 1);
        y = std::clamp(y, 0, src.height - 1);
        const uint8_t* p = &src.rgba[(static_cast<size_t>(y) * src.width + x) * 4];
        const float a = p[3] / 255.0f;
        return c == 3 ? a : p[c] * a;
    };
    const float sx = static_cast<float>(src.width) / size;
    const float sy = static_cast<float>(src.height) / size;
    for (int y = 0; y < size; ++y) {
        // Pixel centres are mapped to pixel centres: 32 to 24 gives sy 1.333, so y=0 samples at
        // 0.167, mostly row 0 with a sixth of row 1.
        const float fy = (y + 0.5f) * sy - 0.5f;
        const int y0 = static_cast<int>(std::floor(fy));
        const float ty = fy - y0;
        for (int x = 0; x < size; ++x) {
            const float fx = (x + 0.5f) * sx - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx));
            const float tx = fx - x0;
            float v[4];
            for (int c = 0; c < 4; ++c) {
                const float top = sample(x0, y0, c) * (1 - tx) + sample(x0 + 1, y0, c) * tx;
                const float bottom = sample(x0, y0 + 1, c) * (1 - tx) + sample(x0 + 1, y0 + 1, c) * tx;
                v[c] = top * (1 - ty) + bottom * ty;
            }
            uint8_t* px = &out[(static_cast<size_t>(y) * size + x) * 4];
            const float a = v[3];
            for (int c = 0; c < 3; ++c)
                px[c] = a > 0.0f ? static_cast<uint8_t>(std::clamp(v[c] / a, 0.0f, 255.0f) + 0.5f) : 0;
            px[3] = static_cast<uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

} // namespace

bool DecodeCursorFile(const uint8_t* data, size_t size, int targetSize, CursorImage* out, std::string* error)
{
    std::string scratch;
    if (!error)
        error = &scratch;
    if (targetSize <= 0 || targetSize > kMaxTargetSize) {
        *error = "cursor size out of range";
        return false;
    }
    // The header holds a zero reserved word, a type (1 for an icon, 2 for a cursor) and the entry
    // count at offset 4.
    if (!data || size < 6 || Read16(data) != 0 || (Read16(data + 2) != 1 && Read16(data + 2) != 2)) {
        *error = "not an icon or cursor file";
        return false;
    }
    const bool isCursor = Read16(data + 2) == 2;
    const int count = Read16(data + 4);
    // Each directory entry takes 16 bytes after the 6-byte header; size >= 6 was checked, so size
    // - 6 can't wrap.
    if (count == 0 || static_cast<size_t>(count) * 16 > size - 6) {
        *error = "cursor directory truncated";
        return false;
    }
    // The entry nearest in size; the larger on a tie, then the deeper colour.
    int best = -1;
    int bestDistance = 0;
    int bestSize = 0;
    int bestDepth = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + i * 16;
        // Only the width byte is compared; the height byte is ignored.
        const int w = e[0] == 0 ? 256 : e[0];
        // In cursor entries these bytes hold the hotspot, so colour depth breaks ties only for
        // icons.
        const int depth = isCursor ? 0 : Read16(e + 6);
        // For a target of 32, entries of 16 and 48 are both 16 away, and the tie goes to 48.
        const int distance = std::abs(w - targetSize);
        if (best < 0 || distance < bestDistance || (distance == bestDistance && w > bestSize) ||
            (distance == bestDistance && w == bestSize && depth > bestDepth)) {
            best = i;
            bestDistance = distance;
            bestSize = w;
            bestDepth = depth;
        }
    }
    const uint8_t* entry = data + 6 + best * 16;
    const uint32_t length = Read32(entry + 8);
    const uint32_t offset = Read32(entry + 12);
    // offset is checked before length, so size - offset can't wrap; an empty image is refused.
    if (offset > size || length > size - offset || length == 0) {
        *error = "cursor image outside the file";
        return false;
    }
    const uint8_t* image = data + offset;
    Bitmap bitmap;
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool ok = length >= 8 && std::memcmp(image, kPngSignature, 8) == 0 ? DecodePng(image, length, &bitmap, error)
                                                                             : DecodeDib(image, length, &bitmap, error);
    if (!ok)
        return false;
    // Cursor entries store the hotspot in the bytes that an icon uses for planes and depth.
    int hotX = isCursor ? Read16(entry + 4) : 0;
    int hotY = isCursor ? Read16(entry + 6) : 0;
    hotX = std::clamp(hotX, 0, bitmap.width - 1);
    hotY = std::clamp(hotY, 0, bitmap.height - 1);
    out->size = targetSize;
    // Integer scaling truncates: a hotspot of 15 in a 32-pixel image at target 48 becomes 22
    // (15*48/32 = 22.5).
    out->hotspotX = hotX * targetSize / bitmap.width;
    out->hotspotY = hotY * targetSize / bitmap.height;
    out->rgba = Scale(bitmap, targetSize);
    return true;
}

} // namespace platform
