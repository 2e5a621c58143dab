/*
 * Turns the "<Building>" blocks of the description file into DescBuilding objects in
 * g_descBuildings, and keeps each player's building levels in g_playerBuildings as BuildingLevel
 * records that point at those descriptions. Descriptions must be loaded before players are parsed
 * or created, because player items are matched to descriptions by name. Pairs naming no
 * description are set aside in unknownPairs with their pair index, and FormatPlayerBuildings
 * merges them back in. Upgrade checks read the next level's requirement from the description and
 * look up the required building among the same player's records. Records hold raw description
 * pointers, so clearing removes the players first.
 */
#include "Buildings.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/DataFileText.h"
#include "Files/FileSystem.h"
#include "Text/NumberText.h"

#include <algorithm>

std::vector<std::unique_ptr<DescBuilding>> g_descBuildings;
std::vector<std::unique_ptr<PlayerBuildings>> g_playerBuildings;

namespace {

// An empty entry and "none" both mean a level with no required building; Parse turns either into
// "", and IsUpgradeUnlocked accepts either.
bool IsNoRequirement(const std::string& entry) { return entry.empty() || entry == "none"; }

// Names travel in comma lists and "name_level" requirements: these
// characters would split them.
bool IsListSafeName(const std::string& name)
{
    return name.find_first_of("_, \t") == std::string::npos;
}

} // namespace

DescBuilding::DescBuilding(const ConfigFile& block) { DescBuilding::Parse(block); }

void DescBuilding::Parse(const ConfigFile& block)
{
    block.GetString("Name", name);
    // unlockLevel is sized to match unlockBuilding only when that list is read; every level starts
    // at -1, meaning no required level.
    if (block.GetStringList("UnlockBuilding", unlockBuilding))
        unlockLevel.assign(unlockBuilding.size(), -1);
    block.GetIntList("UnlockPrice", unlockPrice);
    // Splits "name_level" requirements at the first underscore: "well_2" becomes "well" with
    // required level 2, "none" or "" become "" with -1, and a bare name keeps -1, which any level
    // of 0 or more meets.
    for (size_t i = 0; i < unlockBuilding.size(); ++i) {
        std::string& entry = unlockBuilding[i];
        if (IsNoRequirement(entry)) {
            entry.clear();
            continue;
        }
        const size_t cut = entry.find('_');
        if (cut != std::string::npos) {
            unlockLevel[i] = ReadInt(std::string_view(entry).substr(cut + 1));
            entry.resize(cut);
        }
    }
    drawables.clear();
    // One drawable list per UnlockBuilding entry, from "Drawables0", "Drawables1" and so on. A
    // missing key repeats the previous level's list, so a building changes its looks only where a
    // new list is given; a missing "Drawables0" leaves level 0 with none.
    for (size_t i = 0; i < unlockBuilding.size(); ++i) {
        std::vector<std::string> list;
        if (!block.GetStringList("Drawables" + std::to_string(i), list) && i > 0)
            list = drawables.back();
        drawables.push_back(std::move(list));
    }
}

int32_t DescBuilding::NextLevelPrice(int32_t level) const
{
    // The price sits at the next level's index: with UnlockPrice 0, 10, 25, level 0 gives 10,
    // level 1 gives 25, and level 2, the last, gives -1.
    return HasNextLevel(level) ? unlockPrice[size_t(level) + 1] : -1;
}

const std::vector<std::string>* DescBuilding::DrawablesAt(int32_t level) const
{
    // Both limits apply. The level must be within UnlockPrice and must also have a drawable list,
    // whose count follows UnlockBuilding. When the two lists differ in length, only the shorter
    // range shows anything.
    if (!HasLevel(level) || size_t(level) >= drawables.size())
        return nullptr;
    return &drawables[size_t(level)];
}

void DescBuilding::GetSmokeRectNames(int32_t level, std::vector<std::string>& out) const
{
    if (const std::vector<std::string>* names = DrawablesAt(level))
        for (const std::string& drawable : *names)
            out.push_back("rect_" + drawable + "_smoke");
}

void PlayerBuildings::CollectDrawables(std::vector<std::string>& out) const
{
    // Records whose level is negative or past the description's lists contribute nothing, so kept
    // odd levels leave the map unchanged.
    for (const auto& record : levels)
        if (const std::vector<std::string>* names = record->building->DrawablesAt(record->level))
            out.insert(out.end(), names->begin(), names->end());
}

