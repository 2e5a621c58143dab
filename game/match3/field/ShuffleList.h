#pragma once
#include "Platform/CRuntime.h"

#include <cstddef>
#include <utility>
#include <vector>

// A uniform permutation (Fisher-Yates, from the back) driven by the game's
// generator, so a seeded game replays the same order.
template <class T>
void ShuffleList(std::vector<T>& list)
{
    for (std::size_t i = list.size(); i > 1; --i) {
        const std::size_t j = std::size_t(crt::rand()) % i;
        std::swap(list[i - 1], list[j]);
    }
}
