/*
 * Tracks six achievement kinds, each a list of goals whose state is 0 when not reached, 1 when
 * reached since the last reset, and 2 when already reached at reset. CreateAchievements registers
 * the kinds in a fixed order. LoadAchievementRewards then fills the reward table and resets, so it
 * has to follow creation. Update and the chain and obstacle notifications move goals from 0 to 1,
 * and the progress is flattened, turned into percentages and sent to every listener.
 */
#include "Achievements.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/DataFileText.h"
#include "Files/FileSystem.h"
#include "LevelPacks.h"
#include "SaturatingMath.h"
#include "records/GameStatistics.h"

#include <algorithm>

const std::array<const char*, 5> g_statisticsCategories = {"Chains", "Bonuses", "TotalScore", "Obstacles",
                                                           "InGameActions"};
std::vector<std::unique_ptr<Achievement>> g_achievements;
std::vector<std::unique_ptr<AchievementListener>> g_achievementListeners;
// Indexed by achievement id; every entry stays zero until a reward file sets it.
std::array<int32_t, kAchievementCount> g_achievementRewards {};

namespace {

const std::array<const char*, kAchievementCount> kAchievementNames = {
    "chain_5_x_50", "bonus_bomb_100", "bonus_lightning_50", "bonus_wildcard_300",
    "bonus_2_bombs_in_chain", "bonus_3_lightnings_in_chain", "bonus_4_wildcards_in_chain",
    "bonus_5_bonuses_in_chain", "10k_chips", "100k_chips", "score_per_level_100k", "total_score_1m",
    "obstacles_static_x_60", "obstacles_lock_x_70", "obstacles_dynamic_x_120", "obstacles_all_x_400",
    "stars_1_x_54", "stars_2_x_50", "stars_3_x_25", "stars_100", "stars_200", "ingame_shuffle_x_100",
    "ingame_use_detonator_x_50", "ingame_add_bomb_x_75"};

std::array<std::string, kAchievementCount> MakeKeys(const char* suffix)
{
    std::array<std::string, kAchievementCount> keys;
    // Key i belongs to achievement id i, e.g. "ac_ach_chain_5_x_50_name" for id 0 with the suffix
    // "_name".
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = std::string("ac_ach_") + kAchievementNames[i] + suffix;
    return keys;
}

bool IsAchievementId(int id) { return id >= 0 && id < kAchievementCount; }

// The common frame of the six kinds: a fixed list of goals whose values each
// kind computes from the statistics or the level progress.
class GoalAchievement : public Achievement {
public:
    void Reset() override
    {
        // Goals already reached become 2, so only goals reached afterwards can become 1 and show
        // up in HasNewlyAchieved.
        for (size_t i = 0; i < m_goals.size(); ++i)
            m_goals[i].state = IsReached(i) ? 2 : 0;
    }
    bool HasNewlyAchieved() const override
    {
        return std::any_of(m_goals.begin(), m_goals.end(), [](const Goal& g) { return g.state == 1; });
    }
    void CollectProgress(std::vector<AchievementProgress>& out) const override
    {
        // Appends without clearing, so the entries of every kind follow one another; the value is
        // computed at collection time.
        for (size_t i = 0; i < m_goals.size(); ++i)
            out.push_back({m_goals[i].id, Value(i), m_goals[i].target, m_goals[i].state});
    }

protected:
    struct Goal {
        int32_t id;
        int32_t target;
        int32_t state;
    };
    explicit GoalAchievement(std::vector<Goal> goals) : m_goals(std::move(goals)) { }

