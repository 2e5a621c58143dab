#pragma once
// The textures the board draws with: the field textures (borders, selection,
// the locked-tile cover and the board atlas page), the backgrounds, the
// level's chip element textures and the level's obstacle icon atlas. Found
// by name in the texture cache at start-up and before each level.
#include <array>
#include <string>
#include <vector>

class Texture;
class TextureAtlas;

namespace FieldTexture {
constexpr int BorderIn = 0;
constexpr int BorderOut = 1;
constexpr int BorderWaterIn = 2;
constexpr int BorderWaterOut = 3;
constexpr int SelectedTile = 4;
constexpr int TileLocked = 5;
// The board atlas page; the effect layers flush batched skeletons with it.
constexpr int BoardAtlas = 6;
constexpr int Count = 7;
} // namespace FieldTexture

// Null while not found.
extern std::array<Texture*, FieldTexture::Count> g_fieldTextures;
// back0.jpg, back1.jpg, ... up to the first missing one.
extern std::vector<Texture*> g_backgroundTextures;
// elementf0.png .. elementf3.png, null where missing.
extern std::vector<Texture*> g_elementTextures;
// The level's "obstacles" atlas, or null.
extern TextureAtlas* g_obstaclesAtlas;

// The backgrounds, then the seven field textures; the first five load at
// once, "tilelocked.png" and the board atlas page at their first bind.
void LoadFieldTextures();
void LoadBackgrounds();
// Before a level: the element textures freed and forgotten, found again
// (they load at first bind), and the level's obstacle atlas bound.
void UnloadElementTextures();
void LoadElementTextures();
void LoadObstaclesAtlas();
// Every pointer above dropped (before the texture records are deleted).
void ForgetBoardTextures();
// Element texture i, or null when missing or out of range.
Texture* GetElementTexture(int index);
// The background a level draws: its own (the level file's name), else the
// first of g_backgroundTextures; null when neither exists.
Texture* FindLevelBackground(const std::string& levelBackground);
// Frees every background of g_backgroundTextures but `kept` (the one a level
// draws): a level shows one, and the next bind loads the others again.
void ReleaseBackgroundsBut(const Texture* kept);
