#pragma once
// The game's local-notification front end: reminders when the lives are full
// again and one and two days after the map was last seen. On this platform no
// backend is installed and the enabled flag stays off, so every call computes
// its texts and times and sends nothing.
#include "Frontends/Notifications.h"

#include <cstdint>
#include <string>

namespace NotificationId {
constexpr int LivesFull = 0;
constexpr int Ping1 = 1;
constexpr int Ping2 = 2;
constexpr int Count = 12;
} // namespace NotificationId

// "lives_full", "ping1", ... by id; empty outside 0..11.
const char* GetNotificationName(int id);

class GameNotifications : public Notifications {
public:
    // Asks the backend to show notification `id` delaySeconds from now, with
    // the texts "notify_" + name and "notify_action" of the string table.
    void Schedule(int id, int64_t delaySeconds);
    // The player's switch: on schedules the reminders (and the lives one when
    // due later) and clears delivered ones; off cancels all twelve. The
    // enabled flag itself is not changed.
    void SetEnabled(bool on) override;
};

extern GameNotifications g_notifications;

// The start-up's notifications step: the front end started (the backend's
// service, when one is installed).
void RunNotificationsStartupStep();

// A string-table text as the backend gets it: UTF-8 with "\u" + 8 hex digit
// escapes turned into their bytes.
std::string GetNotificationText(const std::string& key);
