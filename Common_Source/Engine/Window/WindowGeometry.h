#pragma once
#include <string>

// The window's size and placement rules, free of the windowing system.

struct WindowedRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    bool iniSizeRefused = false; // the ini asked for a size outside the bounds below
};

// The window sizes an ini file may ask for: a smaller window cannot show a
// board, and a larger side than the window system's limit fails to open.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kMaxWindowSide = 16384;

// The windowed client size and its centred rectangle on a screenW x screenH
// screen. With the executable's path known: (iniWidth, iniHeight) when both
// are above 0 and within the bounds above, else three quarters of the screen
// (with iniSizeRefused set when both are above 0, or when iniGiven says the
// ini names a width or a height at all: one side missing, 0 or negative
// refuse the size too). Without it: on a screen
// wider than tall 0.9 of its height and 0.75 of that as width, otherwise 0.95
// of its width and that / 0.75 as height. A window larger than the screen
// gets a negative left and top.
WindowedRect ComputeWindowedRect(int screenW, int screenH, bool exePathKnown, int iniWidth, int iniHeight,
                                 bool iniGiven = false);

// The ".ini" file of an executable: beside it, named like it with the
// extension replaced ("/opt/game/pinecone" -> "/opt/game/pinecone.ini").
std::string IniPathForExecutable(const std::string& exePath);