    virtual int32_t Value(size_t goal) const = 0;
    bool IsReached(size_t goal) const { return Value(goal) >= m_goals[goal].target; }
    // A goal reached now moves from "not reached" to "reached this run".
    void Advance(size_t goal)
    {
        if (m_goals[goal].state == 0 && IsReached(goal))
            m_goals[goal].state = 1;
    }
    void AdvanceAll()
    {
        for (size_t i = 0; i < m_goals.size(); ++i)
            Advance(i);
    }

private:
    std::vector<Goal> m_goals;
};

class AchievementChainLength : public GoalAchievement {
public:
    AchievementChainLength() : GoalAchievement({{0, 50, 0}, {8, 10000, 0}, {9, 100000, 0}}) { }
    void OnChainsChanged(int chainLength) override
    {
        // Goal 0 moves only on a chain longer than four; goals 1 and 2 are checked on every chain.
        if (chainLength > 4)
            Advance(0);
        Advance(1);
        Advance(2);
    }

protected:
    int32_t Value(size_t goal) const override
    {
        const auto& chains = g_gameStatistics.chains;
        int64_t sum = 0;
        // Goal 0 counts chains of length 5 to 7. The other goals weight each count by its length,
        // e.g. chains[3] = 10 and chains[5] = 2 give 30 + 10 = 40. The sum is kept in 64 bits and
        // clamped to int32.
        if (goal == 0)
            sum = int64_t(chains[5]) + chains[6] + chains[7];
        else
            for (size_t length = 1; length <= 7; ++length)
                sum += int64_t(length) * chains[length];
        return ClampToInt32(sum);
    }
};

// Its goals are never counted: they stay at 0.
class AchievementBonusesInChain : public GoalAchievement {
public:
    AchievementBonusesInChain() : GoalAchievement({{1, 100, 0}, {2, 50, 0}, {3, 300, 0}}) { }

protected:
    int32_t Value(size_t) const override { return 0; }
};

class AchievementScore : public GoalAchievement {
public:
    AchievementScore() : GoalAchievement({{10, 100000, 0}, {11, 1000000, 0}}) { }
    // Only goal 1 advances. Goal 0 always reads 0, below its target, so it stays at state 0.
    void Update() override { Advance(1); }

protected:
    int32_t Value(size_t goal) const override { return goal == 1 ? g_gameStatistics.totalScore : 0; }
};

class AchievementObstacles : public GoalAchievement {
public:
    AchievementObstacles()
        : GoalAchievement({{12, 60, 0}, {13, 70, 0}, {14, 120, 0}, {15, 400, 0}, {16, 100, 0}, {17, 100, 0}, {15, 0, 0}}) { }
    void OnObstaclesChanged() override { AdvanceAll(); }

protected:
    int32_t Value(size_t goal) const override
    {
        const auto& obstacles = g_gameStatistics.obstacles;
        // An index inside the obstacles array reads its own entry; any later goal reads the
        // clamped sum of all entries.
        if (goal < obstacles.size())
            return obstacles[goal];
        int64_t sum = 0;
        for (int32_t count : obstacles)
            sum += count;
        return ClampToInt32(sum);
    }
};

class AchievementStars : public GoalAchievement {
public:
    AchievementStars() : GoalAchievement({{18, 25, 0}, {17, 50, 0}, {16, 54, 0}, {19, 100, 0}, {20, 200, 0}}) { }
    void Update() override { AdvanceAll(); }

protected:
    int32_t Value(size_t goal) const override
    {
        // Recounted on each call. With counts {4, 3, 2}, goals 0, 1 and 2 read 2, 5 and 9, and
        // goals 3 and 4 read the total star count.
        int32_t byStars[3] = {0, 0, 0};
        CountLevelsByStars(byStars);
        switch (goal) {
        case 0: return byStars[2];
        case 1: return SaturatingAdd(byStars[1], byStars[2]);
        case 2: return ClampToInt32(int64_t(byStars[0]) + byStars[1] + byStars[2]);
        default: return CountTotalStars();
        }
    }
};

class AchievementInGameActions : public GoalAchievement {
public:
    AchievementInGameActions() : GoalAchievement({{21, 100, 0}, {22, 100, 0}, {23, 100, 0}, {24, 100, 0}}) { }
    void Update() override { AdvanceAll(); }

protected:
    // Goal indices 0 to 3 read inGameActions directly, so that array needs at least four entries.
    int32_t Value(size_t goal) const override { return g_gameStatistics.inGameActions[goal]; }
};

} // namespace

const std::array<std::string, kAchievementCount> g_achievementNameKeys = MakeKeys("_name");
const std::array<std::string, kAchievementCount> g_achievementDescKeys = MakeKeys("_desc");

void CreateAchievements()
{
    // The push order fixes the order of the progress entries; a second call appends another six
    // kinds.
    g_achievements.push_back(std::make_unique<AchievementChainLength>());
    g_achievements.push_back(std::make_unique<AchievementBonusesInChain>());
    g_achievements.push_back(std::make_unique<AchievementScore>());
    g_achievements.push_back(std::make_unique<AchievementObstacles>());
    g_achievements.push_back(std::make_unique<AchievementStars>());
    g_achievements.push_back(std::make_unique<AchievementInGameActions>());
}

