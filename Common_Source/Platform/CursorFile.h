#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Cursor;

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

// An SDL colour cursor from a decoded image; null when the video driver has
// no colour cursors (SDL's offscreen driver, for one).
SDL_Cursor* CreateCursor(const CursorImage& image);

// Reads and decodes the file and makes the cursor. A missing file gives null
// quietly; a malformed one gives null and a diagnostic.
SDL_Cursor* LoadCursorFile(const std::string& path, int targetSize);

} // namespace platform
