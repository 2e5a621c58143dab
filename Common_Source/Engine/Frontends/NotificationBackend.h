#pragma once
// A platform service that shows local notifications at a wall-clock time.
// The desktop build has none; a platform layer would hand one to
// Notifications::SetBackend.
#include <cstdint>
#include <string>

class Notifications;

class NotificationBackend {
public:
    using DeliveredClearedCallback = void (*)();

    virtual ~NotificationBackend() = default;

    // Starts and stops the service.
    virtual void Init(Notifications* frontEnd) = 0;
    virtual void Shutdown() = 0;
    // Texts are UTF-8; extra is always empty and number always 0 in this game.
    virtual void Schedule(const std::string& name, const std::string& text, const std::string& action,
                          const std::string& extra, int number, int64_t fireTimeSeconds) = 0;
    virtual void Cancel(const std::string& name) = 0;
    // Clears the notifications already delivered, then calls back.
    virtual void ClearDelivered(DeliveredClearedCallback callback) = 0;
};
