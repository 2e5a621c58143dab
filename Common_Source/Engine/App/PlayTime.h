#pragma once
#include <cstdint>

// Play-time bookkeeping of the settings record, done once per frame.

// totalMs plus the frame time in whole milliseconds, held at INT32_MAX
// instead of overflowing (the count would otherwise wrap after 24.8 days).
int32_t AddPlayTimeMs(int32_t totalMs, float frameTimeMs);

// When *totalGameTime is 0 the install time becomes nowSeconds; then the
// total grows by the frame time (AddPlayTimeMs).
void AdvancePlayTime(int64_t* installTime, int32_t* totalGameTime, float frameTimeMs, int64_t nowSeconds);
