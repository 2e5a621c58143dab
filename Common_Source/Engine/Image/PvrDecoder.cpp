#include "Core/Diagnostics.h"
#include "ImageDecoders.h"
#include "PowerOfTwo.h"

#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 52;
constexpr std::uint32_t kPvr3Tag = 0x03525650;
constexpr std::uint32_t kPvr3TagSwapped = 0x50565203;

std::uint32_t ReadU32(const std::uint8_t* p, bool bigEndian)
{
    if (bigEndian)
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
               std::uint32_t(p[3]);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// Checks the image size and the data against the format, then copies the data.
// RGBA data (format 2) is uploaded as a texture of the padded size, so it
// must hold at least padded width x padded height x 4 bytes.
DecodedImage CopyPvrData(const char* decoder, std::uint32_t width, std::uint32_t height, int format,
                         int mipCount, const std::uint8_t* data, std::size_t dataSize)
{
    DecodedImage image;
    if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        Report(Severity::Error, "Images", "%s: unsupported image size %u x %u\n", decoder, width, height);
        return image;
    }
    const int paddedWidth = RoundToPowerOfTwo(static_cast<int>(width));
    const int paddedHeight = RoundToPowerOfTwo(static_cast<int>(height));
    if (format == 2) {
        const std::size_t needed = static_cast<std::size_t>(paddedWidth) * paddedHeight * 4;
        if (dataSize < needed) {
            Report(Severity::Error, "Images",
                   "%s: %zu bytes of data are too few for a %d x %d RGBA texture\n", decoder,
                   dataSize, paddedWidth, paddedHeight);
            return image;
        }
    }
    if (dataSize == 0) {
        Report(Severity::Error, "Images", "%s: no texture data\n", decoder);
        return image;
    }
    void* memory = std::malloc(dataSize);
    if (!memory) {
        Report(Severity::Error, "Images", "%s: out of memory\n", decoder);
        return image;
    }
    std::memcpy(memory, data, dataSize);
    image.pixels.reset(static_cast<std::uint8_t*>(memory));
    image.byteCount = dataSize;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.paddedWidth = paddedWidth;
    image.paddedHeight = paddedHeight;
    image.format = format;
    image.mipCount = mipCount;
    return image;
}

} // namespace

bool IsPvr3(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size < 4)
        return false;
    const std::uint32_t tag = ReadU32(bytes, false);
    return tag == kPvr3Tag || tag == kPvr3TagSwapped;
}

// Legacy header (little-endian): 0 header length, 4 height, 8 width, 12 mip
// count, 16 flags (low byte: pixel type), 20 data length, ... 52 data.
DecodedImage DecodePvrLegacy(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size < kHeaderSize) {
        Report(Severity::Error, "Images", "DecodePvrLegacy: file of %zu bytes is shorter than the header\n", size);
        return DecodedImage {};
    }
    const std::uint32_t height = ReadU32(bytes + 4, false);
    const std::uint32_t width = ReadU32(bytes + 8, false);
    const std::uint32_t mipCount = ReadU32(bytes + 12, false);
    const std::uint8_t pixelType = bytes[16];
    const std::uint32_t dataLength = ReadU32(bytes + 20, false);
    if (dataLength > size - kHeaderSize) {
        Report(Severity::Error, "Images",
               "DecodePvrLegacy: data length %u runs past the end of the file\n", dataLength);
        return DecodedImage {};
    }
    int format = 2;
    if (pixelType == 12 || pixelType == 24)
        format = 5;
    else if (pixelType == 13 || pixelType == 25)
        format = 6;
    const int mips = mipCount > 0x7fffffffu ? 0x7fffffff : static_cast<int>(mipCount);
    return CopyPvrData("DecodePvrLegacy", width, height, format, mips, bytes + kHeaderSize, dataLength);
}

// Version-3 header: 0 tag, 4 flags, 8 pixel format (low word), 12 (high
// word), 16 colour space, 20 channel type, 24 height, 28 width, 32 depth,
// 36 surfaces, 40 faces, 44 mip count, 48 metadata size, 52 metadata, then the
// data to the end of the file. A file written in the other byte order has
// the swapped tag and every field swapped.
DecodedImage DecodePvr3(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size < kHeaderSize) {
        Report(Severity::Error, "Images", "DecodePvr3: file of %zu bytes is shorter than the header\n", size);
        return DecodedImage {};
    }
    const bool bigEndian = ReadU32(bytes, false) == kPvr3TagSwapped;
    const std::uint32_t pixelFormat = ReadU32(bytes + 8, bigEndian);
    const std::uint32_t height = ReadU32(bytes + 24, bigEndian);
    const std::uint32_t width = ReadU32(bytes + 28, bigEndian);
    const std::uint32_t mipCount = ReadU32(bytes + 44, bigEndian);
    const std::uint32_t metadataSize = ReadU32(bytes + 48, bigEndian);
    if (metadataSize > size - kHeaderSize) {
        Report(Severity::Error, "Images", "DecodePvr3: metadata size %u runs past the end of the file\n", metadataSize);
        return DecodedImage {};
    }
    int format = 2;
    if (pixelFormat == 0 || pixelFormat == 1 || pixelFormat == 4)
        format = 5;
    else if (pixelFormat == 2 || pixelFormat == 3 || pixelFormat == 5)
        format = 6;
    // The file counts the base level; the renderer takes the levels beyond it.
    const int mips = mipCount > 0x7fffffffu ? 0x7fffffff : static_cast<int>(mipCount) - 1;
    const std::size_t dataStart = kHeaderSize + metadataSize;
    return CopyPvrData("DecodePvr3", width, height, format, mips, bytes + dataStart, size - dataStart);
}
