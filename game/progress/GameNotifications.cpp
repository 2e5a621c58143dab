/*
 * Holds the single notifications front end and the twelve notification names, indexed by
 * NotificationId. Schedule turns an id into its name and string-table texts and hands the backend
 * an absolute time: now plus the delay. SetEnabled either cancels all twelve names or schedules
 * the reminders.
 */
#include "GameNotifications.h"

#include "LivesRefill.h"

#include "records/Counters.h"

#include "Files/StringTable.h"
#include "Frontends/GameTimer.h"
#include "Text/TextUtils.h"

GameNotifications g_notifications;

void RunNotificationsStartupStep() { g_notifications.Start(); }

namespace {

const char* const kNotificationNames[NotificationId::Count] = {
    "lives_full",
    "ping1",
    "ping2",
    "outscored",
    "daily_bonus1",
    "daily_bonus2",
    "daily_bonus3",
    "shuffle_ready",
    "add_lightning_ready",
    "swap_chips_ready",
    "color_bomb_ready",
    "set_wildcard_ready",
};

constexpr int64_t kOneDaySeconds = 86400;

} // namespace

const char* GetNotificationName(int id)
{
    if (id < 0 || id >= NotificationId::Count)
        return "";
    return kNotificationNames[id];
}

std::string GetNotificationText(const std::string& key)
{
    std::string text = ToUtf8(g_stringTable.Get(key));
    DecodeHexEscapes(text);
    return text;
}

void GameNotifications::Schedule(int id, int64_t delaySeconds)
{
    // Returns before building any text when the flag is off or no backend is installed.
    if (!m_enabled || !m_backend)
        return;
    const std::string name = GetNotificationName(id);
    const int64_t now = GetTimeOfDaySeconds();
    m_backend->Schedule(name, GetNotificationText("notify_" + name), GetNotificationText("notify_action"), std::string(), 0,
                        SaturatingSum(now, delaySeconds));
}

void GameNotifications::SetEnabled(bool on)
{
    if (!on) {
        // Cancelling needs only a backend, not the enabled flag.
        if (m_backend)
            for (int id = 0; id < NotificationId::Count; ++id)
                m_backend->Cancel(kNotificationNames[id]);
        return;
    }
    Schedule(NotificationId::Ping1, kOneDaySeconds);
    Schedule(NotificationId::Ping2, 2 * kOneDaySeconds);
    // The lives delay is measured from the same clock; a delay of 0 or less schedules no lives
    // notification.
    const int64_t livesFull = LivesFullDelaySeconds(GetTimeOfDaySeconds());
    if (livesFull > 0)
        Schedule(NotificationId::LivesFull, livesFull);
    if (m_enabled && m_backend)
        m_backend->ClearDelivered([] {});
}
