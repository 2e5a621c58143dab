/*
 * Builds the level-road fixture on the sample-game screen and undoes it. Set-up adds the settings
 * and in-level hooks only after the base screen is ready. Tear-down drops the scenes' layouts,
 * resets the scene globals and hooks, and runs the base tear-down last.
 */
#include "LevelRoadScreen.h"

#include "Scene/BaseScene.h"
#include "match3/levels/LevelTutorials.h"
#include "progress/SettingsFile.h"
#include "records/GameSettings.h"
#include "shell/level/GameScene.h"
#include "shell/level/LevelEndScene.h"
#include "shell/level/PauseGameScene.h"
#include "shell/loading/LoadingScene.h"
#include "shell/map/ComicsScene.h"
#include "shell/map/MapScene.h"

#include <initializer_list>

namespace shell_test {

LevelRoadScreen::LevelRoadScreen(int width, int height, std::string userTag)
    : SampleGameScreen(width, height, "level001.lvl", std::move(userTag), {"tutorial.txt", "comics.txt"},
                       SampleWorld::Load)
{
}

void LevelRoadScreen::SetUp()
{
    SampleGameScreen::SetUp();
    // If the base set-up did not get ready, the hooks are never installed.
    if (!Ready())
        return;
    InstallSettingsHooks();
    InstallGameSceneHooks();
    // The tutorial globals outlive a test, so each run starts with no tutorial marked completed.
    g_levelTutorials.ClearCompleted();
}

void LevelRoadScreen::TearDown()
{
    // The scenes are globals; their layouts hold this run's textures.
    for (BaseScene* scene : std::initializer_list<BaseScene*> {&g_gameScene, &g_mapScene, &g_comicsScene,
                                                               &g_loadingScene, &g_levelEndScene, &g_pauseGameScene})
        scene->ForgetLayout();
    // Resetting both pointers lets the next test start with no current or pending scene.
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
    // Detaching the parents and the loader leaves no global scene pointing at this run's objects.
    g_levelEndScene.SetParent(nullptr);
    g_pauseGameScene.SetParent(nullptr);
    g_comicsScene.SetParent(nullptr);
    g_loadingScene.SetLoader(nullptr);
    g_levelTutorials.Clear();
    SetCurrentLevelHook(nullptr);
    SetSettingsSaveHook(nullptr);
    // Runs last, after the layouts and hooks are gone.
    SampleGameScreen::TearDown();
}

} // namespace shell_test
