#pragma once
// Achievements: long-term goals evaluated from the play statistics and the
// level-pack progress. Six objects, one per kind, hold the state of their
// goals (0 not reached, 1 reached since the last reset, 2 reached before it);
// states are recomputed at every level start and advanced when a level is
// left, then reported to the listeners with the player's total score.
//
// The ids 0..23 index the reward and string-key tables; the in-game-actions
// kind reports 21..24, so every lookup by id is range-checked.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kAchievementCount = 24;

struct AchievementProgress {
    int32_t id = 0;
    int32_t value = 0;
    int32_t target = 0;
    int32_t state = 0;
};

class Achievement {
public:
    virtual ~Achievement() = default;
    // Every goal to 2 when already reached, else 0.
    virtual void Reset() = 0;
    // Goals reached now go from 0 to 1.
    virtual void Update() { }
    virtual bool HasNewlyAchieved() const = 0;
    virtual void CollectProgress(std::vector<AchievementProgress>& out) const = 0;
    virtual void OnChainsChanged(int /*chainLength*/) { }
    virtual void OnBonusesChanged() { }
    virtual void OnTotalScoreChanged() { }
    virtual void OnObstaclesChanged() { }
};

class AchievementListener {
public:
    virtual ~AchievementListener() = default;
    virtual void OnProgress(int id, int percent, bool reached) = 0;
    virtual void OnTotalScore(int score) = 0;
};

extern const std::array<const char*, 5> g_statisticsCategories;
extern std::vector<std::unique_ptr<Achievement>> g_achievements;
extern std::vector<std::unique_ptr<AchievementListener>> g_achievementListeners;
extern std::array<int32_t, kAchievementCount> g_achievementRewards;
// "ac_ach_" + name + "_name" / "_desc", in id order.
extern const std::array<std::string, kAchievementCount> g_achievementNameKeys;
extern const std::array<std::string, kAchievementCount> g_achievementDescKeys;

// One object per kind, all goals at state 0, in the order chain length,
// bonuses in chain, score, obstacles, stars, in-game actions.
void CreateAchievements();
// "<Reward>" sections in order give the diamonds of ids 0, 1, ... (at most
// 24); then every achievement is reset.
void LoadAchievementRewards(const std::string& fileName);
// The start-up's achievements step: CreateAchievements, then "ar.desc".
void RunAchievementsStartupStep();
void ResetAchievements();
// When a level is left: Update, then the progress and the total score to
// every listener.
void UpdateAchievements();
void CollectAchievementProgress(std::vector<AchievementProgress>& out);
void BroadcastAchievementProgress(const std::vector<AchievementProgress>& progress);
void BroadcastPlayerScore();
// min(100, value x 100 / target), 0 for a target of 0 or less (or a
// negative value).
int AchievementPercent(const AchievementProgress& progress);
void ReleaseAchievements();

// Range-checked lookups by id: 0 / empty for an id outside 0..23.
int32_t GetAchievementReward(int id);
std::string GetAchievementNameKey(int id);
std::string GetAchievementDescKey(int id);
