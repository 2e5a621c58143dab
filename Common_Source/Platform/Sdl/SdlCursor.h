#pragma once
// Platform-internal: SDL cursors from cursor files (CursorFile.h decodes them).
#include "CursorFile.h"

#include <SDL.h>

#include <string>

namespace platform {

// An SDL colour cursor from a decoded image; null when the video driver has
// no colour cursors (SDL's offscreen driver, for one).
SDL_Cursor* CreateCursor(const CursorImage& image);

// Reads and decodes the file and makes the cursor. A missing file gives null
// quietly; a malformed one gives null and, in *error, the path and the reason
// ("<path>: <reason>") for the engine to report.
SDL_Cursor* LoadCursorFile(const std::string& path, int targetSize, std::string* error = nullptr);

} // namespace platform
