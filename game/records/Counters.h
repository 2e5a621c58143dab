#pragma once
// Arithmetic for long-lived counters and clock values that come from save
// files: a counter loaded at its limit must stay there rather than wrap.
#include <cstdint>
#include <limits>
#include <type_traits>

// a + b, held at the limits of T instead of overflowing.
template <typename T>
T SaturatingSum(T a, T b)
{
    static_assert(std::is_integral<T>::value && std::is_signed<T>::value, "signed integers only");
    T sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return sum;
}

// a - b, held at the limits of T instead of overflowing.
template <typename T>
T SaturatingDifference(T a, T b)
{
    static_assert(std::is_integral<T>::value && std::is_signed<T>::value, "signed integers only");
    T difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return difference;
}

// The one way every statistics counter, the diamonds and the lives change.
inline void AddSaturating(int32_t& counter, int32_t amount)
{
    counter = SaturatingSum(counter, amount);
}
