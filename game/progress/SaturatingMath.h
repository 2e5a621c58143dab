#pragma once
// Counters read from files can sit anywhere in the int range: sums and
// increments over them are taken in 64 bits and clamped back, so a large
// stored value saturates instead of overflowing.
#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(int64_t(a) + b); }
