// The game's effects with their skeletons: landing times, the diamonds flying
// to the HUD indicator, hammers, field texts, totems, break variants and the
// pool instances the effects hold.
#include "BoardFixture.h"
#include "BoardLooks.h"
#include "TestPaths.h"

#include "match3/media/BoardMedia.h"
#include "CRuntime.h"
#include "match3/media/ChipGraphics.h"
#include "Core/FrameGlobals.h"
#include "FX/AnimationFX.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Font/Font.h"
#include "match3/media/GameEffects.h"
#include "match3/media/HudTargets.h"
#include "SpineAnimation/SpineAnimation.h"
#include "records/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A stand-in for the HUD's diamonds counter: opens in 300 ms, closes in 200.
const char* const kIndicatorJson = R"({
  "bones": [ { "name": "root" }, { "name": "lid", "parent": "root" } ],
  "animations": {
    "activate_diamonds_field": { "bones": { "lid": { "translate": [ { "time": 0, "x": 0 }, { "time": 0.3, "x": 5 } ] } } },
    "deactivate_diamonds_field": { "bones": { "lid": { "translate": [ { "time": 0, "x": 5 }, { "time": 0.2, "x": 0 } ] } } }
  }
})";

// This function is the indicator hook used in the diamond test. It plays the animation once on the
// pooled "test_indicator" skeleton, places it at the given point, and returns null when that
// skeleton is not loaded.
SpineAnimation* PlayTestIndicator(const std::string& animation, const std::string& skin, PointF at)
{
    SpineAnimation* a = SpineAnimation::Get("test_indicator");
    if (a) {
        a->Play(skin, animation, false);
        a->x = at.x;
        a->y = at.y;
    }
    return a;
}

// This counts calls to the settings-save hook. It is global so that a lambda without captures can
// bump it, and the test zeroes it before use.
int g_saves = 0;

// The fixture loads the sample data or skips the test, builds a quiet board, and keeps the
// indicator hook so it can be restored. TearDown also clears the HUD and save hooks and resets the
// settings, so diamond counts start from zero in every test.
class GameEffectLooks : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
        board = std::make_unique<BoardFixture>(QuietBoard());
        // The totem and field-text scales below are checked against this 64-pixel tile.
        g_tileSize = 64.0f;
        savedHook = g_playResourceIndicators;
    }
    void TearDown() override
    {
        board.reset();
        g_diamondsIndicator.Reset();
        g_playResourceIndicators = savedHook;
        SetHudTargetHooks(HudTargetHooks());
        board_looks::Unload();
        SetSettingsSaveHook(nullptr);
        // The money counts are reset here, so a test that pays diamonds leaves nothing for the
        // next one.
        g_gameSettings = GameSettings();
    }

    // Frames of 10 ms until the predicate holds; the time it took.
    static float TimeUntil(const std::function<bool()>& done, float maxMs = 3000.0f)
    {
        // The predicate is checked before each frame, so one already true gives 0. The result is a
        // multiple of 10, and reaching the cap returns 3000 without failing, so callers assert on
        // the returned time.
        float t = 0.0f;
        while (!done() && t < maxMs) {
            board_looks::Frame(10.0f);
            t += 10.0f;
        }
        return t;
    }

    // The board is held through a pointer so that SetUp can skip before building it, and so the
    // random-number test can drop it.
    std::unique_ptr<BoardFixture> board;
    ResourceIndicatorsHook savedHook = nullptr;
};

