#include "BoardFixture.h"
#include "ShellFixture.h"

#include "progress/LivesRefill.h"
#include "progress/SettingsFile.h"

#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace shell_test {
namespace {

class GameSettings : public ShellFixture { };

const char* const kFreshSettings = "Sound=1\n"
                                   "Music=1\n"
                                   "PushNotifications=1\n"
                                   "FullScreen=1\n"
                                   "CustomCursor=0\n"
                                   "FirstLaunch=1\n"
                                   "CheckGDPR=1\n"
                                   "InstallTime=0\n"
                                   "TotalGameTime=0\n"
                                   "RateCount=-1\n"
                                   "LevelCondition=0\n"
                                   "Money={ 0, 0, 5, 0, 0, 0 }\n"
                                   "<LivesRefillTimer>\n"
                                   "{\n"
                                   "   Time=0\n"
                                   "}\n"
                                   "<Tutorials>\n"
                                   "{\n"
                                   "   Complete={ }\n"
                                   "}\n";

TEST_F(GameSettings, NoFileLoadThenSaveWritesTheWholeDefaultLayout)
{
    LoadSettings();
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.txt"), kFreshSettings);
}

TEST_F(GameSettings, SavingBeforeLoadingLeavesThePlayersFile)
{
    WriteUserFile("settings.txt", "Money={ 42 }\n");
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.txt"), "Money={ 42 }\n");
}

TEST_F(GameSettings, GarbledOrEmptyFileGivesTheDefaults)
{
    for (const std::string& text : {std::string(), std::string("\x01\xff{{<<}}=\n== garbage"), std::string(5000, '{')}) {
        g_gameSettings.money = {9, 9, 9, 9, 9, 9};
        ApplySettingsText(text);
        EXPECT_EQ(g_gameSettings.money, (std::array<int32_t, 6> {0, 0, 5, 0, 0, 0}));
        EXPECT_EQ(g_gameSettings.rateCount, -1);
        EXPECT_EQ(g_gameSettings.levelCondition, GameMode::Moves);
    }
}

TEST_F(GameSettings, MoneyListFillsTheSlotsItHas)
{
    ApplySettingsText("Money={ 7 }\n");
    EXPECT_EQ(g_gameSettings.money, (std::array<int32_t, 6> {7, 0, 5, 0, 0, 0}));
    ApplySettingsText("Money={ 1, 2, 3, 4, 5, 6, 7 }\n");
    EXPECT_EQ(g_gameSettings.money, (std::array<int32_t, 6> {1, 2, 3, 4, 5, 6}));
}

TEST_F(GameSettings, SwitchValues)
{
    const struct {
        const char* value;
        bool fullScreen;
    } cases[] = {{"false", false}, {"0", false}, {"no", true}, {"1", true}, {"", true}};
    for (const auto& c : cases) {
        g_gameSettings.fullScreen = true;
        ApplySettingsText(std::string("FullScreen=") + c.value + "\n");
        EXPECT_EQ(g_gameSettings.fullScreen, c.fullScreen) << c.value;
    }
}

TEST_F(GameSettings, DisplaySettingsTakeOnlyTheWindowSwitches)
{
    WriteUserFile("settings.txt", "FullScreen=0\nCustomCursor=1\nSound=0\nMoney={ 3 }\n");
    LoadDisplaySettings();
    EXPECT_FALSE(g_gameSettings.fullScreen);
    EXPECT_TRUE(g_gameSettings.customCursor);
    EXPECT_TRUE(g_gameSettings.sound);
    EXPECT_EQ(g_gameSettings.money[0], 0);
}

TEST_F(GameSettings, RatingCounterIsAlwaysMinusOneAfterReading)
{
    ApplySettingsText("RateCount=3\n");
    EXPECT_EQ(g_gameSettings.rateCount, -1);
}

TEST_F(GameSettings, LaterTimerSectionWinsAndNegativeTimeIsIdle)
{
    ApplySettingsText("<LivesRefillTimer>\n{\n   Time=100\n}\n<LivesRefillTimer>\n{\n   Time=200\n}\n");
    EXPECT_EQ(g_livesRefillTimer.time, 200);
    ApplySettingsText("<LivesRefillTimer>\n{\n   Time=-5\n}\n");
    EXPECT_FALSE(g_livesRefillTimer.IsRunning());
    g_gameSettings.money[MoneySlot::Lives] = 1;
    CheckLivesRefill(s_now);
    EXPECT_EQ(g_gameSettings.money[MoneySlot::Lives], 1);
}

TEST_F(GameSettings, BalanceLivesMaximumIsTheFreshLives)
{
    ApplyGameConfigText("LivesMaxValue = 3\n");
    LoadSettings();
    EXPECT_EQ(g_gameSettings.money[MoneySlot::Lives], 3);
    ApplyGameConfigText("LivesMaxValue = \n");
    EXPECT_EQ(g_gameConfig.livesMaxValue, 3);
}

TEST_F(GameSettings, EveryFieldRoundTrips)
{
    ::GameSettings& s = g_gameSettings;
    s.sound = false;
    s.music = false;
    s.pushNotifications = false;
    s.fullScreen = false;
    s.customCursor = true;
    s.firstLaunch = false;
    s.checkGdpr = false;
    s.installTime = 4102444800; // 2100-01-01
    s.totalGameTime = 123456;
    s.rateCount = -1; // what every read leaves
    s.levelCondition = GameMode::Relax;
    s.money = {1, -2, 3, 2147483647, -2147483647 - 1, 6};
    s.justAchievedAchievements = {4, 5};
    g_livesRefillTimer.time = 2200000000;
    g_levelTutorials.MarkCompleted(LevelId {7, 0});
    g_levelTutorials.MarkCompleted(LevelId {12, 1});
    const std::string text = SettingsToText();
    EXPECT_NE(text.find("JustAchievedAchievements={ 4, 5 }\n"), std::string::npos);
    EXPECT_NE(text.find("   Complete={ 7, 0, 12, 1 }\n"), std::string::npos);

    const ::GameSettings saved = s;
    s = ::GameSettings();
    g_livesRefillTimer.time = 0;
    g_levelTutorials.ClearCompleted();
    ApplySettingsText(text);
    EXPECT_EQ(s.sound, saved.sound);
    EXPECT_EQ(s.music, saved.music);
    EXPECT_EQ(s.pushNotifications, saved.pushNotifications);
    EXPECT_EQ(s.fullScreen, saved.fullScreen);
    EXPECT_EQ(s.customCursor, saved.customCursor);
    EXPECT_EQ(s.firstLaunch, saved.firstLaunch);
    EXPECT_EQ(s.checkGdpr, saved.checkGdpr);
    EXPECT_EQ(s.installTime, saved.installTime);
    EXPECT_EQ(s.totalGameTime, saved.totalGameTime);
    EXPECT_EQ(s.levelCondition, saved.levelCondition);
    EXPECT_EQ(s.money, saved.money);
    EXPECT_TRUE(s.justAchievedAchievements.empty()); // written, never read
    EXPECT_EQ(g_livesRefillTimer.time, 2200000000);
    EXPECT_TRUE(g_levelTutorials.IsCompleted(LevelId {12, 1}));
    EXPECT_EQ(SettingsToText(), text.substr(0, text.find("JustAchieved")) + text.substr(text.find("<Tutorials>")));
}

TEST_F(GameSettings, TotalGameTimeOutsideItsRangeIsClamped)
{
    const struct {
        const char* value;
        int32_t expected;
    } cases[] = {{"-5", 1}, {"5000000000", 2147483647}, {"0", 0}, {"77", 77}};
    for (const auto& c : cases) {
        ApplySettingsText(std::string("TotalGameTime=") + c.value + "\n");
        EXPECT_EQ(g_gameSettings.totalGameTime, c.expected) << c.value;
    }
}

TEST_F(GameSettings, ResetKeepsInstallTimeAndGameMode)
{
    g_gameSettings.installTime = 99;
    g_gameSettings.levelCondition = GameMode::Time;
    g_gameSettings.sound = false;
    ResetSettings();
    EXPECT_EQ(g_gameSettings.installTime, 99);
    EXPECT_EQ(g_gameSettings.levelCondition, GameMode::Time);
    EXPECT_TRUE(g_gameSettings.sound);
}

TEST_F(GameSettings, ShouldOfferRating)
{
    g_gameSettings.rateCount = 7;
    EXPECT_TRUE(ShouldOfferRating(LevelId {10, 0}));
    EXPECT_TRUE(ShouldOfferRating(LevelId {11, 0}));
    EXPECT_FALSE(ShouldOfferRating(LevelId {9, 1}));
    g_gameSettings.rateCount = 6;
    for (const LevelId level : {LevelId {10, 0}, LevelId {11, 0}, LevelId {9, 1}})
        EXPECT_FALSE(ShouldOfferRating(level));
    g_gameSettings.rateCount = -1;
    EXPECT_FALSE(ShouldOfferRating(LevelId {50, 0}));
}

TEST_F(GameSettings, BoardHookSavesOnceLoaded)
{
    LoadSettings();
    g_gameSettings.money[0] = 12;
    SaveSettingsFromBoard();
    EXPECT_NE(ReadUserFile("settings.txt").find("Money={ 12, 0, 5, 0, 0, 0 }"), std::string::npos);
}

TEST_F(GameSettings, AnAppliedInGameActionSavesTheSettings)
{
    LoadSettings();
    BoardOptions options = Puzzle();
    options.configure = [] { g_levelRules.puzzle = false; };
    BoardFixture f(Striped({}), options);
    Match3Field& board = f.Board();
    f.Probe().Actions().charges[0] = 9;
    g_gameSettings.money[MoneySlot::Diamonds] = 4;
    board.SelectInGameAction(0);
    f.Press({4, 4});
    ASSERT_TRUE(board.CanApplyInGameAction());
    EXPECT_FALSE(UserFileExists("settings.txt"));
    board.ApplyInGameAction();
    EXPECT_NE(ReadUserFile("settings.txt").find("Money={ 4, 0, 5, 0, 0, 0 }\n"), std::string::npos);
}

} // namespace
} // namespace shell_test
