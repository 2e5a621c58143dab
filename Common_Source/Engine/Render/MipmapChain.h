#pragma once
// The smaller levels of a texture, made on the CPU by averaging 2 x 2 texels
// (what the GL's own mipmap generation does for a power-of-two image).
//
// Why not glGenerateMipmap: Mesa's llvmpipe (with its rasterizer threads)
// makes mipmaps by blitting, and a texture drawn between two such blits may
// keep its storage after glDeleteTextures: a released picture (the title, a
// loading picture) then stays resident for the rest of the run. Uploading the
// levels ourselves leaves the driver nothing to blit.
#include <cstdint>
#include <vector>

// The next level of a tightly packed image (rows of width x channels bytes):
// max(1, width / 2) by max(1, height / 2) texels, each the rounded mean of
// the 2 x 2 (or 2 x 1 on an edge of one texel) texels it covers. Empty for an
// empty image or a channel count outside 1..4.
std::vector<std::uint8_t> HalveImage(const std::uint8_t* pixels, int width, int height, int channels);
