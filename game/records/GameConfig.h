#pragma once
// The game-balance record: built-in defaults, optionally changed once at
// start-up by "gameplay.desc". Never saved.
#include "LevelId.h"

#include <string>
#include <vector>

struct GameConfig {
    std::vector<int> scorePerTile;
    std::vector<int> inGameActionUnlockLevel;
    std::vector<int> inGameActionRefillChipsNum;
    std::vector<float> inGameActionRefillSpeedByColorsNum;
    float endLevelBonusTimeStep = 2.0f;
    int endLevelBonusScoreStep = 1000;
    int extraTimeInGamePrice = 100;
    int extraTimeLevelFailedPrice = 100;
    int extraTimeValue = 15;
    int extraMovesInGamePrice = 100;
    int extraMovesLevelFailedPrice = 100;
    int extraMovesValue = 5;
    int livesMaxValue = 5;
    int livesRefillTime = 3600; // seconds
    int livesFullRefillPrice = 100;
    float obstacleTimingFactor = 1.0f; // no key sets it
    int endLevelBonusScore = 0;
    int endLevelBonusScoreAdd = 0;
    std::vector<int> chipIdleAnimationWeights; // running sums
    LevelId rateGameStartLevel {10, 0};
    int rateGameFrequency = 7;

    // The level from which action i is offered; a balance file that lists
    // fewer actions leaves the others never offered (kNeverUnlocked).
    static constexpr int kNeverUnlocked = 2147483647;
    int UnlockLevel(int action) const;
    // Chips that charge action i; 0 when the list stops short.
    int RefillChipsNum(int action) const;
};

extern GameConfig g_gameConfig;

// Every default of the record (lists emptied).
void ResetGameConfig();
// Applies the text of "gameplay.desc" (already descrambled).
void ApplyGameConfigText(const std::string& text, const std::string& fileName = "gameplay.desc");
// Reads the file through the file system, descrambled; a missing file changes
// nothing. Returns whether it was found.
bool LoadGameConfig(const std::string& fileName);
// Frees the lists (the program's end).
void DestroyGameConfig();
