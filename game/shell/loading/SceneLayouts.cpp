/*
 * Reads the layout of every listed scene in one start-up step, with texture binding turned off, so
 * later switches find their controls already parsed.
 */
#include "SceneLayouts.h"

#include "LoadingScene.h"
#include "level/GameScene.h"
#include "level/LevelEndScene.h"
#include "level/PauseGameScene.h"
#include "map/ComicsScene.h"
#include "map/MapScene.h"
#include "menus/CreditsScene.h"
#include "menus/IntroScene.h"
#include "menus/PlayersScene.h"
#include "menus/QuitRateScenes.h"
#include "menus/SettingsScene.h"

void LoadAllSceneLayouts()
{
    // In this order; the map and comics rescale theirs in their own
    // LoadLayout.
    BaseScene* const scenes[] = {
        &g_gameScene,
        &g_settingsScene,
        &g_pauseGameScene,
        &g_mapScene,
        &g_levelEndScene,
        &g_creditsScene,
        &g_loadingScene,
        &g_playersScene,
        &g_playerNameScene,
        &g_comicsScene,
        &g_introScene,
        &g_quitGameScene,
        &g_rateGameScene,
    };
    // True is the noBind argument: this step parses layouts without binding their textures.
    for (BaseScene* scene : scenes)
        scene->LoadLayout(true);
}
