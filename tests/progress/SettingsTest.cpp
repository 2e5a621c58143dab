/*
 * Tests how the settings file is read, clamped, written back and preserved. Each test drives the
 * load, apply and save functions against the temporary user folder that ShellFixture prepares,
 * then checks the global settings, the lives refill timer, the tutorials or the stored text. The
 * GameSettings fixture adds helpers that plant raw bytes on disk, list the preserved
 * "settings.txt.unreadable-" copies, run one load-then-save start-up while capturing its
 * diagnostics, and wipe the folder and globals between cases. A save made before any load returns
 * false and leaves the file alone, so tests load, or call ForgetSettingsLoaded, before they expect
 * a write.
 */
#include "TestDiagnostics.h"
#include "BoardFixture.h"
#include "ShellFixture.h"

#include "progress/LivesRefill.h"
#include "progress/SettingsFile.h"
#include "progress/UnreadableSaves.h"

#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include "Files/FileSystem.h"
#include "Text/StringScrambler.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace shell_test {
namespace {

class GameSettings : public ShellFixture {
protected:
    // A settings file of these exact bytes, as the next start finds it.
    void PutRawSettings(const std::string& bytes)
    {
        // The bytes go through std::ofstream, so they land on disk exactly as given and are not
        // scrambled; the file system is then initialised again over the same folders before the
        // next load.
        std::ofstream(m_userDir + "/settings.txt", std::ios::binary | std::ios::trunc) << bytes;
        g_fileSystem.Init(m_dataDir, m_userDir);
    }
    // The kept copies of settings.txt, oldest first, with their bytes.
    std::vector<std::pair<std::string, std::string>> Copies() const
    {
        std::vector<std::pair<std::string, std::string>> copies;
        for (const auto& entry : std::filesystem::directory_iterator(m_userDir)) {
            const std::string name = entry.path().filename().string();
            // rfind at position 0 matches only at the start, so this is a prefix test:
            // settings.txt itself and every other file are skipped.
            if (name.rfind("settings.txt.unreadable-", 0) != 0)
                continue;
            // The buffer is sized from file_size and filled by a binary read, so NUL and control
            // bytes survive for the byte-for-byte comparison with the planted input.
            std::string bytes(std::filesystem::file_size(entry.path()), '\0');
            std::ifstream(entry.path(), std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
            copies.emplace_back(name, std::move(bytes));
        }
        // directory_iterator yields entries in no specified order; sorting the pairs by name gives
        // stable indices for the checks.
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    // The start-up's read and write-back; what it reported.
    static std::string StartUp()
    {
        // The capture spans both the load and the save, so the returned text holds whatever either
        // of them reports.
        testing_support::DiagnosticCapture capture;
        LoadSettings();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(SaveSettings());
        return capture.Text();
    }
    // Deletes every file in the user folder, kept copies included, so each case starts with
    // Copies() empty; the globals are reset and the load forgotten so the next StartUp reads from
    // disk again.
    void Restart()
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_userDir))
            std::filesystem::remove(entry.path());
        g_fileSystem.Init(m_dataDir, m_userDir);
        // Written with the global qualifier because inside this fixture the bare name GameSettings
        // means the fixture class itself.
        g_gameSettings = ::GameSettings();
        ResetSettings();
        g_levelTutorials.ClearCompleted();
        ForgetSettingsLoaded();
    }
};

// Scramble works in place, so the text is taken by value and the scrambled copy returned; used to
// build files the way the game stores them.
std::string Scrambled(std::string text)
{
    StringScrambler::Scramble(text);
    return text;
}

// Byte-for-byte text of a save made when no file was read. By the clamp reports further down,
// Money slot 0 is diamonds and slot 2 is lives, which starts at 5; RateCount reads back as -1.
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

// With no file present the load falls back to defaults, and the save then writes every key and
// both sections.
TEST_F(GameSettings, NoFileLoadThenSaveWritesTheWholeDefaultLayout)
{
    LoadSettings();
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.txt"), kFreshSettings);
}

TEST_F(GameSettings, SavingBeforeLoadingLeavesThePlayersFile)
{
    WriteUserFile("settings.txt", "Money={ 42 }\n");
    // No load has run in this test, so the save is refused and the player's file keeps its own
    // bytes.
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.txt"), "Money={ 42 }\n");
}

