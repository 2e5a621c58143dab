#pragma once
#include <cstdint>

// The time of day from the system clock, at the resolution the frame clock
// uses: whole seconds since 1970-01-01 00:00 UTC and the milliseconds within
// that second. It follows changes of the system time.
namespace platform {

struct TimeOfDay {
    int64_t seconds = 0;
    int32_t milliseconds = 0;
};

TimeOfDay ReadTimeOfDay();

// Wall-clock seconds since 1970 (the C runtime's time()).
int64_t WallClockSeconds();

// Lets other threads and processes run for a fraction of a millisecond.
void YieldBriefly();

} // namespace platform
