/*
 * Tests the level rules held in the global g_levelRules and the records they load. The rules cover
 * building and drawing the chip deck from the colour subset and its weights, preparing and
 * counting goals, deciding whether play can continue, action charges, and stars and progress. The
 * Rules fixture resets every global these tests touch before each test, because each test changes
 * the same shared objects. The LevelFiles fixture adds a fresh data directory: a test writes
 * scrambled files into it and then calls Init, so the file system reads them, before it loads
 * levels, obstacle descriptions or the game balance.
 */
#include "BoardFixture.h"
#include "match3/media/BoardResources.h"
#include "CRuntime.h"
#include "Files/FileSystem.h"
#include "match3/levels/LevelRules.h"
#include "TestDiagnostics.h"
#include "TestMessageBoxes.h"
#include "match3/selfplay/AutoTests.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

class Rules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each global is reset here so that no value left by an earlier test, such as a changed
        // game mode or weight list, reaches this one.
        ResetGameConfig();
        g_gameSettings = GameSettings();
        g_levelRules.ResetDescription();
        g_levelRules.ResetProgress();
        // Five colours by default; the goal and charge tests below rely on this count.
        g_levelRules.subset = {"1", "2", "3", "4", "5"};
        g_levelRules.field.clear();
        // A fixed seed makes the deck's random start index the same on every run.
        crt::srand(7);
    }
    // Tests switch levelCondition to Time or Relax, so the settings are restored after each test
    // as well as before it.
    void TearDown() override { g_gameSettings = GameSettings(); }

    // Counts how many entries of the built deck carry this colour index, which is zero-based.
    static int Count(int colour)
    {
        return int(std::count(g_levelRules.chipDeck.begin(), g_levelRules.chipDeck.end(), colour));
    }
};

TEST(LevelId, FileNames)
{
    // Comic levels (second field 1) use the "comics" prefix; numbers are padded to three digits,
    // and 1000 keeps all four.
    EXPECT_EQ((LevelId {7, 0}).FileName(), "level007.lvl");
    EXPECT_EQ((LevelId {7, 1}).FileName(), "comics007.lvl");
    EXPECT_EQ((LevelId {12, 1}).FileName(), "comics012.lvl");
    EXPECT_EQ((LevelId {100, 0}).FileName(), "level100.lvl");
    EXPECT_EQ((LevelId {1000, 0}).FileName(), "level1000.lvl");
    EXPECT_EQ(GetLevelKey({42, 0}), "level042");
}

TEST_F(Rules, ChipDeckOfEqualColours)
{
    // Six colours with no weights share the 108-entry deck equally: 108 / 6 = 18 each.
    g_levelRules.subset = {"1", "2", "3", "4", "5", "6"};
    g_levelRules.BuildChipDeck();
    ASSERT_EQ(g_levelRules.chipDeck.size(), 108u);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Count(c), 18) << c;
    // BuildChipDeck leaves the start index below 6.
    EXPECT_LT(g_levelRules.deckIndex, 6u);
    // Drawn cyclically from the entry after the start index.
    const unsigned start = g_levelRules.deckIndex;
    EXPECT_EQ(g_levelRules.DrawChipColour(), g_levelRules.chipDeck[(start + 1) % 108]);
    // From the last index, 107, the next draw wraps around to entry 0.
    g_levelRules.deckIndex = 107;
    EXPECT_EQ(g_levelRules.DrawChipColour(), g_levelRules.chipDeck[0]);
}

TEST_F(Rules, ChipDeckFollowsRandomWeights)
{
    g_levelRules.subset = {"1", "2", "3"};
    // Weights of 50, 0 and 50 split the 108 entries 54 / 0 / 54, and the colour with weight 0 is
    // never dealt.
    g_levelRules.random = {50, 0, 50};
    g_levelRules.BuildChipDeck();
    EXPECT_EQ(Count(0), 54);
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(2), 54);
}