int LoadBuildingsText(const std::string& text, const std::string& source)
{
    ConfigFile doc(text);
    ConfigFile block;
    int added = 0;
    // The warnings below do not drop the block: every "<Building>" becomes a description,
    // including names with separators.
    while (doc.NextSection("<Building>", block)) {
        auto building = std::make_unique<DescBuilding>(block);
        const DescBuilding& b = *building;
        if (!IsListSafeName(b.name))
            Report(Severity::Warning, "Buildings",
                   "Buildings: \"%s\" in %s has \"_\", \",\" or a blank in its name; its requirements "
                   "and player entries cannot name it\n",
                   b.name.c_str(), source.c_str());
        if (b.unlockBuilding.size() != b.unlockPrice.size())
            Report(Severity::Warning, "Buildings",
                   "Buildings: \"%s\" in %s has %zu UnlockBuilding and %zu UnlockPrice entries; the levels "
                   "past the shorter list have no requirement or drawables\n",
                   b.name.c_str(), source.c_str(), b.unlockBuilding.size(), b.unlockPrice.size());
        g_descBuildings.push_back(std::move(building));
        ++added;
    }
    if (added == 0)
        Report(Severity::Error, "Buildings",
               "Buildings: %s describes no <Building>; the map has no buildings\n", source.c_str());
    return added;
}

int LoadBuildings(const std::string& fileName)
{
    std::string text;
    // A failed read returns 0 without touching g_descBuildings; the quoted name is what later
    // reports show as the source.
    if (!ReadConfigDataText(fileName, text, true, "Buildings", "the buildings it could read are used")) {
        Report(Severity::Error, "Buildings", "Buildings: \"%s\" is missing or empty; the map has no buildings\n",
               fileName.c_str());
        return 0;
    }
    return LoadBuildingsText(text, "\"" + fileName + "\"");
}

DescBuilding* FindDescBuilding(const std::string& name)
{
    // The first description of a name wins; later ones with the same name are never found here.
    for (const auto& building : g_descBuildings)
        if (building->name == name)
            return building.get();
    return nullptr;
}

PlayerBuildings* CreatePlayerBuildings(const std::string& playerId)
{
    auto player = std::make_unique<PlayerBuildings>();
    player->playerId = playerId;
    // One level-0 record per description, in description order, so duplicate names give duplicate
    // records. The returned pointer stays valid until the player is deleted or the lists are
    // cleared, because each player lives behind a unique_ptr.
    for (const auto& building : g_descBuildings)
        player->levels.push_back(std::make_unique<BuildingLevel>(BuildingLevel {building.get(), 0}));
    g_playerBuildings.push_back(std::move(player));
    return g_playerBuildings.back().get();
}

PlayerBuildings* ParsePlayerBuildings(const std::string& playerId, const std::vector<std::string>& items)
{
    auto player = std::make_unique<PlayerBuildings>();
    player->playerId = playerId;
    if (items.size() % 2 != 0)
        Report(Severity::Warning, "Players",
               "Players: the Buildings of player \"%s\" end in a lone item \"%s\"; it is left out\n",
               playerId.c_str(), items.back().c_str());
    // Items pair up as name, level. For { mill, 2, tower, 1, well, 0 } with no "tower"
    // description, levels gets mill 2 and well 0, and unknownPairs gets tower at position 1 with
    // its level text "1" kept as read.
    for (size_t k = 0; k + 1 < items.size(); k += 2) {
        const std::string& name = items[k];
        const DescBuilding* building = FindDescBuilding(name);
        if (!building) {
            Report(Severity::Warning, "Players",
                   "Players: player \"%s\" has building \"%s\", which no description has; it is kept "
                   "as read but not shown\n",
                   playerId.c_str(), name.c_str());
            player->unknownPairs.push_back({k / 2, name, items[k + 1]});
            continue;
        }
        // Negative levels are stored as read; HasLevel and IsUpgradeUnlocked then make such a
        // record show and offer nothing.
        const int32_t level = ReadInt(items[k + 1]);
        if (level < 0)
            Report(Severity::Warning, "Players",
                   "Players: player \"%s\" has building \"%s\" at level %d; it is kept but shows and "
                   "offers nothing\n",
                   playerId.c_str(), name.c_str(), level);
        player->levels.push_back(std::make_unique<BuildingLevel>(BuildingLevel {building, level}));
    }
    g_playerBuildings.push_back(std::move(player));
    return g_playerBuildings.back().get();
}

