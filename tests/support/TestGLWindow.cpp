#include "TestGLWindow.h"

#include "GLContext.h"

#include <SDL.h>

namespace testing_support {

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
