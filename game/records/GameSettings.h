#pragma once
// The installation's switches and counters ("settings.txt"): sound and music,
// window mode, cursor, first-launch and consent flags, install and play time,
// the rating counter, the game mode, the money slots (diamonds, lives) and the
// just-achieved achievements. Plain data with defaults; game/progress reads
// and writes the file, and the board asks it to save through a hook.
#include "records/LevelId.h"

#include <array>
#include <cstdint>
#include <vector>

namespace MoneySlot {
constexpr int Diamonds = 0;
constexpr int Lives = 2;
} // namespace MoneySlot

// The game mode. The settings file stores its number; a number other than
// these three plays as the moves mode.
enum class GameMode : int32_t {
    Moves = 0,
    Time = 1,
    Relax = 2,
};

struct GameSettings {
    bool sound = true;
    bool music = true;
    bool pushNotifications = true; // nothing in this game switches it
    bool fullScreen = true;
    bool customCursor = false;
    bool firstLaunch = true;
    bool checkGdpr = true;
    int64_t installTime = 0;   // seconds since 1970 of the first frame of the first run
    int32_t totalGameTime = 0; // milliseconds played
    int32_t rateCount = 0;     // finished levels for the rating prompt; negative: never
    // "LevelCondition": the game mode.
    GameMode levelCondition = GameMode::Moves;
    // Slots 1, 3, 4 and 5 are kept and written back, used by nothing.
    std::array<int32_t, 6> money {0, 0, 5, 0, 0, 0};
    std::vector<int> justAchievedAchievements; // written when not empty, never read
};

extern GameSettings g_gameSettings;

// Set by the automatic test mode: its runs play on the player's records, so
// the settings, players and statistics files are then not written (a save
// answers true and leaves the file as it is).
extern bool g_playerSavesHeld;

// Every default except the install time and the game mode; the lives are the
// balance's LivesMaxValue of the moment.
void ResetSettings();
// Money back to 0, 0, LivesMaxValue, 0, 0, 0.
void ResetMoney();

// The rating test of the map: a counter of at least RateGameFrequency, from
// RateGameStartLevel on (ordered by number, then the comics flag).
bool ShouldOfferRating(const LevelId& level);

// "Save the settings now", for the board (an applied in-game action, a landed
// diamond). game/progress installs the saver; without one nothing happens.
using SettingsSaveHook = void (*)();
void SetSettingsSaveHook(SettingsSaveHook hook);
void SaveSettingsFromBoard();
