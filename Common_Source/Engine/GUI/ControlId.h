#pragma once
#include <cstdint>

// The id each GUI element is created with. It is kept on the element for
// whoever wants to know which button it is; events are routed by pointer, not
// by id (a scene compares the element the registry returns with its own).
enum class ControlId : int32_t {
    Close = 0,
    OK = 1,
    Cancel = 2,
    Init = 3,
    Restore = 4,
    Pause = 5,
    ApplyAction = 6,
    CancelAction = 7,
    Hammer = 8,
    Lightning = 9,
    ColorBomb = 10,
    Next = 11,
    Settings = 12,
    Players = 13,
    ScoreTable = 14,
    Exit = 15,
    Decals = 16,
    Tooltip = 17,
    LeftArrow = 18,
    RightArrow = 19,
    Map = 20,
    Rate = 21,
    Later = 22,
    Play = 23,
    Restart = 24,
    Video = 25,
    Sound = 26,
    Music = 27,
    Push = 28,
    Info = 29,
    Support = 30,
    Privacy = 31,
    Accept = 32,
    Fullscreen = 33,
    CustomCursor = 34,
    Terms = 35,
    // 36 and 37 are not used.
    Continue = 38,
    Action = 39,
    CreditsControl = 40,
    ScoreControl = 41,
    Add = 42,
    Delete = 43,
    Rename = 44,
    Yes = 45,
    No = 46,
    Star1 = 47,
    Star2 = 48,
    Star3 = 49,
    Star4 = 50,
    Star5 = 51,
    Temp = 52,
};

// Control names indexed by id (empty for the unused ids).
extern const char* const kControlNames[53];
