/*
 * Forwards start-up and shutdown to the installed backend, and keeps one process-wide front-end
 * pointer behind a getter and setter.
 */
#include "Frontends/Notifications.h"

namespace {
Notifications* g_frontEnd = nullptr;
} // namespace

void Notifications::Start()
{
    if (m_enabled && m_backend)
        m_backend->Init(this);
}

void Notifications::Stop()
{
    if (m_backend)
        m_backend->Shutdown();
}

Notifications* GetNotificationsFrontEnd()
{
    return g_frontEnd;
}

void SetNotificationsFrontEnd(Notifications* frontEnd)
{
    g_frontEnd = frontEnd;
}
