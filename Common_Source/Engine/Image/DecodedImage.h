#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

// Pixel memory comes from malloc so that a failed allocation is an answer
// (no pixels), never an exception.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using PixelBuffer = std::unique_ptr<std::uint8_t[], FreeDeleter>;

// What a decoder hands to the texture cache. Uncompressed images are laid into
// a buffer whose sides are rounded up to powers of two (the image in the
// top-left corner); PVR data is the stored data unchanged.
struct DecodedImage {
    PixelBuffer pixels;        // null when the image could not be decoded
    std::size_t byteCount = 0; // size of the pixel buffer
    int width = 0;             // image size in pixels
    int height = 0;
    int paddedWidth = 0; // layout of the buffer (power-of-two sides)
    int paddedHeight = 0;
    int format = 2;              // PixelFormat code (1 RGB, 2 RGBA, 5/6 PVRTC)
    std::optional<int> mipCount; // given by PVR files only

    bool ok() const { return pixels != nullptr; }
};