TEST_F(GameEffectLooks, ABonusBirthWithItsSkeletonLandsAt800Ms)
{
    Match3Field& field = board->Board();
    const CellPos cell {4, 4};
    SpawnBonusBirthFX(field.Id(), board->Cell(4, 4).Centre(), cell, BonusKind::Blast20);
    // The birth effect is bound to this board's id, and counting by id is how its landing is
    // detected below.
    ASSERT_EQ(1, CountBoardEffects(field.Id(), BoardBoundFX::kBonusBirth));
    // back() is the effect that was spawned most recently.
    const auto* fx = dynamic_cast<const AnimationFX*>(g_fxHost.ActiveEffects().back().get());
    ASSERT_TRUE(fx && fx->instance);
    EXPECT_EQ("create", fx->instance->currentAnimation);
    const float landed = TimeUntil([&] { return CountBoardEffects(field.Id(), BoardBoundFX::kBonusBirth) == 0; });
    // Landing within one 10 ms frame of 800 ms puts the bonus into the cell.
    EXPECT_NEAR(800.0f, landed, 10.0f);
    EXPECT_EQ(BonusKind::Blast20, board->Cell(4, 4).bonus);
}

// The indicator is reused while it opens, each landing pays one diamond and triggers one save, and
// the indicator closes only after the last diamond in flight lands.
TEST_F(GameEffectLooks, TwoDiamondsInFlightCloseTheIndicatorOnlyAfterTheSecondLands)
{
    // The indicator skeleton comes from the user folder, beside the sample data.
    const std::string user = testing_support::MakeTempDir("indicator");
    // The skeleton is written to a fresh user folder, which the file system then searches after
    // the sample data.
    std::ofstream(user + "/test_indicator.json") << kIndicatorJson;
    g_fileSystem.Init(testing_support::SampleDataDir(), user);
    ASSERT_TRUE(SpineAnimation::Load(1.0f, "test_indicator", ""));
    g_playResourceIndicators = &PlayTestIndicator;
    g_saves = 0;
    SetSettingsSaveHook([] { ++g_saves; });
    HudTargetHooks hud;
    hud.diamondIcon = [] { return HudRect {1000, 20, 1040, 60}; };
    SetHudTargetHooks(hud);

    const float cell[4] = {100, 100, 164, 164};
    board_media::SpawnDiamondFly(cell);
    SpineAnimation* indicator = g_diamondsIndicator.Get();
    ASSERT_NE(nullptr, indicator);
    EXPECT_EQ(1, g_diamondsInFlight);
    board_looks::Frame(100.0f);
    // The indicator's opening animation takes 300 ms and only 100 ms have passed, so the second
    // flyer keeps the same instance.
    board_media::SpawnDiamondFly(cell); // the indicator is still opening: the same one
    EXPECT_EQ(indicator, g_diamondsIndicator.Get());
    EXPECT_EQ(2, g_diamondsInFlight);

    TimeUntil([] { return g_gameSettings.money[0] == 1; });
    EXPECT_EQ(1, g_diamondsInFlight);
    EXPECT_EQ(1, g_saves);
    // One diamond is still flying, so the indicator must not have started closing.
    EXPECT_NE("deactivate_diamonds_field", indicator->currentAnimation);
    const float second = TimeUntil([] { return g_gameSettings.money[0] == 2; });
    // The two diamonds were spawned 100 ms apart, so the second lands about 100 ms after the
    // first.
    EXPECT_NEAR(100.0f, second, 20.0f);
    EXPECT_EQ(0, g_diamondsInFlight);
    EXPECT_EQ(2, g_saves);
    EXPECT_EQ("deactivate_diamonds_field", indicator->currentAnimation);
    // The closing animation in kIndicatorJson lasts 0.2 s, so the indicator stops playing about
    // 200 ms later.
    EXPECT_NEAR(200.0f, TimeUntil([&] { return !indicator->IsPlaying(); }), 20.0f);
}

