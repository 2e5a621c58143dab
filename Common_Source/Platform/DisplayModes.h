#pragma once
#include <vector>

struct SDL_Window;

// Screen size and exclusive full-screen display modes over SDL.
namespace platform {

struct DisplayModeInfo {
    int bitsPerPixel = 0;
    int width = 0;
    int height = 0;
};

// The mode to use for full screen: the most bits per pixel, among those the
// greatest width, then the greatest height; the first listed wins a tie.
// -1 for an empty list.
int ChooseFullscreenMode(const std::vector<DisplayModeInfo>& modes);

// The desktop size of the display the window is on (the first display without
// a window); false when SDL cannot tell.
bool GetScreenSize(SDL_Window* window, int* width, int* height);

// Switches the window to the chosen display mode in exclusive full screen and
// gives that mode's size. False when no mode is known or SDL refuses.
bool EnterFullscreen(SDL_Window* window, int* width, int* height);

// Back to a normal window; SDL restores the desktop mode.
void LeaveFullscreen(SDL_Window* window);

} // namespace platform
