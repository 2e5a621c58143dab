/*
 * Finds an image's size and picks its decoder from the lower-case extension. ReadImageSize reads
 * only the header for PNG, JPEG and WebP, but falls back to a full DecodeImage for any other
 * extension. It then puts every result through the same 1..8192 check on each side. DecodeImage
 * sends pvr files to the version-3 or legacy reader according to their tag.
 */
#include "ImageDecoders.h"

#include "PowerOfTwo.h"

#include <webp/decode.h>

#include <algorithm>

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The first chunk of every PNG file is IHDR, width and height first.
bool ReadPngSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height)
{
    static const std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    static const std::uint8_t kHeader[4] = {'I', 'H', 'D', 'R'};
    // Needs 24 bytes: the signature, the chunk length and type, then the width at offset 16 and
    // the height at 20.
    if (size < 24 || !std::equal(kSignature, kSignature + 8, bytes) || !std::equal(kHeader, kHeader + 4, bytes + 12))
        return false;
    const std::uint32_t w = BigEndian32(bytes + 16);
    const std::uint32_t h = BigEndian32(bytes + 20);
    // Compared unsigned, so a side above the int range is refused before the cast to int.
    if (w > std::uint32_t(kMaxTextureSide) || h > std::uint32_t(kMaxTextureSide))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

} // namespace

bool ReadImageSize(const std::string& extension, const std::uint8_t* bytes, std::size_t size, int& width,
                   int& height)
{
    if (!bytes || size == 0)
        return false;
    int w = 0;
    int h = 0;
    bool read = false;
    if (extension == "png") {
        read = ReadPngSize(bytes, size, w, h);
    } else if (extension == "jpg") {
        read = ReadJpegSize(bytes, size, w, h);
    } else if (extension == "webp") {
        read = WebPGetInfo(bytes, size, &w, &h) != 0;
    } else {
        // A pvr file is decoded here, copying its whole data just to learn its size.
        const DecodedImage image = DecodeImage(extension, bytes, size);
        read = image.ok();
        w = image.width;
        h = image.height;
    }
    // ReadPngSize lets a zero side through; it is refused here.
    if (!read || w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide)
        return false;
    width = w;
    height = h;
    return true;
}

DecodedImage DecodeImage(const std::string& extension, const std::uint8_t* bytes, std::size_t size)
{
    if (extension == "webp")
        return DecodeWebp(bytes, size);
    if (extension == "jpg")
        return DecodeJpeg(bytes, size);
    if (extension == "png")
        return DecodePng(bytes, size);
    if (extension == "pvr")
        return IsPvr3(bytes, size) ? DecodePvr3(bytes, size) : DecodePvrLegacy(bytes, size);
    return DecodedImage {};
}