// The drop, field-object and diamond flyers all end where the installed HUD
// points are; a diamond count at its ceiling stays there.
TEST_F(GameEffectLooks, TheFlyersEndAtTheHudTargetsTheSceneInstalls)
{
    HudTargetHooks hud;
    hud.dropGoal = [] { return PointF {50, 400}; };
    hud.objectGoal = [] { return PointF {60, 500}; };
    hud.diamonds = [] { return PointF {1280, 0}; };
    hud.diamondIcon = [] { return HudRect {1200, 10, 1260, 70}; };
    SetHudTargetHooks(hud);

    // When the newest effect is not a spline with points, the lambda returns (-1, -1), so the
    // comparison fails instead of dereferencing a null.
    const auto lastPoint = [] {
        const auto* spline = dynamic_cast<const BezierSpline*>(g_fxHost.ActiveEffects().back().get());
        return spline && !spline->controlPoints.empty() ? spline->controlPoints.back() : PointF {-1, -1};
    };
    // A totem's flight to its goal is queued as a delayed effect, so its end point is read from
    // the delayed list.
    const auto lastDelayedPoint = [] {
        const auto* spline = dynamic_cast<const BezierSpline*>(g_fxHost.DelayedEffects().back().fx.get());
        return spline && !spline->controlPoints.empty() ? spline->controlPoints.back() : PointF {-1, -1};
    };

    board_media::SpawnDropFlyToGoal(CellKind::FirstDrop + 1, {300, 300});
    ASSERT_FALSE(g_fxHost.ActiveEffects().empty());
    EXPECT_EQ((PointF {50, 400}), lastPoint());

    const float rect[4] = {100, 100, 164, 164};
    board_media::SpawnTotemFlyToGoal(rect, "idol", 0.0f);
    ASSERT_FALSE(g_fxHost.DelayedEffects().empty());
    EXPECT_EQ((PointF {60, 500}), lastDelayedPoint());

    // The count is set to the 32-bit maximum to check that a landing at the ceiling leaves the
    // count there.
    g_gameSettings.money[MoneySlot::Diamonds] = std::numeric_limits<int32_t>::max();
    board_media::SpawnDiamondFly(rect);
    // The diamond ends at the centre of the icon rectangle: ((1200 + 1260) / 2, (10 + 70) / 2) =
    // (1230, 40).
    EXPECT_EQ((PointF {1230, 40}), lastPoint());
    board_looks::Frame(10.0f);
    EXPECT_EQ(0, g_diamondsInFlight);
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), g_gameSettings.money[MoneySlot::Diamonds]);
}

TEST_F(GameEffectLooks, WithoutAnIndicatorADiamondLandsAtTheNextUpdateAndADroppedOneLeavesTheCount)
{
    const float cell[4] = {100, 100, 164, 164};
    board_media::SpawnDiamondFly(cell);
    EXPECT_EQ(1, g_diamondsInFlight);
    // Without an indicator the diamond pays at the first update, after a single 10 ms frame.
    board_looks::Frame(10.0f);
    EXPECT_EQ(1, g_gameSettings.money[0]);
    EXPECT_EQ(0, g_diamondsInFlight);

    board_media::SpawnDiamondFly(cell);
    // Clearing the host takes the flyer out of the in-flight count without paying its diamond.
    g_fxHost.Clear(); // a level left with the diamond still flying
    EXPECT_EQ(0, g_diamondsInFlight);
    EXPECT_EQ(1, g_gameSettings.money[0]);
}

TEST_F(GameEffectLooks, AColourBombMakesOneHiddenEffectAndAHammerPerHitPoint)
{
    const float t = 400.0f;
    // There are three hit points here, so three hammers are expected alongside the single bomb
    // effect.
    SpawnColorBombFX(board->Board().Id(), t, {{1, 1}, {2, 2}, {3, 3}}, {{10, 10}, {20, 20}, {30, 30}});
    int bombs = 0;
    std::vector<const AnimationFX*> hammers;
    for (const auto& e : g_fxHost.ActiveEffects()) {
        if (dynamic_cast<const ColorBombFX*>(e.get()))
            ++bombs;
        else if (auto* a = dynamic_cast<const AnimationFX*>(e.get()))
            hammers.push_back(a);
    }
    EXPECT_EQ(1, bombs);
    ASSERT_EQ(3u, hammers.size());
    for (const AnimationFX* h : hammers) {
        EXPECT_EQ("hit", h->animation);
        // With t = 400, each hammer's lifetime has to fall between 300 and 500.
        EXPECT_GE(h->lifetime, 0.75f * t);
        EXPECT_LE(h->lifetime, 1.25f * t);
        EXPECT_GE(h->scaleStart, 1.4f);
        EXPECT_LE(h->scaleStart, 1.5f);
    }
    // Each hammer plays on an instance of its own rather than sharing one pooled skeleton.
    EXPECT_NE(hammers[0]->instance.Get(), hammers[1]->instance.Get());
}

