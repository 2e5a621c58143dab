/*
 * Tests the frame clock through a table of clock readings, the millisecond difference between two
 * time-of-day values, and the saturating play-time total.
 */
#include "App/FrameClock.h"
#include "App/PlayTime.h"
#include "Core/FrameGlobals.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>

TEST(FrameClock, DeltaAndFrameTimeTable)
{
    ResetFrameClock();
    std::deque<uint32_t> readings;
    int waits = 0;
    // Returns the front reading and drops it only while more remain, so the last reading repeats
    // for any further reads.
    auto read = [&] {
        const uint32_t v = readings.front();
        if (readings.size() > 1)
            readings.pop_front();
        return v;
    };
    // Counts how often the clock asks to wait for the next millisecond.
    auto wait = [&] { ++waits; };

    const uint32_t hourMs = 3600u * 1000u;
    struct Step {
        const char* what;
        std::deque<uint32_t> clock;
        uint32_t delta;
        float frameTime;
        int waits;
    } steps[] = {
        {"first frame (clock starts at 0)", {0}, 1, 1.0f, 0},
        {"40 ms", {40}, 40, 40.0f, 0},
        {"120 ms", {160}, 120, 66.0f, 0},
        {"66 ms exactly", {226}, 66, 66.0f, 0},
        {"clock set back an hour", {226 - hourMs}, 10000, 66.0f, 0},
        {"clock jumped far ahead", {226 - hourMs + 50000}, 10000, 66.0f, 0},
        {"sub-millisecond frames wait for the clock", {226 - hourMs + 50000, 226 - hourMs + 50000, 226 - hourMs + 50000, 226 - hourMs + 50001}, 1, 1.0f, 3},
    };
    for (Step& s : steps) {
        readings = s.clock;
        waits = 0;
        AdvanceFrameClock(read, wait);
        EXPECT_EQ(g_frameDeltaMs, s.delta) << s.what;
        EXPECT_EQ(g_frameTime, s.frameTime) << s.what;
        EXPECT_EQ(waits, s.waits) << s.what;
        // The last reading taken becomes the stored frame time.
        EXPECT_EQ(g_lastFrameTimeMs, s.clock.back()) << s.what;
    }
    ResetFrameClock();
}

TEST(FrameClock, MillisecondsFromTheTimeOfDay)
{
    using platform::TimeOfDay;
    // One second later, 900 to 100 in the second field, gives 200 ms.
    EXPECT_EQ(ClockMsSince({100, 900}, {101, 100}), 200u);
    EXPECT_EQ(ClockMsSince({100, 0}, {100, 999}), 999u);
    // Set back an hour: a negative difference wraps as an unsigned 32-bit value.
    EXPECT_EQ(ClockMsSince({5000, 10}, {1400, 10}), static_cast<uint32_t>(-3600000));
    EXPECT_EQ(GetTimeMs() < 1000u, true); // the first call starts the clock
}

TEST(PlayTime, TotalSaturatesInsteadOfOverflowing)
{
    // 5 plus 16.9 gives 21: the fraction is dropped.
    EXPECT_EQ(AddPlayTimeMs(5, 16.9f), 21);
    EXPECT_EQ(AddPlayTimeMs(INT_MAX - 10, 66.0f), INT_MAX);
    EXPECT_EQ(AddPlayTimeMs(INT_MAX, 1.0f), INT_MAX);

    int64_t install = 0;
    int32_t total = 0;
    // The install time is stamped from the given time only while the total is 0.
    AdvancePlayTime(&install, &total, 16.0f, 1700000000);
    EXPECT_EQ(install, 1700000000);
    EXPECT_EQ(total, 16);
    AdvancePlayTime(&install, &total, 16.0f, 1700000099);
    EXPECT_EQ(install, 1700000000); // set only while the total is 0
    EXPECT_EQ(total, 32);
}
