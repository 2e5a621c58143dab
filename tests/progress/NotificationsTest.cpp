/*
 * Checks the notification front end through a fake backend that records every schedule, cancel,
 * clear, init and shutdown in a shared log. Each test starts with the fake installed and the
 * enabled flag on, then drives the front end directly or through the lives timer and reads the
 * log. The enabled flag decides what reaches the backend, while SetEnabled switches reminders on
 * or off without changing that flag.
 */
#include "FakeFrontends.h"
#include "ShellFixture.h"

#include "progress/GameNotifications.h"
#include "progress/LivesRefill.h"
#include "progress/SettingsFile.h"

#include "records/GameSettings.h"

#include "Files/StringTable.h"
#include "Text/TextUtils.h"

#include <memory>
#include <string>

namespace shell_test {
namespace {

class Notifications : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The fake gets a pointer to m_log, so every call it receives lands in this fixture's log.
        g_notifications.SetBackend(std::make_unique<FakeNotificationBackend>(&m_log));
        g_notifications.SetEnabledFlag(true);
    }
    NotificationLog m_log;
};

TEST_F(Notifications, LivesFullTimeFromTheRunningTimer)
{
    g_gameSettings.money[MoneySlot::Lives] = 2;
    g_livesRefillTimer.time = s_now - 600;
    g_notifications.SetEnabled(true);
    ASSERT_EQ(m_log.scheduled.size(), 3u);
    EXPECT_EQ(m_log.scheduled[0].name, "ping1");
    EXPECT_EQ(m_log.scheduled[0].fireTime, s_now + 86400);
    EXPECT_EQ(m_log.scheduled[1].name, "ping2");
    EXPECT_EQ(m_log.scheduled[1].fireTime, s_now + 172800);
    EXPECT_EQ(m_log.scheduled[2].name, "lives_full");
    // Worked time: 2 of 5 lives, with the timer started 600 s ago. The first life is due at +3000
    // and the other two follow one 3600 s period each, so +3000 + 7200 = +10200.
    EXPECT_EQ(m_log.scheduled[2].fireTime, s_now + 10200);
    EXPECT_EQ(m_log.scheduled[2].extra, "");
    EXPECT_EQ(m_log.scheduled[2].number, 0);
    // Switching on clears the backend once before scheduling.
    EXPECT_EQ(m_log.clears, 1);
}

TEST_F(Notifications, FullLivesAndIdleTimerScheduleNoLivesReminder)
{
    g_notifications.SetEnabled(true);
    ASSERT_EQ(m_log.scheduled.size(), 2u);
    EXPECT_EQ(m_log.scheduled[1].name, "ping2");
}

TEST_F(Notifications, TakingALifeSchedulesTheSameTime)
{
    LoadSettings();
    g_gameSettings.money[MoneySlot::Lives] = 3;
    g_livesRefillTimer.time = s_now - 600;
    TakeLife(); // lives 2: the same reminder as switching on above
    // Only the lives reminder is scheduled here, not the pings.
    ASSERT_EQ(m_log.scheduled.size(), 1u);
    EXPECT_EQ(m_log.scheduled[0].name, "lives_full");
    EXPECT_EQ(m_log.scheduled[0].fireTime, s_now + 10200);
}

TEST_F(Notifications, TextsAreUtf8WithHexEscapesDecoded)
{
    // A literal backslash-u followed by hex is decoded as raw UTF-8 bytes, while a real non-ASCII
    // character is encoded to UTF-8.
    g_stringTable.Set("notify_ping1", u"Ready \\uF09F9880");
    g_stringTable.Set("notify_action", u"Play \u00e9");
    g_notifications.Schedule(NotificationId::Ping1, 5);
    ASSERT_EQ(m_log.scheduled.size(), 1u);
    EXPECT_EQ(m_log.scheduled[0].text, "Ready \xF0\x9F\x98\x80");
    EXPECT_EQ(m_log.scheduled[0].action, "Play \xC3\xA9");
    EXPECT_EQ(m_log.scheduled[0].fireTime, s_now + 5);

    g_notifications.Schedule(NotificationId::Ping2, 5);
    EXPECT_EQ(m_log.scheduled[1].text, "notify_ping2"); // missing key: the key
}

TEST_F(Notifications, DisabledOrWithoutBackendSendsNothing)
{
    g_notifications.SetEnabledFlag(false);
    g_notifications.Schedule(NotificationId::Ping1, 5);
    g_notifications.SetEnabled(true);
    EXPECT_TRUE(m_log.scheduled.empty());
    EXPECT_EQ(m_log.clears, 0);
    EXPECT_FALSE(g_notifications.IsEnabled()); // switching does not touch the flag

    g_notifications.SetEnabledFlag(true);
    // With no backend each call must simply do nothing; the test passes if none of them crashes.
    g_notifications.SetBackend(nullptr);
    g_notifications.Schedule(NotificationId::Ping1, 5);
    g_notifications.SetEnabled(false);
    g_notifications.Start();
    g_notifications.Stop();
}

TEST_F(Notifications, SwitchingOffCancelsAllTwelve)
{
    g_notifications.SetEnabled(false);
    // Switching off cancels every known reminder by name, from lives_full to set_wildcard_ready,
    // and schedules nothing.
    ASSERT_EQ(m_log.cancelled.size(), 12u);
    EXPECT_EQ(m_log.cancelled.front(), "lives_full");
    EXPECT_EQ(m_log.cancelled.back(), "set_wildcard_ready");
    EXPECT_TRUE(m_log.scheduled.empty());
    EXPECT_TRUE(g_notifications.IsEnabled());
}

TEST_F(Notifications, StartAndStopReachTheBackend)
{
    g_notifications.Start();
    g_notifications.Stop();
    EXPECT_EQ(m_log.inits, 1);
    EXPECT_EQ(m_log.shutdowns, 1);
    g_notifications.SetEnabledFlag(false);
    g_notifications.Start(); // only an enabled front end starts its service
    EXPECT_EQ(m_log.inits, 1);
}

} // namespace
} // namespace shell_test
