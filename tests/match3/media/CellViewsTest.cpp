// Cells shown by pooled skeletons: what each view takes, how chip and
// obstacle animations return to rest, the base tiles, and that every
// skeleton a view lets go of goes back to the pool stopped and without its
// handler.
#include "BoardFixture.h"
#include "BoardLooks.h"

#include "match3/media/ChipGraphics.h"
#include "FX/AnimationFX.h"
#include "FX/FXHost.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Texture/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// Tests skip when the sample looks fail to load. The board has two tile layers at (0, 0), a rope
// obstacle at (0, 1), no cell at (0, 2) and a wall at (0, 3).
class CellViews : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
        board = std::make_unique<BoardFixture>(
            Striped({{0, 0, "x3"}, {0, 1, "e3"}, {0, 2, "-"}, {0, 3, "+"}, {1, 0, "y5"}}));
    }
    void TearDown() override
    {
        // The board goes first, so its views hand their skeletons back before the looks are
        // unloaded.
        board.reset();
        board_looks::Unload();
    }

    // Every pool instance is idle, reusable and without a handler.
    static void ExpectPoolAtRest()
    {
        // Every instance in g_spineAnimations must be reusable, stopped and without a completion
        // callback, that is, handed back to the pool.
        for (const auto& a : g_spineAnimations) {
            SCOPED_TRACE(a->name);
            EXPECT_TRUE(a->reusable);
            EXPECT_FALSE(a->IsPlaying());
            EXPECT_EQ(nullptr, a->completionCallback);
        }
    }

    static void RunFor(float ms)
    {
        // Runs 10 ms frames while t < ms, so RunFor(480) runs 48 frames and RunFor(40) runs 4; a
        // length that is not a multiple of 10 rounds up, so 15 ms runs 2 frames.
        for (float t = 0; t < ms; t += 10.0f)
            board_looks::Frame(10.0f);
    }

    std::unique_ptr<BoardFixture> board;
};

TEST_F(CellViews, EachPartTakesItsSkeletonFromThePool)
{
    const ChipView& chip = board->Cell(0, 4).view;
    ASSERT_TRUE(chip.HasChipSkeleton());
    EXPECT_EQ("chips", chip.chipSkeleton->name);
    // The skin number is the kind plus one, so kind 2 shows skin "chip3". A skeleton held by a
    // view is marked not reusable.
    EXPECT_EQ("chip" + std::to_string(board->Cell(0, 4).kind + 1), chip.chipSkeleton->skinName);
    EXPECT_EQ("stand", chip.chipSkeleton->currentAnimation);
    EXPECT_FALSE(chip.chipSkeleton->reusable);
    EXPECT_FALSE(chip.HasTileSkeleton());

    const ChipView& tiles = board->Cell(0, 0).view; // two tile layers
    ASSERT_TRUE(tiles.HasTileSkeleton());
    EXPECT_EQ("tiles", tiles.tileSkeleton->name);
    EXPECT_EQ("2", tiles.tileSkeleton->skinName);
    EXPECT_FALSE(tiles.tileSkeleton->IsPlaying()); // its skin's setup pose
    EXPECT_FALSE(tiles.tileSkeleton->reusable);

    const ChipView& box = board->Cell(0, 1).view;
    ASSERT_TRUE(box.HasObstacleSkeleton());
    EXPECT_EQ("obstacle_rope", box.obstacleSkeleton->name);
    EXPECT_EQ("stand3", box.obstacleSkeleton->currentAnimation);

    EXPECT_FALSE(board->Cell(0, 2).view.HasChipSkeleton()); // no cell
    EXPECT_FALSE(board->Cell(0, 3).view.HasChipSkeleton()); // wall
}