// The box waits for the player; the weights are dropped once it has closed,
// so a restart of the level shows no second box.
TEST_F(Rules, WrongWeightsShowOneWarningBoxThenEqualShares)
{
    g_levelRules.subset = {"1", "2", "3"};
    // 30 + 30 + 30 = 90, not 100, so the weights are rejected.
    g_levelRules.random = {30, 30, 30};
    testing_support::RecordingMessageBoxes boxes;
    size_t weightsWhileOpen = 0;
    // Runs while the box is open, recording how many weights exist at that moment; the test
    // expects 3, so the weights are cleared only after the box closes.
    boxes.whileOpen = [&weightsWhileOpen] { weightsWhileOpen = g_levelRules.random.size(); };
    g_levelRules.PrepareGoals();
    g_levelRules.PrepareGoals(); // a restart of the same level
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Level load warning");
    EXPECT_EQ(boxes.boxes[0].text, "Sum of randoms should be 100!\nRandom reset to all equal!");
    // Without a game window the box has no owner.
    EXPECT_EQ(boxes.boxes[0].owner, nullptr); // no game window here
    EXPECT_EQ(weightsWhileOpen, 3u);
    EXPECT_TRUE(g_levelRules.random.empty());
    // Once the weights are cleared, the three colours share the deck equally: 108 / 3 = 36 each.
    EXPECT_EQ(Count(0), 36);
}

// Weights that add up, or none at all, show no box; the automatic test mode,
// which nobody attends, reports the warning instead of waiting on a box.
TEST_F(Rules, NoBoxForGoodWeightsNorInTheAutomaticTestMode)
{
    testing_support::RecordingMessageBoxes boxes;
    g_levelRules.subset = {"1", "2", "3"};
    // An empty list and a list summing to 100 are both accepted without a box.
    for (const std::vector<int>& weights : {std::vector<int> {}, std::vector<int> {50, 0, 50}}) {
        g_levelRules.random = weights;
        g_levelRules.BuildChipDeck();
    }
    EXPECT_TRUE(boxes.boxes.empty());

    // In the automatic test mode the same warning goes to the report text instead of a box, and
    // the weights are still cleared; the flag is switched off again right after, because it is
    // global.
    g_autoTestEnabled = true;
    g_levelRules.random = {10, 10};
    const std::string reports = testing_support::CaptureReports([] { g_levelRules.BuildChipDeck(); });
    g_autoTestEnabled = false;
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_NE(reports.find("Level load warning: Sum of randoms should be 100!"), std::string::npos) << reports;
    EXPECT_TRUE(g_levelRules.random.empty());
}

TEST_F(Rules, GoalsAfterPrepareGoals)
{
    LevelRules& r = g_levelRules;
    r.chipsToCut = {10, 10, 10};
    // ColorsToCut is padded with colour 1 up to the number of goals, giving {1, 1, 1}.
    r.colorsToCut = {1}; // file colour 2, stored minus 1
    // The test expects 203 to become 3 and 105 to become 5, while 7 is unchanged.
    r.dropsToFall = {203, 105, 7};
    r.field = {"1 2", "3 4"};
    r.PrepareGoals();
    EXPECT_EQ(r.colorsToCut, (std::vector<int> {1, 1, 1}));
    EXPECT_EQ(r.chipsCut, (std::vector<int> {0, 0, 0}));
    EXPECT_EQ(r.dropsToFall, (std::vector<int> {3, 5, 7}));
    // Two field rows are padded with empty strings to 12 rows.
    EXPECT_EQ(r.field.size(), 12u);
    EXPECT_EQ(r.field[11], "");
}

TEST_F(Rules, GoalsWithColoursOutOfRangeAreDropped)
{
    LevelRules& r = g_levelRules;
    r.chipsToCut = {5, 6, 7, 8, 9};
    // With five colours, -1, 7 and 150 are out of range and their goals (6, 8, 9) are dropped; 0
    // and 102 are kept. The sixth colour has no goal count and is ignored.
    r.colorsToCut = {0, -1, 102, 7, 150, 3}; // -1 from a file value 0; the sixth has no goal
    EXPECT_NE(testing_support::CaptureReports([&] { r.PrepareGoals(); }).find("goal dropped"), std::string::npos);
    EXPECT_EQ(r.chipsToCut, (std::vector<int> {5, 7}));
    EXPECT_EQ(r.colorsToCut, (std::vector<int> {0, 102}));
    EXPECT_EQ(r.chipsCut.size(), 2u);
    // With one colour the padded default (colour kind 1) is out of range too.
    r.subset = {"1"};
    r.chipsToCut = {4};
    r.colorsToCut.clear();
    EXPECT_NE(testing_support::CaptureReports([&] { r.PrepareGoals(); }).find("goal dropped"), std::string::npos);
    EXPECT_TRUE(r.chipsToCut.empty());
}

