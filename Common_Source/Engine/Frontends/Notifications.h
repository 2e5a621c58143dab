#pragma once
// The engine's side of local notifications: an enabled flag and one owned
// backend. The game's front end (GameNotifications) derives from it and is
// installed with SetNotificationsFrontEnd, so start-up and shutdown reach it
// without the engine knowing the game.
#include "Frontends/NotificationBackend.h"

#include <memory>
#include <string>

class Notifications {
public:
    Notifications() = default;
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;
    virtual ~Notifications() = default;

    // Base: the enabled flag becomes `on`.
    virtual void SetEnabled(bool on) { m_enabled = on; }
    virtual void OnNotificationReceived(const std::string& /*name*/, int /*number*/) { }

    bool IsEnabled() const { return m_enabled; }
    // Null when no service is installed (always, on this platform).
    NotificationBackend* GetBackend() const { return m_backend.get(); }
    // The front end owns the backend from here on; null removes it.
    void SetBackend(std::unique_ptr<NotificationBackend> backend) { m_backend = std::move(backend); }
    // Sets the flag without the game's reaction to switching (tests, platform
    // layers).
    void SetEnabledFlag(bool on) { m_enabled = on; }

    // Start-up: the backend's Init when enabled and installed.
    void Start();
    // Shutdown: the backend's Shutdown when installed.
    void Stop();

protected:
    bool m_enabled = false;
    std::unique_ptr<NotificationBackend> m_backend;
};

// The game's front end, or null before the game installs it.
Notifications* GetNotificationsFrontEnd();
void SetNotificationsFrontEnd(Notifications* frontEnd);