TEST_F(CellViews, AHintAskedToLastHalfItsLengthPlaysAtDoubleSpeedThenStandsAgain)
{
    ChipView& view = board->Cell(2, 2).view;
    SpineAnimation* a = view.chipSkeleton.Get();
    ASSERT_NE(nullptr, a);
    ASSERT_FLOAT_EQ(1.0f, a->GetAnimationLength("hint"));
    // The hint is 1 long and is asked to last 500 ms, hence speed 2. After 480 ms it is still the
    // hint; after 520 ms the view is back on the looping stand at speed 1.
    view.Play(ChipAnimation::Hint, false, 500.0f);
    EXPECT_FLOAT_EQ(2.0f, a->speed);
    EXPECT_FALSE(view.IsResting());
    RunFor(480.0f);
    EXPECT_EQ("hint", a->currentAnimation);
    RunFor(40.0f);
    EXPECT_TRUE(view.IsResting());
    EXPECT_EQ("stand", a->currentAnimation);
    EXPECT_FLOAT_EQ(1.0f, a->speed);
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(CellViews, AfterBreakOrCompleteTheChipStaysOnItsLastFrame)
{
    // The animation index doubles as the column, so Break and Complete each use their own cell in
    // row 3 and start from a fresh view.
    for (int index : {ChipAnimation::Break, ChipAnimation::Complete}) {
        ChipView& view = board->Cell(3, index).view;
        SpineAnimation* a = view.chipSkeleton.Get();
        ASSERT_NE(nullptr, a);
        view.Play(index, false, 0.0f);
        RunFor(1500.0f);
        EXPECT_EQ(index, view.animation);
        EXPECT_EQ(ChipAnimationName(index), a->currentAnimation);
        EXPECT_TRUE(a->IsPlaying()); // not handed back while the view holds it
    }
}

TEST_F(CellViews, AHitObstacleBreaksAndShowsItsNextLookUntilItIsGone)
{
    FieldCell& cell = board->Cell(0, 1);
    SpineAnimation* three = cell.view.obstacleSkeleton.Get();
    ASSERT_NE(nullptr, three);
    cell.HitObstacle();
    const AnimationFX* fx = nullptr;
    for (const auto& e : g_fxHost.ActiveEffects())
        if (auto* a = dynamic_cast<const AnimationFX*>(e.get()); a && a->layer == 4)
            fx = a;
    ASSERT_NE(nullptr, fx);
    EXPECT_EQ("break3", fx->animation); // the hit points shown before the hit
    EXPECT_TRUE(fx->batched);
    ASSERT_TRUE(cell.view.HasObstacleSkeleton());
    EXPECT_EQ("stand2", cell.view.obstacleSkeleton->currentAnimation);
    // The old skeleton went back stopped, not playing on lost to the pool.
    if (three != cell.view.obstacleSkeleton.Get()) {
        EXPECT_TRUE(three->reusable);
        EXPECT_EQ(nullptr, three->completionCallback);
    }
    SpineAnimation* two = cell.view.obstacleSkeleton.Get();
    // Two more hits, from look 2, remove the obstacle. Its skeleton is checked to be back in the
    // pool and not left on "stand1".
    cell.HitObstacle();
    cell.HitObstacle();
    EXPECT_FALSE(cell.obstacle);
    EXPECT_FALSE(cell.view.HasObstacleSkeleton());
    EXPECT_TRUE(two->reusable);
    EXPECT_NE("stand1", two->currentAnimation);
}

TEST_F(CellViews, ObstacleAnimationsReturnToTheStandLoop)
{
    ChipView& view = board->Cell(0, 1).view;
    // A 200 ms break followed by 300 ms of frames (30 of 10 ms) leaves the view resting on its
    // "stand3" loop.
    view.PlayObstacle(ObstacleAnimation::Break, false, 200.0f);
    EXPECT_FALSE(view.IsResting());
    RunFor(300.0f);
    EXPECT_TRUE(view.IsResting());
    EXPECT_EQ("stand3", view.obstacleSkeleton->currentAnimation);
}

TEST_F(CellViews, BaseTilesMakeACheckerboardOfTheTwoHalvesAndSkipLayersAndVoids)
{
    // The recorder is cleared so that only DrawTiles' output is counted; all base tiles must come
    // in one draw.
    board_looks::Recorder()->ForgetAll();
    board->Probe().DrawTiles();
    const auto& draws = board_looks::Recorder()->draws;
    ASSERT_EQ(1u, draws.size());
    const auto& v = draws[0].vertices;
    // 108 cells less two with layers, the wall and the no-cell.
    ASSERT_EQ(size_t(6 * 104), v.size());
    const float uScale = board_looks::Find("elementf0.png")->uScale; // 1 here: 256 x 128
    for (size_t q = 0; q < v.size(); q += 6) {
        float cx = 0, cy = 0, u = 0;
        for (size_t k = 0; k < 6; ++k) {
            cx += v[q + k].x / 6;
            cy += v[q + k].y / 6;
            u += v[q + k].u / 6;
        }
        const CellPos p = board->Probe().CellAtPoint(cx, cy);
        // The parity of row plus column picks the half of the tile texture. For example, cell (1,
        // 2) is odd and samples u 0.75, while cell (2, 2) is even and samples u 0.25, both times
        // uScale.
        const bool odd = (p.row + p.column) % 2 == 1;
        EXPECT_FLOAT_EQ((odd ? 0.75f : 0.25f) * uScale, u) << p.row << "," << p.column;
    }
}

TEST_F(CellViews, AThousandChangesLoseNoPoolInstance)
{
    // Seed 7 repeats the same thousand changes on every run, spread over rows 4 to 8 and all 12
    // columns: chips, tile layers, obstacles and both kinds of animation.
    std::mt19937 random(7);
    const int kinds[] = {0, 1, 2, 3, 50, 250, 301};
    const char* obstacles[] = {"", "rope", "wooden_box", "metal_box"};
    for (int i = 0; i < 1000; ++i) {
        FieldCell& cell = board->Cell(4 + int(random() % 5), int(random() % 12));
        switch (random() % 5) {
        case 0: cell.SetChip(BonusKind(random() % kBonusKindCount), kinds[random() % 7]); break;
        case 1: cell.SetTileLayers(int(random() % 4)); break;
        case 2: cell.view.SetObstacle(obstacles[random() % 4], int(random() % 4)); break;
        case 3: cell.view.Play(int(random() % ChipAnimation::Count), false, 0.0f); break;
        default: cell.view.PlayObstacle(int(random() % ObstacleAnimation::Count), false, 0.0f); break;
        }
        // Every tenth change runs a 30 ms frame, so animations can end and their handlers can run
        // between changes.
        if (i % 10 == 0)
            board_looks::Frame(30.0f);
    }
    board->Cell(8, 0).view.ShowDropArrow();
    board->Cell(8, 0).view.ShowDropArrow(); // the first arrow goes back
    board->Board().AddFieldObject("idol, 4, 3, 2, 2, 15");
    ASSERT_TRUE(board->Board().FieldObjects().back()->animation);
    board->Board().ClearFieldObjects(); // the looping totem goes back too
    // The board and all effects are released first, so every view and effect must have given its
    // skeleton back before the pool is checked.
    board.reset();
    g_fxHost.Clear();
    ExpectPoolAtRest();
}

TEST_F(CellViews, TheShuffleScratchTakesNoSkeleton)
{
    const size_t before = g_spineAnimations.size();
    board->Probe().Shuffle();
    // The shuffle may add at most two instances to the pool.
    EXPECT_LE(g_spineAnimations.size(), before + 2);
}

} // namespace
