#pragma once
// The game shell's part of the resource lists: the texture name lists of
// "textures.preload", the level of the current player and the tutorial and
// comics texts keyed by it.
#include "records/LevelId.h"

#include <string>
#include <vector>

class ConfigFile;

// The string lists of "GameTextures", "MapTextures" and "AdditionalTextures"
// (absent key: empty). Kept until exit; nothing else reads them.
struct TextureLists {
    std::vector<std::string> gameTextures;
    std::vector<std::string> mapTextures;
    std::vector<std::string> additionalTextures;
};
extern TextureLists g_textureLists;

void ReadTextureLists(const ConfigFile& document);

// Key of the current player's level (GetCurrentPlayerLevel: {-1, not comics}
// without a current player) followed by "_tutorial" and n: level007_tutorial2.
std::string GetTutorialKey(int n);
// That text (the "_pc" form wins when present).
std::u16string GetTutorialText(int n);
// name + "_comics" + n, empty when missing.
std::u16string GetComicsText(const std::string& name, int n);
