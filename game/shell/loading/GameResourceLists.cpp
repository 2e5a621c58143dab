/*
 * Reads the texture name lists from a parsed config document into the shared g_textureLists, and
 * builds string-table keys for tutorial and comics texts, the tutorial key taken from the current
 * player's level.
 */
#include "GameResourceLists.h"

#include "progress/Players.h"

#include "match3/media/BoardResources.h"
#include "Config/ConfigFile.h"
#include "Files/StringTable.h"

TextureLists g_textureLists;

void ReadTextureLists(const ConfigFile& document)
{
    // Each list is cleared before reading, so a repeated read replaces its contents instead of
    // appending.
    auto read = [&](const char* key, std::vector<std::string>& out) {
        out.clear();
        document.GetStringList(key, out);
    };
    read("GameTextures", g_textureLists.gameTextures);
    read("MapTextures", g_textureLists.mapTextures);
    read("AdditionalTextures", g_textureLists.additionalTextures);
}

std::string GetTutorialKey(int n)
{
    return GetLevelKey(GetCurrentPlayerLevel()) + "_tutorial" + std::to_string(n);
}

std::u16string GetTutorialText(int n)
{
    return g_stringTable.GetPreferPc(GetTutorialKey(n));
}

std::u16string GetComicsText(const std::string& name, int n)
{
    // Unlike the tutorial text, no "_pc" variant is looked up here.
    return g_stringTable.GetOrEmpty(name + "_comics" + std::to_string(n));
}