TEST_F(GameSettings, GarbledOrEmptyFileGivesTheDefaults)
{
    // Three inputs: empty, control bytes mixed with stray braces and equals signs, and 5000
    // opening braces. Money is preset to nines each time, so the check shows that applying resets
    // it to the defaults rather than leaving old values.
    for (const std::string& text : {std::string(), std::string("\x01\xff{{<<}}=\n== garbage"), std::string(5000, '{')}) {
        g_gameSettings.money = {9, 9, 9, 9, 9, 9};
        ApplySettingsText(text);
        EXPECT_EQ(g_gameSettings.money, (std::array<int32_t, 6> {0, 0, 5, 0, 0, 0}));
        EXPECT_EQ(g_gameSettings.rateCount, -1);
        EXPECT_EQ(g_gameSettings.levelCondition, GameMode::Moves);
    }
}

TEST_F(GameSettings, AFileThatCannotBeReadInFullIsKeptBesideItBeforeTheWriteBack)
{
    // Past byte 300 only the tutorials' list.
    std::string good = "Sound=0\nMusic=0\nPushNotifications=1\nFullScreen=0\nCustomCursor=0\nFirstLaunch=0\n"
                       "CheckGDPR=0\nInstallTime=1690000000\nTotalGameTime=5000\nRateCount=-1\nLevelCondition=0\n"
                       "Money={ 7, 0, 3, 0, 0, 0 }\n<LivesRefillTimer>\n{\n   Time=0\n}\n<Tutorials>\n{\n   Complete={ ";
    for (int level = 1; level <= 40; ++level)
        good += std::to_string(level) + ", 0, ";
    good += "41, 0 }\n}\n";
    // Makes sure the 300-byte cut below falls well inside the file, not at or past its end.
    ASSERT_GT(good.size(), 400u);
    std::string junk(8 << 20, '\0');
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = char(i * 7919 % 251);
    const struct {
        const char* what;
        std::string bytes;
        const char* report;
        bool kept;     // a copy holds the bytes
        bool readsOld; // the keys before the fault are used
    } cases[] = {
        {"junk", junk.substr(0, 2000), "line 1 holds the control character", true, false},
        {"8 MB of junk", junk, "line 1 holds the control character", true, false},
        {"empty", "", "settings.txt: the file is empty; the defaults are used", false, false},
        {"cut at byte 300", Scrambled(good).substr(0, 300), "line 18 opens a brace that is never closed", true, true},
        {"cut in a line", Scrambled("Money={ 7, 0, 3 }\nSound=0\nTotalGameTime=12"), "cut short", true, true},
        {"an unclosed brace", Scrambled(good.substr(0, good.size() - 2)), "never closed", true, true},
        {"a stray line", Scrambled("Sound=0\nMoney={ 7 }\nthis is no entry\n"), "line 3 is no entry or section", true,
         true},
        {"not scrambled", good, "stored without scrambling (edited by hand?); read as plain text", false, true},
    };
    // Each case starts from an empty folder, plants the bytes, runs one start-up, then checks the
    // report, the kept copy, what the write-back holds, and that a second start is silent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        PutRawSettings(c.bytes);
        EXPECT_THAT(StartUp(), testing::HasSubstr(c.report));
        const auto copies = Copies();
        if (c.kept) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(copies[0].second == c.bytes);
        } else {
            EXPECT_TRUE(copies.empty());
        }
        const std::string saved = ReadUserFile("settings.txt");
        // The defaults are Sound=1 and a diamond count of 0, so finding Sound=0 and a 7 in the
        // first Money slot shows that keys read before the fault were kept.
        EXPECT_EQ(saved.find("Sound=0\n") != std::string::npos, c.readsOld);
        EXPECT_EQ(saved.find("Money={ 7, 0, ") != std::string::npos, c.readsOld);
        // The write-back is whole: the next start reads it without a word.
        ForgetSettingsLoaded();
        EXPECT_EQ(StartUp(), "");
    }
    // A whole file is read and written back byte for byte, without a report.
    Restart();
    // Stored scrambled as the game would store it; ReadUserFile descrambles, so equality with good
    // shows the write-back reproduced the text exactly.
    PutRawSettings(Scrambled(good));
    EXPECT_EQ(StartUp(), "");
    EXPECT_EQ(ReadUserFile("settings.txt"), good);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(GameSettings, KeptCopiesAreFewAndNeverTwiceTheSame)
{
    // With the injected clock, s_now rises by one before each of the ten starts, giving each start
    // its own time.
    SetUnreadableSaveClock(&ShellFixture::Clock);
    for (int start = 0; start < 5; ++start) {
        PutRawSettings("junk " + std::to_string(start));
        // Each planted value is used for two starts with identical bytes.
        for (int again = 0; again < 2; ++again) {
            s_now += 1;
            ForgetSettingsLoaded();
            const std::string report = StartUp();
            EXPECT_THAT(report, testing::HasSubstr("settings.txt.unreadable-"));
            // The write-back replaced the junk: put it back for the second start.
            PutRawSettings("junk " + std::to_string(start));
        }
    }
    // Restores the default clock so later tests do not use this one.
    SetUnreadableSaveClock(nullptr);
    const auto copies = Copies();
    // The checks expect "junk 2" oldest and "junk 4" third, so the copies from the first two
    // values are gone and no value is kept twice.
    ASSERT_EQ(copies.size(), kKeptUnreadableCopies);
    EXPECT_EQ(copies[0].second, "junk 2");
    EXPECT_EQ(copies[2].second, "junk 4");
}

