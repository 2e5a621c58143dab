#pragma once
// Platform-internal: SDL events made into window messages.
#include "WindowMessages.h"

#include <SDL.h>

#include <vector>

namespace platform {

// Appends the messages one SDL event stands for (often none). leaveTracked is
// the pointer-leave request: a leave is reported only while it is set, and
// reporting it clears it, as one request gives one report.
void TranslateEvent(const SDL_Event& event, bool* leaveTracked, std::vector<WindowMessage>* out);

// Appends the UTF-16 code units of UTF-8 text; malformed bytes become U+FFFD.
void AppendUtf16Units(const char* utf8, std::vector<char16_t>* out);

} // namespace platform
