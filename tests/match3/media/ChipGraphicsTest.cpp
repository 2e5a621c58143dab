// Which skeleton, skin and animation show each thing on the board, the chip
// colours of the floating texts, the skeleton cache and the board's atlases.
#include "BoardLooks.h"

#include "match3/media/BoardResources.h"
#include "CRuntime.h"
#include "match3/media/ChipGraphics.h"
#include "Config/ConfigFile.h"
#include "match3/levels/LevelRules.h"
#include "Render/RenderState.h"
#include "SpineAnimation/SpineAnimation.h"
#include "TestDiagnostics.h"
#include "Texture/Texture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the same level subset and colour order and ends by resetting
// g_chipGraphics to a default object, so colours, colour slots and cached skeletons read in one
// test never reach the next.
class ChipGraphicsLooks : public testing::Test {
protected:
    void SetUp() override
    {
        // The chip skins below follow this subset by chip kind: kind 0 reads "3" and gives
        // "chip3", kind 1 reads "1" and gives "chip1", kind 2 reads "5" and gives "chip5", and
        // kind 3 reads "2" and gives the line skin "line2".
        g_levelRules.subset = {"3", "1", "5", "2"};
        // The colour order is rebuilt from the subset that is current when this runs, so it has to
        // come after the assignment above; the colours test relies on the same order.
        ResetColourOrder();
    }
    void TearDown() override
    {
        g_levelRules.subset.clear();
        ResetColourOrder();
        // Assigning a fresh ChipGraphics drops the colour lists, the level colour slots and the
        // skeleton cache.
        g_chipGraphics = ChipGraphics();
    }
};

// A labelled pair of looks, with the label used as the failure trace; an empty want ({}) means the
// thing has no look at all.
struct LookCase {
    const char* what;
    ChipVisual got;
    ChipVisual want;
};

// The skeleton, skin and animation are compared separately, so a failure names the field that
// differs as well as the case.
void ExpectLooks(const std::vector<LookCase>& cases)
{
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want.skeleton, c.got.skeleton);
        EXPECT_EQ(c.want.skin, c.got.skin);
        EXPECT_EQ(c.want.animation, c.got.animation);
    }
}

// The empty looks expected for the wall and the birth slot mean that GetChipVisual returns no
// skeleton, skin or animation for those kinds. Kind 50 is a line bonus without a colour, so its
// skin is the plain "line" with no digit after it.
TEST_F(ChipGraphicsLooks, ChipsBonusesDropsAndDiamondsFollowTheTables)
{
    ExpectLooks({
        {"plain chip", GetChipVisual(1, BonusKind(0), 0), {"chips", "chip1", "stand"}},
        {"idle", GetChipVisual(0, BonusKind(0), 7), {"chips", "chip3", "idle2"}},
        {"line bonus on kind 3", GetChipVisual(3, BonusKind(2), 0), {"spear", "line2", "bonus2_stand"}},
        {"colourless line bonus", GetChipVisual(50, BonusKind(1), 1), {"spear", "line", "bonus1_hint"}},
        {"machete", GetChipVisual(50, BonusKind(5), 3), {"machete", "", "bonus5_break"}},
        {"boomerang", GetChipVisual(2, BonusKind(11), 0), {"boomerang", "", "stand"}},
        {"bomb", GetChipVisual(2, BonusKind(7), 0), {"bomb", "bonus7", "stand"}},
        {"explosion of a bomb", GetBonusVisual(2, BonusKind(9), 8), {"bomb", "bonus9", "explosion"}},
        {"diamond", GetChipVisual(250, BonusKind(0), 3), {"diamond", "default", "break"}},
        {"drop", GetChipVisual(302, BonusKind(0), 3), {"drop", "2", "break"}},
        {"wall", GetChipVisual(202, BonusKind(0), 0), {}},
        {"birth slot", GetChipVisual(205, BonusKind(0), 0), {}},
    });
}

TEST_F(ChipGraphicsLooks, AKindWhoseSlotHasNoSubsetEntryHasNoLook)
{
    // Kind 1 now maps to slot 7, past the four subset entries. The plain chip loses its look,
    // while the line bonus keeps its skin but has no colour digit.
    g_colourOrder = {0, 7};
    EXPECT_FALSE(GetChipVisual(1, BonusKind(0), 0).HasLook());
    EXPECT_EQ("line", GetChipVisual(1, BonusKind(3), 0).skin); // no line colour
}

