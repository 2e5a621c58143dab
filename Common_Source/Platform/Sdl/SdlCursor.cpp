/*
 * Makes SDL colour cursors from decoded cursor images, either given directly or read from a file
 * and decoded first.
 */
#include "Sdl/SdlCursor.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

SDL_Cursor* CreateCursor(const CursorImage& image)
{
    // Needs a positive size and exactly size×size RGBA bytes; size 32 means 4096 bytes.
    if (image.size <= 0 || image.rgba.size() != static_cast<size_t>(image.size) * image.size * 4)
        return nullptr;
    // The surface is built over the image's own pixels, 4 bytes per pixel per row.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.size,
                                                              image.size, 32, image.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotspotX, image.hotspotY);
    // The surface is freed as soon as the cursor is made.
    SDL_FreeSurface(surface);
    return cursor;
}

SDL_Cursor* LoadCursorFile(const std::string& path, int targetSize, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CursorImage image;
    std::string reason;
    // The failure reason is written only when the caller passed an error string.
    if (!DecodeCursorFile(bytes.data(), bytes.size(), targetSize, &image, &reason)) {
        if (error)
            *error = path + ": " + reason;
        return nullptr;
    }
    return CreateCursor(image);
}

} // namespace platform
