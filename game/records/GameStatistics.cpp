/*
 * Adds per-kind bonus counts to the global statistics, saturating, skipping index 0.
 */
#include "GameStatistics.h"

#include "Counters.h"

#include <cstddef>

GameStatistics g_gameStatistics;

void AddBonusStatistics(const int counts[13])
{
    for (int k = 1; k < 13; ++k)
        AddSaturating(g_gameStatistics.bonuses[std::size_t(k)], counts[k]);
}
