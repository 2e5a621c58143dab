#pragma once
// The local player profiles, one of them current, saved together in
// "players.txt" (wide config text, UTF-16 with a byte-order mark, scrambled):
//
//   <UserPlayer>           the current player
//   {
//      Id=1
//      Name=Player 1
//      CurrentLevel=4
//      Money={ 0, 0, 0, 0, 0, 3 }
//      Buildings={ mill, 1, well, 0 }
//   }
//   <Player>               every other player, in Id order
//   { ... }
//   NextPlayerId=3
//
// Every change is saved at once by whoever makes it, as the whole file.
#include "records/LevelId.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConfigFileW;
class ConfigWriterW;
struct BuildingLevel;

struct Player {
    static constexpr size_t kStarsSlot = 5;

    Player(std::string id, std::u16string name);

    // One player block; the building levels go to ParsePlayerBuildings.
    // Numbers out of their range are clamped and named in `clampedNumbers`
    // (after a ", " when it names some already) for the file's one report.
    void Read(const ConfigFileW& block, std::string& clampedNumbers);
    void Write(ConfigWriterW& writer) const;
    // CurrentLevel's number as wide decimal text.
    std::u16string GetCurrentLevelText() const;

    std::string id;
    std::u16string name;
    LevelId currentLevel {-1, 0};
    std::array<int32_t, 6> money {}; // slot 5: the stars
};

extern std::vector<std::unique_ptr<Player>> g_players; // sorted byte-wise by Id
extern Player* g_currentPlayer;
extern int32_t g_nextPlayerId;
extern const char* const g_offlinePlayerId; // "OfflinePlayerId"

// ReadPlayers / WritePlayers of "players.txt".
void LoadPlayers();
bool SavePlayers();
// The start-up's players step: "players.txt", then "scores.txt".
void RunPlayersStartupStep();
void ReadPlayers(const std::string& fileName);
// The reading of a file's text (descrambled, without its mark); `fileName`
// names it in reports.
void ApplyPlayersText(const std::u16string& text, const std::string& fileName);
// The file's text (before its mark and scrambling).
std::u16string PlayersToText();
// Into the user folder, replacing the old file only once the new one is
// wholly written.
bool WritePlayers(const std::string& fileName);

// A player block read (Player::Read) and added (AddPlayer).
Player* ReadPlayer(const ConfigFileW& block, std::string& clampedNumbers);
// Inserts in Id order; when the Id is listed already the given record is
// dropped and the listed one returned.
Player* AddPlayer(std::unique_ptr<Player> player);
// A new player named by the "player" text and the next number, at level 1;
// not yet listed.
std::unique_ptr<Player> CreatePlayer();
Player* FindPlayer(const Player& player);
// Drops the current player (its building levels are the caller's to remove
// first); the first listed player, if any, becomes current.
void RemoveCurrentPlayer();
void DestroyPlayers();

std::u16string GetCurrentPlayerName();
LevelId GetCurrentPlayerLevel();
std::u16string GetCurrentPlayerLevelText();
std::u16string GetPlayerName(int index);
const std::vector<std::unique_ptr<Player>>& GetPlayers();
std::u16string GetPlayerNameWidthSample();
// The current player's Id, or g_offlinePlayerId without one: the key of
// building levels and scores.
std::string GetCurrentPlayerId();
// The current player's stars; 0 without a current player.
int32_t GetCurrentPlayerStars();
// A won level: the current player's CurrentLevel number + 1 (saturating,
// IsComics kept); nothing without a current player. Does not save.
void AdvanceCurrentPlayerLevel();
// Adds stars to the current player (nothing without one), saturating at the
// int range and never below 0. Does not save.
void AddCurrentPlayerStars(int32_t stars);

// The config text cannot hold "{", "}", "//" or a line break inside a
// value: a name with them would close its block early, swallow the block or
// be cut. MakeStorableValue: each becomes "?"; true when it changed.
bool MakeStorablePlayerName(std::u16string& name);

// The building upgrade of the map for the current player: the record's next
// level exists, its requirement is met and the stars reach its price.
bool CanUpgradeBuilding(const BuildingLevel& record);
// When CanUpgradeBuilding: the level goes up by one, the price (when above
// 0) is taken from the stars (never below 0) and "players.txt" is written.
bool UpgradeBuilding(BuildingLevel& record);
