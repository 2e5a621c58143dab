#pragma once
// Key lookup shared by the timelines: frames are flat float arrays holding
// (time, value...) per key, `stride` floats each.
#include "Animation.h"

#include <algorithm>
#include <vector>

namespace sp_keys {

// Index of the first key whose time is above `time`; the caller ensures
// frames[0] <= time < the last key's time.
inline int NextKey(const std::vector<float>& frames, int stride, float time)
{
    int low = 0;
    int high = static_cast<int>(frames.size()) / stride - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (frames[static_cast<size_t>(mid * stride)] <= time)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

inline float LastKeyTime(const std::vector<float>& frames, int stride)
{
    return frames.empty() ? 0.0f : frames[frames.size() - static_cast<size_t>(stride)];
}

// Fraction of the way from key `next - 1` to key `next` at `time`.
inline float KeyFraction(const std::vector<float>& frames, int stride, int next, float time)
{
    const float previousTime = frames[static_cast<size_t>((next - 1) * stride)];
    const float nextTime = frames[static_cast<size_t>(next * stride)];
    const float span = nextTime - previousTime;
    if (span <= 0.0f)
        return 1.0f;
    return std::min(1.0f, std::max(0.0f, (time - previousTime) / span));
}

// The stride - 1 values of the keys around `time`, interpolated along the
// timeline's curve, into `out`; `previous` gets the index of the key at or
// before `time`. False before the first key (or without keys).
inline bool ValuesAt(const spCurveTimeline& timeline, const std::vector<float>& frames, int stride, float time,
                     float* out, int* previous = nullptr)
{
    if (frames.empty() || time < frames[0])
        return false;
    const size_t count = static_cast<size_t>(stride - 1);
    if (time >= LastKeyTime(frames, stride)) {
        // Exactly `count` values, as in the interpolated case: copying up to
        // the array's end would leave `out` short if it held a partial key.
        const size_t last = frames.size() - static_cast<size_t>(stride);
        std::copy_n(frames.begin() + static_cast<long>(last + 1), count, out);
        if (previous)
            *previous = static_cast<int>(last) / stride;
        return true;
    }
    const int next = NextKey(frames, stride, time);
    const float percent = timeline.getCurvePercent(next - 1, KeyFraction(frames, stride, next, time));
    const size_t p = static_cast<size_t>((next - 1) * stride) + 1;
    const size_t n = static_cast<size_t>(next * stride) + 1;
    for (size_t k = 0; k < count; ++k)
        out[k] = frames[p + k] + (frames[n + k] - frames[p + k]) * percent;
    if (previous)
        *previous = next - 1;
    return true;
}

} // namespace sp_keys
