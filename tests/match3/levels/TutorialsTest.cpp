// Tutorial steps: reading a <Tutorial> section, which step Begin makes
// current, what each kind locks, and the completed list with its save form.
#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"
#include "Core/FrameGlobals.h"
#include "match3/levels/LevelTutorials.h"

#include <gtest/gtest.h>

namespace {

// The tutorial state is a single global, so both the steps and the completed list are cleared
// before and after each test.
struct TutorialsFixture : ::testing::Test {
    void SetUp() override
    {
        g_levelTutorials.Clear();
        g_levelTutorials.ClearCompleted();
    }
    void TearDown() override
    {
        g_levelTutorials.Clear();
        g_levelTutorials.ClearCompleted();
    }
    static void ReadSection(const std::string& body)
    {
        // Parses body as a config text and reads its TutorialN entries into steps.
        g_levelTutorials.Read(ConfigFile(body));
    }
};

using LevelTutorialsRead = TutorialsFixture;
using LevelTutorialsBegin = TutorialsFixture;
using LevelTutorialsLocks = TutorialsFixture;
using LevelTutorialsCompleted = TutorialsFixture;

TEST_F(LevelTutorialsRead, KindsArgumentsAndFlags)
{
    // Tutorial3 has an unknown kind and Tutorial4 has only a flag, so neither makes a step; the
    // four steps are Tutorials 1, 2, 5 and 6.
    ReadSection("Tutorial1 = { text, firstlaunch, notext }\n"
                "Tutorial2 = { touchaction }\n"
                "Tutorial3 = { banner, 1 }\n"
                "Tutorial4 = { firstlaunch }\n"
                "Tutorial5 = { applyaction, 3, 5, 4, 99, 7, bonuscells, 1, 1 }\n"
                "Tutorial6 = { text, notext, firstlaunch }\n");
    // In Tutorial1 only the last word, "notext", is a flag, so "firstlaunch" stays an argument and
    // the step is not first-launch only.
    ASSERT_EQ(g_levelTutorials.StepCount(), 4u); // the unknown kind and the flag-only line make no step
    // Flags are read from the end: "firstlaunch" is not last, so it stays an argument.
    const Tutorial* first = g_levelTutorials.Step(0);
    EXPECT_FALSE(first->showText);
    EXPECT_FALSE(first->firstLaunchOnly);
    // "touchaction" without an index: action 4, every action button locked.
    const Tutorial* touch = g_levelTutorials.Step(1);
    for (int a = 0; a < 4; ++a)
        EXPECT_TRUE(touch->LocksAction(a)) << a;
    // Cells in pairs up to "bonuscells"; the lone 7 is ignored, the off-board cell kept.
    const auto* apply = dynamic_cast<const ApplyActionTutorial*>(g_levelTutorials.Step(2));
    ASSERT_NE(apply, nullptr);
    // The arguments before "bonuscells" are read as pairs: 3,5 and 4,99. The lone 7 is dropped,
    // and the off-board pair is kept.
    EXPECT_EQ(apply->cells, (std::vector<CellPos> {{3, 5}, {4, 99}}));
    EXPECT_FALSE(apply->LocksCell({3, 5}));
    EXPECT_TRUE(apply->LocksCell({1, 1}));
    // Both trailing words of Tutorial6 are flags, so this step is first-launch only and shows no
    // text.
    const Tutorial* last = g_levelTutorials.Step(3);
    EXPECT_TRUE(last->firstLaunchOnly);
    EXPECT_FALSE(last->showText);
}

TEST_F(LevelTutorialsRead, StopsAtTheFirstMissingNumber)
{
    // There is no Tutorial2, so reading stops before Tutorial3; CenterOffset makes no step.
    ReadSection("Tutorial1 = { text }\nTutorial3 = { text }\nCenterOffset = { 0.5, -1 }\n");
    EXPECT_EQ(g_levelTutorials.StepCount(), 1u);
}

TEST_F(LevelTutorialsBegin, TableOfStartSteps)
{
    struct Case {
        const char* name;
        const char* section;
        bool completed;
        // For -1, no step is current: the step list is emptied and the level number is -1.
        int current; // -1: no step, state emptied
    };
    const Case cases[] = {
        {"completed skips the first-launch step",
         "Tutorial1 = { text, firstlaunch }\nTutorial2 = { text }\nTutorial3 = { touchaction, 2 }\n", true, 1},
        {"not completed starts at the first",
         "Tutorial1 = { text, firstlaunch }\nTutorial2 = { text }\nTutorial3 = { touchaction, 2 }\n", false, 0},
        {"all first-launch on a completed level",
         "Tutorial1 = { text, firstlaunch }\nTutorial2 = { touchaction, 0, firstlaunch }\n", true, -1},
        {"only leading steps are skipped",
         "Tutorial1 = { text }\nTutorial2 = { text, firstlaunch }\n", true, 0},
        {"no steps", "", false, -1},
    };
    const LevelId level {7, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The completed list is cleared on each pass so that a mark left by an earlier case does
        // not carry over.
        g_levelTutorials.ClearCompleted();
        if (c.completed)
            g_levelTutorials.MarkCompleted(level);
        ReadSection(c.section);
        // On a completed level, Begin skips the leading first-launch steps; when every step is
        // skipped, the state is emptied.
        g_levelTutorials.Begin(level);
        EXPECT_EQ(g_levelTutorials.IsActive(), c.current >= 0);
        if (c.current >= 0) {
            EXPECT_EQ(g_levelTutorials.CurrentIndex(), c.current);
            EXPECT_TRUE(g_levelTutorials.IsFirstKeptStep());
            EXPECT_EQ(g_levelTutorials.Level(), level);
        } else {
            EXPECT_EQ(g_levelTutorials.StepCount(), 0u);
            EXPECT_EQ(g_levelTutorials.Level().number, -1);
        }
    }
}

TEST_F(LevelTutorialsLocks, TablePerKind)
{
    TextTutorial text;
    // Step kinds built directly, without reading a section; the tile and apply steps target cell
    // {4,4}.
    TouchActionTutorial touch(2);
    TileForActionTutorial tile;
    tile.cells = {{4, 4}};
    ApplyActionTutorial apply;
    apply.cells = {{4, 4}};
    struct Row {
        const char* name;
        const Tutorial* step;
        // One expected result per query; each row pairs a step kind with its expected answers.
        bool waits, locksFree, locksTarget, onClick, pause, action0, action2, applyButton, cancel, charges2,
            tileKind, applyKind;
    };
    const Row rows[] = {
        {"text", &text, false, false, false, true, false, true, true, true, true, false, false, false},
        {"touchaction 2", &touch, true, true, true, false, true, true, false, true, true, true, false, false},
        {"tileforaction", &tile, true, true, false, false, true, true, true, true, true, false, true, false},
        {"applyaction", &apply, true, true, false, false, true, true, true, false, true, false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.step->WaitsForAction(), r.waits);
        EXPECT_EQ(r.step->LocksCell({0, 0}), r.locksFree);
        EXPECT_EQ(r.step->LocksCell({4, 4}), r.locksTarget);
        EXPECT_EQ(r.step->AdvancesOnClick(), r.onClick);
        EXPECT_EQ(r.step->LocksPause(), r.pause);
        EXPECT_EQ(r.step->LocksAction(0), r.action0);
        EXPECT_EQ(r.step->LocksAction(2), r.action2);
        EXPECT_EQ(r.step->LocksApply(), r.applyButton);
        EXPECT_EQ(r.step->LocksCancel(), r.cancel);
        EXPECT_EQ(r.step->ChargesAction(2), r.charges2);
        EXPECT_FALSE(r.step->ChargesAction(0));
        EXPECT_EQ(r.step->IsTileForKind(), r.tileKind);
        EXPECT_EQ(r.step->IsApplyKind(), r.applyKind);
        // Every kind here gives 0 for the spare value and charges no action 0.
        EXPECT_EQ(r.step->GetSpareValue(), 0);
    }
}

TEST_F(LevelTutorialsCompleted, NextPastTheLastRecordsTheLevelOnce)
{
    ReadSection("Tutorial1 = { text }\nTutorial2 = { touchaction, 1 }\n");
    g_levelTutorials.Begin({12, 0});
    // NextAfterBooster does not move on from a text step; Next does.
    g_levelTutorials.NextAfterBooster(); // a text step is not moved on by an action
    EXPECT_EQ(g_levelTutorials.CurrentIndex(), 0);
    g_levelTutorials.Next();
    EXPECT_TRUE(g_levelTutorials.Completed().empty());
    g_levelTutorials.NextAfterBooster();
    EXPECT_FALSE(g_levelTutorials.IsActive());
    // The level is recorded in the call that passes the last step; later Next calls do not record
    // it again.
    ASSERT_EQ(g_levelTutorials.Completed().size(), 1u); // in the call that passed the last step
    g_levelTutorials.Next();
    g_levelTutorials.Next();
    EXPECT_EQ(g_levelTutorials.Completed().size(), 1u);
}

TEST_F(LevelTutorialsCompleted, WrittenAndReadAsFlatPairs)
{
    g_levelTutorials.MarkCompleted({7, 0});
    g_levelTutorials.MarkCompleted({12, 1});
    // A level number of -1 is not recorded, so only two pairs are saved.
    g_levelTutorials.MarkCompleted({-1, 0}); // no level: not recorded
    ConfigWriter writer;
    g_levelTutorials.SaveCompleted(writer, "<Tutorials>");
    EXPECT_EQ(writer.GetText(), "<Tutorials>\n{\n   Complete={ 7, 0, 12, 1 }\n}\n");

    // Pairs are read in order, and a trailing single number is dropped.
    g_levelTutorials.LoadCompleted(ConfigFile("Complete = { 3, 0, 5, 1, 9 }"));
    EXPECT_EQ(g_levelTutorials.Completed(), (std::vector<LevelId> {{3, 0}, {5, 1}})); // the odd 9 is dropped
}

TEST_F(LevelTutorialsCompleted, FocusMovesByTheCentreOffsetInTiles)
{
    ReadSection("Tutorial1 = { text }\nCenterOffset = { 0.5, -1 }\n");
    // The focus is offset by CenterOffset in tiles: x by +0.5 tile, and y by -1 tile.
    g_levelTutorials.SetFocus(PointF {100.0f, 200.0f});
    const PointF f = g_levelTutorials.GetFocus();
    EXPECT_FLOAT_EQ(f.x, 100.0f + 0.5f * g_tileSize);
    EXPECT_FLOAT_EQ(f.y, 200.0f - g_tileSize);
}

} // namespace
