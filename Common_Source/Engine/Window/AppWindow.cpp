/*
 * Manages the game's single native window. The constructor starts video, computes the windowed
 * client size from the ini or the screen, and creates the window at that size. SetFullscreen
 * switches between modes and recomputes the windowed rect on the way back. The cursor methods
 * load, reload and free the custom cursor through a helper that reports the platform's error text.
 * m_clientWidth and m_clientHeight hold the size of whichever mode is current.
 */
#include "Window/AppWindow.h"

#include "Core/Diagnostics.h"
#include "Text/TextUtils.h"

#include "Platform/Folders.h"
#include "Platform/IniFile.h"

AppWindow* g_appWindow = nullptr;
AppWindow* g_renderWindow = nullptr;

namespace {

// The platform answers why a cursor file is malformed; the report is ours.
bool LoadCursor(platform::NativeWindow& native, const char* path, int size)
{
    std::string error;
    const bool loaded = native.LoadCustomCursor(path, size, &error);
    // The report depends only on whether the platform filled in an error, not on the result; the
    // result is returned so a caller can retry.
    if (!error.empty())
        Report(Severity::Error, "Window", "Window: Can't load the cursor %s\n", error.c_str());
    return loaded;
}

} // namespace

AppWindow::AppWindow()
{
    // Each failure stops construction, leaving the later steps undone, except a failed
    // SetWindowClass, which is only reported.
    if (!m_native.StartVideo()) {
        Report(Severity::Error, "Window",
               "Window: Failed To Register The Window Class! %s\n", platform::LastWindowError().c_str());
        return;
    }
    // Must run before Create, which takes the client size from it; the window opens at (10, 10),
    // not at the centred rect.
    ComputeWindowedRect();
    if (!m_native.Create(10, 10, m_clientWidth, m_clientHeight)) {
        Report(Severity::Error, "Window", "Window: Window Creation Error! %s\n", platform::LastWindowError().c_str());
        return;
    }
    if (!m_native.SetWindowClass(kClassName))
        Report(Severity::Error, "Window",
               "Window: Failed To Register The Window Class! %s\n", platform::LastWindowError().c_str());
}

void AppWindow::Show() { m_native.Show(); }

void AppWindow::ComputeWindowedRect()
{
    int screenW = 0;
    int screenH = 0;
    if (!m_native.GetScreenSize(&screenW, &screenH))
        Report(Severity::Error, "Window",
               "Window: Can't read the screen size! %s\n", platform::LastWindowError().c_str());
    const std::string exe = platform::GetExecutablePath();
    int iniWidth = 0;
    int iniHeight = 0;
    // The texts as given, for the report: "1e300" reads as 1, a missing side
    // as 0.
    std::string widthText = "(none)";
    std::string heightText = "(none)";
    bool given = false;
    // Without an executable path no ini is read: both sizes stay 0, given stays false, and
    // ComputeWindowedRect uses the screen-proportion sizes.
    if (!exe.empty()) {
        const std::string ini = IniPathForExecutable(exe);
        iniWidth = platform::ReadIniInt(ini, "Window", "Width", 0);
        iniHeight = platform::ReadIniInt(ini, "Window", "Height", 0);
        given = platform::ReadIniValue(ini, "Window", "Width", widthText);
        // The Height read comes first in the expression, so it always runs; given is true when
        // either key exists.
        given = platform::ReadIniValue(ini, "Window", "Height", heightText) || given;
    }
    m_windowedRect = ::ComputeWindowedRect(screenW, screenH, !exe.empty(), iniWidth, iniHeight, given);
    // For example, Width=100 with Height=600 misses the 320 minimum width, so the warning quotes
    // both texts and the three-quarter-screen size used instead.
    if (m_windowedRect.iniSizeRefused)
        Report(Severity::Warning, "Window",
               "Window: the size Width=%s, Height=%s in '%s' is no window size from %d x %d to %d x %d; using %d x "
               "%d\n",
               widthText.c_str(), heightText.c_str(), IniPathForExecutable(exe).c_str(), kMinWindowWidth,
               kMinWindowHeight, kMaxWindowSide, kMaxWindowSide, m_windowedRect.clientWidth,
               m_windowedRect.clientHeight);
    // Overwrites any full-screen size, so this is also the step that restores the windowed size.
    m_clientWidth = m_windowedRect.clientWidth;
    m_clientHeight = m_windowedRect.clientHeight;
}

void AppWindow::SetFullscreen(bool on)
{
    if (on == m_fullscreen)
        return;
    // m_fullscreen changes even when EnterFullscreenMode reports a failure; the client size then
    // keeps its windowed values.
    m_fullscreen = on;
    if (on) {
        EnterFullscreenMode();
        Show();
        return;
    }
    RestoreDisplayMode();
    // Recomputed on each return, so the ini and the current screen size are read again; the window
    // goes to the centred rect's corner.
    ComputeWindowedRect();
    m_native.SetBounds(m_windowedRect.left, m_windowedRect.top, m_clientWidth, m_clientHeight);
    m_native.Show();
}

void AppWindow::EnterFullscreenMode()
{
    int width = 0;
    int height = 0;
    if (!m_native.EnterFullscreen(&width, &height)) {
        Report(Severity::Error, "Window",
               "Window: Can't switch to full screen! %s\n", platform::LastWindowError().c_str());
        return;
    }
    // Only a successful switch replaces the client size with the mode's size.
    m_clientWidth = width;
    m_clientHeight = height;
}

void AppWindow::RestoreDisplayMode() { m_native.LeaveFullscreen(); }

void AppWindow::SetCustomCursor(bool on)
{
    if (on) {
        // A cursor is loaded only once; UseCustomCursor still runs after a failed load.
        if (!m_native.HasCustomCursor())
            LoadCursor(m_native, kCursorPath, m_cursorSize);
        m_native.UseCustomCursor();
        return;
    }
    m_native.FreeCustomCursor();
    m_native.UseArrowCursor();
}

void AppWindow::SetCursorSize(int size)
{
    if (size == m_cursorSize)
        return;
    m_cursorSize = size;
    // With nothing loaded, only the stored size changes.
    if (!m_native.HasCustomCursor())
        return; // the next load uses the new size
    m_native.FreeCustomCursor();
    // LoadCursor reports each failure, so two failed loads give two reports; UseCustomCursor runs
    // either way.
    if (!LoadCursor(m_native, kCursorPath, m_cursorSize))
        LoadCursor(m_native, kCursorPath, m_cursorSize); // tried a second time
    m_native.UseCustomCursor();
}

// The native window takes UTF-8.
void AppWindow::SetCaption(const std::u16string& text) { m_native.SetCaption(ToUtf8(text)); }
