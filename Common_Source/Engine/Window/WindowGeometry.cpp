/*
 * Computes the window size as pure arithmetic: ComputeWindowedRect picks the client size from the
 * ini request or from screen proportions and centres it, and IniPathForExecutable builds the ini
 * path by cutting the executable path at the last '/' and the last '.'.
 */
#include "Window/WindowGeometry.h"

WindowedRect ComputeWindowedRect(int screenW, int screenH, bool exePathKnown, int iniWidth, int iniHeight,
                                 bool iniGiven)
{
    const double w = screenW;
    const double h = screenH;
    double width;
    double height;
    WindowedRect r;
    if (exePathKnown) {
        const bool asked = iniWidth > 0 && iniHeight > 0;
        const bool fits = iniWidth >= kMinWindowWidth && iniHeight >= kMinWindowHeight && iniWidth <= kMaxWindowSide &&
                          iniHeight <= kMaxWindowSide;
        // For example, 800 x 600 is accepted. Width=800 with Height=0 and iniGiven set is refused,
        // and three quarters of the screen is used instead.
        r.iniSizeRefused = (asked || iniGiven) && !(asked && fits);
        if (asked && fits) {
            width = iniWidth;
            height = iniHeight;
        } else {
            width = 0.75 * w;
            height = 0.75 * h;
        }
    } else if (w > h) {
        height = 0.9 * h;
        width = 0.75 * height;
    } else {
        width = 0.95 * w;
        height = width / 0.75;
    }
    // Truncates toward zero. On a 1920 x 1080 screen without an executable path: height 972, width
    // 729, left (1920-729)/2=595, top (1080-972)/2=54.
    r.clientWidth = static_cast<int>(width);
    r.clientHeight = static_cast<int>(height);
    r.left = (screenW - r.clientWidth) / 2;
    r.right = r.left + r.clientWidth;
    r.top = (screenH - r.clientHeight) / 2;
    r.bottom = r.top + r.clientHeight;
    return r;
}

std::string IniPathForExecutable(const std::string& exePath)
{
    const size_t slash = exePath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : exePath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
    // The dot is looked for only in the name part, so "a.b/game" gives "a.b/game.ini", and
    // "game.x86.exe" gives "game.x86.ini".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return folder + name + ".ini";
}