std::vector<std::string> AddMissingBuildings(PlayerBuildings& player)
{
    std::vector<std::string> added;
    // By name: a second description of one name is never looked up, so
    // adding it would only grow the list at every read.
    for (const auto& building : g_descBuildings) {
        const bool listed = std::any_of(player.levels.begin(), player.levels.end(),
                                        [&](const auto& record) { return record->building->name == building->name; });
        if (listed)
            continue;
        player.levels.push_back(std::make_unique<BuildingLevel>(BuildingLevel {building.get(), 0}));
        added.push_back(building->name);
    }
    return added;
}

std::string FormatPlayerBuildings(const std::string& playerId)
{
    std::vector<std::string> pairs;
    if (const PlayerBuildings* player = FindPlayerBuildings(playerId)) {
        auto unknown = player->unknownPairs.begin();
        auto known = player->levels.begin();
        // Unknown pairs go back to their old positions among the known ones.
        while (unknown != player->unknownPairs.end() || known != player->levels.end()) {
            // Tracing the parse example: no pairs are out yet and tower's position 1 is not at
            // most 0, so mill goes first. With one pair out, 1 <= 1 emits tower, then well, giving
            // "{ mill, 2, tower, 1, well, 0 }". Positions past the end are written once the known
            // records run out.
            if (unknown != player->unknownPairs.end() &&
                (known == player->levels.end() || unknown->position <= pairs.size())) {
                pairs.push_back(unknown->name + ", " + unknown->level);
                ++unknown;
            } else {
                pairs.push_back((*known)->building->name + ", " + std::to_string((*known)->level));
                ++known;
            }
        }
    }
    std::string text = "{ ";
    for (size_t i = 0; i < pairs.size(); ++i)
        text += (i ? ", " : "") + pairs[i];
    return text + " }";
}

PlayerBuildings* FindPlayerBuildings(const std::string& playerId)
{
    for (const auto& player : g_playerBuildings)
        if (player->playerId == playerId)
            return player.get();
    return nullptr;
}

void DeletePlayerBuildings(const std::string& playerId)
{
    auto it = std::find_if(g_playerBuildings.begin(), g_playerBuildings.end(),
                           [&](const auto& player) { return player->playerId == playerId; });
    if (it != g_playerBuildings.end())
        g_playerBuildings.erase(it);
}

BuildingLevel* FindBuildingLevel(const std::string& playerId, const std::string& buildingName)
{
    // Every player entry with the id is searched, in list order, and the first record with the
    // building name is returned.
    for (const auto& player : g_playerBuildings) {
        if (player->playerId != playerId)
            continue;
        for (const auto& record : player->levels)
            if (record->building->name == buildingName)
                return record.get();
    }
    return nullptr;
}

bool IsUpgradeUnlocked(const std::string& playerId, const BuildingLevel& record)
{
    const DescBuilding& building = *record.building;
    if (record.level < 0)
        return false; // no such level: nothing is offered from it
    // Computed in 64 bits so that adding one to a level of INT32_MAX cannot overflow.
    const int64_t next = int64_t(record.level) + 1;
    // When either list has no next level, nothing blocks the upgrade, so the answer is true.
    if (next >= building.LevelCount() || size_t(next) >= building.unlockBuilding.size())
        return true;
    const std::string& required = building.unlockBuilding[size_t(next)];
    if (IsNoRequirement(required))
        return true;
    // Example: at level 0 of a building whose entry 1 read "well_2", this player's "well" must be
    // at level 2 or more; a player without a well record gets false.
    const BuildingLevel* have = FindBuildingLevel(playerId, required);
    return have && have->level >= building.unlockLevel[size_t(next)];
}

void ClearDescBuildings()
{
    // Player records point into the descriptions: they go first.
    g_playerBuildings.clear();
    g_descBuildings.clear();
}

void ReleaseBuildings() { ClearDescBuildings(); }