// Obstacle skeletons are "obstacle_" followed by the obstacle name. The number passed after the
// name shows up as the suffix of stand2, break22, idle11 and move_down3, and a tile asked for a
// third animation gets no look.
TEST_F(ChipGraphicsLooks, TilesObstaclesBirthsAndSmoke)
{
    ExpectLooks({
        {"tiles", GetTileVisual(2, 0), {"tiles", "2", "stand"}},
        {"tile break", GetTileVisual(3, 1), {"tiles", "3", "break"}},
        {"no third tile animation", GetTileVisual(2, 2), {}},
        {"obstacle stand", GetObstacleVisual("wooden_box", 2, 0), {"obstacle_wooden_box", "", "stand2"}},
        {"obstacle break variant 2", GetObstacleVisual("wooden_box", 2, 3), {"obstacle_wooden_box", "", "break22"}},
        {"obstacle idle 1", GetObstacleVisual("rope", 1, 6), {"obstacle_rope", "", "idle11"}},
        {"truck moving down", GetObstacleVisual("truck1", 3, 13), {"obstacle_truck1", "", "move_down3"}},
        {"machete birth", GetBonusBirthVisual(BonusKind(6)), {"machete", "", "bonus6_create"}},
        {"boomerang birth", GetBonusBirthVisual(BonusKind(10)), {"boomerang", "", "create"}},
        {"bomb birth", GetBonusBirthVisual(BonusKind(8)), {"bomb", "bonus8", "create"}},
        {"smoke", GetSmokeVisual(), {"map_smoke", "", "smoke1"}},
    });
}

TEST_F(ChipGraphicsLooks, ChipBreaksTakeOneRandomNumberAndDiamondsNone)
{
    // The seed is replayed so the test knows both the value a chip break should draw and the value
    // that follows it.
    crt::srand(17);
    const int expected = crt::rand() % 4 + 1;
    const int after = crt::rand();
    crt::srand(17);
    // The diamond break is asked for first. If it drew a random number, the chip break that
    // follows would see a shifted sequence and pick another break animation.
    EXPECT_EQ((ChipVisual {"diamond", "default", "break_effect"}.animation), GetChipBreakVisual(250).animation);
    const ChipVisual look = GetChipBreakVisual(2);
    EXPECT_EQ("chips_break", look.skeleton);
    // Kind 2 reads subset entry "5", so its break skin is chip5.
    EXPECT_EQ("chip5", look.skin);
    EXPECT_EQ("break" + std::to_string(expected), look.animation);
    // The next draw matching the second value from the replayed sequence proves that the chip
    // break used exactly one number.
    EXPECT_EQ(after, crt::rand());
}

TEST_F(ChipGraphicsLooks, ColoursGoThroughTheColourSlots)
{
    // Four numbers make one colour, so the config gives six chip colours (reds 10 to 60) and four
    // outline colours (greens 10 to 40).
    g_chipGraphics.ReadConfig(ConfigFile("ChipColors = { 10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 40, 0, 0, 255, "
                                         "50, 0, 0, 255, 60, 0, 0, 255 }\n"
                                         "ChipOutlineColors = { 0, 10, 0, 255, 0, 20, 0, 255, 0, 30, 0, 255, "
                                         "0, 40, 0, 255 }\n"));
    // Subset entries count from one, so "2" and "5" become slots 1 and 4.
    g_chipGraphics.SetLevelColourSlots({"2", "5"});
    EXPECT_EQ((std::vector<int> {1, 4}), g_chipGraphics.colourSlots);

    // The slots are now {0, 5, -1}. Position 1 therefore picks the sixth chip colour, with red 60.
    g_chipGraphics.SetLevelColourSlots({"1", "6", "0"});
    const ColorF fifth = GetChipColor(1); // slot 1 -> colour 5
    EXPECT_FLOAT_EQ(60.0f / 255.0f, fifth.r);
    // Slot 5 lies past the four outline colours, so the outline falls back to grey.
    const ColorF grey = GetChipOutlineColour(1); // only 4 outline colours
    EXPECT_FLOAT_EQ(0.5f, grey.r);
    EXPECT_FLOAT_EQ(0.5f, grey.g);
    EXPECT_FLOAT_EQ(10.0f / 255.0f, GetChipOutlineColour(0).g);

    // Subset entry "0" gives slot -1: white and grey, not a read before the list.
    g_levelRules.subset = {"1", "6", "0"};
    // After this reset, position 2 holds the slot taken from entry "0".
    ResetColourOrder();
    EXPECT_FLOAT_EQ(1.0f, GetChipColor(2).g);
    EXPECT_FLOAT_EQ(0.5f, GetChipOutlineColour(2).r);
    // A kind past the colour order reads slot 0.
    EXPECT_FLOAT_EQ(10.0f / 255.0f, GetChipColor(40).r);
}

