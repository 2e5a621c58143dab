#pragma once
// The buildings of the adventure map: their descriptions from
// "buildings.desc" (levels, upgrade prices, requirements, map drawables) and
// every player's building levels, which travel inside "players.txt".
//
// Player data can name buildings the descriptions no longer have, or carry
// levels outside a building's range: such data is kept and written back as
// read, but shows, offers and unlocks nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConfigFile;

class DescBuilding {
public:
    // Parses the body of one "<Building>" block.
    explicit DescBuilding(const ConfigFile& block);
    virtual ~DescBuilding() = default;
    virtual void Parse(const ConfigFile& block);

    // The number of levels: the entries of UnlockPrice.
    int LevelCount() const { return static_cast<int>(unlockPrice.size()); }
    // Whether the level is one of the building's levels (0 .. count - 1).
    bool HasLevel(int32_t level) const { return level >= 0 && level < LevelCount(); }
    // Whether a building at this level can go one level up: the level is
    // valid and the next one exists.
    bool HasNextLevel(int32_t level) const { return HasLevel(level) && level + 1 < LevelCount(); }
    // UnlockPrice of the level after this one, or -1 when there is none.
    int32_t NextLevelPrice(int32_t level) const;
    // The drawables shown at the level; null outside the described levels.
    const std::vector<std::string>* DrawablesAt(int32_t level) const;
    // "rect_" + drawable + "_smoke" for each drawable of the level, in order.
    void GetSmokeRectNames(int32_t level, std::vector<std::string>& out) const;

    std::string name;
    std::vector<std::string> unlockBuilding; // per level: the required building, "" for none
    std::vector<int32_t> unlockLevel;        // per level: its required level, -1 for none
    std::vector<int32_t> unlockPrice;        // per level: the stars the way up to it costs
    std::vector<std::vector<std::string>> drawables;
};

// One building of one player.
struct BuildingLevel {
    const DescBuilding* building = nullptr;
    int32_t level = 0;
};

// A "Buildings" pair of "players.txt" whose name no description has: kept
// with its position among the pairs, so the next save writes it back there.
struct UnknownBuildingPair {
    size_t position = 0;
    std::string name;
    std::string level; // the item as read
};

struct PlayerBuildings {
    std::string playerId;
    // Only described buildings, in the player's order: what the map walks.
    std::vector<std::unique_ptr<BuildingLevel>> levels;
    std::vector<UnknownBuildingPair> unknownPairs; // by ascending position

    // For each building whose level is one of its levels, in order: that
    // level's drawables appended.
    void CollectDrawables(std::vector<std::string>& out) const;
};

extern std::vector<std::unique_ptr<DescBuilding>> g_descBuildings;
extern std::vector<std::unique_ptr<PlayerBuildings>> g_playerBuildings;

// Appends one description per "<Building>" block of the file (read through
// the file system, descrambled). Returns how many were added.
int LoadBuildings(const std::string& fileName);
// The same from a text already descrambled; `source` names it in reports.
int LoadBuildingsText(const std::string& text, const std::string& source);
DescBuilding* FindDescBuilding(const std::string& name);

// Every described building at level 0, appended to g_playerBuildings.
PlayerBuildings* CreatePlayerBuildings(const std::string& playerId);
// The "Buildings" items of "players.txt" as (name, level) pairs, appended to
// g_playerBuildings.
PlayerBuildings* ParsePlayerBuildings(const std::string& playerId, const std::vector<std::string>& items);
// Appends a level-0 record for every described building the player's list
// lacks (an older save, a pair dropped by hand), so the map keeps its
// panorama and landmarks; answers the names added.
std::vector<std::string> AddMissingBuildings(PlayerBuildings& player);
// "{ mill, 2, well, 0 }"; without buildings "{ " directly followed by " }".
std::string FormatPlayerBuildings(const std::string& playerId);
PlayerBuildings* FindPlayerBuildings(const std::string& playerId);
void DeletePlayerBuildings(const std::string& playerId);
BuildingLevel* FindBuildingLevel(const std::string& playerId, const std::string& buildingName);
// Whether the requirement of the record's next level is met. True when there
// is no next level or no requirement; false for a level below 0 and for a
// requirement naming a building the player lacks.
bool IsUpgradeUnlocked(const std::string& playerId, const BuildingLevel& record);

void ClearDescBuildings();
void ReleaseBuildings();
