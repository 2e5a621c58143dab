#pragma once
#include "Window/WindowGeometry.h"

#include "Platform/NativeWindow.h"

#include <string>

// The game's one window: a native window with an OpenGL pixel format, sized
// from the ".ini" file beside the executable or from the screen, switched
// between a captioned window and exclusive full screen, with an optional
// custom cursor from "data/cursor.cur". Created by RunApplication as a local
// object; reached through g_appWindow (game code) and g_renderWindow (renderer).
class AppWindow {
public:
    // The cursor file, relative to the working folder (not looked up through
    // the file system).
    static constexpr const char* kCursorPath = "data/cursor.cur";
    // The window's class name (on X11 its WM_CLASS).
    static constexpr const char* kClassName = "Lanternvale 2";

    // Starts the video, computes the windowed rect and creates the window,
    // hidden, at (10, 10), with the class name. Failures are reported; GetWindowHandle is then null.
    AppWindow();
    // The native window frees the cursor and the window.
    ~AppWindow() = default;
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    void Show();
    // Windowed <-> full screen; nothing when already in that mode.
    void SetFullscreen(bool on);
    // The custom cursor (loaded at the cursor size on first use) or the arrow.
    void SetCustomCursor(bool on);
    // Stores the size; a loaded custom cursor is loaded again at it.
    void SetCursorSize(int size);
    // The windowed client size and centred rect from the screen and the ".ini".
    void ComputeWindowedRect();
    // Switches to the chosen display mode; the client size becomes its size.
    void EnterFullscreenMode();
    // The desktop display mode back (the renderer's shutdown, in full screen).
    void RestoreDisplayMode();
    // The caption (UTF-16, as the string table holds it).
    void SetCaption(const std::u16string& text);

    // What the renderer makes its context on and the frame loop swaps.
    platform::WindowHandle GetWindowHandle() const { return m_native.GetHandle(); }
    int GetClientWidth() const { return m_clientWidth; }
    int GetClientHeight() const { return m_clientHeight; }
    bool IsFullscreen() const { return m_fullscreen; }
    int GetCursorSize() const { return m_cursorSize; }
    bool HasCustomCursor() const { return m_native.HasCustomCursor(); }
    const WindowedRect& GetWindowedRect() const { return m_windowedRect; }

private:
    platform::NativeWindow m_native;
    bool m_fullscreen = false;
    WindowedRect m_windowedRect;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_cursorSize = 32;
};

// The window as the game code reaches it; null outside RunApplication.
extern AppWindow* g_appWindow;
// The window the renderer draws into.
extern AppWindow* g_renderWindow;
