/*
 * Keeps the players in a vector sorted by Id, so lookups use binary search; g_currentPlayer points
 * into it and g_nextPlayerId numbers new players. ReadPlayers decodes "players.txt", scrambled or
 * else plain UTF-16. ApplyPlayersText then reads each player block through ReadPlayer and
 * AddPlayer, adds missing buildings, checks NextPlayerId and creates a player when none is
 * current. PlayersToText writes the current player first, the others after, then the counter.
 * Stars sit in the last money slot and are spent by UpgradeBuilding, which saves at once.
 */
#include "Players.h"

#include "records/GameSettings.h"
#include "Buildings.h"
#include "LevelPacks.h"
#include "Config/ConfigFileW.h"
#include "Config/ConfigWriterW.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Files/TextDecoding.h"
#include "SaturatingMath.h"
#include "SaveFiles.h"
#include "SavedNumbers.h"
#include "UnreadableSaves.h"
#include "Text/NumberText.h"
#include "Text/TextUtils.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>

std::vector<std::unique_ptr<Player>> g_players;
Player* g_currentPlayer = nullptr;
int32_t g_nextPlayerId = 1;
// The Id GetCurrentPlayerId returns while no player is current.
const char* const g_offlinePlayerId = "OfflinePlayerId";

namespace {

const char* const kPlayersFile = "players.txt";

// The stars never fall below 0; the other slots are only kept.
const SavedNumberRange kMoneyRanges[] = {{"Money slot 0"}, {"Money slot 1"}, {"Money slot 2"}, {"Money slot 3"}, {"Money slot 4"}, NotNegative("stars")};
// Ties the range table to the money array, so ReadSavedNumber gets one range per slot.
static_assert(std::size(kMoneyRanges) == std::tuple_size<decltype(Player::money)>::value, "one range per slot");
static_assert(Player::kStarsSlot == 5, "the stars' range is the last");

// Binary search that holds only while g_players stays sorted by Id; AddPlayer inserts at the
// position found here to keep that order.
auto LowerBoundById(const std::string& id)
{
    return std::lower_bound(g_players.begin(), g_players.end(), id,
                            [](const std::unique_ptr<Player>& p, const std::string& key) { return p->id < key; });
}

bool IsDecimal(const std::string& text)
{
    // Only plain ASCII digits count, so Ids such as "+5" or "-3" never raise the counter.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsListedId(const std::string& id)
{
    auto at = LowerBoundById(id);
    return at != g_players.end() && (*at)->id == id;
}

// A file's NextPlayerId must lie above every numeric Id, or the next new
// player would take a listed Id. Ids are range-checked before the + 1: one
// of 19 or more digits reads as the 64-bit limit.
void RaiseNextPlayerIdAboveIds(const std::string& fileName)
{
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    // Players are in string order, so with Ids "12" and "7" and a counter of 5: "12" raises it to
    // 13, then 7 is below 13 and is skipped.
    for (const auto& player : g_players) {
        if (!IsDecimal(player->id))
            continue;
        const int64_t id = ReadInt64(player->id);
        if (id < g_nextPlayerId)
            continue;
        // The int limit itself cannot take the + 1. The counter is left at the limit, where
        // CreatePlayer finds it taken and searches for a free Id.
        if (id >= kLargest) {
            Report(Severity::Warning, "Players",
                   "Players: player Id %s of \"%s\" leaves no larger NextPlayerId; new players take the lowest "
                   "free Id\n",
                   player->id.c_str(), fileName.c_str());
            g_nextPlayerId = int32_t(kLargest);
            continue;
        }
        const int32_t raised = int32_t(id + 1);
        Report(Severity::Warning, "Players",
               "Players: NextPlayerId %d of \"%s\" is not above player Id %s; raised to %d\n", g_nextPlayerId,
               fileName.c_str(), player->id.c_str(), raised);
        g_nextPlayerId = raised;
    }
}

// NextPlayerId as stored: 1 up to the int limit. Read in 64 bits, so a
// number past the limit is seen as such rather than wrapped.
bool ReadNextPlayerId(const ConfigFileW& doc, const std::string& fileName)
{
    const std::u16string* value = doc.FindValue("NextPlayerId");
    // A missing or empty value leaves the counter as it was; the caller reports that only when
    // blocks were read.
    if (!value || value->empty())
        return false;
    const int64_t next = ReadInt64(ToNarrow(*value));
    // Example: "0" reads as 1 and "9999999999" as 2147483647, each with a report.
    const int64_t kept = std::clamp<int64_t>(next, 1, std::numeric_limits<int32_t>::max());
    if (kept != next)
        Report(Severity::Warning, "Players", "Players: NextPlayerId %lld of \"%s\" is out of range; read as %lld\n",
               static_cast<long long>(next), fileName.c_str(), static_cast<long long>(kept));
    g_nextPlayerId = int32_t(kept);
    return true;
}

// The file's text as stored (scrambled UTF-16) or, when only that reads as
// whole config text, as a plain one edited by hand. A file that cannot be
// read in full is reported and its bytes kept before any save replaces it;
// of a file cut in the middle of a character the whole ones are read.
std::u16string ReadPlayersText(const std::vector<uint8_t>& bytes, const std::string& fileName)
{
    // Drops a trailing odd byte so the decoder sees whole 16-bit units; 101 bytes decode as 100.
    const size_t whole = bytes.size() & ~size_t(1);
    std::u16string text;
    if (!DecodeTextW(bytes.data(), whole, text, true) || text.empty()) {
        Report(Severity::Error, "Players", "Players: \"%s\" is empty or not UTF-16; a new player starts\n",
               fileName.c_str());
        if (!bytes.empty())
            KeepUnreadableSave(fileName, "it is no UTF-16 text");
        return std::u16string();
    }
    std::string fault = FindSaveTextFault(text);
    // Text that decoded without fault still counts as faulty when a byte was dropped.
    if (fault.empty() && whole != bytes.size())
        fault = "it ends in half a character (cut short?)";
    if (fault.empty())
        return text;
    std::u16string plain;
    // The plain reading is tried only on an even-length file and is taken only when it has no
    // fault. Otherwise the scrambled text is returned as it is, after its bytes are kept.
    if (whole == bytes.size() && DecodeTextW(bytes.data(), whole, plain, false) && FindSaveTextFault(plain).empty()) {
        Report(Severity::Warning, fileName.c_str(), "%s: stored without scrambling (edited by hand?); read as plain text\n", fileName.c_str());
        return plain;
    }
    KeepUnreadableSave(fileName, fault);
    return text;
}

// Every read player gets the described buildings its list lacks, at level
// 0, in one report for the whole file.
void AddBuildingsPlayersLack(const std::string& fileName)
{
    int players = 0;
    std::vector<std::string> names;
    for (const auto& player : g_players) {
        PlayerBuildings* buildings = FindPlayerBuildings(player->id);
        if (!buildings)
            continue;
        // Names are gathered once each across all players, so the single report lists each
        // building once.
        const std::vector<std::string> added = AddMissingBuildings(*buildings);
        if (added.empty())
            continue;
        ++players;
        for (const std::string& name : added)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    }
    if (players == 0)
        return;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    Report(Severity::Warning, "Players", "Players: %d player(s) of \"%s\" lacked buildings that \"buildings.desc\" describes (%s); "
                                         "added at level 0\n",
           players, fileName.c_str(), list.c_str());
}

void WritePlayerSection(ConfigWriterW& root, const char* header, const Player& player)
{
    ConfigWriterW section = root.BeginSection(header);
    player.Write(section);
    root.EndSection(section);
}

} // namespace

Player::Player(std::string newId, std::u16string newName) : id(std::move(newId)),
                                                            name(std::move(newName)) { }

void Player::Read(const ConfigFileW& block, std::string& clampedNumbers)
{
    block.GetString("Id", id);
    // The Id and the Buildings items are written back as they are: what the
    // file cannot hold (a brace, a line break inside braces, a control
    // character) would break the block at the next read.
    const std::string givenId = id;
    // The Id is copied first so the report can show it both before and after the change.
    if (MakeStorableValue(id))
        Report(Severity::Warning, "Players",
               "Players: player Id \"%s\" holds a brace or a control character; read as \"%s\"\n",
               givenId.c_str(), id.c_str());
    block.GetWString("Name", name);
    std::string clamps;
    // An empty CurrentLevel keeps the current value. A negative number is still taken, but it is
    // reported.
    if (const std::u16string* level = block.FindValue("CurrentLevel")) {
        if (level->empty())
            Report(Severity::Warning, "Players",
                   "Players: player \"%s\" has an empty CurrentLevel; it stays %d\n", id.c_str(),
                   currentLevel.number);
        else
            currentLevel.number = ReadSavedNumber(*level, {"CurrentLevel"}, clamps);
        if (currentLevel.number < 0 && !level->empty())
            Report(Severity::Warning, "Players",
                   "Players: player \"%s\" has CurrentLevel %d; no level starts from it\n", id.c_str(),
                   currentLevel.number);
    }
    // Only the number is stored in the file, so the comics flag always reads back as 0.
    currentLevel.isComics = 0;
    // Missing slots stay 0, values beyond the array are ignored, and each slot is clamped to its
    // own range.
    money.fill(0);
    std::vector<std::u16string> values;
    if (block.GetStringList("Money", values))
        for (size_t i = 0; i < values.size() && i < money.size(); ++i)
            money[i] = ReadSavedNumber(values[i], kMoneyRanges[i], clamps);
    // One fragment per player, joined into the single file-wide report that ApplyPlayersText
    // writes.
    if (!clamps.empty())
        clampedNumbers += (clampedNumbers.empty() ? "player \"" : ", player \"") + id + "\" " + clamps;
    std::vector<std::u16string> items;
    block.GetStringList("Buildings", items);
    std::vector<std::string> narrowItems;
    narrowItems.reserve(items.size());
    bool itemsChanged = false;
    for (const std::u16string& item : items) {
        narrowItems.push_back(ToNarrow(item));
        itemsChanged = MakeStorableValue(narrowItems.back()) || itemsChanged;
    }
    if (itemsChanged)
        Report(Severity::Warning, "Players",
               "Players: the Buildings of player \"%s\" hold a brace or a control character; read with \"?\" "
               "in their place\n",
               id.c_str());
    // Buildings are filed under the Id as possibly rewritten above, the same one AddPlayer sorts
    // by.
    ParsePlayerBuildings(id, narrowItems);
}

void Player::Write(ConfigWriterW& writer) const
{
    std::u16string storedName = name;
    // Every save writes every player: each such name is reported once.
    static std::set<std::u16string> reportedNames;
    if (MakeStorablePlayerName(storedName) && reportedNames.insert(name).second)
        Report(Severity::Warning, "Players",
               "Players: the name of player \"%s\" holds \"{\", \"}\", \"//\" or a control character; stored "
               "with \"?\" in their place\n",
               id.c_str());
    writer.WriteString("Id", id);
    writer.WriteWString("Name", storedName);
    writer.WriteInt("CurrentLevel", currentLevel.number);
    writer.WriteIntList("Money", std::vector<int>(money.begin(), money.end()));
    writer.WriteString("Buildings", FormatPlayerBuildings(id));
}

std::u16string Player::GetCurrentLevelText() const { return IntToTextW(currentLevel.number); }

void LoadPlayers() { ReadPlayers(kPlayersFile); }

// A held save counts as success: nothing is written and true is returned.
bool SavePlayers() { return g_playerSavesHeld || IsSaveHeld(kPlayersFile) || WritePlayers(kPlayersFile); }

void RunPlayersStartupStep()
{
    LoadPlayers();
    LoadScores();
}

void ReadPlayers(const std::string& fileName)
{
    std::u16string text;
    std::vector<uint8_t> bytes;
    if (ReadSaveBytes(fileName, bytes) == SaveRead::Read)
        text = ReadPlayersText(bytes, fileName);
    ApplyPlayersText(text, fileName);
}

void ApplyPlayersText(const std::u16string& text, const std::string& fileName)
{
    ConfigFileW doc(text);
    int blocks = 0;
    std::string clampedNumbers;
    for (const ConfigSectionW& section : doc.sections) {
        // <UserPlayer> marks the current player; when several appear, the last one read wins.
        // Sections of other names are skipped.
        const bool isCurrent = section.name == "<UserPlayer>";
        if (!isCurrent && section.name != "<Player>")
            continue;
        ++blocks;
        // On a duplicate Id this returns the player listed earlier, so a duplicated <UserPlayer>
        // selects that earlier player.
        Player* player = ReadPlayer(ConfigFileW(section.body), clampedNumbers);
        if (isCurrent)
            g_currentPlayer = player;
    }
    if (!clampedNumbers.empty())
        Report(Severity::Warning, "Players",
               "Players: numbers of \"%s\" out of range, read as the nearest in range: %s\n", fileName.c_str(),
               clampedNumbers.c_str());
    if (!text.empty() && blocks == 0)
        Report(Severity::Error, "Players",
               "Players: \"%s\" has no player block; a new player starts\n", fileName.c_str());
    AddBuildingsPlayersLack(fileName);
    if (!ReadNextPlayerId(doc, fileName) && blocks > 0)
        Report(Severity::Warning, "Players", "Players: \"%s\" has no NextPlayerId\n", fileName.c_str());
    // Runs even when the file has no NextPlayerId, so whatever value the counter holds is raised
    // above the read Ids.
    RaiseNextPlayerIdAboveIds(fileName);

    if (!g_currentPlayer) {
        if (blocks > 0)
            Report(Severity::Warning, "Players",
                   "Players: \"%s\" has no <UserPlayer> block; a new player starts beside the %zu read\n",
                   fileName.c_str(), g_players.size());
        std::unique_ptr<Player> created = CreatePlayer();
        const Player* fresh = created.get();
        g_currentPlayer = AddPlayer(std::move(created));
        // Buildings are created only when the new player was in fact inserted rather than matched
        // to a listed Id.
        if (g_currentPlayer == fresh)
            CreatePlayerBuildings(g_currentPlayer->id);
    }
}

std::u16string PlayersToText()
{
    ConfigWriterW root;
    // The current player is written under its own header; the loop below skips it by pointer, so
    // it appears once.
    if (g_currentPlayer)
        WritePlayerSection(root, "<UserPlayer>", *g_currentPlayer);
    for (const auto& player : g_players)
        if (player.get() != g_currentPlayer)
            WritePlayerSection(root, "<Player>", *player);
    root.WriteInt("NextPlayerId", g_nextPlayerId);
    return root.GetText();
}

bool WritePlayers(const std::string& fileName)
{
    return g_fileSystem.GetUserRoot().WriteTextFileW(fileName, PlayersToText());
}

Player* ReadPlayer(const ConfigFileW& block, std::string& clampedNumbers)
{
    // Starts with an empty Id and name; Read fills them from the block.
    auto player = std::make_unique<Player>(std::string(), std::u16string());
    player->Read(block, clampedNumbers);
    const Player* fresh = player.get();
    Player* listed = AddPlayer(std::move(player));
    // AddPlayer kept the earlier player with this Id, and the new one is destroyed with its
    // pointer. Only a buildings entry that is last and carries this Id is popped.
    if (listed != fresh) {
        // Player::Read appended the dropped block's buildings last.
        Report(Severity::Warning, "Players",
               "Players: a second block with Id \"%s\" is left out\n", listed->id.c_str());
        if (!g_playerBuildings.empty() && g_playerBuildings.back()->playerId == listed->id)
            g_playerBuildings.pop_back();
    }
    return listed;
}

Player* AddPlayer(std::unique_ptr<Player> player)
{
    auto at = LowerBoundById(player->id);
    // A duplicate Id never replaces the listed player; the caller compares pointers to tell the
    // cases apart.
    if (at != g_players.end() && (*at)->id == player->id)
        return at->get();
    return g_players.insert(at, std::move(player))->get();
}

std::unique_ptr<Player> CreatePlayer()
{
    int32_t number = g_nextPlayerId;
    if (IsListedId(std::to_string(number))) {
        // The reader raises the counter above every listed Id, so this is
        // one stuck at its limit: the lowest free number is taken.
        number = 1;
        while (IsListedId(std::to_string(number)))
            ++number;
        Report(Severity::Warning, "Players",
               "Players: Id %d (NextPlayerId) is taken and cannot be raised; the new player takes Id %d\n",
               g_nextPlayerId, number);
    } else {
        // Saturates at the int limit instead of wrapping to a negative Id.
        g_nextPlayerId = SaturatingAdd(g_nextPlayerId, 1);
    }
    auto player = std::make_unique<Player>(std::to_string(number), g_stringTable.Get("player") + u" " + IntToTextW(number));
    player->currentLevel = {1, 0};
    return player;
}

Player* FindPlayer(const Player& player)
{
    auto at = LowerBoundById(player.id);
    return at != g_players.end() && (*at)->id == player.id ? at->get() : nullptr;
}

void RemoveCurrentPlayer()
{
    auto it = std::find_if(g_players.begin(), g_players.end(),
                           [](const std::unique_ptr<Player>& p) { return p.get() == g_currentPlayer; });
    if (it != g_players.end())
        g_players.erase(it);
    // After removal the first player in Id order becomes current, or null when the list is empty,
    // which makes the getters fall back to their defaults.
    g_currentPlayer = g_players.empty() ? nullptr : g_players.front().get();
}

void DestroyPlayers()
{
    g_currentPlayer = nullptr;
    g_players.clear();
    // Resets the counter so a following read starts from 1 before the file's value and the Ids
    // raise it.
    g_nextPlayerId = 1;
}

std::u16string GetCurrentPlayerName() { return g_currentPlayer ? g_currentPlayer->name : std::u16string(); }

// Level -1 stands for no current player, matching the "-1" text below.
LevelId GetCurrentPlayerLevel() { return g_currentPlayer ? g_currentPlayer->currentLevel : LevelId {-1, 0}; }

std::u16string GetCurrentPlayerLevelText()
{
    return g_currentPlayer ? g_currentPlayer->GetCurrentLevelText() : std::u16string(u"-1");
}

std::u16string GetPlayerName(int index)
{
    if (index < 0 || size_t(index) >= g_players.size())
        return std::u16string();
    return g_players[size_t(index)]->name;
}

const std::vector<std::unique_ptr<Player>>& GetPlayers() { return g_players; }

std::u16string GetPlayerNameWidthSample() { return u"WWWWWWWWWW"; }

std::string GetCurrentPlayerId() { return g_currentPlayer ? g_currentPlayer->id : std::string(g_offlinePlayerId); }

int32_t GetCurrentPlayerStars() { return g_currentPlayer ? g_currentPlayer->money[Player::kStarsSlot] : 0; }

void AdvanceCurrentPlayerLevel()
{
    if (g_currentPlayer)
        g_currentPlayer->currentLevel.number = SaturatingAdd(g_currentPlayer->currentLevel.number, 1);
}

void AddCurrentPlayerStars(int32_t stars)
{
    if (!g_currentPlayer)
        return;
    int32_t& slot = g_currentPlayer->money[Player::kStarsSlot];
    // Adding a negative amount never leaves the stars below 0.
    slot = std::max(SaturatingAdd(slot, stars), 0);
}

bool MakeStorablePlayerName(std::u16string& name) { return MakeStorableValue(name); }

bool CanUpgradeBuilding(const BuildingLevel& record)
{
    const DescBuilding& building = *record.building;
    // All three must hold: a next level exists, the upgrade is unlocked for this player Id, and
    // the stars cover its price.
    return building.HasNextLevel(record.level) && IsUpgradeUnlocked(GetCurrentPlayerId(), record) &&
           GetCurrentPlayerStars() >= building.NextLevelPrice(record.level);
}

bool UpgradeBuilding(BuildingLevel& record)
{
    if (!CanUpgradeBuilding(record))
        return false;
    // The price is read before the level rises, so it is the price of the level being bought.
    const int32_t price = record.building->NextLevelPrice(record.level);
    record.level += 1;
    if (price > 0)
        AddCurrentPlayerStars(-price);
    // The save's result is not checked; true means the level in memory was raised.
    SavePlayers();
    return true;
}
