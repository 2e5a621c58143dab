#pragma once
// Platform-internal: key mapping from SDL to the game's virtual-key codes.
#include "KeyCodes.h"

#include <SDL.h>

namespace platform {

// The virtual-key code of an SDL key, or 0 when the key has none.
int VirtualKeyFromSdl(SDL_Keycode key);

} // namespace platform
