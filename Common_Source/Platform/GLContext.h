#pragma once
#include "WindowHandle.h"

#include <string>

// OpenGL context on the native window, in place of WGL. The window is a
// NativeWindow, which has the game's pixel format from its creation.
namespace platform {

// Creates the context, makes it current and starts GLEW. Returns null and fills
// *error on failure. GLEW's "no GLX display" answer under SDL's offscreen driver
// means the entry points are loaded, and counts as success.
void* CreateGLContext(WindowHandle window, std::string* error);
void DestroyGLContext(void* context);
// Makes the context current on the window; a null context releases the
// current one. False when the system refuses.
bool MakeGLContextCurrent(WindowHandle window, void* context);
void SwapGLWindow(WindowHandle window);
// The drawable size in pixels; false when the window is null.
bool GetGLDrawableSize(WindowHandle window, int* width, int* height);

} // namespace platform
