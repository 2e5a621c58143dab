/*
 * Turns SDL events into the game's window messages, appending zero or more per event.
 * TranslateEvent switches on the event type. Key presses go through TranslateKeyDown, which can
 * give a KeyDown and, for a few control keys, also a Char. Typed text goes through
 * AppendUtf16Units and gives one Char per UTF-16 unit. The caller's leaveTracked flag is read and
 * cleared here, so it carries pointer-leave requests from one call to the next.
 */
#include "Sdl/EventTranslation.h"

#include "Sdl/SdlKeys.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Sets only the kind and position; every other field keeps its default.
WindowMessage Pointer(MessageKind kind, int x, int y)
{
    WindowMessage m;
    m.kind = kind;
    m.x = x;
    m.y = y;
    return m;
}

// The control characters the Windows keyboard layer sends as characters too.
char16_t ControlCharacter(SDL_Keycode key)
{
    // Any other key gives 0, which TranslateKeyDown takes to mean no character.
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: return 0;
    }
}

void TranslateKeyDown(const SDL_KeyboardEvent& key, std::vector<WindowMessage>* out)
{
    // Alt combinations and F10 are system keys there: they never reach the scene.
    if ((key.keysym.mod & KMOD_ALT) || key.keysym.sym == SDLK_F10 || key.keysym.sym == SDLK_LALT ||
        key.keysym.sym == SDLK_RALT)
        return;
    // A key with no virtual-key code (0) gives no KeyDown, though it may still give a Char below.
    const int vk = VirtualKeyFromSdl(key.keysym.sym);
    if (vk != 0) {
        WindowMessage m;
        m.kind = MessageKind::KeyDown;
        m.keyCode = vk;
        out->push_back(m);
    }
    const char16_t unit = ControlCharacter(key.keysym.sym);
    // With Ctrl held, no Char is made, so Ctrl+Return gives only a KeyDown; printable characters
    // come from SDL_TEXTINPUT instead.
    if (unit != 0 && !(key.keysym.mod & KMOD_CTRL)) {
        WindowMessage m;
        m.kind = MessageKind::Char;
        m.unit = unit;
        out->push_back(m);
    }
}

} // namespace

// The lead byte sets how many continuation bytes follow and gives the top bits of the code point;
// each continuation byte must look like 10xxxxxx and adds 6 bits.
void AppendUtf16Units(const char* utf8, std::vector<char16_t>* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        const unsigned char lead = *p;
        uint32_t cp = 0;
        int extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            out->push_back(0xFFFD);
            ++p;
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            // On a bad continuation byte, p stays on it, so that byte is decoded again as a lead
            // byte. The terminating NUL also fails this test, so a cut-off sequence never reads
            // past the string.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        // Overlong forms are rejected: C0 80 decodes to 0, which is below 0x80 for one extra byte,
        // and gives U+FFFD.
        static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out->push_back(0xFFFD);
            continue;
        }
        // Code points above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
        // which gives 0xD83D, then 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(cp));
        }
    }
}

void TranslateEvent(const SDL_Event& event, bool* leaveTracked, std::vector<WindowMessage>* out)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Middle and other buttons give nothing; only the left button reports a release below.
        if (event.button.button == SDL_BUTTON_LEFT)
            out->push_back(Pointer(MessageKind::LeftButtonDown, event.button.x, event.button.y));
        else if (event.button.button == SDL_BUTTON_RIGHT)
            out->push_back(Pointer(MessageKind::RightButtonDown, event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            out->push_back(Pointer(MessageKind::LeftButtonUp, event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        out->push_back(Pointer(MessageKind::MouseMove, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        // Only the vertical wheel; 120 per notch as the game expects, positive
        // when turned away from the user.
        float notches = event.wheel.preciseY;
        // preciseY is used when it is nonzero, else the whole-notch y. Half a notch gives a delta
        // of 60, and the flipped direction negates it.
        if (notches == 0.0f)
            notches = static_cast<float>(event.wheel.y);
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        const int delta = static_cast<int>(std::lround(notches * 120.0f));
        // A tiny turn, such as 0.004 of a notch (0.48 after scaling), rounds to 0 and sends no
        // message.
        if (delta != 0) {
            WindowMessage m;
            m.kind = MessageKind::MouseWheel;
            m.wheelDelta = delta;
            out->push_back(m);
        }
        break;
    }
    case SDL_KEYDOWN:
        TranslateKeyDown(event.key, out);
        break;
    case SDL_TEXTINPUT: {
        std::vector<char16_t> units;
        AppendUtf16Units(event.text.text, &units);
        for (char16_t u : units) {
            WindowMessage m;
            m.kind = MessageKind::Char;
            m.unit = u;
            out->push_back(m);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // A window close request and SDL_QUIT both arrive as Close.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            WindowMessage m;
            m.kind = MessageKind::Close;
            out->push_back(m);
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE && *leaveTracked) {
            *leaveTracked = false;
            WindowMessage m;
            m.kind = MessageKind::MouseLeave;
            out->push_back(m);
        }
        break;
    case SDL_QUIT: {
        WindowMessage m;
        m.kind = MessageKind::Close;
        out->push_back(m);
        break;
    }
    default:
        break;
    }
}

} // namespace platform
