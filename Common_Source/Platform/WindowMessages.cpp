/*
 * Holds the global message pump, which hands out queued messages, then a posted quit, and only
 * then translates new SDL events.
 */
#include "WindowMessages.h"

#include "Sdl/EventTranslation.h"

namespace platform {

MessagePump g_messagePump;

bool MessagePump::Peek(WindowMessage* message)
{
    // Keeps polling while an SDL event translates to nothing. The quit is taken after the
    // translated messages but before any event SDL still holds. m_scratch is reused, so its
    // capacity carries over between calls.
    for (;;) {
        if (!m_waiting.empty()) {
            *message = m_waiting.front();
            m_waiting.pop_front();
            return true;
        }
        if (m_quitPosted) {
            m_quitPosted = false;
            *message = WindowMessage {};
            message->kind = MessageKind::Quit;
            return true;
        }
        SDL_Event event;
        if (SDL_PollEvent(&event) != 1)
            return false;
        m_scratch.clear();
        TranslateEvent(event, &m_leaveTracked, &m_scratch);
        m_waiting.insert(m_waiting.end(), m_scratch.begin(), m_scratch.end());
    }
}

void MessagePump::Reset()
{
    m_waiting.clear();
    m_quitPosted = false;
    m_leaveTracked = false;
}

} // namespace platform
