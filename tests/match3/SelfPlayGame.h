#pragma once
// The game state a self-played level starts from in the tests and the board
// benchmark: a small tile, the default config with the sample score table,
// fresh statistics and settings in the given mode, and the given obstacle
// descriptions.
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "match3/field/Obstacle.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <string>

inline void PrepareSelfPlayGame(const std::string& obstacles, GameMode mode = GameSettings().levelCondition)
{
    g_fxHost.Clear();
    g_tileSize = 10.0f;
    ResetGameConfig();
    g_gameConfig.scorePerTile = {10, 20, 30, 40, 60};
    g_gameStatistics = GameStatistics();
    g_gameSettings = GameSettings();
    g_gameSettings.levelCondition = mode;
    ClearDescObstacles();
    AddDescObstaclesFromText(obstacles);
}
