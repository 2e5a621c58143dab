#pragma once
// The board's own resource ties: level keys and file names, the level's colour
// order, and the board's sounds by table index.
#include "records/LevelId.h"

#include <string>
#include <vector>

// Index = colour kind of the current level, value = position in its Subset.
extern std::vector<int> g_colourOrder;

// 0, 1, .. n-1 for the n Subset entries of the current level.
void ResetColourOrder();
// g_colourOrder[index], 0 outside the list.
int GetColourSlot(int colourIndex);

// "level" or "comics" followed by the number padded to three digits.
std::string GetLevelKey(const LevelId& id);
std::string GetLevelFileName(const LevelId& id);

// Sounds by index of the engine's effect and event tables (Sound/SoundFiles.h).
void PlayEffectSound(int index);
void PlayEventSound(int index);
// One of "chip_add1..3.ogg", never the same twice in a row; the pick before
// the first counts as "chip_add1.ogg", so the first is never that one.
void PlayChipAddSound();
// Forgets the picks made so far (tests; the game never resets it).
void ResetChipAddSound();

namespace EffectSound {
constexpr int Click = 0;
constexpr int ChipSelect = 1;
constexpr int ChipSwap = 2;
constexpr int ChipSwapBack = 3;
constexpr int FirstChipMatch = 4;   // 4..10
constexpr int FirstChipAdd = 11;    // 11..13
constexpr int FirstBonusApply = 13; // 13 + bonus kind 1..10
constexpr int BonusBirth = 24;
constexpr int DropFly = 25;
constexpr int TotemFly = 26;
} // namespace EffectSound

namespace EventSound {
constexpr int EndFly = 0;
constexpr int ShowLevelGoal = 1;
constexpr int ActionReady = 2;
constexpr int FirstAction = 3; // 3..6
constexpr int ShuffleField = 7;
constexpr int LevelStart = 8;
constexpr int LevelComplete = 9;
constexpr int LevelFailed = 10;
} // namespace EventSound
