/*
 * Builds and removes the global state the in-level scene expects, around a StandInField board.
 * StartStandInLevel resets config, settings and rules, installs hooks, makes the board the current
 * field and adds a player. EndStandInLevel clears what those scenes leave, including
 * g_currentField, so the pointer Start returns dangles once End runs.
 */
#include "StandInLevel.h"

#include "Scene/BaseScene.h"
#include "match3/media/GameEffects.h"
#include "match3/levels/LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "shell/level/GameScene.h"
#include "shell/level/LevelEndScene.h"
#include "shell/loading/LoadingScene.h"
#include "shell/level/PauseGameScene.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"

#include <memory>
#include <utility>

StandInField* StartStandInLevel()
{
    ResetGameConfig();
    g_gameSettings = GameSettings();
    LoadSettings(); // no file: defaults, and saving allowed from now on
    InstallSettingsHooks();
    InstallGameSceneHooks();
    g_levelRules = LevelRules();
    auto field = std::make_unique<StandInField>();
    // The pointer is taken before the move, since afterwards field is empty and only
    // g_currentField owns the board.
    StandInField* board = field.get();
    g_currentField = std::move(field);
    auto player = CreatePlayer();
    player->currentLevel = LevelId {7, 0};
    g_currentPlayer = AddPlayer(std::move(player));
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
    return board;
}

void EndStandInLevel()
{
    g_loadingScene.SetLoader(nullptr);
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
    g_levelEndScene.SetParent(nullptr);
    g_pauseGameScene.SetParent(nullptr);
    g_currentField.reset();
    g_levelTutorials.Clear();
    SetLevelRewardHook(nullptr);
    SetCurrentLevelHook(nullptr);
    SetSettingsSaveHook(nullptr);
}
