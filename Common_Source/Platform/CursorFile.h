#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The custom mouse cursor: an ICO/CUR file (a directory of images, each a
// BMP device-independent bitmap with its AND mask or a PNG stream) decoded
// into an RGBA image of the size asked for, with its hotspot.
namespace platform {

struct CursorImage {
    int size = 0; // width and height in pixels
    int hotspotX = 0;
    int hotspotY = 0;
    std::vector<uint8_t> rgba; // size x size pixels, rows from the top, straight alpha
};

// Takes the entry whose size is nearest to targetSize (the larger one on a tie,
// then the deeper colour) and scales it to targetSize x targetSize, the
// hotspot with it. False with a reason in *error for anything malformed.
bool DecodeCursorFile(const uint8_t* data, size_t size, int targetSize, CursorImage* out, std::string* error);

} // namespace platform
