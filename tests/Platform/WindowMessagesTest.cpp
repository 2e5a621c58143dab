/*
 * Checks TranslateEvent, which turns one SDL event into zero or more WindowMessage entries
 * appended to a vector, and MessagePump, which hands out posted and SDL messages through Peek.
 * Pointer events keep client coordinates, and the wheel is scaled to 120 per notch. Keys map to
 * Windows-style virtual-key codes, some with a control character, and text becomes UTF-16 units.
 * Close and quit requests become Close.
 */
#include "KeyCodes.h"
#include "Sdl/EventTranslation.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

using platform::MessageKind;
using platform::WindowMessage;

namespace {

std::vector<WindowMessage> Translate(const SDL_Event& e, bool* tracked = nullptr)
{
    // Without a caller's flag, pointer-leave tracking starts off, so leave events give nothing.
    bool local = false;
    std::vector<WindowMessage> out;
    platform::TranslateEvent(e, tracked ? tracked : &local, &out);
    return out;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e {};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e {};
    e.type = SDL_MOUSEWHEEL;
    // The integer y truncates, so 0.5 becomes 0 there; the half-notch case can only pass through
    // preciseY.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = direction;
    return e;
}

SDL_Event Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event Window(Uint8 event)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

} // namespace

TEST(WindowMessages, PointerEventsKeepTheirClientPosition)
{
    SDL_Event move {};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 12;
    // A negative y is kept, as are other positions outside the window.
    move.motion.y = -3;
    struct Case {
        SDL_Event event;
        MessageKind kind;
    } cases[] = {
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, -3), MessageKind::LeftButtonDown},
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, -3), MessageKind::LeftButtonUp},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, -3), MessageKind::RightButtonDown},
        {move, MessageKind::MouseMove},
    };
    for (const Case& c : cases) {
        const auto out = Translate(c.event);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, c.kind);
        EXPECT_EQ(out[0].x, 12);
        EXPECT_EQ(out[0].y, -3);
    }
    // Only the right button's press is translated, and the middle button not at all.
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1)).empty());
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1)).empty());
}

TEST(WindowMessages, WheelGives120PerNotchAwayFromTheUser)
{
    struct Case {
        SDL_Event event;
        int delta;
    } cases[] = {
        {Wheel(1), 120},
        {Wheel(-2), -240},
        {Wheel(1, SDL_MOUSEWHEEL_FLIPPED), -120},
        {Wheel(0.5f), 60},
    };
    for (const Case& c : cases) {
        const auto out = Translate(c.event);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, MessageKind::MouseWheel);
        EXPECT_EQ(out[0].wheelDelta, c.delta);
    }
    EXPECT_TRUE(Translate(Wheel(0)).empty()); // a sideways-only turn
}

TEST(WindowMessages, PointerLeaveIsReportedOncePerRequest)
{
    // The flag marks a pending leave request. While it is false the leave is dropped, and
    // reporting a leave clears it, so each request yields one message.
    bool tracked = false;
    EXPECT_TRUE(Translate(Window(SDL_WINDOWEVENT_LEAVE), &tracked).empty());
    tracked = true;
    const auto out = Translate(Window(SDL_WINDOWEVENT_LEAVE), &tracked);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, MessageKind::MouseLeave);
    EXPECT_FALSE(tracked);
    EXPECT_TRUE(Translate(Window(SDL_WINDOWEVENT_LEAVE), &tracked).empty());
}

TEST(WindowMessages, KeysGiveVirtualKeyCodesAndControlCharacters)
{
    auto kinds = [](const std::vector<WindowMessage>& out) {
        std::vector<std::pair<MessageKind, int>> r;
        for (const auto& m : out)
            r.emplace_back(m.kind, m.kind == MessageKind::Char ? int(m.unit) : m.keyCode);
        return r;
    };
    using V = std::vector<std::pair<MessageKind, int>>;
    // Letters come as their upper-case code, digits as their own character.
    EXPECT_EQ(kinds(Translate(Key(SDLK_a))), (V {{MessageKind::KeyDown, 'A'}}));
    EXPECT_EQ(kinds(Translate(Key(SDLK_7))), (V {{MessageKind::KeyDown, '7'}}));
    EXPECT_EQ(kinds(Translate(Key(SDLK_F5))), (V {{MessageKind::KeyDown, 0x74}}));
    // Backspace, Escape and Return also give a Char carrying the matching control code.
    EXPECT_EQ(kinds(Translate(Key(SDLK_BACKSPACE))), (V {{MessageKind::KeyDown, 8}, {MessageKind::Char, 8}}));
    EXPECT_EQ(kinds(Translate(Key(SDLK_ESCAPE))), (V {{MessageKind::KeyDown, 0x1B}, {MessageKind::Char, 27}}));
    EXPECT_EQ(kinds(Translate(Key(SDLK_RETURN))), (V {{MessageKind::KeyDown, 0x0D}, {MessageKind::Char, 13}}));
    // Alt combinations and F10 are system keys.
    EXPECT_TRUE(Translate(Key(SDLK_F4, KMOD_LALT)).empty());
    EXPECT_TRUE(Translate(Key(SDLK_F10)).empty());
}

TEST(WindowMessages, TextBecomesUtf16CodeUnits)
{
    SDL_Event e {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "a\xC3\xA9\xD0\x96\xF0\x9F\x98\x80\xFF");
    std::vector<char16_t> units;
    for (const auto& m : Translate(e)) {
        EXPECT_EQ(m.kind, MessageKind::Char);
        units.push_back(m.unit);
    }
    // The four-byte sequence becomes a surrogate pair, and the stray last byte becomes U+FFFD.
    EXPECT_EQ(units, (std::vector<char16_t> {u'a', 0xE9, 0x416, 0xD83D, 0xDE00, 0xFFFD}));

    std::vector<char16_t> bad;
    platform::AppendUtf16Units("\xC0\x80\xED\xA0\x80z", &bad); // overlong and surrogate encodings
    // Each bad sequence gives one replacement, not one per byte.
    EXPECT_EQ(bad, (std::vector<char16_t> {0xFFFD, 0xFFFD, u'z'}));
}

TEST(WindowMessages, CloseRequestsAndTheQuitMessage)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT; // also what SIGTERM and SIGINT become
    for (const SDL_Event& e : {Window(SDL_WINDOWEVENT_CLOSE), quit}) {
        const auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, MessageKind::Close);
    }

    // The pump reads SDL's queue, which needs the events subsystem; the subsystem is shut down
    // again at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    platform::MessagePump pump;
    WindowMessage m;
    EXPECT_FALSE(pump.Peek(&m));
    SDL_PushEvent(&quit);
    // Posted after SDL_QUIT was pushed, yet delivered first.
    pump.PostQuit();
    ASSERT_TRUE(pump.Peek(&m));
    EXPECT_EQ(m.kind, MessageKind::Quit); // posted before the system's queue is read
    ASSERT_TRUE(pump.Peek(&m));
    EXPECT_EQ(m.kind, MessageKind::Close);
    EXPECT_FALSE(pump.Peek(&m));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
