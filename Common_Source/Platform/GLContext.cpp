#include "GLContext.h"

#include "Sdl/SdlWindow.h"

#include <GL/glew.h>

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace platform {

namespace {

int PinDriverModule(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

// The system's GL driver module (Mesa's "*_dri.so") keeps some allocations in
// its own globals. SDL loads it when it creates an OpenGL window (to pick the
// visual), not only with a context, and unloads it when the video subsystem
// quits; its data then vanishes and LeakSanitizer reports those blocks as lost,
// with frames in a module it can no longer name. Keeping the driver mapped
// until the process ends leaves them reachable and our own leaks still
// reported. Called after every OpenGL window and every context is made.
void PinGLDriverModules()
{
    dl_iterate_phdr(PinDriverModule, nullptr);
}

void SetGLWindowAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void* CreateGLContext(WindowHandle handle, std::string* error)
{
    SDL_Window* window = ToSdlWindow(handle);
    if (!window) {
        if (error)
            *error = "no window";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    glewExperimental = GL_TRUE;
    const GLenum glewResult = glewInit();
    // GLEW_ERROR_NO_GLX_DISPLAY (4): SDL's offscreen driver runs on EGL; the entry
    // points are loaded all the same.
    if (glewResult != GLEW_OK && glewResult != 4) {
        if (error)
            *error = reinterpret_cast<const char*>(glewGetErrorString(glewResult));
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    glGetError(); // GLEW may leave an error behind
    PinGLDriverModules();
    return context;
}

void DestroyGLContext(void* context)
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

bool MakeGLContextCurrent(WindowHandle window, void* context)
{
    return SDL_GL_MakeCurrent(ToSdlWindow(window), static_cast<SDL_GLContext>(context)) == 0;
}

void SwapGLWindow(WindowHandle window)
{
    if (window)
        SDL_GL_SwapWindow(ToSdlWindow(window));
}

bool GetGLDrawableSize(WindowHandle window, int* width, int* height)
{
    if (!window)
        return false;
    SDL_GL_GetDrawableSize(ToSdlWindow(window), width, height);
    return true;
}

} // namespace platform
