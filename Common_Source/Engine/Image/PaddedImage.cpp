/*
 * Checks an image's size, allocates its power-of-two padded buffer and zeroes whatever the decoder
 * leaves outside the image. A decoder calls AllocatePaddedImage first, writes its rows at a stride
 * of padded width x channels, then calls ClearPadding.
 */
#include "PaddedImage.h"

#include "Core/Diagnostics.h"
#include "PowerOfTwo.h"

#include <cstring>

bool AllocatePaddedImage(DecodedImage& image, int width, int height, int channels,
                         const char* decoder)
{
    if (width <= 0 || height <= 0) {
        Report(Severity::Error, "Images", "%s: image has no pixels (%d x %d)\n", decoder, width, height);
        return false;
    }
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        Report(Severity::Error, "Images",
               "%s: image of %d x %d pixels is larger than %d\n", decoder, width, height,
               kMaxTextureSide);
        return false;
    }
    const int paddedWidth = RoundToPowerOfTwo(width);
    const int paddedHeight = RoundToPowerOfTwo(height);
    // Computed in size_t. For example, a 100 x 5 RGBA image pads to 128 x 8, and its buffer is
    // 4096 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(paddedHeight) * channels;
    void* memory = std::malloc(bytes);
    if (!memory) {
        Report(Severity::Error, "Images", "%s: out of memory for %d x %d pixels\n", decoder, paddedWidth, paddedHeight);
        return false;
    }
    image.pixels.reset(static_cast<std::uint8_t*>(memory));
    image.byteCount = bytes;
    image.width = width;
    image.height = height;
    image.paddedWidth = paddedWidth;
    image.paddedHeight = paddedHeight;
    return true;
}

void ClearPadding(DecodedImage& image, int channels)
{
    if (!image.pixels)
        return;
    const std::size_t stride = static_cast<std::size_t>(image.paddedWidth) * channels;
    const std::size_t used = static_cast<std::size_t>(image.width) * channels;
    std::uint8_t* base = image.pixels.get();
    // When the width equals its padded width, there is no right margin to clear.
    if (used < stride) {
        for (int y = 0; y < image.height; ++y)
            std::memset(base + y * stride + used, 0, stride - used);
    }
    const std::size_t imageRows = static_cast<std::size_t>(image.height) * stride;
    // Then the rows below the image: a height of 5 padded to 8 clears the last three rows.
    std::memset(base + imageRows, 0, image.byteCount - imageRows);
}
