/*
 * Loads the level packs, keeps each level's progress and try count, and stores the best scores.
 * Progress runs from 0 to 4: 0 is closed, 1 is open, and 2 to 4 are completed with progress minus
 * one stars. ReadLevelPackProgress matches saved progress to packs by name and must follow
 * LoadLevelPacks; sections naming no pack are kept in g_unknownPackProgress and written back
 * unchanged. After reading, the first pack's first level is opened and AdvanceLevel runs from the
 * last open level. Scores live in g_scoreTable, sorted by key followed by player id.
 */
#include "LevelPacks.h"

#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"
#include "Core/Diagnostics.h"
#include "Files/DataFileText.h"
#include "Files/FileSystem.h"
#include "Players.h"
#include "SaturatingMath.h"
#include "SaveFiles.h"
#include "Text/NumberText.h"

#include <algorithm>

std::vector<std::unique_ptr<LevelPack>> g_levelPacks;
LevelId g_gameEndLevel {0, 0};
std::vector<ScoreEntry> g_scoreTable;
std::vector<UnknownPackProgress> g_unknownPackProgress;

namespace {

constexpr int32_t kMaxProgress = 4;

// The descrambled text of a data file; false (text empty) when missing or
// empty. One that cannot be read in full is reported with `instead`.
bool ReadDataText(const std::string& fileName, std::string& text, const char* area, const char* instead)
{
    return ReadConfigDataText(fileName, text, true, area, instead);
}

// The number after n, or none when n is the largest int.
bool NextNumber(int32_t n, int32_t& next)
{
    // Guards the step to the following pack's first level against overflow at the largest number.
    if (n == INT32_MAX)
        return false;
    next = n + 1;
    return true;
}

// g_scoreTable is kept sorted by this concatenation, and RecordBestScore searches with it.
std::string ScoreSortKey(const std::string& key, const std::string& playerId) { return key + playerId; }

} // namespace

// ---- LevelPack -----------------------------------------------------------

LevelPack::LevelPack(const ConfigFile& section) { Read(section); }

void LevelPack::Read(const ConfigFile& section)
{
    section.GetString("Name", name);
    // The name goes into settings.txt: one it cannot hold would break the
    // file and lose the pack's progress at the next read.
    const std::string given = name;
    // MakeStorableValue rewrites the name in place and reports whether it changed anything; the
    // rewritten name is the one matched against saved progress.
    if (MakeStorableValue(name))
        Report(Severity::Warning, "Level packs",
               "Level packs: the pack name \"%s\" holds a line break, a brace, \"//\" or a control character, "
               "which settings.txt cannot keep; it is read as \"%s\"\n",
               given.c_str(), name.c_str());
    section.GetInt("Type", type);
    ReadLevelList(section, "Levels", levels);
    ReadLevelList(section, "Comics", comics);
}

void LevelPack::ReadLevelList(const ConfigFile& section, const std::string& key, std::vector<LevelPackEntry>& list)
{
    list.clear();
    std::vector<int> numbers;
    section.GetIntList(key, numbers);
    // Numbers of 0 or less are dropped; every kept entry starts closed with no tries until
    // progress is read.
    for (int n : numbers)
        if (n > 0)
            list.push_back({n, 0, 0});
}

void LevelPack::WriteProgress(ConfigWriter& writer) const
{
    std::vector<int> progress;
    std::vector<int> tries;
    // Only the main levels are written; comic entries carry no saved progress.
    for (const LevelPackEntry& entry : levels) {
        progress.push_back(entry.progress);
        tries.push_back(entry.tries);
    }
    writer.WriteString("Name", name);
    writer.WriteIntList("ProgressMain", progress);
    writer.WriteIntList("TriesMain", tries);
}

void LevelPack::ReadProgress(const ConfigFile& section)
{
    std::vector<int> progress;
    std::vector<int> tries;
    section.GetIntList("ProgressMain", progress);
    section.GetIntList("TriesMain", tries);
    // Lists of another length are cut or padded with 0 to the level count, so levels added to a
    // pack start closed. Progress is clamped, 7 to 4 and -1 to 0; tries are taken as read.
    progress.resize(levels.size(), 0);
    tries.resize(levels.size(), 0);
    bool clamped = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i].progress = std::clamp(progress[i], 0, kMaxProgress);
        levels[i].tries = tries[i];
        clamped = clamped || levels[i].progress != progress[i];
    }
    if (clamped)
        Report(Severity::Warning, "Level packs",
               "Level packs: progress of pack \"%s\" outside 0..4 is read as the nearest of them\n",
               name.c_str());
}