TEST_F(Rules, TwoGoalsOfOneColourFillInTurn)
{
    LevelRules& r = g_levelRules;
    // Two goals of the same colour: cuts fill the first goal to 5, then the second goal to 3; the
    // remaining two cuts change nothing.
    r.chipsToCut = {5, 3};
    r.colorsToCut = {1, 1};
    r.PrepareGoals();
    for (int i = 0; i < 10; ++i)
        r.AddCutChip(1);
    EXPECT_EQ(r.chipsCut, (std::vector<int> {5, 3}));
    r.AddCutChip(0); // no goal of that colour: nothing
    EXPECT_EQ(r.chipsCut, (std::vector<int> {5, 3}));
}

TEST_F(Rules, CanContinueInEachMode)
{
    LevelRules& r = g_levelRules;
    r.chipsToCut = {1};
    r.colorsToCut = {0};
    r.PrepareGoals();
    // Move mode: with 20 moves and 19 made, play can continue; after the 20th move it cannot.
    r.fullMoves = 20;
    r.movesMade = 19;
    EXPECT_TRUE(r.CanContinue());
    r.CountMove();
    EXPECT_FALSE(r.CanContinue());
    // Timed: the clock alone ends the level.
    r.movesMade = 0;
    r.fullMoves = 0;
    // Time mode ends at exactly the limit: 59.9 of 60 continues, while 60.0 stops.
    r.timeLimit = 60.0f;
    r.elapsed = 59.9f;
    EXPECT_TRUE(r.CanContinue());
    r.elapsed = 60.0f;
    EXPECT_FALSE(r.CanContinue());
    // Relax: moves are not counted.
    r.timeLimit = 0.0f;
    r.fullMoves = 20;
    g_gameSettings.levelCondition = GameMode::Relax;
    for (int i = 0; i < 50; ++i)
        r.CountMove();
    EXPECT_TRUE(r.CanContinue());
    // Complete: no more play.
    r.AddCutChip(0);
    EXPECT_FALSE(r.CanContinue());
}

TEST_F(Rules, ActionChargeNeeded)
{
    LevelRules& r = g_levelRules;
    g_gameConfig.inGameActionRefillChipsNum = {20, 0};
    g_gameConfig.inGameActionRefillSpeedByColorsNum = {1, 1, 1, 1, 1, 0.75f};
    // The balance gives 20 chips, scaled by 0.75, so 20 × 0.75 = 15. Action 1 has 0 in the list
    // and action 3 has no entry, and both need 1.
    EXPECT_EQ(r.GetActionChargeNeeded(0), 15);
    EXPECT_EQ(r.GetActionChargeNeeded(1), 1);
    EXPECT_EQ(r.GetActionChargeNeeded(3), 1); // missing in the balance list
    // A level list overrides the balance for the actions it lists; for action 2, which is past the
    // level list's end, the balance value applies again.
    r.inGameActionRefillChipsNum = {7};
    EXPECT_EQ(r.GetActionChargeNeeded(0), 7);
    EXPECT_EQ(r.GetActionChargeNeeded(2), 1); // short level list: the balance value
    EXPECT_EQ(g_gameConfig.UnlockLevel(2), GameConfig::kNeverUnlocked);
}

TEST_F(Rules, StarsAndProgress)
{
    LevelRules& r = g_levelRules;
    r.completeScore = 1000;
    r.silverScore = 2000;
    r.goldScore = 3000;
    // A score of 1500 reaches the complete threshold (1000) but not silver (2000), which gives 1
    // star.
    r.score = 1500;
    r.result.Update();
    EXPECT_EQ(r.result.stars, 1);
    // With every threshold at 0, even a score of 0 earns 3 stars.
    r.completeScore = r.silverScore = r.goldScore = 0;
    r.score = 0;
    r.result.Update();
    EXPECT_EQ(r.result.stars, 3);
    // The test expects a progress of one third for these drops, and a single drop icon whose
    // target is 3 and current value is 1.
    r.dropsToFall = {203, 3, 5};
    EXPECT_FLOAT_EQ(r.GetDropsProgress(), 1.0f / 3.0f);
    r.BuildGoalIcons();
    ASSERT_EQ(r.goalIcons.size(), 1u);
    EXPECT_EQ(r.goalIcons[0].icon, "goal_drop");
    EXPECT_EQ(r.goalIcons[0].target, 3);
    EXPECT_EQ(r.goalIcons[0].current, 1);
}

// Level files come through the file system, scrambled like the game's data.
class LevelFiles : public Rules {
protected:
    void SetUp() override
    {
        Rules::SetUp();
        root = MakeTestDataDir("levels");
    }
    // Points the file system at the data and user folders below root; the tests call it after
    // writing their files.
    void Init() { g_fileSystem.Init(root + "/data", root + "/user"); }
    std::string root;
};

