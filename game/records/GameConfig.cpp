#include "GameConfig.h"

#include "Config/ConfigFile.h"
#include "Files/FileSystem.h"

GameConfig g_gameConfig;

namespace {

int EntryOrZero(const std::vector<int>& list, int index)
{
    if (index < 0 || size_t(index) >= list.size())
        return 0;
    return list[size_t(index)];
}

} // namespace

int GameConfig::UnlockLevel(int action) const
{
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
    g_gameConfig = GameConfig();
}

void ApplyGameConfigText(const std::string& text)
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
        for (size_t i = 1; i < g.chipIdleAnimationWeights.size(); ++i)
            g.chipIdleAnimationWeights[i] += g.chipIdleAnimationWeights[i - 1];
    }
    std::vector<int> rate;
    if (doc.GetIntList("RateGameStartLevel", rate) && rate.size() >= 2)
        g.rateGameStartLevel = LevelId {rate[0], rate[1]};
    doc.GetInt("RateGameFrequency", g.rateGameFrequency);
}

bool LoadGameConfig(const std::string& fileName)
{
    std::string text;
    if (!g_fileSystem.ReadTextFile(fileName, text, true))
        return false;
    ApplyGameConfigText(text);
    return true;
}

void DestroyGameConfig()
{
    GameConfig& g = g_gameConfig;
    std::vector<int>().swap(g.scorePerTile);
    std::vector<int>().swap(g.inGameActionUnlockLevel);
    std::vector<int>().swap(g.inGameActionRefillChipsNum);
    std::vector<float>().swap(g.inGameActionRefillSpeedByColorsNum);
    std::vector<int>().swap(g.chipIdleAnimationWeights);
}
