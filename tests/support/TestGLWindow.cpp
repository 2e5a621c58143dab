#include "TestGLWindow.h"

#include "GLContext.h"

#include <SDL.h>

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace testing_support {

namespace {
// LeakSanitizer reports the GL driver's own allocations at exit. Once the
// driver module has been unloaded their stacks no longer name it and the
// "_dri.so" suppression misses them, so keep the driver loaded for the life
// of the test process.
void KeepGLDriverLoaded()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string& name : drivers)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
} // namespace

TestGLWindow::TestGLWindow(int width, int height) : m_width(width), m_height(height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = SDL_GetError();
        return;
    }
    platform::SetGLWindowAttributes();
    m_window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) {
        m_error = SDL_GetError();
        return;
    }
    m_context = platform::CreateGLContext(m_window, &m_error);
    if (m_context)
        KeepGLDriverLoaded();
}

TestGLWindow::~TestGLWindow()
{
    platform::DestroyGLContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void TestGLWindow::Swap() { platform::SwapGLWindow(m_window); }

} // namespace testing_support
