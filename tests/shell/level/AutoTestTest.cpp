// The automatic test mode: "autotests.desc" read into the test list, result
// rows and their files, and whole runs of a sample level through the scenes
// (start, loading, the self-playing board) in-process over a recording
// renderer, with a level that does not load skipped and the force stop.
#include "BoardLooks.h"
#include "TestDiagnostics.h"
#include "TestFrames.h"
#include "TestPaths.h"

#include "App/Application.h"
#include "Config/ConfigFile.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Font/Font.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Scene/BaseScene.h"
#include "SpineAnimation/SpineAnimation.h"
#include "match3/selfplay/AutoPlayField.h"
#include "match3/selfplay/AutoTests.h"
#include "match3/field/BaseField.h"
#include "match3/levels/LevelRules.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"
#include "shell/level/AutoTestScenes.h"
#include "shell/level/GameScene.h"
#include "shell/loading/LoadingScene.h"
#include "Platform/CRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void ResetAutoTests()
{
    g_autoTestEnabled = false;
    g_autoTests.clear();
    g_autoTestIndex = 0;
    g_autoTestForceStop = false;
    g_playerSavesHeld = false;
    SetAutoTestClock(nullptr);
}

// 2024-01-31 23:59:59 local time.
std::time_t PinnedClock()
{
    std::tm t {};
    t.tm_year = 124;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 59;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::string ReadUserFile(const std::string& name)
{
    std::ifstream in(g_fileSystem.GetUserDirectory() + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The result files in the user folder, by name.
std::vector<std::string> ResultFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(g_fileSystem.GetUserDirectory())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("autotest_", 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

int CountLines(const std::string& text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

TEST(AutoTestsRead, SectionsAndKeysTable)
{
    struct Case {
        const char* name;
        const char* text;
        bool enabled;
        size_t tests;
        LevelId level; // of the first test
        int runs;
        int pctg;
        bool bonus;
        std::vector<int> boosters;
    };
    const Case cases[] = {
        {"all keys", "Enabled = { 1 }\n<AutoTest>\n{\n Level = { 7, 0 }\n Runs = { 60 }\n GoodHintsPctg = { 30 }\n"
                     " AddEndLevelBonus = { 1 }\n Boosters = { 2, 3 }\n}\n",
         true,
         1,
         {7, 0},
         60,
         30,
         true,
         {2, 3}},
        {"comics level, two tests", "Enabled = 1\n<AutoTest>\n{\n Level = { 3, 1 }\n}\n<AutoTest>\n{\n}\n", true, 2, {3, 1}, 0, 0, false, {}},
        {"not enabled", "Enabled = { 0 }\n<AutoTest>\n{\n Runs = 2\n}\n", false, 1, {-1, 0}, 2, 0, false, {}},
        {"no Enabled key", "<AutoTest>\n{\n Runs = 2\n}\n", false, 1, {-1, 0}, 2, 0, false, {}},
        {"Level of three or one value kept at {-1, 0}", "<AutoTest>\n{\n Level = { 1, 2, 3 }\n}\n", false, 1, {-1, 0}, 0, 0, false, {}},
        {"one value", "<AutoTest>\n{\n Level = { 4 }\n}\n", false, 1, {-1, 0}, 0, 0, false, {}},
        {"empty numbers keep the defaults", "<AutoTest>\n{\n Runs =\n GoodHintsPctg =\n}\n", false, 1, {-1, 0}, 0, 0, false, {}},
        {"GoodHintsPctg over 100", "<AutoTest>\n{\n GoodHintsPctg = { 250 }\n}\n", false, 1, {-1, 0}, 0, 100, false, {}},
        {"GoodHintsPctg below 0", "<AutoTest>\n{\n GoodHintsPctg = { -5 }\n}\n", false, 1, {-1, 0}, 0, 0, false, {}},
        {"false is false", "<AutoTest>\n{\n AddEndLevelBonus = false\n}\n", false, 1, {-1, 0}, 0, 0, false, {}},
        {"other sections and a misspelt one are ignored",
         "Enabled = 1\n<Autotest>\n{\n Runs = 5\n}\n<Level>\n{\n Runs = 5\n}\n",
         true,
         0,
         {-1, 0},
         0,
         0,
         false,
         {}},
        {"empty file", "", false, 0, {-1, 0}, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAutoTests();
        g_autoTestIndex = 3;
        g_autoTestForceStop = true;
        LoadAutoTestsFrom(ConfigFile(c.text));
        EXPECT_EQ(g_autoTestEnabled, c.enabled);
        EXPECT_EQ(g_autoTestIndex, 0);
        EXPECT_FALSE(g_autoTestForceStop);
        ASSERT_EQ(g_autoTests.size(), c.tests);
        if (c.tests == 0)
            continue;
        const AutoTest& t = g_autoTests.front();
        EXPECT_EQ(t.level, c.level);
        EXPECT_EQ(t.runs, c.runs);
        EXPECT_EQ(t.goodHintsPctg, c.pctg);
        EXPECT_EQ(t.addEndLevelBonus, c.bonus);
        EXPECT_EQ(t.boosters, c.boosters);
        EXPECT_EQ(t.runsDone, 0);
    }
    ResetAutoTests();
}

TEST(AutoTestsRead, ThePlainFileThroughTheFileSystemAndNoFileIsTheNormalGame)
{
    const std::string data = testing_support::MakeTempDir("autotest-data");
    std::ofstream(data + "/autotests.desc") << "Enabled = { 1 }\n<AutoTest>\n{\n Level = { 2, 0 }\n Runs = 4\n}\n";
    g_fileSystem.Init(data, testing_support::MakeTempDir("autotest-user"));
    ResetAutoTests();
    LoadAutoTests("autotests.desc");
    EXPECT_TRUE(g_autoTestEnabled);
    ASSERT_EQ(g_autoTests.size(), 1u);
    EXPECT_EQ(g_autoTests[0].level, (LevelId {2, 0}));
    EXPECT_EQ(g_autoTests[0].runs, 4);

    ResetAutoTests();
    LoadAutoTests("missing.desc");
    EXPECT_FALSE(g_autoTestEnabled);
    EXPECT_TRUE(g_autoTests.empty());
}

TEST(AutoTestsRead, TheSampleDataShipsTheModeSwitchedOff)
{
    const std::string data = testing_support::SampleDataDir();
    if (!std::filesystem::exists(data + "/autotests.desc"))
        GTEST_SKIP() << "no sample data";
    g_fileSystem.Init(data, testing_support::MakeTempDir("autotest-user"));
    ResetAutoTests();
    LoadAutoTests("autotests.desc");
    EXPECT_FALSE(g_autoTestEnabled);
    EXPECT_FALSE(g_autoTests.empty());
    ResetAutoTests();
}

class AutoTestResults : public testing::Test {
protected:
    void SetUp() override
    {
        g_fileSystem.Init(testing_support::MakeTempDir("autotest-data"), testing_support::MakeTempDir("autotest-user"));
        ResetAutoTests();
        SetAutoTestClock(&PinnedClock);
        g_levelRules = LevelRules();
        test.level = {7, 0};
    }
    void TearDown() override
    {
        ResetAutoTests();
        g_levelRules = LevelRules();
    }
    AutoTest test;
};

TEST_F(AutoTestResults, ARowHoldsTheMovesThePercentsAndTheCompleteMove)
{
    g_levelRules.movesMade = 12;
    g_levelRules.chipsToCut = {10, 10};
    g_levelRules.chipsCut = {7, 7};
    g_levelRules.dropsToFall = {1, 201};
    g_levelRules.goalsDoneAtMoves = -1;
    test.AddResultRow();
    ASSERT_EQ(test.rows.size(), 1u);
    // No board: no field objects; obstacles not required; half the drops in.
    EXPECT_EQ(test.rows[0], "12\t70\t-100\t-100\t50\t-1\t\r\n");
    EXPECT_EQ(AutoTest::WriteHeader(), "Moves\t% chips\t% objects\t% obstacles\t% drops\tCompleteMoves\t\r\n");

    g_levelRules.chipsToCut.clear(); // a level without chip goal
    g_levelRules.goalsDoneAtMoves = 9;
    test.AddResultRow();
    EXPECT_EQ(test.rows[1].substr(0, 8), "12\t-100\t");
    EXPECT_EQ(test.rows[1].substr(test.rows[1].size() - 4), "9\t\r\n");
}

// Level 7 with 60 runs: the first file (50 rows) when the 51st run is about
// to start, the second (10 rows) when the test ends; both in one second.
TEST_F(AutoTestResults, FiftyRowsGoOutUnforcedAndTheRestWhenForced)
{
    g_levelRules.movesMade = 5;
    for (int run = 0; run < 49; ++run)
        test.AddResultRow();
    EXPECT_TRUE(test.SaveResults(false));
    EXPECT_TRUE(ResultFiles().empty()); // 49 rows: nothing yet
    for (int run = 49; run < 60; ++run) {
        test.AddResultRow();
        if (run == 49) {
            EXPECT_TRUE(test.SaveResults(false));
            EXPECT_TRUE(test.rows.empty());
        }
    }
    EXPECT_TRUE(test.SaveResults(true));
    EXPECT_TRUE(test.rows.empty());
    const std::vector<std::string> files = ResultFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "autotest_007_20240131235959.txt");
    EXPECT_EQ(files[1], "autotest_007_20240131235959_2.txt"); // the same second keeps both
    EXPECT_EQ(CountLines(ReadUserFile(files[0])), 51);
    EXPECT_EQ(CountLines(ReadUserFile(files[1])), 11);

    // Nothing left: the end of the test writes no empty table after them.
    EXPECT_TRUE(test.SaveResults(true));
    EXPECT_EQ(ResultFiles().size(), 2u);
    EXPECT_EQ(AutoTestFileName({12, 0}, PinnedClock()), "autotest_012_20240131235959.txt");
    EXPECT_EQ(AutoTestFileName({123, 0}, PinnedClock()), "autotest_123_20240131235959.txt");
}

// Runs a multiple of 50: the unforced save writes the 50 rows and the end of
// the test, in the same second, adds nothing. A test that wrote nothing gets
// its header-only table.
TEST_F(AutoTestResults, FiftyRunsGiveOneFileAndATestWithoutRowsAnEmptyOne)
{
    for (int run = 0; run < 50; ++run)
        test.AddResultRow();
    EXPECT_TRUE(test.SaveResults(false));
    EXPECT_TRUE(test.SaveResults(true));
    std::vector<std::string> files = ResultFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(CountLines(ReadUserFile(files[0])), 51);

    AutoTest empty;
    empty.level = {8, 0};
    EXPECT_TRUE(empty.SaveResults(true));
    files = ResultFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(ReadUserFile(files[1]), AutoTest::WriteHeader());
}

// A folder that cannot take the file: said, and the rows wait for the next
// save, which writes them.
TEST_F(AutoTestResults, AnUnwritableFolderKeepsTheRowsForTheNextSave)
{
    const std::string blocked = testing_support::MakeTempDir("autotest-blocked") + "/user";
    std::ofstream(blocked) << "a file where the user folder should be";
    g_fileSystem.Init(testing_support::MakeTempDir("autotest-data"), blocked);
    test.AddResultRow();
    {
        testing_support::ExpectedErrors expected({"Cannot create '", "\" could not be written; its 1 rows are kept"});
        EXPECT_FALSE(test.SaveResults(true));
    }
    EXPECT_EQ(test.rows.size(), 1u);

    g_fileSystem.Init(testing_support::MakeTempDir("autotest-data"), testing_support::MakeTempDir("autotest-user"));
    EXPECT_TRUE(test.SaveResults(true));
    const std::vector<std::string> files = ResultFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(CountLines(ReadUserFile(files[0])), 2);
}

// Two copies of the game in the test mode on one save folder, writing the
// same test's files in the same second: every file of both is kept, whole.
TEST_F(AutoTestResults, TwoWritersRacingOnOneFolderLoseNoFile)
{
    constexpr int kFilesEach = 12;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // Each writer marks its rows with its own move count.
    auto write = [&](int marker) {
        char start = 0;
        if (::read(go[0], &start, 1) != 1)
            return false;
        g_levelRules.movesMade = marker;
        bool ok = true;
        for (int i = 0; i < kFilesEach; ++i) {
            test.AddResultRow();
            ok = test.SaveResults(true) && ok;
        }
        return ok;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(write(2) ? 0 : 1); // its own view of the folder, as a second process has
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    EXPECT_TRUE(write(1));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(go[0]);
    ::close(go[1]);

    const std::vector<std::string> files = ResultFiles();
    ASSERT_EQ(files.size(), size_t(2 * kFilesEach));
    int byMarker[3] = {};
    for (const std::string& name : files) {
        const std::string text = ReadUserFile(name);
        ASSERT_EQ(CountLines(text), 2) << name;
        ASSERT_EQ(text.rfind(AutoTest::WriteHeader(), 0), 0u) << name;
        const int marker = text[AutoTest::WriteHeader().size()] - '0';
        ASSERT_TRUE(marker == 1 || marker == 2) << name;
        ++byMarker[marker];
    }
    EXPECT_EQ(byMarker[1], kFilesEach);
    EXPECT_EQ(byMarker[2], kFilesEach);
}

// Whole runs through the scenes over the sample data, headless.
class AutoTestRuns : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
        ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
        ResetAutoTests();
        SetAutoTestClock(&PinnedClock);
        g_gameSettings = GameSettings();
        g_levelRules = LevelRules();
        g_quitRequested = false;
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        InstallGameSceneHooks();
        crt::srand(5);
    }
    void TearDown() override
    {
        testing_support::LeaveScenes();
        g_loadingScene.SetLoader(nullptr);
        g_runAutoTestScene.ForgetLayout();
        g_quitRequested = false;
        Font::DeleteAll();
        board_looks::Unload();
        ResetAutoTests();
        g_levelRules = LevelRules();
    }

    // The frame loop's update half, then its render half, at 16 ms.
    static void Frame()
    {
        testing_support::StepFrame(16.0f);
        if (g_currentScene) {
            g_currentScene->RenderUnderlay(ColorF {});
            g_currentScene->Render(ColorF {});
        }
    }
    // Frames until the program would quit; false when the bound ran out.
    static bool RunUntilQuit(int maxFrames = 100000)
    {
        for (int i = 0; i < maxFrames && !g_quitRequested; ++i)
            Frame();
        return g_quitRequested;
    }
    static void AddTest(LevelId level, int runs)
    {
        AutoTest t;
        t.level = level;
        t.runs = runs;
        g_autoTests.push_back(t);
    }
};

TEST_F(AutoTestRuns, ALevelPlayedTwiceGivesItsRowsAndABrokenLevelIsSkipped)
{
    g_autoTestEnabled = true;
    AddTest({999, 0}, 2); // no such level file
    testing_support::ExpectedErrors expected({"Level: \"level999.lvl\" is missing or unreadable", "test 1: \"level999.lvl\" does not load; the test is skipped"});
    AddTest({1, 0}, 0); // no runs: only its empty file, wherever it stands
    AddTest({1, 0}, 2);
    AddTest({999, 0}, 1); // the same missing file again: no second report
    g_gameStatistics = GameStatistics();
    const GameSettings before = g_gameSettings;
    bool sawAutoPlay = false;
    bool drewNoBoard = true;
    g_startAutoTestScene.SwitchTo();
    for (int i = 0; i < 100000 && !g_quitRequested; ++i) {
        if (g_currentScene == &g_runAutoTestScene) {
            sawAutoPlay = sawAutoPlay || dynamic_cast<AutoPlayField*>(g_currentField.get()) != nullptr;
            board_looks::Recorder()->ForgetAll();
            g_runAutoTestScene.RenderUnderlay(ColorF {});
            drewNoBoard = drewNoBoard && board_looks::Recorder()->draws.empty();
        }
        Frame();
    }
    const std::string report = expected.Text();
    ASSERT_TRUE(g_quitRequested) << "the runs did not end";
    EXPECT_TRUE(sawAutoPlay);
    EXPECT_TRUE(drewNoBoard);
    EXPECT_EQ(g_autoTests[1].runsDone, 0);
    EXPECT_EQ(g_autoTests[2].runsDone, 2);
    EXPECT_EQ(g_autoTestIndex, 4);
    const std::string missing = "\"level999.lvl\" does not load; the test is skipped without a result file";
    EXPECT_NE(report.find(missing), std::string::npos) << report;
    EXPECT_EQ(report.find(missing, report.find(missing) + 1), std::string::npos) << report;
    const std::vector<std::string> files = ResultFiles();
    ASSERT_EQ(files.size(), 2u);                              // none for the missing level
    EXPECT_EQ(files[0], "autotest_001_20240131235959.txt");   // the test without runs
    EXPECT_EQ(files[1], "autotest_001_20240131235959_2.txt"); // the one played twice
    EXPECT_EQ(ReadUserFile(files[0]), AutoTest::WriteHeader());
    const std::string rows = ReadUserFile(files[1]);
    EXPECT_EQ(CountLines(rows), 3);                                  // header and two runs
    EXPECT_NE(rows.find("\t-100\t-100\t-100\t"), std::string::npos); // chips only: objects, obstacles, drops

    // The runs spent nothing of the player's and wrote none of their files.
    EXPECT_EQ(g_gameSettings.money, before.money);
    EXPECT_EQ(g_gameStatistics.totalScore, 0);
    for (const char* name : {"settings.txt", "players.txt", "statistics.txt"})
        EXPECT_FALSE(std::filesystem::exists(g_fileSystem.GetUserDirectory() + "/" + name)) << name;
}

TEST_F(AutoTestRuns, ThePauseButtonStopsAfterTheCurrentRun)
{
    g_autoTestEnabled = true;
    AddTest({1, 0}, 3);
    AddTest({2, 0}, 3);
    g_startAutoTestScene.SwitchTo();
    int frames = 0;
    while (frames < 20000 && !(g_currentScene == &g_runAutoTestScene && g_currentField &&
                               g_currentField->CanPause() && g_runAutoTestScene.PauseButton()))
        Frame(), ++frames;
    ASSERT_EQ(g_currentScene, &g_runAutoTestScene);
    Button* pause = g_runAutoTestScene.PauseButton();
    const RectF r = pause->GetRect(false);
    const float x = (r.x0 + r.x1) / 2, y = (r.y0 + r.y1) / 2;
    g_runAutoTestScene.MouseDown(x, y);
    g_runAutoTestScene.MouseUp(x, y);
    EXPECT_TRUE(g_autoTestForceStop);
    EXPECT_NE(g_runAutoTestScene.StatusText().find(u"Force stop"), std::u16string::npos);
    EXPECT_NE(g_runAutoTestScene.StatusText().find(u"Test 1/2 Run 1/3"), std::u16string::npos);
    ASSERT_TRUE(RunUntilQuit());
    EXPECT_EQ(g_autoTests[0].runsDone, 1);
    EXPECT_EQ(g_autoTests[1].runsDone, 0);
    const std::vector<std::string> files = ResultFiles();
    ASSERT_EQ(files.size(), 1u); // the stopped test's one row; the next test never starts
    EXPECT_EQ(CountLines(ReadUserFile(files[0])), 2);
    // The loop's end then reaches the current scene: no second file.
    g_currentScene->OnQuit();
    EXPECT_EQ(ResultFiles().size(), 1u);
}

// The program stopped by a closed window, SIGTERM or Ctrl+C: the loop's end
// reaches the current scene as OnQuit, whichever scene of the mode it is,
// and the rows of the runs already played go out (the run in play has none).
struct StopCase {
    const char* name;
    BaseScene* scene;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class AutoTestStops : public AutoTestRuns, public testing::WithParamInterface<StopCase> { };

TEST_P(AutoTestStops, AStopWritesTheRowsOfTheRunsPlayed)
{
    BaseScene* const stopIn = GetParam().scene;
    g_autoTestEnabled = true;
    AddTest({1, 0}, 60);
    g_startAutoTestScene.SwitchTo();
    for (int i = 0; i < 100000 && !(g_autoTests[0].runsDone == 2 && g_currentScene == stopIn); ++i)
        Frame();
    ASSERT_EQ(g_autoTests[0].runsDone, 2);
    ASSERT_EQ(g_currentScene, stopIn);
    EXPECT_TRUE(ResultFiles().empty()); // 50 rows are not there yet

    g_currentScene->OnQuit();
    const std::vector<std::string> files = ResultFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string text = ReadUserFile(files[0]);
    EXPECT_EQ(CountLines(text), 3); // the header and the two runs
    EXPECT_EQ(text.rfind(AutoTest::WriteHeader(), 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, AutoTestStops,
                         testing::Values(StopCase {"InARun", &g_runAutoTestScene},
                                         StopCase {"WhileLoading", &g_loadingScene},
                                         StopCase {"BetweenRuns", &g_startAutoTestScene}),
                         [](const testing::TestParamInfo<StopCase>& stop) { return std::string(stop.param.name); });

} // namespace
