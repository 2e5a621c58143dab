#pragma once
// The board's part of starting a level, shared by the level loader (one step
// per frame, with its drawing and shell steps between) and the headless play
// of tests and benchmarks (all at once), so the two cannot drift apart.
#include "Render/PointF.h"

struct BoardSetupOptions {
    bool fast = false;     // shorter state durations (automatic play)
    PointF centre;         // where the board is centred (g_tileSize must be set)
    bool autoPlay = false; // the board plays itself (AutoPlayField)
};

// The last loader step that has board work.
constexpr int kLastBoardSetupStep = 8;

// Runs the board work of one loader step on the level in g_levelRules:
// 0 goal counters and chip deck; 1 the colour order reset; 2 a new current
// board (an AutoPlayField with autoPlay); 4 the board centred, its rows and field objects, the fast mode;
// 8 the level start (colour shuffle, counts). Other steps have no board work.
void RunBoardSetupStep(int step, const BoardSetupOptions& options);
