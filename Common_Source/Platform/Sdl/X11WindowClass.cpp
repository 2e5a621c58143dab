#include "Sdl/SdlWindow.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace platform {

bool SetX11WindowClass(SDL_Window* window, const std::string& name)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info))
        return false;
    if (info.subsystem != SDL_SYSWM_X11)
        return true;
    // Xlib takes the strings as char* but only reads them.
    char* text = const_cast<char*>(name.c_str());
    XClassHint hint {text, text};
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
    return true;
}

} // namespace platform
