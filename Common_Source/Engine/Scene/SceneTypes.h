#pragma once
#include <cstdint>

// Transition state of a scene. A scene starts inactive; it can be replaced by
// another only while inactive.
enum class SceneState : int32_t {
    Activate = 0,   // coming in: 300 ms slide, 200 ms fade-in
    Active = 1,     // fully shown and interactive
    Deactivate = 2, // going out: 400 ms slide and fade-out
    Inactive = 3,   // gone
};

// The number each scene class gives its base (kept, never used to decide anything).
enum class SceneId : int32_t {
    Credits = 1,
    Game = 2,
    LevelEnd = 3,
    Loading = 4,
    Map = 5,
    Messages = 6,
    PauseGame = 7,
    RateGame = 8,
    RunAutoTest = 9,
    SelectBooster = 10,
    Settings = 11,
    StartAutoTest = 12,
    TitleScreen = 13,
    Comics = 14,
    Intro = 15,
    LocalNotifications = 16,
    Players = 17,
    PlayerName = 18,
    QuitGame = 19,
    GDPR = 20,
    Temp = 21,
};

// Scene names indexed by id (index 0 is no scene).
extern const char* const kSceneNames[22];
