#pragma once
#include <string>

struct SDL_Window;

// OpenGL context on an SDL window, in place of WGL. The window must have been
// created with SDL_WINDOW_OPENGL after SetGLWindowAttributes().
namespace platform {

// The pixel format the game asks for: compatibility profile 2.1, 8-8-8 colour,
// 16-bit depth, double buffered. Call before creating the window.
void SetGLWindowAttributes();

// Creates the context, makes it current and starts GLEW. Returns null and fills
// *error on failure. GLEW's "no GLX display" answer under SDL's offscreen driver
// means the entry points are loaded, and counts as success.
void* CreateGLContext(SDL_Window* window, std::string* error);
void DestroyGLContext(void* context);
void SwapGLWindow(SDL_Window* window);
// The drawable size in pixels; false when the window is null.
bool GetGLDrawableSize(SDL_Window* window, int* width, int* height);

} // namespace platform
