#pragma once
// A persisted wall-clock timer: a stored start time and the current time, both
// in seconds since 1970. The lives refill and the ad host's interstitial pacing
// build on it. Times are 64-bit throughout, so a timer saved after 2038 reads
// back as it was written.
#include <cstdint>

class ConfigFile;
class ConfigWriter;

// Wall-clock seconds since 1970-01-01 00:00 UTC as every timer reads them:
// the system clock, or the clock a test installs.
using ClockSource = int64_t (*)();
int64_t GetTimeOfDaySeconds();
// Null goes back to the system clock.
void SetClockSource(ClockSource source);

class GameTimer {
public:
    virtual ~GameTimer() = default;

    // "Time" when the key is present with a non-empty value; else unchanged.
    virtual void Load(const ConfigFile& doc);
    // The one line 'Time=<decimal>'.
    virtual void Save(ConfigWriter& writer) const;
    // now = the current wall-clock time.
    virtual void Update();

    bool IsRunning() const { return time > 0; }

    int64_t time = 0; // stored start time; 0 or less is idle
    int64_t now = 0;  // refreshed by Update
};
