/*
 * Keeps the lives in the settings' money array refilled from wall-clock seconds. The timer's
 * `time` holds the start of the running period, and 0 when idle; `now` holds the clock.
 * CheckAgainstClock first pulls back a timer that is more than a period ahead, then refills when a
 * period has passed. TakeLife starts an idle timer and schedules the full-lives reminder from
 * LivesFullDelaySeconds. Each change to the lives or the timer goes through SaveSettings.
 */
#include "LivesRefill.h"

#include "GameNotifications.h"
#include "SettingsFile.h"

#include "records/Counters.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include "Core/Diagnostics.h"

#include <algorithm>

LivesRefillTimer g_livesRefillTimer;

namespace {

// A reference into the settings' money array, so every change made here lands in what SaveSettings
// writes.
int32_t& Lives()
{
    return g_gameSettings.money[MoneySlot::Lives];
}

} // namespace

void LivesRefillTimer::Update()
{
    GameTimer::Update();
    CheckAgainstClock();
}

void LivesRefillTimer::CheckAgainstClock()
{
    BringBackFromFuture();
    if (IsDue())
        Refill();
}

bool LivesRefillTimer::BringBackFromFuture()
{
    // Positive when the stored start lies after `now`; saturating, so extreme stored values cannot
    // wrap.
    const int64_t ahead = SaturatingDifference(time, now);
    if (!IsRunning() || ahead <= int64_t(g_gameConfig.livesRefillTime))
        return false;
    Report(Severity::Warning, "Lives",
           "Lives: the refill timer ran %lld s ahead of the clock (was the clock wrong?); it starts again now\n",
           static_cast<long long>(ahead));
    time = now;
    SaveSettings();
    return true;
}

bool LivesRefillTimer::IsDue() const
{
    // Elapsed time against the period rather than time + period against now:
    // a huge stored time cannot overflow, it only makes the timer wait.
    return time > 0 && SaturatingDifference(now, time) >= int64_t(g_gameConfig.livesRefillTime);
}

void LivesRefillTimer::Refill()
{
    int32_t& lives = Lives();
    const int32_t maxLives = g_gameConfig.livesMaxValue;
    const int64_t period = g_gameConfig.livesRefillTime;
    if (lives < maxLives) {
        if (period <= 0) {
            lives = maxLives; // every pass of a zero period adds a life
        } else {
            const int64_t elapsed = SaturatingDifference(now, time);
            // Example with period 1800, time 1000, now 5000, lives 3 of 6: elapsed 4000, due 2,
            // added 2. Lives become 5 and time becomes 4600, so the 400 s of the partial period
            // stay counted.
            const int64_t due = elapsed > 0 ? elapsed / period : 0;
            const int64_t added = std::min<int64_t>(due, int64_t(maxLives) - lives);
            lives = int32_t(lives + added);
            time += added * period;
        }
    }
    // Reached also when lives were already full. Time 0 makes IsDue false until TakeLife starts
    // the timer again.
    if (lives >= maxLives)
        time = 0;
    SaveSettings();
}

void CheckLivesRefill(int64_t nowSeconds)
{
    g_livesRefillTimer.now = nowSeconds;
    g_livesRefillTimer.CheckAgainstClock();
}

int64_t LivesFullDelaySeconds(int64_t nowSeconds)
{
    const int64_t period = g_gameConfig.livesRefillTime;
    const LivesRefillTimer& timer = g_livesRefillTimer;
    // Saturating sums: a stored time far in the future must not wrap around.
    const int64_t untilNext = timer.IsRunning() ? SaturatingSum(SaturatingDifference(timer.time, nowSeconds), period) : 0;
    const int64_t missing = int64_t(g_gameConfig.livesMaxValue) - Lives();
    // At most (2^32 - 1) periods of at most 2^31 - 1 seconds: fits in 64 bits.
    return missing > 0 ? SaturatingSum(untilNext, period * (missing - 1)) : SaturatingDifference(untilNext, period);
}

void TakeLife()
{
    int32_t& lives = Lives();
    // The saturating step plus the clamp keeps the lives at 0 or more, even when the stored value
    // is already at the bottom.
    AddSaturating(lives, -1);
    lives = std::max(lives, 0);
    const int64_t now = GetTimeOfDaySeconds();
    g_livesRefillTimer.now = now;
    // Only an idle timer starts at `now`; a running one keeps the partial period it has already
    // counted.
    if (!g_livesRefillTimer.IsRunning())
        g_livesRefillTimer.time = now;
    const int64_t livesFull = LivesFullDelaySeconds(now);
    if (livesFull > 0)
        g_notifications.Schedule(NotificationId::LivesFull, livesFull);
    SaveSettings();
}

void GiveLifeBack()
{
    int32_t& lives = Lives();
    if (lives < g_gameConfig.livesMaxValue)
        lives += 1;
}
