/*
 * Wraps one SDL window and its custom cursor for the engine. The cursor calls check that
 * StartVideo succeeded, and otherwise do nothing or fail. The destructor undoes everything in
 * reverse order: cursor first, then the window, then the video subsystem. Full screen gathers the
 * display's modes, lets ChooseFullscreenMode pick one, and sets that mode on the window before
 * switching.
 */
#include "NativeWindow.h"

#include "DisplayModes.h"
#include "Sdl/SdlCursor.h"
#include "Sdl/SdlWindow.h"

#include <vector>

namespace platform {

namespace {

SDL_Cursor* CustomCursorOf(void* cursor) { return static_cast<SDL_Cursor*>(cursor); }

// The display the window is on; the first one while there is no window.
int DisplayOf(SDL_Window* window)
{
    // SDL gives a negative index on failure, which falls back to the first display.
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}

} // namespace

NativeWindow::~NativeWindow()
{
    FreeCustomCursor();
    if (m_handle) {
        SDL_DestroyWindow(ToSdlWindow(m_handle));
        m_handle = nullptr;
    }
    // Only a subsystem this object started is stopped, so video started elsewhere stays up.
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool NativeWindow::StartVideo()
{
    // Repeated calls are harmless once video is up; a failed start leaves the flag false, so it
    // can be tried again.
    if (m_videoStarted)
        return true;
    m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return m_videoStarted;
}

bool NativeWindow::GetScreenSize(int* width, int* height) const
{
    SDL_DisplayMode mode {};
    if (SDL_GetDesktopDisplayMode(DisplayOf(ToSdlWindow(m_handle)), &mode) != 0)
        return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

bool NativeWindow::Create(int x, int y, int width, int height)
{
    // A second Create keeps the existing window and reports success without applying the new
    // position or size.
    if (m_handle)
        return true;
    // The attributes must be set before SDL_CreateWindow, which picks the window's OpenGL pixel
    // format from them.
    SetGLWindowAttributes();
    // No resizing border and no maximise box: the size changes only with the mode.
    m_handle = FromSdlWindow(SDL_CreateWindow("", x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (!m_handle)
        return false;
    // Pinned as soon as the window exists, because SDL loads the driver when it creates an OpenGL
    // window.
    PinGLDriverModules();
    return true;
}

bool NativeWindow::SetWindowClass(const std::string& name)
{
    return m_handle && SetX11WindowClass(ToSdlWindow(m_handle), name);
}

void NativeWindow::Show()
{
    if (m_handle)
        SDL_ShowWindow(ToSdlWindow(m_handle));
}

void NativeWindow::SetBounds(int left, int top, int width, int height)
{
    if (!m_handle)
        return;
    SDL_SetWindowSize(ToSdlWindow(m_handle), width, height);
    SDL_SetWindowPosition(ToSdlWindow(m_handle), left, top);
}

void NativeWindow::SetCaption(const std::string& utf8)
{
    if (m_handle)
        SDL_SetWindowTitle(ToSdlWindow(m_handle), utf8.c_str());
}

bool NativeWindow::EnterFullscreen(int* width, int* height)
{
    SDL_Window* window = ToSdlWindow(m_handle);
    if (!window)
        return false;
    const int display = DisplayOf(window);
    // The two lists are filled in step, so the index ChooseFullscreenMode returns points into
    // both; a failed query cuts the list at the modes read so far.
    std::vector<SDL_DisplayMode> sdlModes;
    std::vector<DisplayModeInfo> modes;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode {};
        if (SDL_GetDisplayMode(display, i, &mode) != 0)
            break;
        sdlModes.push_back(mode);
        modes.push_back({static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.w, mode.h});
    }
    const int chosen = ChooseFullscreenMode(modes);
    if (chosen < 0)
        return false;
    // The mode is set on the window first, so that full screen switches the display to it instead
    // of the desktop mode.
    if (SDL_SetWindowDisplayMode(window, &sdlModes[chosen]) != 0)
        return false;
    // If the switch fails, the chosen mode stays set on the window and *width and *height are left
    // untouched.
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
        return false;
    *width = sdlModes[chosen].w;
    *height = sdlModes[chosen].h;
    return true;
}

void NativeWindow::LeaveFullscreen()
{
    if (m_handle)
        SDL_SetWindowFullscreen(ToSdlWindow(m_handle), 0);
}

bool NativeWindow::LoadCustomCursor(const std::string& path, int size, std::string* error)
{
    if (!m_videoStarted)
        return false;
    // The old cursor is freed before loading, so a failed load leaves no custom cursor loaded.
    FreeCustomCursor();
    m_customCursor = LoadCursorFile(path, size, error);
    return m_customCursor != nullptr;
}

void NativeWindow::UseCustomCursor()
{
    if (m_customCursor && m_videoStarted)
        SDL_SetCursor(CustomCursorOf(m_customCursor)); // shown at once, as a cursor refresh would
}

void NativeWindow::UseArrowCursor()
{
    if (!m_videoStarted)
        return;
    if (SDL_Cursor* arrow = SDL_GetDefaultCursor())
        SDL_SetCursor(arrow);
}

void NativeWindow::FreeCustomCursor()
{
    if (!m_customCursor)
        return;
    // The arrow goes in first, so SDL is never left showing a freed cursor.
    UseArrowCursor();
    SDL_FreeCursor(CustomCursorOf(m_customCursor));
    m_customCursor = nullptr;
}

// Reads SDL's last error message, which any later failing SDL call replaces.
std::string LastWindowError() { return SDL_GetError(); }

} // namespace platform
