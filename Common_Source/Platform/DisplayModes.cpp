#include "DisplayModes.h"

#include <SDL.h>

namespace platform {

int ChooseFullscreenMode(const std::vector<DisplayModeInfo>& modes)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
        if (best < 0) {
            best = i;
            continue;
        }
        const DisplayModeInfo& m = modes[i];
        const DisplayModeInfo& b = modes[best];
        if (m.bitsPerPixel != b.bitsPerPixel) {
            if (m.bitsPerPixel > b.bitsPerPixel)
                best = i;
        } else if (m.width != b.width) {
            if (m.width > b.width)
                best = i;
        } else if (m.height > b.height) {
            best = i;
        }
    }
    return best;
}

namespace {
int DisplayOf(SDL_Window* window)
{
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}
} // namespace

bool GetScreenSize(SDL_Window* window, int* width, int* height)
{
    SDL_DisplayMode mode {};
    if (SDL_GetDesktopDisplayMode(DisplayOf(window), &mode) != 0)
        return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

bool EnterFullscreen(SDL_Window* window, int* width, int* height)
{
    if (!window)
        return false;
    const int display = DisplayOf(window);
    std::vector<SDL_DisplayMode> sdlModes;
    std::vector<DisplayModeInfo> modes;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode {};
        if (SDL_GetDisplayMode(display, i, &mode) != 0)
            break;
        sdlModes.push_back(mode);
        modes.push_back({static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.w, mode.h});
    }
    const int chosen = ChooseFullscreenMode(modes);
    if (chosen < 0)
        return false;
    if (SDL_SetWindowDisplayMode(window, &sdlModes[chosen]) != 0)
        return false;
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
        return false;
    *width = sdlModes[chosen].w;
    *height = sdlModes[chosen].h;
    return true;
}

void LeaveFullscreen(SDL_Window* window)
{
    if (window)
        SDL_SetWindowFullscreen(window, 0);
}

} // namespace platform
