/*
 * Groups the board's resource loading into start-up steps, a per-level step and one teardown. Each
 * step calls the texture, skeleton, obstacle and chip-graphics loaders in a fixed order, and
 * UnloadResources drops what they made.
 */
#include "BoardLoad.h"

#include "field/BaseField.h"
#include "BoardTextures.h"
#include "ChipGraphics.h"
#include "levels/LevelRules.h"
#include "field/Obstacle.h"

#include "FX/FXHost.h"
#include "SpineAnimation/SpineAnimation.h"

namespace board_load {

void LoadStartupSkeletons()
{
    LoadSkeletonsScaled("common.ani");
    LoadChipGraphicsConfig("animations.desc");
}

void LoadStartupBoardResources()
{
    LoadDescObstacles("obstacles.desc");
    LoadFieldTextures();
}

void LoadStartupResources()
{
    LoadStartupSkeletons();
    LoadStartupBoardResources();
}

void LoadLevelResources()
{
    // The previous level's element textures are released before the new ones are found.
    UnloadElementTextures();
    LoadElementTextures();
    LoadObstaclesAtlas();
    g_chipGraphics.SetLevelColourSlots(g_levelRules.subset);
    LoadSkeletonsScaled("game.ani");
    BindMatch3Atlases();
}

void UnloadResources()
{
    g_fxHost.Clear();
    DeleteMatch3Field();
    g_chipGraphics = ChipGraphics();
    g_match3ModeAtlases.clear();
    g_mapAtlases.clear();
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
    ClearDescObstacles();
    ForgetBoardTextures();
}

} // namespace board_load
