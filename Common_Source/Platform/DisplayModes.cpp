/*
 * Picks the full-screen mode by comparing each listed mode with the best one so far, field by
 * field.
 */
#include "DisplayModes.h"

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
        // A later mode replaces the best only when it is strictly greater, so the first listed
        // wins a tie; for example, a 32-bit 800x600 mode beats a 16-bit 1920x1080 one.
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

} // namespace platform
