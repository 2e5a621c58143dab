/*
 * Makes one mipmap level by averaging blocks of a tightly packed image into a new vector; each
 * output texel reads rows 2y and 2y + dy and columns 2x and 2x + dx.
 */
#include "Render/MipmapChain.h"

#include <algorithm>
#include <cstddef>

std::vector<std::uint8_t> HalveImage(const std::uint8_t* pixels, int width, int height, int channels)
{
    if (!pixels || width <= 0 || height <= 0 || channels < 1 || channels > 4)
        return {};
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    // A dimension of one texel has no pair to average along it.
    const int dx = width > 1 ? 1 : 0;
    const int dy = height > 1 ? 1 : 0;
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * std::size_t(channels));
    std::uint8_t* dst = out.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = pixels + std::size_t(2 * y) * stride;
        const std::uint8_t* row1 = row0 + std::size_t(dy) * stride;
        for (int x = 0; x < w; ++x) {
            const std::size_t a = std::size_t(2 * x) * std::size_t(channels);
            const std::size_t b = a + std::size_t(dx) * std::size_t(channels);
            for (int c = 0; c < channels; ++c)
                *dst++ = std::uint8_t((unsigned(row0[a + c]) + row0[b + c] + row1[a + c] + row1[b + c] + 2u) / 4u);
        }
    }
    return out;
}
