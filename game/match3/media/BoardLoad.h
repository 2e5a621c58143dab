#pragma once
// The board's resources in the order the game loads them: what start-up
// loads once (chip graphics and obstacle descriptions, the common skeletons,
// the field textures) and what comes before each level (its element
// textures and obstacle atlas, the board's skeletons and atlases, the
// level's colour slots). The start-up and level loaders call these.
namespace board_load {

// The board's part of the start-up's skeletons step: "common.ani" (scaled by
// g_spineDefaultScale), then "animations.desc".
void LoadStartupSkeletons();
// The start-up's board resources step: "obstacles.desc" and the field
// textures.
void LoadStartupBoardResources();
// Both, in that order (tests and benchmarks, without the start-up loader).
void LoadStartupResources();
// Before a level (the level in g_levelRules): element textures and the
// obstacle atlas, "game.ani", the Match-3 atlases bound, the colour slots.
void LoadLevelResources();
// Everything the two loaders made, and the board and its effects: the board
// deleted, effects cleared, skeletons, skeleton atlases, obstacle descriptions,
// chip graphics and board textures forgotten. Texture-cache atlases and the
// renderer stay with their owner.
void UnloadResources();

} // namespace board_load
