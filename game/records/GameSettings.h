#pragma once
// The player's settings record. Only what the board reads lives here so far.
#include <cstdint>

struct GameSettings {
    // "LevelCondition": the game mode, 0 moves, 1 time, 2 relax.
    int32_t levelCondition = 0;
};

extern GameSettings g_gameSettings;
