#include "ShellFixture.h"
#include "TestDiagnostics.h"

#include "progress/LivesRefill.h"
#include "progress/SettingsFile.h"

#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>

namespace shell_test {
namespace {

class LivesRefill : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        LoadSettings();
    }
    int32_t& Lives() { return g_gameSettings.money[MoneySlot::Lives]; }
};

constexpr int64_t T = 1700000000;

TEST_F(LivesRefill, DueLivesComeInOneStep)
{
    const struct {
        int32_t lives;
        int64_t now;
        int32_t livesAfter;
        int64_t timeAfter;
    } cases[] = {
        {3, T + 9000, 5, 0},        // both missing lives, timer idle
        {1, T + 9000, 3, T + 7200}, // the half hour carries over
        {5, T + 3600, 5, 0},        // full lives: idle, no life added
        {1, T + 3599, 1, T},        // not due yet
        {4, T - 3000, 4, T},        // clock set back by less than a period: waits
        {-2147483647 - 1, T + 3600 * 2, -2147483647 + 1, T + 7200},
    };
    for (const auto& c : cases) {
        Lives() = c.lives;
        g_livesRefillTimer.time = T;
        CheckLivesRefill(c.now);
        EXPECT_EQ(Lives(), c.livesAfter) << c.lives << " at +" << c.now - T;
        EXPECT_EQ(g_livesRefillTimer.time, c.timeAfter) << c.lives << " at +" << c.now - T;
    }
}

TEST_F(LivesRefill, RefillSavesTheSettings)
{
    Lives() = 5;
    g_livesRefillTimer.time = T;
    CheckLivesRefill(T + 3600);
    EXPECT_EQ(g_livesRefillTimer.time, 0);
    EXPECT_NE(ReadUserFile("settings.txt").find("<LivesRefillTimer>\n{\n   Time=0\n}\n"), std::string::npos);
}

TEST_F(LivesRefill, IdleTimerDoesNothingAndTouchesNoFile)
{
    Lives() = 1;
    g_livesRefillTimer.time = 0;
    CheckLivesRefill(T + 1000000);
    EXPECT_EQ(Lives(), 1);
    EXPECT_FALSE(UserFileExists("settings.txt"));
}

TEST_F(LivesRefill, ZeroOrNegativePeriodFillsAtOnce)
{
    for (const int period : {0, -3600}) {
        ApplyGameConfigText("LivesRefillTime = " + std::to_string(period) + "\n");
        Lives() = std::numeric_limits<int32_t>::min();
        g_livesRefillTimer.time = T;
        CheckLivesRefill(T);
        EXPECT_EQ(Lives(), 5) << period;
        EXPECT_EQ(g_livesRefillTimer.time, 0) << period;
    }
}

TEST_F(LivesRefill, HugeStoredTimeIsBroughtBackWithoutOverflow)
{
    Lives() = 2;
    g_livesRefillTimer.time = std::numeric_limits<int64_t>::max();
    EXPECT_GT(LivesFullDelaySeconds(T), 0);
    EXPECT_THAT(testing_support::CaptureReports([] { CheckLivesRefill(T); }), testing::HasSubstr("ahead of the clock"));
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(g_livesRefillTimer.time, T);
    EXPECT_GT(LivesFullDelaySeconds(T), 0);
}

// A life taken while the clock was a year ahead, the clock then put right (or
// set back while the game runs): the timer starts again now, with one report
// and one save, and the lives come one period later.
TEST_F(LivesRefill, TimerFromTheFutureStartsAgainNowOnce)
{
    constexpr int64_t kYear = 365 * 24 * 3600;
    WriteUserFile("settings.txt", "Money={ 0, 0, 3, 0, 0, 0 }\n<LivesRefillTimer>\n{\n   Time=" +
                                      std::to_string(T + kYear) + "\n}\n");
    ReadSettings("settings.txt");
    ASSERT_EQ(g_livesRefillTimer.time, T + kYear);
    s_now = T;
    EXPECT_EQ(testing_support::CaptureReports([] { g_livesRefillTimer.Update(); }),
              "Lives: the refill timer ran 31536000 s ahead of the clock (was the clock wrong?); it starts again "
              "now\n");
    EXPECT_EQ(g_livesRefillTimer.time, T);
    EXPECT_EQ(Lives(), 3);
    EXPECT_NE(ReadUserFile("settings.txt").find("   Time=" + std::to_string(T) + "\n"), std::string::npos);
    // Every later frame: no further report until the next period is due.
    EXPECT_EQ(testing_support::CaptureReports([] {
                  for (int64_t now = T; now <= T + 3600; now += 60)
                      CheckLivesRefill(now);
              }),
              "");
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(g_livesRefillTimer.time, T + 3600);

    // Up to one period ahead is the Part's own wait, left as it is.
    g_livesRefillTimer.time = T + 3600;
    EXPECT_EQ(testing_support::CaptureReports([] { CheckLivesRefill(T); }), "");
    EXPECT_EQ(g_livesRefillTimer.time, T + 3600);
}

TEST_F(LivesRefill, TakingALife)
{
    s_now = T;
    Lives() = 3;
    TakeLife();
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(g_livesRefillTimer.time, T);
    EXPECT_NE(ReadUserFile("settings.txt").find("Money={ 0, 0, 2, 0, 0, 0 }"), std::string::npos);

    s_now = T + 100; // a running timer is not restarted
    TakeLife();
    EXPECT_EQ(g_livesRefillTimer.time, T);

    for (const int32_t lives : {0, std::numeric_limits<int32_t>::min()}) {
        Lives() = lives;
        TakeLife();
        EXPECT_EQ(Lives(), 0);
    }
}

TEST_F(LivesRefill, WinGivesALifeBackUpToTheMaximum)
{
    Lives() = 4;
    GiveLifeBack();
    GiveLifeBack();
    EXPECT_EQ(Lives(), 5);
}

TEST_F(LivesRefill, TimesAfter2038RoundTrip)
{
    Lives() = 1;
    g_livesRefillTimer.time = 2200000000;
    CheckLivesRefill(2200000000LL + 9000);
    EXPECT_EQ(Lives(), 3);
    const std::string text = ReadUserFile("settings.txt");
    EXPECT_NE(text.find("   Time=2200007200\n"), std::string::npos);

    g_livesRefillTimer.time = 0;
    ReadSettings("settings.txt");
    EXPECT_EQ(g_livesRefillTimer.time, 2200007200);
    CheckLivesRefill(2200007200LL + 3600);
    EXPECT_EQ(Lives(), 4);
}

TEST_F(LivesRefill, FrameHookFollowsTheTimer)
{
    Lives() = 4;
    g_livesRefillTimer.time = T;
    s_now = T + 3600;
    g_livesRefillTimer.Update();
    EXPECT_EQ(g_livesRefillTimer.now, T + 3600);
    EXPECT_EQ(Lives(), 5);
}

} // namespace
} // namespace shell_test