void LoadAchievementRewards(const std::string& fileName)
{
    // Cleared first, so ids without a <Reward> section end at 0, and so does every id after a
    // failed read.
    g_achievementRewards.fill(0);
    std::string text;
    // The parsing below still runs on text after a failed read.
    if (!ReadConfigDataText(fileName, text, true, "Achievements", "the rewards it could read are used, 0 for the rest"))
        Report(Severity::Error, "Achievements", "Achievements: \"%s\" is missing or empty; every reward is 0\n",
               fileName.c_str());
    const ConfigFile doc(text);
    int id = 0;
    int extra = 0;
    // Rewards are matched by position: the k-th <Reward> section sets id k. Sections past
    // kAchievementCount are only counted.
    for (const ConfigSection& section : doc.sections) {
        if (section.name != "<Reward>")
            continue;
        if (id >= kAchievementCount) {
            ++extra;
            continue;
        }
        ConfigFile(section.body).GetInt("Diamonds", g_achievementRewards[size_t(id)]);
        ++id;
    }
    // Empty text is left out, so this reports only a text that was read but held no <Reward>
    // section.
    if (!text.empty() && id == 0)
        Report(Severity::Error, "Achievements", "Achievements: \"%s\" has no <Reward> section; every reward is 0\n",
               fileName.c_str());
    if (extra > 0)
        Report(Severity::Warning, "Achievements",
               "Achievements: \"%s\" has %d <Reward> sections past the %d achievements; left out\n",
               fileName.c_str(), extra, kAchievementCount);
    // Runs after the rewards are in, so goals the current statistics already meet start at 2.
    ResetAchievements();
}

void RunAchievementsStartupStep()
{
    CreateAchievements();
    // Creation comes first, because the reward load ends by resetting g_achievements.
    LoadAchievementRewards("ar.desc");
}

void ResetAchievements()
{
    for (const auto& achievement : g_achievements)
        achievement->Reset();
}

void UpdateAchievements()
{
    // Each kind advances its goals before the snapshot, so a goal reached now is sent with its new
    // state.
    for (const auto& achievement : g_achievements)
        achievement->Update();
    std::vector<AchievementProgress> progress;
    CollectAchievementProgress(progress);
    BroadcastAchievementProgress(progress);
    BroadcastPlayerScore();
}

void CollectAchievementProgress(std::vector<AchievementProgress>& out)
{
    out.clear();
    for (const auto& achievement : g_achievements)
        achievement->CollectProgress(out);
}

int AchievementPercent(const AchievementProgress& progress)
{
    if (progress.target <= 0)
        return 0;
    // The 64-bit product keeps value * 100 from overflowing. For example, 37 of 50 gives 74, 120
    // of 100 is clamped to 100, and a negative value gives 0; a target of 0 or less gives 0.
    return int(std::clamp<int64_t>(int64_t(progress.value) * 100 / progress.target, 0, 100));
}

void BroadcastAchievementProgress(const std::vector<AchievementProgress>& progress)
{
    for (const auto& listener : g_achievementListeners)
        for (const AchievementProgress& entry : progress)
            listener->OnProgress(entry.id, AchievementPercent(entry), entry.state != 0);
}

void BroadcastPlayerScore()
{
    for (const auto& listener : g_achievementListeners)
        listener->OnTotalScore(SumCurrentPlayerScores());
}

void ReleaseAchievements()
{
    // The reward table is kept. Until CreateAchievements runs again, updates find no kind.
    g_achievements.clear();
    g_achievementListeners.clear();
}

// Ids outside 0 to kAchievementCount - 1 give 0 here, and an empty key in the two getters below.
int32_t GetAchievementReward(int id) { return IsAchievementId(id) ? g_achievementRewards[size_t(id)] : 0; }

std::string GetAchievementNameKey(int id) { return IsAchievementId(id) ? g_achievementNameKeys[size_t(id)] : ""; }

std::string GetAchievementDescKey(int id) { return IsAchievementId(id) ? g_achievementDescKeys[size_t(id)] : ""; }
