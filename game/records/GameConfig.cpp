/*
 * Holds the global balance record and fills it from the balance file's text. ApplyGameConfigText
 * reads each known key from a ConfigFile into g_gameConfig, turning the idle-animation weights
 * into running sums. LoadGameConfig reads the file first and reports one that is present but
 * empty. The two lookups answer a fixed value for an action beyond their lists.
 */
#include "GameConfig.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/DataFileText.h"
#include "Files/FileSystem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

GameConfig g_gameConfig;

namespace {

int EntryOrZero(const std::vector<int>& list, int index)
{
    // Negative or past the end answers 0, so a short list reads as no chips.
    if (index < 0 || size_t(index) >= list.size())
        return 0;
    return list[size_t(index)];
}

} // namespace

int GameConfig::UnlockLevel(int action) const
{
    // An action the list does not reach, or a negative one, is never offered.
    if (action < 0 || size_t(action) >= inGameActionUnlockLevel.size())
        return kNeverUnlocked;
    return inGameActionUnlockLevel[size_t(action)];
}

int GameConfig::RefillChipsNum(int action) const
{
    return EntryOrZero(inGameActionRefillChipsNum, action);
}

void ResetGameConfig()
{
    // Assigns a fresh record, so every list is emptied and every scalar is back at its default.
    g_gameConfig = GameConfig();
}

void ApplyGameConfigText(const std::string& text, const std::string& fileName)
{
    const ConfigFile doc(text);
    GameConfig& g = g_gameConfig;
    doc.GetIntList("ScorePerTile", g.scorePerTile);
    doc.GetIntList("InGameActionUnlockLevel", g.inGameActionUnlockLevel);
    doc.GetIntList("InGameActionRefillChipsNum", g.inGameActionRefillChipsNum);
    if (const std::string* v = doc.FindValue("InGameActionRefillSpeedByColorsNum"))
        ConfigFile::ParseFloatList(*v, g.inGameActionRefillSpeedByColorsNum);
    doc.GetFloat("EndLevelBonusTimeStep", g.endLevelBonusTimeStep);
    doc.GetInt("EndLevelBonusScoreStep", g.endLevelBonusScoreStep);
    doc.GetInt("ExtraTimeInGamePrice", g.extraTimeInGamePrice);
    doc.GetInt("ExtraTimeLevelFailedPrice", g.extraTimeLevelFailedPrice);
    doc.GetInt("ExtraTimeValue", g.extraTimeValue);
    doc.GetInt("ExtraMovesInGamePrice", g.extraMovesInGamePrice);
    doc.GetInt("ExtraMovesLevelFailedPrice", g.extraMovesLevelFailedPrice);
    doc.GetInt("ExtraMovesValue", g.extraMovesValue);
    doc.GetInt("LivesMaxValue", g.livesMaxValue);
    doc.GetInt("LivesRefillTime", g.livesRefillTime);
    doc.GetInt("LivesFullRefillPrice", g.livesFullRefillPrice);
    doc.GetInt("EndLevelBonusScore", g.endLevelBonusScore);
    doc.GetInt("EndLevelBonusScoreAdd", g.endLevelBonusScoreAdd);
    if (doc.GetIntList("ChipIdleAnimationWeights", g.chipIdleAnimationWeights)) {
        // Running sums, kept within int: a sum beyond it stops there.
        std::vector<int>& w = g.chipIdleAnimationWeights;
        // Sums run in 64 bits, so adding two ints cannot overflow. For example, {3, 5, 2} becomes
        // {3, 8, 10}, and {INT_MAX, 1} becomes {INT_MAX, INT_MAX} with the warning. A clamped sum
        // carries on from the limit.
        int64_t sum = w.empty() ? 0 : w[0];
        bool clamped = false;
        for (size_t i = 1; i < w.size(); ++i) {
            sum += w[i];
            if (sum > INT_MAX || sum < INT_MIN) {
                sum = std::clamp<int64_t>(sum, INT_MIN, INT_MAX);
                clamped = true;
            }
            w[i] = static_cast<int>(sum);
        }
        if (clamped)
            Report(Severity::Warning, "Balance",
                   "Balance '%s': the ChipIdleAnimationWeights add up beyond %d; the sums stop there\n",
                   fileName.c_str(), INT_MAX);
    }
    std::vector<int> rate;
    // Needs at least the number and the comics flag. Extra entries are ignored, and a shorter list
    // leaves the value already there.
    if (doc.GetIntList("RateGameStartLevel", rate) && rate.size() >= 2)
        g.rateGameStartLevel = LevelId {rate[0], rate[1]};
    doc.GetInt("RateGameFrequency", g.rateGameFrequency);
}

bool LoadGameConfig(const std::string& fileName)
{
    std::string text;
    if (!ReadConfigDataText(fileName, text, true, "Balance",
                            "the keys it could read are used, the built-in balance for the rest")) {
        // A missing file is an ordinary case; an empty one is a broken file.
        if (g_fileSystem.Find(fileName))
            Report(Severity::Error, "Balance", "Balance: \"%s\" is empty; the built-in balance is used\n",
                   fileName.c_str());
        return false;
    }
    ApplyGameConfigText(text, fileName);
    return true;
}

void DestroyGameConfig()
{
    GameConfig& g = g_gameConfig;
    // Swapping with an empty vector frees the storage, which clear alone would keep.
    std::vector<int>().swap(g.scorePerTile);
    std::vector<int>().swap(g.inGameActionUnlockLevel);
    std::vector<int>().swap(g.inGameActionRefillChipsNum);
    std::vector<float>().swap(g.inGameActionRefillSpeedByColorsNum);
    std::vector<int>().swap(g.chipIdleAnimationWeights);
}
