#pragma once
// Platform-internal: the SDL window behind a WindowHandle.
#include "WindowHandle.h"

#include <SDL.h>

namespace platform {

inline SDL_Window* ToSdlWindow(WindowHandle handle) { return reinterpret_cast<SDL_Window*>(handle); }
inline WindowHandle FromSdlWindow(SDL_Window* window) { return reinterpret_cast<WindowHandle>(window); }

// The pixel format the game asks for: compatibility profile 2.1, 8-8-8 colour,
// 16-bit depth, double buffered. Set before SDL creates an OpenGL window.
void SetGLWindowAttributes();

// Keeps the system's GL driver modules loaded to the end of the process; run
// wherever an OpenGL window or context is made (GLContext.cpp says why).
void PinGLDriverModules();

} // namespace platform