TEST_F(LevelFiles, ReadsALevel)
{
    WriteScrambled(root + "/data", "level007.lvl",
                   "<Level>\n{\n"
                   "   Subset={1a, 3b, 2c}\n"
                   "   Random={20, 30, 50, 10}\n"
                   "   ChipsToCut={10, 4}\n"
                   "   ColorsToCut={1, 3}\n"
                   "   BoomerangColors={2}\n"
                   "   FullMoves=20\n"
                   "   Puzzle=0\n"
                   "   Field={1 2 3\n 2\t3 1\n3 1 2}\n"
                   "   <FieldObjects>\n   {\n      Object1=a\n      Object2=b\n      Object4=d\n   }\n"
                   "}\n<Level>\n{\n   FullMoves=99\n}\n");
    Init();
    ASSERT_TRUE(g_levelRules.Load("level007.lvl"));
    const LevelRules& r = g_levelRules;
    EXPECT_EQ(r.subset, (std::vector<std::string> {"1a", "3b", "2c"}));
    // Four weights for three colours: the fourth weight (10) is cut off.
    EXPECT_EQ(r.random, (std::vector<int> {20, 30, 50})); // cut to the colours
    // File colours 1 and 3 are stored minus 1; the boomerang colour 2 likewise becomes 1.
    EXPECT_EQ(r.colorsToCut, (std::vector<int> {0, 2}));
    EXPECT_EQ(r.boomerangColors, (std::vector<int> {1}));
    EXPECT_EQ(r.fullMoves, 20);
    // The tab in the second row reads as a space, and the row's leading space is kept.
    EXPECT_EQ(r.field, (std::vector<std::string> {"1 2 3", " 2 3 1", "3 1 2"}));
    // Object3 is missing, so reading stops there and Object4 is not read.
    EXPECT_EQ(r.fieldObjects, (std::vector<std::string> {"a", "b"}));
    // The second <Level> section is not read: FullMoves stays 20, not 99.
    EXPECT_EQ(r.result.levelName, "level007.lvl");
}

TEST_F(LevelFiles, TimeModeTurnsMovesIntoSeconds)
{
    WriteScrambled(root + "/data", "level001.lvl", "<Level>\n{\n Subset={1,2,3}\n FullMoves=20\n}\n");
    Init();
    g_gameSettings.levelCondition = GameMode::Time;
    ASSERT_TRUE(g_levelRules.Load("level001.lvl"));
    // In Time mode, 20 moves become a 60-second limit and the move count becomes 0; Relax keeps
    // the 20 moves and no limit.
    EXPECT_FLOAT_EQ(g_levelRules.timeLimit, 60.0f);
    EXPECT_EQ(g_levelRules.fullMoves, 0);
    g_gameSettings.levelCondition = GameMode::Relax;
    ASSERT_TRUE(g_levelRules.Load("level001.lvl"));
    EXPECT_FLOAT_EQ(g_levelRules.timeLimit, 0.0f);
    EXPECT_EQ(g_levelRules.fullMoves, 20);
}

TEST_F(LevelFiles, TimeFractionForTheClockIsNeverNaN)
{
    // Time mode without "FullMoves": no time limit, and the clock stays full.
    WriteScrambled(root + "/data", "level001.lvl", "<Level>\n{\n Subset={1,2,3}\n}\n");
    Init();
    g_gameSettings.levelCondition = GameMode::Time;
    ASSERT_TRUE(g_levelRules.Load("level001.lvl"));
    EXPECT_EQ(g_levelRules.timeLimit, 0.0f);
    const struct {
        float limit, elapsed, fraction;
    } cases[] = {{60.0f, 15.4f, 0.2567f}, {0.0f, 0.0f, 1.0f}, {0.0f, 7.0f, 1.0f}, {-5.0f, 1.0f, 1.0f}, {60.0f, 90.0f, 1.0f}, {60.0f, -3.0f, 0.0f}};
    for (const auto& c : cases) {
        g_levelRules.timeLimit = c.limit;
        g_levelRules.elapsed = c.elapsed;
        EXPECT_NEAR(g_levelRules.GetTimeFraction(), c.fraction, 1e-4f) << c.limit << " " << c.elapsed;
    }
}

