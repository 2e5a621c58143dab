/*
 * Defines the scene names that GetControl's reports look up by a scene's id value.
 */
#include "Scene/SceneTypes.h"

const char* const kSceneNames[22] = {
    "",        "Credits",      "Game",      "LevelEnd", "Loading", "Map",   "Messages",    "PauseGame",
    "RateGame", "RunAutoTest", "SelectBooster", "Settings", "StartAutoTest", "TitleScreen", "Comics", "Intro",
    "LocalNotifications", "Players", "PlayerName", "QuitGame", "GDPR", "Temp",
};
