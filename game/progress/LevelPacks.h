#pragma once
// Level packs from "levelpacks.desc": each lists its level and comics-level
// numbers. Per level the progress (0 locked, 1 open, 2 to 4 completed with
// 1 to 3 stars) and the tries are kept, saved in "settings.txt" as one
// <LevelPackProgress> section per pack. Beside them the read-only table of
// best scores per player from "scores.txt".
#include "records/LevelId.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConfigFile;
class ConfigWriter;

struct LevelPackEntry {
    int32_t number = 0;
    int32_t progress = 0; // 0 locked, 1 open, 2..4 completed with progress - 1 stars
    int32_t tries = 0;
};

class LevelPack {
public:
    // Reads one <LevelPack> section.
    explicit LevelPack(const ConfigFile& section);

    void Read(const ConfigFile& section);
    // One entry {n, 0, 0} per number n > 0 of the key's list.
    static void ReadLevelList(const ConfigFile& section, const std::string& key, std::vector<LevelPackEntry>& list);
    // Name, ProgressMain and TriesMain, one number per level.
    void WriteProgress(ConfigWriter& writer) const;
    // ProgressMain and TriesMain, cut or padded with 0 to the levels.
    void ReadProgress(const ConfigFile& section);

    // kind 0: levels[index]; kind 1: the comics entry of that level's number.
    LevelPackEntry* GetEntry(size_t index, int kind);
    void UnlockFirstLevel();
    // Opens the level after id in this pack; next = {id + 1, 0}. Nothing when
    // id is not one of the pack's levels.
    void UnlockNextLevel(const LevelId& id, LevelId& next);
    bool AreAllLevelsOpen() const;
    bool IsLastCompletedLevel(const LevelId& id) const;
    // One more try on a level not yet completed; returns its entry or null.
    LevelPackEntry* CountTry(const LevelId& id);
    // Index of the number in levels, or -1.
    int IndexOfLevel(int32_t number) const;

    std::string name;
    int32_t type = 0; // read and kept, unused
    std::vector<LevelPackEntry> levels;
    std::vector<LevelPackEntry> comics; // progress and tries only in memory
};

struct ScoreEntry {
    std::string playerId;
    std::string key;
    int32_t score = 0;
};

extern std::vector<std::unique_ptr<LevelPack>> g_levelPacks;
extern LevelId g_gameEndLevel;               // the level after the last one; {0, 0} without packs
extern std::vector<ScoreEntry> g_scoreTable; // sorted by key + player id

// Appends a pack per <LevelPack> section, reads "levels.m" (nothing is taken
// from it), then ComputeGameEndLevel. Returns the packs added.
int LoadLevelPacks(const std::string& fileName);
void DestroyLevelPacks();

// The settings file's side: one section per pack, and their reading back
// with the first level and the level after the last completed one opened.
// Sections naming no loaded pack (a broken or older "levelpacks.desc") are
// kept as read and written after the packs' own, so no save drops that
// progress and it comes back with its pack.
void WriteLevelPackProgress(ConfigWriter& writer);
void ReadLevelPackProgress(ConfigFile& doc);

// A <LevelPackProgress> section of a pack that is not loaded.
struct UnknownPackProgress {
    std::string name;
    std::vector<int> progress;
    std::vector<int> tries;
};
extern std::vector<UnknownPackProgress> g_unknownPackProgress;

LevelPack* FindLevelPackByName(const std::string& name);
LevelPack* FindLevelPackOfLevel(int32_t number);
// When id is the last completed level of its pack, the level after it opens
// (the next pack's first when the pack is all open; then next is set).
void AdvanceLevel(const LevelId& id, LevelId& next);
void FindLastOpenLevel(LevelId& out);
void FindLastCompletedLevel(LevelId& out);
int32_t CountTotalStars();
// counts[stars - 1] += 1 per level completed with 1 to 3 stars (not cleared).
void CountLevelsByStars(int32_t counts[3]);
void ComputeGameEndLevel();

void LoadScores(); // "scores.txt"
void ReadScores(const std::string& fileName);
// Keeps the better score per (key, player id); true when it improved (or a
// new entry's score is above 0).
bool RecordBestScore(const std::string& playerId, const std::string& key, int32_t score);
// The current player's scores summed, clamped to the int range.
int32_t SumCurrentPlayerScores();
void ClearScores();
