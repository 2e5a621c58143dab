#include "Window/AppWindow.h"

#include "Core/Diagnostics.h"
#include "Text/TextUtils.h"

#include "Platform/CursorFile.h"
#include "Platform/DisplayModes.h"
#include "Platform/Folders.h"
#include "Platform/GLContext.h"
#include "Platform/IniFile.h"

#include <SDL.h>

AppWindow* g_appWindow = nullptr;
AppWindow* g_renderWindow = nullptr;

AppWindow::AppWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ReportError("Window: Failed To Register The Window Class! %s\n", SDL_GetError());
        return;
    }
    m_videoStarted = true;
    ComputeWindowedRect();
    platform::SetGLWindowAttributes();
    // No resizing border and no maximise box: the size changes only with the mode.
    m_window = SDL_CreateWindow("", 10, 10, m_clientWidth, m_clientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window)
        ReportError("Window: Window Creation Error! %s\n", SDL_GetError());
}

AppWindow::~AppWindow()
{
    if (m_customCursor) {
        UseCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_customCursor);
        m_customCursor = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void AppWindow::Show()
{
    if (m_window)
        SDL_ShowWindow(m_window);
}

void AppWindow::ComputeWindowedRect()
{
    int screenW = 0;
    int screenH = 0;
    if (!platform::GetScreenSize(m_window, &screenW, &screenH))
        ReportError("Window: Can't read the screen size! %s\n", SDL_GetError());
    const std::string exe = platform::GetExecutablePath();
    int iniWidth = 0;
    int iniHeight = 0;
    if (!exe.empty()) {
        const std::string ini = IniPathForExecutable(exe);
        iniWidth = platform::ReadIniInt(ini, "Window", "Width", 0);
        iniHeight = platform::ReadIniInt(ini, "Window", "Height", 0);
    }
    m_windowedRect = ::ComputeWindowedRect(screenW, screenH, !exe.empty(), iniWidth, iniHeight);
    m_clientWidth = m_windowedRect.clientWidth;
    m_clientHeight = m_windowedRect.clientHeight;
}

void AppWindow::SetFullscreen(bool on)
{
    if (on == m_fullscreen)
        return;
    m_fullscreen = on;
    if (on) {
        EnterFullscreenMode();
        Show();
        return;
    }
    RestoreDisplayMode();
    ComputeWindowedRect();
    if (m_window) {
        SDL_SetWindowSize(m_window, m_clientWidth, m_clientHeight);
        SDL_SetWindowPosition(m_window, m_windowedRect.left, m_windowedRect.top);
        SDL_ShowWindow(m_window);
    }
}

void AppWindow::EnterFullscreenMode()
{
    int width = 0;
    int height = 0;
    if (!platform::EnterFullscreen(m_window, &width, &height)) {
        ReportError("Window: Can't switch to full screen! %s\n", SDL_GetError());
        return;
    }
    m_clientWidth = width;
    m_clientHeight = height;
}

void AppWindow::RestoreDisplayMode() { platform::LeaveFullscreen(m_window); }

void AppWindow::UseCursor(SDL_Cursor* cursor)
{
    if (cursor && m_videoStarted)
        SDL_SetCursor(cursor); // shown at once, as a cursor refresh would
}

void AppWindow::SetCustomCursor(bool on)
{
    if (on) {
        if (!m_customCursor && m_videoStarted)
            m_customCursor = platform::LoadCursorFile(kCursorPath, m_cursorSize);
        if (m_customCursor)
            UseCursor(m_customCursor);
        return;
    }
    if (m_customCursor) {
        UseCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_customCursor);
        m_customCursor = nullptr;
    }
    if (m_videoStarted)
        UseCursor(SDL_GetDefaultCursor());
}

void AppWindow::SetCursorSize(int size)
{
    if (size == m_cursorSize)
        return;
    m_cursorSize = size;
    if (!m_customCursor)
        return; // the next load uses the new size
    UseCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(m_customCursor);
    m_customCursor = platform::LoadCursorFile(kCursorPath, m_cursorSize);
    if (!m_customCursor)
        m_customCursor = platform::LoadCursorFile(kCursorPath, m_cursorSize);
    if (m_customCursor)
        UseCursor(m_customCursor);
}

void AppWindow::SetCaption(const std::u16string& text)
{
    if (m_window)
        SDL_SetWindowTitle(m_window, ToUtf8(text).c_str());
}
