#pragma once
#include "Platform/SystemClock.h"

#include <cstdint>
#include <functional>

// The frame clock: milliseconds from the system time, the delta of each
// frame clamped to 1..10000 ms, and g_frameTime = min(66, delta).

// The clock value of the previous frame (0 before the first frame).
extern uint32_t g_lastFrameTimeMs;
// Milliseconds since the previous frame, clamped to 1..10000.
extern uint32_t g_frameDeltaMs;

// Milliseconds since the first call (which returns 0), from the time of day;
// follows changes of the system time, wrapping as an unsigned 32-bit value.
uint32_t GetTimeMs();

// The clock rule on its own: (now - epoch) in whole seconds x 1000 plus the
// difference of the microseconds (milliseconds x 1000) / 1000.
uint32_t ClockMsSince(const platform::TimeOfDay& epoch, const platform::TimeOfDay& now);

// The first thing every frame does. Every frame after the first whose clock
// reading equals the previous frame's waits (calling wait) until the clock
// moves, so frames shorter than the clock's resolution do not each count a
// whole millisecond.
void AdvanceFrameClock(const std::function<uint32_t()>& readClock, const std::function<void()>& wait);
// The same on the frame clock source: GetTimeMs, or the one a test or
// benchmark set, so they can run the real frame update on a stepped clock.
void AdvanceFrameClock();
// Replaces the clock the frame update reads (milliseconds, as GetTimeMs);
// null goes back to GetTimeMs.
void SetFrameClockSource(uint32_t (*readClock)());
// Back to the state before the first frame.
void ResetFrameClock();
