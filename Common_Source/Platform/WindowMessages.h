#pragma once
#include <deque>
#include <vector>

// The window messages the application routes, made from the windowing
// system's events (SDL's, inside the platform library).
namespace platform {

enum class MessageKind {
    LeftButtonDown,  // x, y in client pixels
    MouseMove,       // x, y
    LeftButtonUp,    // x, y
    RightButtonDown, // x, y
    MouseLeave,      // the pointer left the window (only reported when tracked)
    MouseWheel,      // wheelDelta: 120 per notch, positive away from the user
    KeyDown,         // keyCode: virtual-key code
    Char,            // unit: one UTF-16 code unit
    Close,           // the user or the system asks the window to close
    Quit,            // the quit message posted by PostQuit
};

struct WindowMessage {
    MessageKind kind = MessageKind::Quit;
    int x = 0;
    int y = 0;
    int wheelDelta = 0;
    int keyCode = 0;
    char16_t unit = 0;
};

// The message queue of the one window: SDL's event queue seen one message at
// a time. SDL turns SIGTERM and SIGINT into SDL_QUIT, which arrives here as
// Close, as a window close request does.
class MessagePump {
public:
    // Takes the next waiting message; false when none is waiting. Never blocks.
    bool Peek(WindowMessage* message);
    // Posts the quit message; it is taken once the messages already translated are.
    void PostQuit() { m_quitPosted = true; }
    // Asks for one report when the pointer next leaves the window.
    void TrackMouseLeave() { m_leaveTracked = true; }
    bool IsLeaveTracked() const { return m_leaveTracked; }
    // Forgets waiting messages and requests (a new run starts clean).
    void Reset();

private:
    std::deque<WindowMessage> m_waiting;
    std::vector<WindowMessage> m_scratch;
    bool m_quitPosted = false;
    bool m_leaveTracked = false;
};

extern MessagePump g_messagePump;

} // namespace platform
