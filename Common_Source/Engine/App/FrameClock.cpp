/*
 * Derives per-frame timing. GetTimeMs counts milliseconds from an epoch taken on its first call.
 * AdvanceFrameClock runs once per frame, waits out repeated readings, and then stores the clamped
 * delta and g_frameTime. ResetFrameClock clears the frame state but never the epoch.
 */
#include "App/FrameClock.h"

#include "Core/FrameGlobals.h"

#include <algorithm>

uint32_t g_lastFrameTimeMs = 0;
uint32_t g_frameDeltaMs = 0;

namespace {
bool s_epochTaken = false;
platform::TimeOfDay s_epoch;
bool s_frameRan = false;
constexpr uint32_t kMaxDeltaMs = 10000;
constexpr float kMaxFrameTimeMs = 66.0f;
uint32_t (*s_clockSource)() = nullptr;
} // namespace

uint32_t ClockMsSince(const platform::TimeOfDay& epoch, const platform::TimeOfDay& now)
{
    const int64_t micros = static_cast<int64_t>(now.milliseconds) * 1000 - static_cast<int64_t>(epoch.milliseconds) * 1000;
    // Example: epoch 10 s 900 ms and now 11 s 50 ms give 1000 + (50 - 900) = 150 ms.
    const int64_t ms = (now.seconds - epoch.seconds) * 1000 + micros / 1000;
    // A negative result, from a clock set back, wraps to a large unsigned value.
    return static_cast<uint32_t>(ms);
}

uint32_t GetTimeMs()
{
    const platform::TimeOfDay now = platform::ReadTimeOfDay();
    if (!s_epochTaken) {
        s_epoch = now;
        s_epochTaken = true;
    }
    return ClockMsSince(s_epoch, now);
}

void AdvanceFrameClock(const std::function<uint32_t()>& readClock, const std::function<void()>& wait)
{
    uint32_t now = readClock();
    // The first frame after a reset never waits, because s_frameRan is still false.
    while (s_frameRan && now == g_lastFrameTimeMs) {
        wait();
        now = readClock();
    }
    s_frameRan = true;
    const uint32_t delta = now - g_lastFrameTimeMs; // unsigned: a clock set back gives a huge value
    // Example: previous 5000 and now 4990 wrap to about 4.29e9, so the delta is clamped to 10000
    // and g_frameTime to 66.
    g_frameDeltaMs = std::max<uint32_t>(std::min(delta, kMaxDeltaMs), 1);
    g_lastFrameTimeMs = now;
    g_frameTime = std::min(kMaxFrameTimeMs, static_cast<float>(g_frameDeltaMs));
}

void AdvanceFrameClock() { AdvanceFrameClock(s_clockSource ? s_clockSource : GetTimeMs, platform::YieldBriefly); }

void SetFrameClockSource(uint32_t (*readClock)()) { s_clockSource = readClock; }

void ResetFrameClock()
{
    g_lastFrameTimeMs = 0;
    g_frameDeltaMs = 0;
    s_frameRan = false;
}
