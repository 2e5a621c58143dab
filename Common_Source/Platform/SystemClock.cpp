/*
 * Reads the system clocks through POSIX clock_gettime and time(), and pauses with nanosleep.
 */
#include "SystemClock.h"

#include <ctime>
#include <time.h>

namespace platform {

TimeOfDay ReadTimeOfDay()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    TimeOfDay t;
    t.seconds = static_cast<int64_t>(ts.tv_sec);
    // Truncates the nanoseconds to whole milliseconds, 0 to 999.
    t.milliseconds = static_cast<int32_t>(ts.tv_nsec / 1000000);
    return t;
}

int64_t WallClockSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

void YieldBriefly()
{
    const timespec pause {0, 100 * 1000}; // 0.1 ms
    nanosleep(&pause, nullptr);
}

} // namespace platform