TEST_F(LevelFiles, MissingOrUnusableLevelsAreRefused)
{
    WriteScrambled(root + "/data", "level002.lvl", "<Level>\n{\n FullMoves=20\n}\n");
    WriteScrambled(root + "/data", "level003.lvl", "<Other>\n{\n Subset={1,2}\n}\n");
    WriteScrambled(root + "/data", "level004.lvl", "<Level>\n{\n Subset={x1, 2}\n FullMoves=5\n}\n");
    Init();
    // The subset is cleared first, so a level without Subset has no colours to fall back on and is
    // refused.
    g_levelRules.subset.clear();
    const std::string err = testing_support::CaptureReports([] {
        // A missing file is refused and reported with its name; level003 is refused because it has
        // no <Level> section.
        EXPECT_FALSE(g_levelRules.Load("level999.lvl"));
        EXPECT_FALSE(g_levelRules.Load("level002.lvl")); // no colours at all
        EXPECT_FALSE(g_levelRules.Load("level003.lvl"));
        EXPECT_TRUE(g_levelRules.Load("level004.lvl"));
    });
    EXPECT_NE(err.find("level999.lvl"), std::string::npos);
    EXPECT_EQ(g_levelRules.subset, (std::vector<std::string> {"1", "2"})); // a bad skin reads as "1"
    // A later level without Subset keeps the colours of the one before.
    WriteScrambled(root + "/data", "level005.lvl", "<Level>\n{\n FullMoves=8\n}\n");
    Init();
    // level005 has no Subset, so it keeps the two colours from level004 and takes only its own
    // FullMoves.
    EXPECT_TRUE(g_levelRules.Load("level005.lvl"));
    EXPECT_EQ(g_levelRules.subset.size(), 2u);
    EXPECT_EQ(g_levelRules.fullMoves, 8);
}

