#pragma once
#include "Window/WindowGeometry.h"

#include <string>

struct SDL_Window;
struct SDL_Cursor;

// The game's one window: an SDL window with an OpenGL pixel format, sized
// from the ".ini" file beside the executable or from the screen, switched
// between a captioned window and exclusive full screen, with an optional
// custom cursor from "data/cursor.cur". Created by RunApplication as a local
// object; reached through g_appWindow (game code) and g_renderWindow (renderer).
class AppWindow {
public:
    // The cursor file, relative to the working folder (not looked up through
    // the file system).
    static constexpr const char* kCursorPath = "data/cursor.cur";

    // Starts SDL's video, computes the windowed rect and creates the window,
    // hidden, at (10, 10). Failures are reported; GetSdlWindow is then null.
    AppWindow();
    ~AppWindow();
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

    SDL_Window* GetSdlWindow() const { return m_window; }
    int GetClientWidth() const { return m_clientWidth; }
    int GetClientHeight() const { return m_clientHeight; }
    bool IsFullscreen() const { return m_fullscreen; }
    int GetCursorSize() const { return m_cursorSize; }
    bool HasCustomCursor() const { return m_customCursor != nullptr; }
    const WindowedRect& GetWindowedRect() const { return m_windowedRect; }

private:
    void UseCursor(SDL_Cursor* cursor);

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    bool m_fullscreen = false;
    WindowedRect m_windowedRect;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    SDL_Cursor* m_customCursor = nullptr;
    int m_cursorSize = 32;
};

// The window as the game code reaches it; null outside RunApplication.
extern AppWindow* g_appWindow;
// The window the renderer draws into.
extern AppWindow* g_renderWindow;
