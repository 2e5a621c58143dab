// The CPU mipmap levels: 2 x 2 means rounded to the nearest, a level of one
// texel's width or height averaged along the other side only, any channel
// count from 1 to 4.
#include "Render/MipmapChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One row of the table: the source image, its size and channel count, and the exact bytes the
// halved level must hold; what is shown through SCOPED_TRACE when the case fails.
struct HalveCase {
    const char* what;
    int width, height, channels;
    Bytes pixels;
    Bytes expected;
};

} // namespace

TEST(MipmapChain, HalveImageAveragesTheTexelsEachTexelCovers)
{
    // In the RGBA case red sums 255 + 0 + 0 + 0 = 255, whose quarter 63.75 rounds to 64, and alpha
    // sums 510, whose quarter 127.5 rounds up to 128.
    const HalveCase cases[] = {
        {"2 x 2 grey, 1 + 2 + 3 + 4 = 10 rounds to 3", 2, 2, 1, {1, 2, 3, 4}, {3}},
        {"halves round up", 2, 2, 1, {0, 0, 1, 1}, {1}},
        {"just under a half rounds down", 2, 2, 1, {0, 0, 0, 1}, {0}},
        {"white stays white", 2, 2, 1, {255, 255, 255, 255}, {255}},
        {"RGBA by channel", 2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0}, {64, 64, 64, 128}},
        {"RGB rows of two blocks", 4, 2, 3, {10, 20, 30, 10, 20, 30, 0, 0, 0, 100, 100, 100, 10, 20, 30, 10, 20, 30, 0, 0, 0, 100, 100, 100}, {10, 20, 30, 50, 50, 50}},
        {"one row: pairs along it", 4, 1, 1, {0, 10, 20, 40}, {5, 30}},
        {"one column: pairs down it", 1, 4, 1, {0, 10, 20, 40}, {5, 30}},
        {"one texel stays", 1, 1, 2, {7, 9}, {7, 9}},
    };
    for (const HalveCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HalveImage(c.pixels.data(), c.width, c.height, c.channels), c.expected);
    }
}

TEST(MipmapChain, HalveImageRefusesWhatItCannotRead)
{
    // Sixteen bytes are enough for a 2 x 2 RGBA image, so each call below fails on one argument
    // only: no pixels, zero width, or a channel count outside 1 to 4.
    const Bytes four(16, 1);
    EXPECT_TRUE(HalveImage(nullptr, 2, 2, 4).empty());
    EXPECT_TRUE(HalveImage(four.data(), 0, 2, 4).empty());
    EXPECT_TRUE(HalveImage(four.data(), 2, 2, 0).empty());
    EXPECT_TRUE(HalveImage(four.data(), 2, 2, 5).empty());
}
