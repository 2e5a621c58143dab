#pragma once
#include <vector>

// The display mode for exclusive full screen (NativeWindow switches to it).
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

} // namespace platform
