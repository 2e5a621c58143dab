#pragma once
#include "WindowHandle.h"

#include <string>

// The game's one native window: an OpenGL-capable window of the windowing
// system, its display modes for exclusive full screen, its caption and the
// mouse cursor. It carries out what the engine's window decides (sizes,
// modes, which cursor) and owns what the system hands out. Failures answer
// false; LastWindowError() gives the system's reason.
namespace platform {

class NativeWindow {
public:
    NativeWindow() = default;
    // Frees a custom cursor (the arrow back first), destroys the window and
    // stops the video subsystem if StartVideo started it.
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // Starts the windowing system's video; false when there is no display.
    bool StartVideo();
    bool IsVideoStarted() const { return m_videoStarted; }
    // The desktop size of the display the window is on (the first display
    // while there is no window).
    bool GetScreenSize(int* width, int* height) const;

    // Creates the window, hidden, with an empty caption, no resizing border and
    // the game's OpenGL pixel format (see GLContext.h), its client area
    // width x height at (x, y).
    bool Create(int x, int y, int width, int height);
    // Names the window's class, before Show (a window manager reads it when
    // the window is mapped): on X11 its WM_CLASS, instance and class name both
    // (as SDL would name them); other systems have no such name. False without
    // a window or when the system's window details cannot be read.
    bool SetWindowClass(const std::string& name);
    // Null until Create succeeds.
    WindowHandle GetHandle() const { return m_handle; }
    void Show();
    // Client size, then the position of the window.
    void SetBounds(int left, int top, int width, int height);
    void SetCaption(const std::string& utf8);

    // Exclusive full screen in the display mode ChooseFullscreenMode picks;
    // *width and *height get that mode's size.
    bool EnterFullscreen(int* width, int* height);
    // Back to a window; the desktop mode comes back.
    void LeaveFullscreen();

    // Loads the cursor file (see CursorFile.h) at size x size pixels in place of
    // a loaded one. False for a missing or malformed file, without video, or
    // where the driver has no colour cursors; a malformed file's path and
    // reason in *error ("<path>: <reason>").
    bool LoadCustomCursor(const std::string& path, int size, std::string* error = nullptr);
    bool HasCustomCursor() const { return m_customCursor != nullptr; }
    // Shows the loaded custom cursor at once; nothing when none is loaded.
    void UseCustomCursor();
    // Shows the system arrow at once (with video started).
    void UseArrowCursor();
    // The arrow back, then the custom cursor freed.
    void FreeCustomCursor();

private:
    bool m_videoStarted = false;
    WindowHandle m_handle = nullptr;
    void* m_customCursor = nullptr;
};

// The windowing system's reason for its last failure.
std::string LastWindowError();

} // namespace platform
