// Achievement goals over the statistics and level progress, as a listener
// receives them.
#include "progress/Achievements.h"
#include "progress/LevelPacks.h"
#include "progress/Players.h"
#include "ProfileFiles.h"
#include "TestDiagnostics.h"
#include "records/GameStatistics.h"

#include <gmock/gmock.h>

#include <map>

using testing::HasSubstr;

namespace {

struct Report {
    int percent;
    bool reached;
};

// Keeps every report in arrival order, so tests can check both the order of ids and a report at a
// given index.
class RecordingListener : public AchievementListener {
public:
    void OnProgress(int id, int percent, bool reached) override { progress.push_back({id, {percent, reached}}); }
    void OnTotalScore(int score) override { scores.push_back(score); }

    // The report of the first goal with the id (ids 15, 16 and 17 are shared).
    Report Of(int id) const
    {
        // Returns the first match only; a later report for a shared id is reachable only by its
        // index in progress.
        for (const auto& entry : progress)
            if (entry.first == id)
                return entry.second;
        ADD_FAILURE() << "no report for id " << id;
        // Placeholder returned after the failure so the caller's own checks still have a value to
        // compare.
        return {-1, false};
    }
    std::vector<std::pair<int, Report>> progress;
    std::vector<int> scores;
};

class Achievements : public ProfileFiles {
protected:
    void SetUp() override
    {
        ProfileFiles::SetUp();
        // Statistics are cleared before CreateAchievements so no earlier test's figures carry into
        // the goals.
        g_gameStatistics = GameStatistics();
        CreateAchievements();
        auto listener = std::make_unique<RecordingListener>();
        // The raw pointer stays usable after ownership moves into g_achievementListeners, for as
        // long as the listener stays in that list.
        recorder = listener.get();
        g_achievementListeners.push_back(std::move(listener));
    }
    void TearDown() override
    {
        ReleaseAchievements();
        g_gameStatistics = GameStatistics();
        ProfileFiles::TearDown();
    }
    // The state of the first goal with the id, from a fresh collection.
    static int StateOf(int id)
    {
        // Each call collects afresh and returns the first entry with the id, or -1 if the id is
        // absent.
        std::vector<AchievementProgress> all;
        CollectAchievementProgress(all);
        for (const AchievementProgress& p : all)
            if (p.id == id)
                return p.state;
        return -1;
    }
    RecordingListener* recorder = nullptr;
};

TEST_F(Achievements, TotalScoreGoalIsReachedOnceThenRemembered)
{
    // The test expects state 0 at 999999, state 1 once an update sees 1000000, and state 2 after
    // the following reset.
    g_gameStatistics.totalScore = 999999;
    ResetAchievements();
    EXPECT_EQ(StateOf(11), 0);

    g_gameStatistics.totalScore = 1000000;
    UpdateAchievements();
    EXPECT_EQ(recorder->Of(11).percent, 100);
    EXPECT_TRUE(recorder->Of(11).reached);
    EXPECT_EQ(StateOf(11), 1);
    EXPECT_TRUE(g_achievements[2]->HasNewlyAchieved());

    ResetAchievements();
    EXPECT_EQ(StateOf(11), 2);
    EXPECT_FALSE(g_achievements[2]->HasNewlyAchieved());

    // Even the largest int still reports 100, so the percent is capped and does not overflow.
    g_gameStatistics.totalScore = 2147483647;
    recorder->progress.clear();
    UpdateAchievements();
    EXPECT_EQ(recorder->Of(11).percent, 100);
}

TEST_F(Achievements, PercentIsTheShareOfTheTargetUpToAHundred)
{
    struct Case {
        int value, target, percent;
    };
    // 30 of 54 gives 3000/54 = 55.5, truncated to 55; values above the target cap at 100, and a
    // zero target or a negative value gives 0.
    const Case cases[] = {{30, 54, 55}, {200, 100, 100}, {0, 50, 0}, {2147483647, 1000000, 100}, {5, 0, 0}, {-7, 10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AchievementPercent({1, c.value, c.target, 0}), c.percent) << c.value << "/" << c.target;
}

TEST_F(Achievements, EveryKindReportsItsGoals)
{
    auto& stats = g_gameStatistics;
    stats.chains = {0, 4000, 0, 1000, 0, 20, 20, 10}; // W = 4000 + 3000 + 100 + 120 + 70 = 7290, C5 = 50
    stats.obstacles = {60, 0, 0, 0, 0, 0};
    stats.inGameActions = {100, 20, 0, 99};
    g_currentPlayer = AddPlayer(std::make_unique<Player>("1", u"P"));
    RecordBestScore("1", "level001", 700);
    RecordBestScore("2", "level001", 900);
    ResetAchievements();
    UpdateAchievements();

    // Twenty-four reports in all, taken in groups of 3, 3, 2, 7, 5 and 4.
    ASSERT_EQ(recorder->progress.size(), 3u + 3u + 2u + 7u + 5u + 4u);
    std::vector<int> ids;
    for (const auto& entry : recorder->progress)
        ids.push_back(entry.first);
    // Ids 15, 16 and 17 each appear twice; the second reports of 15 and 16 sit at indices 14 and
    // 17.
    EXPECT_EQ(ids, std::vector<int>({0, 8, 9, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 15, 18, 17, 16, 19, 20, 21, 22, 23, 24}));
    // Only the current player "1"'s best score of 700 is reported, not player "2"'s 900.
    EXPECT_EQ(recorder->scores, std::vector<int>({700}));

    // Reached at the reset: state 2, reported as reached.
    EXPECT_EQ(recorder->Of(0).percent, 100);
    EXPECT_TRUE(recorder->Of(0).reached);
    // W = 7290 gives 72 against a target of 10000, as 72.9 is truncated.
    EXPECT_EQ(recorder->Of(8).percent, 72);
    EXPECT_EQ(recorder->Of(12).percent, 100);
    EXPECT_EQ(StateOf(12), 2);
    // Index 14 is the second report for id 15, which Of cannot reach.
    EXPECT_EQ(recorder->progress[14].second.reached, true); // the sum goal: target 0, always reached
    EXPECT_EQ(recorder->progress[14].second.percent, 0);
    // Bonuses in chain are never counted.
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(recorder->Of(id).percent, 0);
        EXPECT_FALSE(recorder->Of(id).reached);
    }
    // In-game actions report ids 21 to 24; id 24 has no reward or keys.
    EXPECT_TRUE(recorder->Of(21).reached);
    EXPECT_EQ(recorder->Of(24).percent, 99);
    EXPECT_EQ(GetAchievementReward(24), 0);
    EXPECT_EQ(GetAchievementNameKey(24), "");
    EXPECT_EQ(GetAchievementReward(-1), 0);
    EXPECT_EQ(GetAchievementNameKey(23), "ac_ach_ingame_add_bomb_x_75_name");
    EXPECT_EQ(GetAchievementDescKey(8), "ac_ach_10k_chips_desc");

    // Only the chain events move the chain goals, and only for long chains.
    stats.chains[1] = 20000;
    // Only goal 8 moves to state 1; goal 9 stays at 0.
    g_achievements[0]->OnChainsChanged(3);
    EXPECT_EQ(StateOf(8), 1);
    EXPECT_EQ(StateOf(9), 0);
}

TEST_F(Achievements, StarGoalsFollowTheLevelProgress)
{
    std::string levels;
    for (int n = 1; n <= 60; ++n)
        levels += (n > 1 ? ", " : "") + std::to_string(n);
    // A pack of sixty levels, numbered 1 to 60, is written scrambled and then loaded.
    PutScrambled("levelpacks.desc", "<LevelPack>\n{\n   Name = all\n   Levels = { " + levels + " }\n}\n");
    LoadLevelPacks("levelpacks.desc");
    auto& entries = g_levelPacks[0]->levels;
    // 30 three-star and 20 two-star levels, the rest open.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].progress = i < 30 ? 4 : i < 50 ? 3
                                                  : 1;
    // The star goals follow the obstacles' seven (ids 16 and 17 are shared).
    const auto stars = [] {
        std::vector<AchievementProgress> all;
        CollectAchievementProgress(all);
        // Takes entries 15 to 19 of the collection, the five star goals.
        return std::vector<AchievementProgress>(all.begin() + 15, all.begin() + 20);
    };
    ResetAchievements();
    std::vector<int> ids, values, states;
    for (const AchievementProgress& p : stars()) {
        ids.push_back(p.id);
        values.push_back(p.value);
        states.push_back(p.state);
    }
    EXPECT_EQ(ids, std::vector<int>({18, 17, 16, 19, 20}));
    // 30 three-star levels, 30+20 = 50 levels with at least two stars, and 30*3 + 20*2 = 130 stars
    // in all.
    EXPECT_EQ(values, std::vector<int>({30, 50, 50, 130, 130}));
    EXPECT_EQ(states, std::vector<int>({2, 2, 0, 2, 0}));

    // Four more levels at progress 2 raise the third star goal's value from 50 to 54, which
    // reaches it.
    for (size_t i = 50; i < 54; ++i)
        entries[i].progress = 2;
    UpdateAchievements();
    EXPECT_EQ(stars()[2].value, 54);
    EXPECT_EQ(stars()[2].state, 1);
    // Index 17 is the second report for id 16.
    EXPECT_EQ(recorder->progress[17].second.percent, 100);
    EXPECT_TRUE(recorder->progress[17].second.reached);
}

TEST_F(Achievements, RewardsComeFromTheFirstTwentyFourRewardSections)
{
    // <Other> and <Bonus> sections are skipped and do not shift the numbering of the <Reward>
    // sections.
    std::string text = "<Other>\n{\n   Diamonds = 999\n}\n";
    for (int i = 0; i < 30; ++i) {
        text += "<Reward>\n{\n   Diamonds = " + std::to_string(i + 1) + "\n}\n";
        if (i == 4)
            text += "<Bonus>\n{\n   Diamonds = 555\n}\n";
    }
    // Together with the trailing empty section there are 31 <Reward> sections; only the first 24
    // are read, so 7 are reported past the end.
    PutScrambled("ar.desc", text + "<Reward>\n{\n   Diamonds =\n}\n");
    // Makes goal 21 reached, so the reset that ends loading leaves it in state 2.
    g_gameStatistics.inGameActions[0] = 100;
    EXPECT_THAT(testing_support::CaptureReports([] { LoadAchievementRewards("ar.desc"); }), HasSubstr("7 <Reward> sections past"));
    for (int id = 0; id < kAchievementCount; ++id)
        EXPECT_EQ(GetAchievementReward(id), id + 1);
    EXPECT_EQ(StateOf(21), 2); // loading ends with a reset

    // A missing file is reported and leaves every reward at 0.
    EXPECT_THAT(testing_support::CaptureReports([] { LoadAchievementRewards("none.desc"); }), HasSubstr("missing"));
    EXPECT_EQ(GetAchievementReward(0), 0);
}

} // namespace
