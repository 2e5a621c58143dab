#pragma once
// Lives (money slot 2 of the settings) come back one per LivesRefillTime
// seconds of wall-clock time, also while the game is closed: the start of the
// running period is saved in "settings.txt" (<LivesRefillTimer>).
#include "Frontends/GameTimer.h"

#include <cstdint>

class LivesRefillTimer : public GameTimer {
public:
    // now = the clock; then CheckAgainstClock.
    void Update() override;
    // Against `now`: a timer from the future is brought back, a due one
    // refills.
    void CheckAgainstClock();
    // A running timer more than one period ahead of `now` was started on a
    // clock set wrong (or the clock went back since): left so, it would hold
    // the lives for as long. It starts again at `now`, reported and saved
    // once; true when it did.
    bool BringBackFromFuture();
    // Running and at least one period since `time` (a timer started in the
    // future by a clock set back is not due).
    bool IsDue() const;
    // Adds every life that is due, up to the maximum, in one step; `time`
    // moves on by the periods used (the partial one stays counted). Full
    // lives make the timer idle. Saves the settings.
    void Refill();
};

extern LivesRefillTimer g_livesRefillTimer;

// The frame update's check: now = nowSeconds, then CheckAgainstClock.
// Touches no file unless the timer changes.
void CheckLivesRefill(int64_t nowSeconds);

// Seconds from nowSeconds until the lives are full again, from the timer and
// the lives now; 0 or less when nothing is to come.
int64_t LivesFullDelaySeconds(int64_t nowSeconds);

// The first move of an attempt: one life less (never below 0), the timer
// started when idle, the "lives_full" reminder scheduled, the settings saved.
void TakeLife();

// The end of a won level: one life back, never above the maximum.
void GiveLifeBack();
