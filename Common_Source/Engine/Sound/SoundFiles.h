#pragma once
// The engine's sound file tables. The index of an entry is the contract with
// its users (the game plays effect and event sounds by index).

constexpr int kEffectSoundCount = 27;
constexpr int kEventSoundCount = 11;
constexpr int kMusicFileCount = 5;

extern const char* const g_effectSoundFiles[kEffectSoundCount];
extern const char* const g_eventSoundFiles[kEventSoundCount];
extern const char* const g_mapUpgradeSoundFile;
// 0 menu (title, map, level end), 1 and 2 alternate between levels, 3, 4 menu.
extern const char* const g_musicFiles[kMusicFileCount];