TEST_F(ChipGraphicsLooks, AColourListNotAMultipleOfFourLosesItsLastColourWithADiagnostic)
{
    // The outline list is given one entry in advance, so it is possible to see that a config
    // without that key leaves the list as it was.
    g_chipGraphics.chipOutlineColors = {ColorF {}};
    const std::string err = testing_support::CaptureReports(
        [] { g_chipGraphics.ReadConfig(ConfigFile("ChipColors = { 255, 0, 0, 255, 0, 255 }\nMatch3ModeAtlases = { a.png }\n")); });
    EXPECT_NE(std::string::npos, err.find("ChipColors")) << err;
    ASSERT_EQ(1u, g_chipGraphics.chipColors.size());
    EXPECT_FLOAT_EQ(1.0f, g_chipGraphics.chipColors[0].r);
    EXPECT_EQ(1u, g_chipGraphics.chipOutlineColors.size()); // absent key: kept
    EXPECT_EQ((std::vector<std::string> {"a.png"}), g_match3ModeAtlases);
    // The fixture does not reset this global, so the test clears it itself.
    g_match3ModeAtlases.clear();
}

// These tests need the sample board data and are skipped when it cannot be loaded.
class ChipGraphicsData : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
    }
    void TearDown() override { board_looks::Unload(); }
};

TEST_F(ChipGraphicsData, TheCacheKeepsPlayingSkeletonsByKey)
{
    // A skeleton that is not in the data gives no instance at all.
    EXPECT_EQ(nullptr, CreateCachedSkeleton(0, "no_such_skeleton", "stand", true));

    // Entries are keyed by skeleton and animation joined with an underscore.
    SpineAnimation* hint = CreateCachedSkeleton(500.0f, "chips", "hint", false);
    ASSERT_NE(nullptr, hint);
    ASSERT_EQ(1u, g_chipGraphics.cache.count("chips_hint"));
    EXPECT_EQ(hint, g_chipGraphics.cache["chips_hint"].Get());
    // The speed is the animation's length scaled to the requested time: a 1.5 s "hint" asked to
    // take 500 gets 1.5 × 1000 / 500 = 3.
    EXPECT_FLOAT_EQ(hint->GetAnimationLength("hint") * 1000.0f / 500.0f, hint->speed);

    // An animation the skeleton lacks: an instance, but nothing cached.
    SpineAnimation* none = CreateCachedSkeleton(0, "chips", "no_such_animation", true);
    ASSERT_NE(nullptr, none);
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_EQ(1u, g_chipGraphics.cache.size());

    // Renaming moves the same instance to the new key and removes the old one.
    RenameCachedSkeleton(hint, "hint", "stand");
    EXPECT_EQ(0u, g_chipGraphics.cache.count("chips_hint"));
    EXPECT_EQ(hint, g_chipGraphics.cache["chips_stand"].Get());
    CreateCachedSkeleton(0, "energy", "stand", true);
    // Removal matches the key text, so both "chips" entries go and only energy_stand remains.
    RemoveCachedSkeletonsContaining("chips");
    EXPECT_EQ(1u, g_chipGraphics.cache.size());
    EXPECT_TRUE(hint->IsPlaying()); // removing an entry does not stop it

    // A deleted pool leaves empty handles, not dangling pointers.
    SpineAnimation::DeleteAll();
    // The cache holds handles rather than raw pointers, so after the pool is deleted the remaining
    // entry tests false.
    EXPECT_FALSE(g_chipGraphics.cache.begin()->second);
}

TEST_F(ChipGraphicsData, Match3AtlasesAreResidentAndTheLastIsBound)
{
    // The missing texture in the middle of the list does not stop the one after it from being
    // loaded and bound.
    g_match3ModeAtlases = {"board.png", "missing.png", "m3field2.png"};
    BindMatch3Atlases();
    Texture* board = board_looks::Find("board.png");
    Texture* atlas = board_looks::Find("m3field2.png");
    EXPECT_TRUE(board->IsLoaded());
    EXPECT_TRUE(atlas->IsLoaded());
    EXPECT_EQ(atlas, g_renderState.GetCurrentTexture());

    // The map's Spine atlases give their page textures back.
    g_mapAtlases = {"", "effects"};
    std::shared_ptr<SpineAtlas> effects = SpineAtlas::Find("effects");
    ASSERT_TRUE(effects);
    Texture* page = board_looks::Find("effects.png");
    // The page is bound before being freed, so the check also shows that being the current texture
    // does not keep it loaded.
    g_renderState.BindTexture(page);
    ASSERT_TRUE(page->IsLoaded());
    FreeMapAtlases();
    EXPECT_FALSE(page->IsLoaded());
}

} // namespace
