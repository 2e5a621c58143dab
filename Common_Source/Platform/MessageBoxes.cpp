#include "MessageBoxes.h"

#include "Sdl/SdlWindow.h"

#include <SDL.h>

#include <string>

namespace platform {

namespace {

// A full-screen window gives its focus to the box, and SDL minimises a
// full-screen window that loses the focus: the game would be gone once the
// box closes. While the box is up, and while the focus events it caused are
// taken in after it, that rule is off; a window minimised all the same is
// brought back.
class FullscreenStaysUp {
public:
    explicit FullscreenStaysUp(SDL_Window* window) : m_window(window)
    {
        if (const char* value = SDL_GetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS))
            m_saved = value;
        m_hadHint = SDL_GetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS) != nullptr;
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    }
    ~FullscreenStaysUp()
    {
        if (m_window && SDL_WasInit(SDL_INIT_VIDEO))
            SDL_PumpEvents();
        if (m_hadHint)
            SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, m_saved.c_str());
        else
            SDL_ResetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS);
        if (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)) {
            SDL_RestoreWindow(m_window);
            SDL_RaiseWindow(m_window);
        }
    }
    FullscreenStaysUp(const FullscreenStaysUp&) = delete;
    FullscreenStaysUp& operator=(const FullscreenStaysUp&) = delete;

private:
    SDL_Window* m_window;
    bool m_hadHint = false;
    std::string m_saved;
};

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
        const FullscreenStaysUp staysUp(box.window);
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