LevelPackEntry* LevelPack::GetEntry(size_t index, int kind)
{
    if (index >= levels.size())
        return nullptr;
    // Kind 0 is the level itself and kind 1 is the comic with the same number; any other kind, or
    // an index past the levels, gives null.
    if (kind == 0)
        return &levels[index];
    if (kind != 1)
        return nullptr;
    auto it = std::find_if(comics.begin(), comics.end(),
                           [&](const LevelPackEntry& e) { return e.number == levels[index].number; });
    return it == comics.end() ? nullptr : &*it;
}

int LevelPack::IndexOfLevel(int32_t number) const
{
    auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelPackEntry& e) { return e.number == number; });
    return it == levels.end() ? -1 : int(it - levels.begin());
}

void LevelPack::UnlockFirstLevel()
{
    if (!levels.empty())
        levels[0].progress = std::max(levels[0].progress, 1);
}

void LevelPack::UnlockNextLevel(const LevelId& id, LevelId& next)
{
    const int i = IndexOfLevel(id.number);
    if (i < 0)
        return;
    if (!id.isComics && size_t(i) + 1 < levels.size())
        levels[size_t(i) + 1].progress = std::max(levels[size_t(i) + 1].progress, 1);
    next = {SaturatingAdd(id.number, 1), 0};
}

bool LevelPack::AreAllLevelsOpen() const
{
    // An empty pack counts as all open.
    return std::all_of(levels.begin(), levels.end(), [](const LevelPackEntry& e) { return e.progress > 0; });
}

bool LevelPack::IsLastCompletedLevel(const LevelId& id) const
{
    // Only the last completed main level qualifies: replaying an earlier level while a later one
    // is done returns false.
    auto it = std::find_if(levels.rbegin(), levels.rend(), [](const LevelPackEntry& e) { return e.progress >= 2; });
    return it != levels.rend() && it->number == id.number && !id.isComics;
}

LevelPackEntry* LevelPack::CountTry(const LevelId& id)
{
    const int i = IndexOfLevel(id.number);
    LevelPackEntry* entry = i < 0 ? nullptr : GetEntry(size_t(i), id.isComics);
    // Tries stop counting once the entry is completed (progress 2 or more).
    if (entry && entry->progress < 2)
        entry->tries = SaturatingAdd(entry->tries, 1);
    return entry;
}

// ---- the pack list -------------------------------------------------------

int LoadLevelPacks(const std::string& fileName)
{
    std::string text;
    // A failed read leaves text empty, so parsing goes on with no sections and the second error
    // below is skipped. Packs are appended to any already loaded.
    if (!ReadDataText(fileName, text, "Level packs", "the packs it could read are used"))
        Report(Severity::Error, "Level packs",
               "Level packs: \"%s\" is missing or empty; there are no levels to play\n", fileName.c_str());
    ConfigFile doc(text);
    int added = 0;
    for (const ConfigSection& section : doc.sections) {
        if (section.name != "<LevelPack>")
            continue;
        g_levelPacks.push_back(std::make_unique<LevelPack>(ConfigFile(section.body)));
        ++added;
    }
    if (!text.empty() && added == 0)
        Report(Severity::Error, "Level packs", "Level packs: \"%s\" has no <LevelPack> section\n", fileName.c_str());
    // "levels.m" is read and parsed as the packs' companion; nothing in it
    // is used.
    std::string levelList;
    if (FileNode* node = g_fileSystem.Find("levels.m"))
        node->ReadText(levelList, true);
    ConfigFile unused(levelList);
    // The game-end level is recomputed from the last pack after each load.
    ComputeGameEndLevel();
    return added;
}

void DestroyLevelPacks()
{
    g_levelPacks.clear();
    g_unknownPackProgress.clear();
}

