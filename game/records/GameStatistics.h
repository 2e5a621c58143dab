#pragma once
// Long-term play counters the board adds to (saved by game/progress).
#include <array>
#include <cstdint>

struct GameStatistics {
    std::array<int32_t, 8> chains {};   // cells of a matched group, 7 also for more; hit groups at 1
    std::array<int32_t, 13> bonuses {}; // by bonus kind; index 0 is never added to
    int32_t totalScore = 0;
    std::array<int32_t, 6> obstacles {};     // destroyed obstacles by type
    std::array<int32_t, 4> inGameActions {}; // actions used
};

extern GameStatistics g_gameStatistics;

// bonuses[k] += counts[k] for k = 1..12.
void AddBonusStatistics(const int counts[13]);
