/*
 * Accumulates per-frame play time with saturation.
 */
#include "App/PlayTime.h"

#include <limits>

int32_t AddPlayTimeMs(int32_t totalMs, float frameTimeMs)
{
    // Non-positive times add nothing, and fractions are truncated, so 16.7 adds 16.
    const int64_t add = frameTimeMs > 0.0f ? static_cast<int64_t>(frameTimeMs) : 0;
    const int64_t sum = static_cast<int64_t>(totalMs) + add;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(sum > kMax ? kMax : sum);
}

void AdvancePlayTime(int64_t* installTime, int32_t* totalGameTime, float frameTimeMs, int64_t nowSeconds)
{
    // A total of 0 counts as not yet played. Frames of under 1 ms keep it at 0, so the install
    // time moves with each of them.
    if (*totalGameTime == 0)
        *installTime = nowSeconds;
    *totalGameTime = AddPlayTimeMs(*totalGameTime, frameTimeMs);
}
