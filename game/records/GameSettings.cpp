/*
 * Holds the global settings and the settings-save hook. Resets keep the install time and the game
 * mode.
 */
#include "GameSettings.h"

#include "GameConfig.h"

GameSettings g_gameSettings;
bool g_playerSavesHeld = false;

namespace {
SettingsSaveHook g_saveHook = nullptr;
} // namespace

void ResetMoney()
{
    g_gameSettings.money = {0, 0, g_gameConfig.livesMaxValue, 0, 0, 0};
}

void ResetSettings()
{
    GameSettings& s = g_gameSettings;
    const int64_t installTime = s.installTime;
    const GameMode levelCondition = s.levelCondition;
    s = GameSettings();
    s.installTime = installTime;
    s.levelCondition = levelCondition;
    // ResetMoney reads the balance, so the lives follow a LivesMaxValue loaded before this call.
    ResetMoney();
}

bool ShouldOfferRating(const LevelId& level)
{
    const GameSettings& s = g_gameSettings;
    // A negative count turns the prompt off for good. For example, with start {10, 0} and
    // frequency 7, level {10, 1} with a count of 7 qualifies.
    if (s.rateCount < 0)
        return false;
    const LevelId& start = g_gameConfig.rateGameStartLevel;
    if (level.number < start.number || (level.number == start.number && level.isComics < start.isComics))
        return false;
    return s.rateCount >= g_gameConfig.rateGameFrequency;
}

void SetSettingsSaveHook(SettingsSaveHook hook)
{
    g_saveHook = hook;
}

void SaveSettingsFromBoard()
{
    if (g_saveHook)
        g_saveHook();
}
