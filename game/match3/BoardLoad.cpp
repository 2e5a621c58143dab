/*
 * Loads board resources in two stages: LoadStartupResources for shared skeletons, chip graphics,
 * obstacle descriptions and field textures, and LoadLevelResources to rebuild element textures,
 * atlases and colour slots for each level.
 */
#include "BoardLoad.h"

#include "BoardTextures.h"
#include "ChipGraphics.h"
#include "LevelRules.h"
#include "Obstacle.h"

namespace board_load {

void LoadStartupResources()
{
    LoadSkeletonsScaled("common.ani");
    LoadChipGraphicsConfig("animations.desc");
    LoadDescObstacles("obstacles.desc");
    LoadFieldTextures();
}

void LoadLevelResources()
{
    UnloadElementTextures();
    LoadElementTextures();
    LoadObstaclesAtlas();
    g_chipGraphics.SetLevelColourSlots(g_levelRules.subset);
    LoadSkeletonsScaled("game.ani");
    BindMatch3Atlases();
}

} // namespace board_load
