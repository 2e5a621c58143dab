/*
 * Forwards each GameServices call to the game's own free functions and globals, so the application
 * layer reaches the shell through one object. Start-up steps go to the game loader. The frame
 * hooks feed the lives refill and the play-time fields of the settings, and the scene hooks reach
 * the resource indicators. InstallGameHooks wires the lower layers' callbacks.
 */
#include "PineconeServices.h"

#include "loading/GameLoader.h"
#include "progress/GameNotifications.h"
#include "level/GameScene.h"
#include "progress/LivesRefill.h"
#include "loading/LoadingScene.h"
#include "map/MapScene.h"
#include "progress/Players.h"
#include "menus/ResourceIndicators.h"
#include "progress/SettingsFile.h"
#include "loading/TitleScreen.h"

#include "App/PlayTime.h"
#include "match3/field/BaseField.h"
#include "match3/media/BoardTextures.h"
#include "match3/field/Obstacle.h"
#include "records/GameSettings.h"

void PineconeServices::RunStartupStep() { g_gameLoader.LoadStep(); }

BaseScene* PineconeServices::GetFirstScene() { return &g_titleScreen; }

void PineconeServices::CheckLivesRefill(int64_t nowSeconds) { ::CheckLivesRefill(nowSeconds); }

void PineconeServices::AddPlayTime(float frameTimeMs, int64_t nowSeconds)
{
    // Passes the addresses of installTime and totalGameTime, so AdvancePlayTime updates the
    // settings record in place.
    AdvancePlayTime(&g_gameSettings.installTime, &g_gameSettings.totalGameTime, frameTimeMs, nowSeconds);
}

void PineconeServices::DeleteBoard() { DeleteMatch3Field(); }

void PineconeServices::ClearObstacleDescriptions() { ClearDescObstacles(); }

bool PineconeServices::IsSoundSwitchOn() { return g_gameSettings.sound; }

bool PineconeServices::IsMusicSwitchOn() { return g_gameSettings.music; }

int PineconeServices::GetCurrentPlayerStars() { return ::GetCurrentPlayerStars(); }

Texture* PineconeServices::GetFirstBackgroundTexture()
{
    return g_backgroundTextures.empty() ? nullptr : g_backgroundTextures.front();
}

void PineconeServices::ShowResourceIndicators(BaseScene& scene) { ShowSceneResourceIndicators(scene); }

void PineconeServices::RemoveUnwantedResourceIndicators(BaseScene& scene) { HideSceneResourceIndicators(scene); }

void PineconeServices::ReplayWithResourceIndicators(BaseScene& scene, const std::function<void()>& restart)
{
    ::ReplayWithResourceIndicators(scene, restart);
}

void InstallGameHooks()
{
    InstallSettingsHooks();
    InstallGameSceneHooks(); // the played level and the HUD points, for the board
    SetNotificationsFrontEnd(&g_notifications);
    // Gives the loading scene the in-level scene and the map scene as its places to hand over to.
    g_loadingScene.SetDestinations(&g_gameScene, &g_mapScene);
}
