#include "MessageBoxes.h"

#include "Sdl/SdlWindow.h"

#include <SDL.h>

namespace platform {

namespace {

class SdlMessageBoxes : public MessageBoxes {
public:
    bool ShowWarning(WindowHandle owner, const std::string& caption, const std::string& text,
                     std::string* error) override
    {
        SDL_MessageBoxButtonData ok {};
        ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        ok.buttonid = 0;
        ok.text = "OK";
        SDL_MessageBoxData box {};
        box.flags = SDL_MESSAGEBOX_WARNING;
        box.window = ToSdlWindow(owner);
        box.title = caption.c_str();
        box.message = text.c_str();
        box.numbuttons = 1;
        box.buttons = &ok;
        int pressed = -1;
        // Without a display SDL answers at once with an error: nothing waits.
        if (SDL_ShowMessageBox(&box, &pressed) == 0)
            return true;
        if (error)
            *error = SDL_GetError();
        return false;
    }
};

SdlMessageBoxes g_systemBoxes;
MessageBoxes* g_installedBoxes = nullptr;

} // namespace

MessageBoxes& SystemMessageBoxes() { return g_systemBoxes; }

MessageBoxes& CurrentMessageBoxes() { return g_installedBoxes ? *g_installedBoxes : g_systemBoxes; }

MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes)
{
    MessageBoxes* before = g_installedBoxes;
    g_installedBoxes = boxes;
    return before;
}

} // namespace platform