TEST_F(GameEffectLooks, ObstacleBreaksPickOneOfTheirVariants)
{
    // Seeding makes the twenty picks of each round repeatable.
    crt::srand(3);
    for (int n : {1, 3}) {
        for (int i = 0; i < 20; ++i) {
            board_media::SpawnObstacleFX({0, 0}, "wooden_box", 2, n, true);
            const auto* fx = dynamic_cast<const AnimationFX*>(g_fxHost.ActiveEffects().back().get());
            ASSERT_NE(nullptr, fx);
            if (n == 1)
                EXPECT_EQ("break2", fx->animation);
            else
                EXPECT_TRUE(fx->animation == "break12" || fx->animation == "break22" || fx->animation == "break32")
                    << fx->animation;
            // Clearing after each spawn keeps back() pointing at the new effect and returns its
            // instance to the pool.
            g_fxHost.Clear();
        }
    }
    // Not shown: the variant is still drawn.
    crt::srand(3);
    const int first = crt::rand();
    const int second = crt::rand();
    crt::srand(3);
    board_media::SpawnObstacleFX({0, 0}, "wooden_box", 2, 3, false);
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
    EXPECT_EQ(second, crt::rand());
    (void)first;
}

TEST_F(GameEffectLooks, ADelayedEffectKeepsItsInstanceUntilItIsDeleted)
{
    AnimationFX* waiting = g_fxHost.PlayAnimation(0, 5, {0, 0}, "hammer", "", "hit", 200.0f, false);
    ASSERT_NE(nullptr, waiting);
    SpineAnimation* a = waiting->instance.Get();
    EXPECT_FALSE(a->IsPlaying());
    // The waiting effect holds its instance, so the pool hands out a different "hammer" instance.
    EXPECT_NE(a, SpineAnimation::Get("hammer")); // not handed out while it waits
    // Two totem flights at once never share an instance either.
    const float rect[4] = {100, 100, 228, 164};
    board_media::SpawnTotemFlyToGoal(rect, "idol", 30.0f);
    board_media::SpawnTotemFlyToGoal(rect, "idol", 0.0f);
    std::vector<SpineAnimation*> held;
    for (const auto& e : g_fxHost.ActiveEffects())
        if (auto* fx = dynamic_cast<AnimationFX*>(e.get()))
            held.push_back(fx->instance.Get());
    for (const auto& d : g_fxHost.DelayedEffects())
        if (auto* fx = dynamic_cast<AnimationFX*>(d.fx.get()))
            held.push_back(fx->instance.Get());
    // One flight makes one active and two delayed effects (see the totem test), so two flights
    // plus the waiting hammer hold 3 + 3 + 1 = 7 instances.
    ASSERT_EQ(7u, held.size());
    std::sort(held.begin(), held.end());
    // After sorting, any instance held twice would sit next to its copy, where adjacent_find would
    // find it.
    EXPECT_EQ(held.end(), std::adjacent_find(held.begin(), held.end()));
    g_fxHost.Clear();
    // Deleting the waiting effect marks its instance reusable and leaves it stopped.
    EXPECT_TRUE(a->reusable);
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(GameEffectLooks, ATotemFlightTurnsUprightGrowsAndFliesToItsGoal)
{
    HudTargetHooks hud;
    hud.objectGoal = [] { return PointF {1200, 40}; };
    SetHudTargetHooks(hud);
    const float rect[4] = {100, 100, 228, 164};
    // An angle of 30 is undone during the flight: the rotation runs from -30 to 0.
    board_media::SpawnTotemFlyToGoal(rect, "idol", 30.0f);
    ASSERT_EQ(1u, g_fxHost.ActiveEffects().size());
    ASSERT_EQ(2u, g_fxHost.DelayedEffects().size());
    const auto* first = dynamic_cast<const AnimationFX*>(g_fxHost.ActiveEffects()[0].get());
    EXPECT_FLOAT_EQ(-30.0f, first->rotationStart);
    EXPECT_FLOAT_EQ(0.0f, first->rotationEnd);
    EXPECT_FLOAT_EQ(2.0f, first->scaleEnd);
    const auto* last = dynamic_cast<const AnimationFX*>(g_fxHost.DelayedEffects().back().fx.get());
    // The last stage shrinks to the tile size over the rectangle width: 64 / (228 − 100) = 0.5.
    EXPECT_FLOAT_EQ(64.0f / 128.0f, last->scaleEnd);

    g_fxHost.Clear();
    const float flat[4] = {100, 100, 100, 100};
    board_media::SpawnTotemFlyToGoal(flat, "idol", 0.0f);
    // A rectangle with no width ends at scale 1.
    EXPECT_FLOAT_EQ(1.0f, dynamic_cast<const AnimationFX*>(g_fxHost.DelayedEffects().back().fx.get())->scaleEnd);
}

TEST_F(GameEffectLooks, AFieldTextShowsFrom200MsAndIsGoneAfter1100Ms)
{
    ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
    // The text colour is taken from the chip colour for the given kind, so the level's colour
    // slots are set first.
    g_chipGraphics.SetLevelColourSlots({"1", "2", "3", "4"});
    board_media::SpawnFieldText(u"+5", {300, 300}, 1);
    ASSERT_EQ(1u, g_fxHost.DelayedEffects().size());
    const auto* text = dynamic_cast<const FieldTextFX*>(g_fxHost.DelayedEffects()[0].fx.get());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(6, text->layer);
    EXPECT_FLOAT_EQ(GetChipColor(1).g, text->colorStart.g);
    EXPECT_FLOAT_EQ(0.0f, text->colorEnd.a);
    // The start scale makes the text half a tile tall: 0.5 × 64 divided by the font's line height.
    EXPECT_FLOAT_EQ(0.5f * 64.0f / g_fonts[0]->lineHeight, text->textScaleStart);
    const float shown = TimeUntil([] { return !g_fxHost.ActiveEffects().empty(); });
    EXPECT_NEAR(200.0f, shown, 10.0f);
    const float gone = TimeUntil([] { return g_fxHost.ActiveEffects().empty(); });
    // The second TimeUntil counts from zero again, so the total lifetime is the sum of the two
    // times.
    EXPECT_NEAR(1100.0f, shown + gone, 20.0f);
    // With all fonts deleted, SpawnFieldText below has no font to use and queues nothing.
    Font::DeleteAll();

    // No font: no text.
    board_media::SpawnFieldText(u"+5", {300, 300}, 1);
    EXPECT_TRUE(g_fxHost.DelayedEffects().empty());
}

// The same seed and the same two moves are played with and without skeletons. Matching grids and
// matching next random numbers show that views and effects draw no random numbers of their own.
TEST_F(GameEffectLooks, ABoardDrawsTheSameRandomNumbersWithAndWithoutViews)
{
    auto play = [](bool looks) {
        if (!looks) {
            // Once every skeleton is deleted, no view or effect has anything to play.
            SpineAnimation::DeleteAll(); // views and effects then show nothing
        }
        BoardOptions options;
        options.seed = 11;
        BoardFixture f(Striped({{0, 0, "1"}, {0, 1, "1"}, {1, 2, "1"}, {2, 4, "e2"}, {3, 6, "f1"}}), options);
        f.Move({1, 2}, {0, 2});
        f.Move({8, 11}, {7, 11});
        // The next draw exposes any extra random numbers used during play.
        return std::make_pair(f.Grid(), crt::rand());
    };
    // The fixture's board is dropped so that only the boards built inside play are live.
    board.reset();
    const auto withViews = play(true);
    const auto withoutViews = play(false);
    EXPECT_EQ(withViews.first, withoutViews.first);
    EXPECT_EQ(withViews.second, withoutViews.second);
}

} // namespace