void WriteLevelPackProgress(ConfigWriter& writer)
{
    // Known packs are written first, then kept unknown progress in read order, so section order
    // can differ from the file that was read.
    for (const auto& pack : g_levelPacks) {
        ConfigWriter section = writer.BeginSection("<LevelPackProgress>");
        pack->WriteProgress(section);
        writer.EndSection(section);
    }
    for (const UnknownPackProgress& kept : g_unknownPackProgress) {
        ConfigWriter section = writer.BeginSection("<LevelPackProgress>");
        section.WriteString("Name", kept.name);
        section.WriteIntList("ProgressMain", kept.progress);
        section.WriteIntList("TriesMain", kept.tries);
        writer.EndSection(section);
    }
}

void ReadLevelPackProgress(ConfigFile& doc)
{
    g_unknownPackProgress.clear();
    std::string unknownNames;
    std::string name; // a section without Name continues the previous one's
    for (const ConfigSection& section : doc.sections) {
        if (section.name != "<LevelPackProgress>")
            continue;
        const ConfigFile body(section.body);
        body.GetString("Name", name);
        // A later section naming the same pack reads over the earlier one.
        if (LevelPack* pack = FindLevelPackByName(name)) {
            pack->ReadProgress(body);
            continue;
        }
        UnknownPackProgress kept {name, {}, {}};
        MakeStorableValue(kept.name);
        body.GetIntList("ProgressMain", kept.progress);
        body.GetIntList("TriesMain", kept.tries);
        g_unknownPackProgress.push_back(std::move(kept));
        // Only the first three unknown names go into the report, but the count covers all of them.
        if (g_unknownPackProgress.size() <= 3)
            unknownNames += std::string(unknownNames.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    if (!g_unknownPackProgress.empty())
        Report(Severity::Warning, "Level packs", "Level packs: the saved progress of %zu pack(s) (%s%s) names no loaded pack; it is kept as "
                                                 "it is for when the pack is back\n",
               g_unknownPackProgress.size(), unknownNames.c_str(), g_unknownPackProgress.size() > 3 ? ", ..." : "");
    // The first level opens even on a fresh save. AdvanceLevel then works from the last open
    // level; its proposed next level is dropped and only the unlocks it made remain. With no open
    // level, the number -1 matches no pack, because pack levels are above 0.
    if (!g_levelPacks.empty())
        g_levelPacks.front()->UnlockFirstLevel();
    LevelId lastOpen;
    FindLastOpenLevel(lastOpen);
    LevelId next;
    AdvanceLevel(lastOpen, next);
}

LevelPack* FindLevelPackByName(const std::string& name)
{
    for (const auto& pack : g_levelPacks)
        if (pack->name == name)
            return pack.get();
    return nullptr;
}

LevelPack* FindLevelPackOfLevel(int32_t number)
{
    // The first pack holding the number wins.
    for (const auto& pack : g_levelPacks)
        if (pack->IndexOfLevel(number) >= 0)
            return pack.get();
    return nullptr;
}

void AdvanceLevel(const LevelId& id, LevelId& next)
{
    LevelPack* pack = FindLevelPackOfLevel(id.number);
    // Acts only when id is its pack's last completed level; replaying an earlier level proposes
    // nothing.
    if (!pack || !pack->IsLastCompletedLevel(id))
        return;
    if (!pack->AreAllLevelsOpen()) {
        pack->UnlockNextLevel(id, next);
        return;
    }
    int32_t following = 0;
    // Packs are linked by number: after a full pack ending at 10, the next pack is the one holding
    // 11; when there is none, the game-end level is proposed.
    LevelPack* nextPack = NextNumber(id.number, following) ? FindLevelPackOfLevel(following) : nullptr;
    if (!nextPack) {
        next = g_gameEndLevel;
        return;
    }
    nextPack->UnlockFirstLevel();
    next = {nextPack->levels.empty() ? 0 : nextPack->levels.front().number, 0};
}

namespace {

void FindLastLevelWithProgressAbove(int32_t progress, LevelId& out)
{
    // Scans the packs and their main levels from the end, so the answer is the latest qualifying
    // level in pack order, or {-1, 0} when none qualifies.
    for (auto pack = g_levelPacks.rbegin(); pack != g_levelPacks.rend(); ++pack)
        for (auto entry = (*pack)->levels.rbegin(); entry != (*pack)->levels.rend(); ++entry)
            if (entry->progress > progress) {
                out = {entry->number, 0};
                return;
            }
    out = {-1, 0};
}

} // namespace

void FindLastOpenLevel(LevelId& out) { FindLastLevelWithProgressAbove(0, out); }

void FindLastCompletedLevel(LevelId& out) { FindLastLevelWithProgressAbove(1, out); }

int32_t CountTotalStars()
{
    int64_t stars = 0;
    for (const auto& pack : g_levelPacks)
        for (const LevelPackEntry& entry : pack->levels)
            if (entry.progress > 0)
                stars += int64_t(entry.progress) - 1;
    return ClampToInt32(stars);
}

void CountLevelsByStars(int32_t counts[3])
{
    // Adds to the caller's counts without zeroing them: counts[0] gets one-star levels and
    // counts[2] three-star ones.
    for (const auto& pack : g_levelPacks)
        for (const LevelPackEntry& entry : pack->levels)
            if (entry.progress >= 2 && entry.progress <= 4)
                counts[entry.progress - 2] = SaturatingAdd(counts[entry.progress - 2], 1);
}

void ComputeGameEndLevel()
{
    // With no packs the end level keeps its last value; an empty last pack gives 1, otherwise the
    // answer is its last number plus one.
    if (g_levelPacks.empty())
        return;
    const LevelPack& last = *g_levelPacks.back();
    g_gameEndLevel = {last.levels.empty() ? 1 : SaturatingAdd(last.levels.back().number, 1), 0};
}

// ---- scores --------------------------------------------------------------

void LoadScores() { ReadScores("scores.txt"); }

void ReadScores(const std::string& fileName)
{
    // Read whole like a save, so bound like one; never written, so left where it is.
    uint64_t size = 0;
    // The size check comes before any read, so an oversized file is never loaded.
    if (IsLargerThanAnySave(fileName, size)) {
        Report(Severity::Error, "Scores", "Scores: \"%s\" has %llu bytes, more than the game reads (at most %llu); no best scores\n",
               fileName.c_str(), static_cast<unsigned long long>(size), static_cast<unsigned long long>(kLargestSaveBytes));
        return;
    }
    std::string text;
    if (!ReadDataText(fileName, text, "Scores", "the scores it could read are used")) {
        Report(Severity::Error, "Scores", "Scores: \"%s\" is missing or empty; no best scores\n", fileName.c_str());
        return;
    }
    std::vector<std::string> items;
    if (!ConfigFile(text).GetStringList("Scores", items))
        Report(Severity::Error, "Scores", "Scores: \"%s\" has no Scores entry; no best scores\n", fileName.c_str());
    if (items.size() % 3 != 0)
        Report(Severity::Warning, "Scores",
               "Scores: \"%s\" ends in an incomplete group of %zu items; left out\n", fileName.c_str(),
               items.size() % 3);
    // Items come in triples of key, player id and score, with the key first; RecordBestScore keeps
    // the highest score for duplicates.
    for (size_t i = 0; i + 2 < items.size(); i += 3)
        RecordBestScore(items[i + 1], items[i], ReadInt(items[i + 2]));
}

bool RecordBestScore(const std::string& playerId, const std::string& key, int32_t score)
{
    const std::string sortKey = ScoreSortKey(key, playerId);
    auto it = std::lower_bound(g_scoreTable.begin(), g_scoreTable.end(), sortKey,
                               [](const ScoreEntry& e, const std::string& k) { return ScoreSortKey(e.key, e.playerId) < k; });
    // Different pairs can share a sort key ("ab" + "c", "a" + "bc").
    for (; it != g_scoreTable.end() && ScoreSortKey(it->key, it->playerId) == sortKey; ++it) {
        if (it->key != key || it->playerId != playerId)
            continue;
        // An equal or lower score leaves the entry unchanged and returns false.
        if (score <= it->score)
            return false;
        it->score = score;
        return true;
    }
    g_scoreTable.insert(it, ScoreEntry {playerId, key, score});
    // A new pair is always stored, but it reports an improvement only for a score above 0.
    return score > 0;
}

int32_t SumCurrentPlayerScores()
{
    const std::string id = GetCurrentPlayerId();
    int64_t sum = 0;
    for (const ScoreEntry& entry : g_scoreTable)
        if (entry.playerId == id)
            sum += entry.score;
    // Sums every entry of the current player in 64 bits and clamps the result to 32 bits.
    return ClampToInt32(sum);
}

void ClearScores() { g_scoreTable.clear(); }