TEST_F(GameSettings, MoneyListFillsTheSlotsItHas)
{
    // One entry fills only slot 0; the others keep their defaults, so slot 2 stays 5. The second
    // call shows that entries past the sixth are ignored.
    ApplySettingsText("Money={ 7 }\n");
    EXPECT_EQ(g_gameSettings.money, (std::array<int32_t, 6> {7, 0, 5, 0, 0, 0}));
    ApplySettingsText("Money={ 1, 2, 3, 4, 5, 6, 7 }\n");
    EXPECT_EQ(g_gameSettings.money, (std::array<int32_t, 6> {1, 2, 3, 4, 5, 6}));
}

// Diamonds and lives never fall below 0; no slot takes a number past 32
// bits. One report names every number clamped; what the game writes reads
// back without one.
TEST_F(GameSettings, MoneyOutOfRangeIsClampedAndReportedOnce)
{
    const struct {
        const char* money;
        std::array<int32_t, 6> expected;
        const char* report;
    } cases[] = {
        {"{ 0, -2, 3, 2147483647, -2147483648, 6 }", {0, -2, 3, 2147483647, -2147483647 - 1, 6}, ""},
        {"{ 1, 0, 99999999999999999999, 0, 0, 0 }", {1, 0, 2147483647, 0, 0, 0}, "settings.txt: Money out of range, read as the nearest in range: lives 99999999999999999999 as 2147483647\n"},
        {"{ -5, -4294967296, -1 }", {0, -2147483647 - 1, 0, 0, 0, 0}, "settings.txt: Money out of range, read as the nearest in range: diamonds -5 as 0, slot 1 -4294967296 as "
                                                                      "-2147483648, lives -1 as 0\n"},
        {"{ 4294967301 }", {2147483647, 0, 5, 0, 0, 0}, "settings.txt: Money out of range, read as the nearest in range: diamonds 4294967301 as 2147483647\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        const std::string text = std::string("Money=") + c.money + "\n";
        EXPECT_EQ(testing_support::CaptureReports([&] { ApplySettingsText(text); }), c.report);
        EXPECT_EQ(g_gameSettings.money, c.expected);
    }
    // The clamped numbers are what the next save writes.
    Restart();
    WriteUserFile("settings.txt", "Money={ -3, 0, 99999999999999999999, 0, 0, 0 }\n");
    EXPECT_THAT(StartUp(), testing::HasSubstr("diamonds -3 as 0, lives"));
    EXPECT_NE(ReadUserFile("settings.txt").find("Money={ 0, 0, 2147483647, 0, 0, 0 }\n"), std::string::npos);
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
    // LoadDisplaySettings reads this file but applies only FullScreen and CustomCursor; Sound and
    // the diamonds keep their defaults.
    WriteUserFile("settings.txt", "FullScreen=0\nCustomCursor=1\nSound=0\nMoney={ 3 }\n");
    LoadDisplaySettings();
    EXPECT_FALSE(g_gameSettings.fullScreen);
    EXPECT_TRUE(g_gameSettings.customCursor);
    EXPECT_TRUE(g_gameSettings.sound);
    EXPECT_EQ(g_gameSettings.money[0], 0);
}

TEST_F(GameSettings, RatingCounterIsAlwaysMinusOneAfterReading)
{
    // The stored 3 is discarded; reading always leaves -1.
    ApplySettingsText("RateCount=3\n");
    EXPECT_EQ(g_gameSettings.rateCount, -1);
}

TEST_F(GameSettings, LaterTimerSectionWinsAndNegativeTimeIsIdle)
{
    // Two timer sections: the later one's Time replaces the earlier one's.
    ApplySettingsText("<LivesRefillTimer>\n{\n   Time=100\n}\n<LivesRefillTimer>\n{\n   Time=200\n}\n");
    EXPECT_EQ(g_livesRefillTimer.time, 200);
    // A negative Time leaves the timer idle, so the refill check at s_now adds no life.
    ApplySettingsText("<LivesRefillTimer>\n{\n   Time=-5\n}\n");
    EXPECT_FALSE(g_livesRefillTimer.IsRunning());
    g_gameSettings.money[MoneySlot::Lives] = 1;
    CheckLivesRefill(s_now);
    EXPECT_EQ(g_gameSettings.money[MoneySlot::Lives], 1);
}

TEST_F(GameSettings, BalanceLivesMaximumIsTheFreshLives)
{
    // With no settings file, the configured maximum of 3 becomes the starting lives after loading.
    ApplyGameConfigText("LivesMaxValue = 3\n");
    LoadSettings();
    EXPECT_EQ(g_gameSettings.money[MoneySlot::Lives], 3);
    // An empty config value leaves the previous maximum of 3 in place.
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
    // Larger than 2147483647, so the round trip covers a timer value beyond 32 bits.
    g_livesRefillTimer.time = 2200000000;
    // Each LevelId is written as its two numbers in order, giving the flat list checked below.
    g_levelTutorials.MarkCompleted(LevelId {7, 0});
    g_levelTutorials.MarkCompleted(LevelId {12, 1});
    const std::string text = SettingsToText();
    EXPECT_NE(text.find("JustAchievedAchievements={ 4, 5 }\n"), std::string::npos);
    EXPECT_NE(text.find("   Complete={ 7, 0, 12, 1 }\n"), std::string::npos);

    // Copy taken before the globals are reset and the text applied again.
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
    // The expected text cuts out everything from the achievements key up to <Tutorials>, so a
    // second save differs from the first only there.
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
    // ResetSettings restores the defaults, such as sound on, but keeps the install time and the
    // game mode.
    ResetSettings();
    EXPECT_EQ(g_gameSettings.installTime, 99);
    EXPECT_EQ(g_gameSettings.levelCondition, GameMode::Time);
    EXPECT_TRUE(g_gameSettings.sound);
}

TEST_F(GameSettings, ShouldOfferRating)
{
    // With a counter of 7 the offer comes at levels {10, 0} and {11, 0} but not at {9, 1}; with 6
    // it comes at none of them, and with -1 not even at level 50.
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
    // After a load the board's hook writes the current settings, so the changed diamond count
    // reaches the file.
    SaveSettingsFromBoard();
    EXPECT_NE(ReadUserFile("settings.txt").find("Money={ 12, 0, 5, 0, 0, 0 }"), std::string::npos);
}

TEST_F(GameSettings, AnAppliedInGameActionSavesTheSettings)
{
    LoadSettings();
    BoardOptions options = Puzzle();
    // The configure callback turns the puzzle rule off before the board is built.
    options.configure = [] { g_levelRules.puzzle = false; };
    BoardFixture f(Striped({}), options);
    Match3Field& board = f.Board();
    f.Probe().Actions().charges[0] = 9;
    g_gameSettings.money[MoneySlot::Diamonds] = 4;
    board.SelectInGameAction(0);
    f.Press({4, 4});
    ASSERT_TRUE(board.CanApplyInGameAction());
    // Loading with no file wrote nothing; only the applied action creates settings.txt.
    EXPECT_FALSE(UserFileExists("settings.txt"));
    board.ApplyInGameAction();
    EXPECT_NE(ReadUserFile("settings.txt").find("Money={ 4, 0, 5, 0, 0, 0 }\n"), std::string::npos);
}

} // namespace
} // namespace shell_test
