// The sample levels, obstacle descriptions, game balance and string tables
// through the game's own readers, without a diagnostic.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/Achievements.h"
#include "shell/Buildings.h"
#include "shell/LevelPacks.h"
#include "Config/ConfigFile.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "LevelRules.h"
#include "Obstacle.h"
#include "Spine.h"
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineAtlas.h"
#include "TestPaths.h"
#include "Text/TextUtils.h"
#include "records/GameConfig.h"
#include "shell/GameNotifications.h"

namespace {

std::string LevelFile(int number)
{
    std::string digits = std::to_string(number);
    while (digits.size() < 3)
        digits = "0" + digits;
    return "level" + digits + ".lvl";
}

struct GameData : testing::Test {
    void SetUp() override
    {
        g_fileSystem.Init(testing_support::SampleDataDir(), testing_support::MakeTempDir("sampledata-game"));
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ClearDescObstacles();
        g_stringTable.Clear();
    }
};

} // namespace

TEST_F(GameData, LevelsLoadWithObstaclesTheRegistryKnows)
{
    ASSERT_EQ(LoadDescObstacles("obstacles.desc"), 6);
    const char* const letters = "efghij";
    const char* const names[] = {"rope", "wooden_box", "metal_box", "truck1", "truck2", "boxgen"};
    for (const char* name : names)
        EXPECT_NE(FindDescObstacle(name), nullptr) << name;

    int levels = 0;
    for (int number = 1; g_fileSystem.Find(LevelFile(number)); ++number) {
        SCOPED_TRACE(LevelFile(number));
        ASSERT_TRUE(g_levelRules.Load(LevelFile(number)));
        EXPECT_GE(g_levelRules.ColourCount(), 3);
        EXPECT_GT(g_levelRules.fullMoves, 0);
        ASSERT_EQ(g_levelRules.field.size(), 9u);
        std::set<char> used(g_levelRules.field[0].begin(), g_levelRules.field[0].end());
        for (const auto& row : g_levelRules.field)
            used.insert(row.begin(), row.end());
        for (int i = 0; i < 6; ++i)
            if (used.count(letters[i])) {
                EXPECT_NE(FindDescObstacle(names[i]), nullptr);
            }
        g_levelRules.PrepareGoals(); // builds the deck: a bad Random list would warn
        ++levels;
    }
    EXPECT_GE(levels, 10);
}

TEST_F(GameData, BalanceAndStringTablesLoad)
{
    ASSERT_TRUE(LoadGameConfig("gameplay.desc"));
    EXPECT_EQ(g_gameConfig.scorePerTile.size(), 5u);
    EXPECT_EQ(g_gameConfig.inGameActionUnlockLevel.size(), 4u);

    g_stringTable.Load("strings.txt");
    g_stringTable.Load("tutorial.txt");
    EXPECT_EQ(g_stringTable.GetOrEmpty("window_header"), u"Pinecone");
    for (const char* key : {"levelgoal_header", "levelend_complete", "levelend_failed", "levelend_click",
                            "pause_header", "loading", "level001_tutorial1", "level001_tutorial2"})
        EXPECT_FALSE(g_stringTable.GetOrEmpty(key).empty()) << key;
    EXPECT_EQ(g_stringTable.GetOrEmpty("level001_tutorial1"), u"Swap two neighbouring chips\nto line up three of a kind.");
    // The reminder texts reach a notification service as UTF-8, escapes decoded.
    for (const char* key : {"notify_ping1", "notify_ping2", "notify_action"})
        EXPECT_FALSE(g_stringTable.GetOrEmpty(key).empty()) << key;
    EXPECT_EQ(GetNotificationText("notify_lives_full"), "Your lives are full again! \xF0\x9F\x8C\xB2");
}

TEST_F(GameData, SkeletonListsLoadIntoThePoolAndEveryAnimationPlays)
{
    size_t listed = 0;
    for (const char* list : {"common.ani", "game.ani"}) {
        std::string text;
        EXPECT_TRUE(g_fileSystem.ReadTextFile(list, text, true)) << list;
        FlattenLineBreaks(text);
        std::vector<std::string> names;
        EXPECT_TRUE(ConfigFile(text).GetStringList("Animations", names)) << list;
        listed += names.size();
        SpineAnimation::LoadResourceList(1.0f, list, 1.0f, 1.0f);
    }
    EXPECT_GE(listed, 20u);
    EXPECT_EQ(g_spineAnimations.size(), listed);
    const std::vector<std::shared_ptr<SpineAnimation>> pool = g_spineAnimations;
    for (const auto& instance : pool) {
        SCOPED_TRACE(instance->name);
        const spSkeletonData* data = instance->GetSkeletonData();
        ASSERT_NE(data, nullptr);
        const std::string skin = data->skins.empty() ? "" : data->skins.back()->name;
        for (const auto& animation : data->animations) {
            EXPECT_GT(instance->GetAnimationLength(animation->name), 0.0f) << animation->name;
            instance->Play(skin, animation->name, false);
            g_frameTime = 50.0f;
            SpineAnimation::UpdateAll();
            instance->Stop();
        }
    }
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
}

TEST_F(GameData, BuildingsLoadWithPricesTheSampleLevelsCanPay)
{
    ASSERT_EQ(LoadBuildings("buildings.desc"), 4);
    int total = 0;
    for (const auto& building : g_descBuildings) {
        SCOPED_TRACE(building->name);
        EXPECT_GE(building->LevelCount(), 2);
        EXPECT_EQ(building->unlockBuilding.size(), building->unlockPrice.size());
        for (int level = 1; level < building->LevelCount(); ++level) {
            total += building->unlockPrice[size_t(level)];
            const std::string& required = building->unlockBuilding[size_t(level)];
            if (!required.empty()) {
                ASSERT_NE(FindDescBuilding(required), nullptr);
                EXPECT_LT(building->unlockLevel[size_t(level)], FindDescBuilding(required)->LevelCount());
            }
        }
        for (int level = 0; level < building->LevelCount(); ++level)
            for (const std::string& drawable : *building->DrawablesAt(level))
                EXPECT_EQ(drawable.rfind(building->name + "_", 0), 0u) << drawable;
    }
    EXPECT_LE(total, 12);
    ClearDescBuildings();
}

TEST_F(GameData, LevelPacksScoresAndAchievementRewardsLoad)
{
    ASSERT_EQ(LoadLevelPacks("levelpacks.desc"), 2);
    EXPECT_EQ(g_gameEndLevel, (LevelId {13, 0}));
    for (int number = 1; number < g_gameEndLevel.number; ++number)
        EXPECT_NE(FindLevelPackOfLevel(number), nullptr) << number;
    LoadScores();
    EXPECT_FALSE(g_scoreTable.empty());
    CreateAchievements();
    LoadAchievementRewards("ar.desc");
    for (int id = 0; id < kAchievementCount; ++id)
        EXPECT_GT(GetAchievementReward(id), 0) << id;
    ReleaseAchievements();
    ClearScores();
    DestroyLevelPacks();
}
