#pragma once
// Platform-internal: the SDL window behind a WindowHandle.
#include "WindowHandle.h"

#include <SDL.h>

#include <string>

namespace platform {

inline SDL_Window* ToSdlWindow(WindowHandle handle) { return reinterpret_cast<SDL_Window*>(handle); }
inline WindowHandle FromSdlWindow(SDL_Window* window) { return reinterpret_cast<WindowHandle>(window); }

// The pixel format the game asks for: compatibility profile 2.1, 8-8-8 colour,
// 16-bit depth, double buffered. Set before SDL creates an OpenGL window.
void SetGLWindowAttributes();

// Sets the X11 window's WM_CLASS (instance and class name alike); true with
// nothing to do for a window of another system. SDL 2.26 takes the name only
// from the environment variable SDL_VIDEO_X11_WMCLASS, not from a hint, and
// the game sets no environment variable; so the class is set here, after
// SDL has named it.
bool SetX11WindowClass(SDL_Window* window, const std::string& name);

// Keeps the system's GL driver modules loaded to the end of the process; run
// wherever an OpenGL window or context is made (GLContext.cpp says why).
void PinGLDriverModules();

} // namespace platform