// Values a careless edit leaves in a level: read without overflow, reported,
// and a chip deck that could deal only one colour to a refilling board (it
// would match for ever) refused like a level without colours.
TEST_F(LevelFiles, OddValuesAreReportedAndKeptInRange)
{
    struct Case {
        const char* what;
        const char* keys;
        bool loads;
        // When said is empty, no particular text is expected, and a level that loads must then
        // report nothing at all.
        const char* said; // part of the diagnostic, "" for none
        std::function<void()> check;
    };
    const Case cases[] = {
        {"lowest goal colour", "ChipsToCut={5}\nColorsToCut={-2147483648}", true, "",
         [] { EXPECT_EQ(g_levelRules.colorsToCut, (std::vector<int> {INT_MIN})); }},
        {"lowest boomerang colour", "BoomerangColors={-2147483648, 3}", true, "boomerang colour -2147483648",
         [] { EXPECT_EQ(g_levelRules.boomerangColors, (std::vector<int> {-1, 2})); }},
        {"one colour dealt", "Random={0, 100, 0, 0}\nChipsToCut={5}\nColorsToCut={1}", false, "deals 1 colour", [] {}},
        {"one colour dealt, puzzle", "Random={0, 100, 0, 0}\nPuzzle=1", true, "", [] {}},
        {"one colour in all", "Subset={1}", false, "deals 1 colour", [] {}},
        {"negative weights", "Random={-50, 200, -100, 50}", true, "below 0",
         [] {
             // Negative weights are raised to 0 and reported; the rest sum to 250, not 100, so all
             // four colours are dealt alike.
             EXPECT_EQ(g_levelRules.random, (std::vector<int> {0, 200, 0, 50}));
             EXPECT_EQ(g_levelRules.DealtColourCount(), 4); // no sum of 100: every colour alike
         }},
        {"weights beyond int", "Random={2147483647, 2147483647, 2, 0}", true, "",
         [] {
             // The weights 2147483647, 2147483647 and 2 have a sum beyond int; the sum is not
             // taken as 100, so a warning box is shown and the deck is split equally, 4 × 27 =
             // 108.
             EXPECT_FALSE(g_levelRules.WeightsSumTo100());
             testing_support::RecordingMessageBoxes boxes;
             g_levelRules.BuildChipDeck();
             EXPECT_EQ(boxes.boxes.size(), 1u); // the level-load warning
             EXPECT_EQ(g_levelRules.chipDeck.size(), 108u);
         }},
        {"weights of two colours", "Random={0, 60, 0, 40}", true, "",
         [] { EXPECT_EQ(g_levelRules.DealtColourCount(), 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteScrambled(root + "/data", "odd.lvl",
                       std::string("<Level>\n{\n") + c.keys + "\nSubset={1,2,3,4}\nFullMoves=9\n}\n");
        Init();
        bool loaded = false;
        const std::string errors = testing_support::CaptureReports([&] { loaded = g_levelRules.Load("odd.lvl"); });
        EXPECT_EQ(loaded, c.loads) << errors;
        if (*c.said) {
            EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        } else if (c.loads) {
            EXPECT_EQ(errors, "");
        }
        if (loaded)
            c.check();
    }
}

TEST_F(LevelFiles, ObstacleDescriptions)
{
    WriteScrambled(root + "/data", "obstacles.desc",
                   "<DescObstacle>\n{\n Name=rope\n Type=0\n HitSound=rope_hit.ogg\n}\n"
                   "<DescObstacle>\n{\n Name=truck1\n Type=3\n Child=rope\n ChildHP=2\n MoveTime=\n}\n"
                   "<Other>\n{\n Name=ghost\n}\n"
                   "<DescObstacle>\n{\n Name=rope\n Type=1\n}\n");
    Init();
    ClearDescObstacles();
    // Two descriptions load: the <Other> section is skipped, and the second "rope" is ignored
    // because the first entry with a name wins.
    EXPECT_EQ(LoadDescObstacles("obstacles.desc"), 2);
    const DescObstacle* rope = FindDescObstacle("rope");
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->type, 0); // the first of a name wins
    EXPECT_EQ(rope->hitSound, "rope_hit.ogg");
    // BreakNum is not given, so it stays 1.
    EXPECT_EQ(rope->breakNum, 1);
    const DescObstacle* truck = FindDescObstacle("truck1");
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->moveTime, 1000); // empty value keeps the default
    EXPECT_EQ(truck->child, "rope");
    EXPECT_EQ(truck->childHP, 2);
    EXPECT_FALSE(FindDescObstacle("ghost"));
    EXPECT_FALSE(FindDescObstacle(""));
}

// Without descriptions every level plays without its obstacles: say so.
TEST_F(LevelFiles, BrokenObstacleDescriptionsAreReported)
{
    // A file with unreadable content, a file with no <DescObstacle> section, and a file that does
    // not exist each load 0 descriptions and are reported with the file's name.
    WriteScrambled(root + "/data", "garbage.desc", "\x01\x02 not a description {{");
    WriteScrambled(root + "/data", "none.desc", "<Obstacle>\n{\n Name=rope\n}\n");
    Init();
    ClearDescObstacles();
    for (const char* name : {"garbage.desc", "none.desc", "missing.desc"}) {
        const std::string errors = testing_support::CaptureReports([&] { EXPECT_EQ(LoadDescObstacles(name), 0); });
        EXPECT_NE(errors.find(name), std::string::npos) << name << ": " << errors;
    }
}

TEST_F(LevelFiles, GameBalance)
{
    WriteScrambled(root + "/data", "gameplay.desc",
                   "ScorePerTile={10, 20, 30}\nLivesMaxValue=\nLivesRefillTime=60\n"
                   "ChipIdleAnimationWeights={5, 3, 2}\nRateGameStartLevel={12}\nEndLevelBonusTimeStep=1.5\n");
    Init();
    EXPECT_FALSE(LoadGameConfig("nothing.desc"));
    ASSERT_TRUE(LoadGameConfig("gameplay.desc"));
    EXPECT_EQ(g_gameConfig.scorePerTile, (std::vector<int> {10, 20, 30}));
    // The empty LivesMaxValue keeps its default of 5.
    EXPECT_EQ(g_gameConfig.livesMaxValue, 5);
    EXPECT_EQ(g_gameConfig.livesRefillTime, 60);
    // The weights are stored as running sums: 5, 5 + 3 = 8, 8 + 2 = 10.
    EXPECT_EQ(g_gameConfig.chipIdleAnimationWeights, (std::vector<int> {5, 8, 10}));
    EXPECT_EQ(g_gameConfig.rateGameStartLevel, (LevelId {10, 0}));
    EXPECT_FLOAT_EQ(g_gameConfig.endLevelBonusTimeStep, 1.5f);

    // Weights whose running sum leaves int stop at its limit, with a word.
    const std::string said = testing_support::CaptureReports(
        [] { ApplyGameConfigText("ChipIdleAnimationWeights={2147483647, 1, -2147483648, -2147483648, -5}\n"); });
    EXPECT_NE(said.find("gameplay.desc"), std::string::npos);
    EXPECT_EQ(g_gameConfig.chipIdleAnimationWeights,
              (std::vector<int> {2147483647, 2147483647, -1, -2147483648, -2147483648}));
}

} // namespace
