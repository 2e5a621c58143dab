// The shared resource counters on the sample "scene_resources" skeleton,
// driven through the scene base's state changes as the game's services
// forward them, and the board's diamond flight landing on the diamonds counter.
#include "ShellFixture.h"
#include "TestPaths.h"

#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineAtlas.h"
#include "match3/media/ChipGraphics.h"
#include "match3/media/GameEffects.h"
#include "match3/media/HudTargets.h"
#include "records/GameSettings.h"
#include "shell/PineconeServices.h"
#include "shell/menus/ResourceIndicators.h"

#include "Spine/Animation.h"
#include "Spine/AnimationState.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace {

// Screen size for these tests; the counters' expected scale is kHeight / kWidth = 800 / 1280 =
// 0.625.
constexpr float kWidth = 1280.0f;
constexpr float kHeight = 800.0f;

// A scene that only sets the two flags by which the base scene's state changes decide which
// counters to show.
class CounterScene : public BaseScene {
public:
    CounterScene(bool diamonds, bool lives) : BaseScene(SceneId::Temp)
    {
        m_showDiamondsIndicator = diamonds;
        m_showLivesIndicator = lives;
    }
};

// Name of the animation on track 0, or of the entry queued after it when next is true, with "
// (loop)" added for looping ones; empty when there is no counter or entry.
std::string TrackAnimation(const SpineHandle& counter, bool next = false)
{
    SpineAnimation* a = counter.Get();
    spTrackEntry* entry = a ? spAnimationState_getCurrent(a->GetState(), 0) : nullptr;
    if (entry && next)
        entry = entry->next;
    return entry && entry->animation ? entry->animation->name + (entry->loop ? " (loop)" : "") : "";
}

int PlayingCounters()
{
    int n = 0;
    // rfind at position 0 is a prefix test: only playing animations whose name begins with
    // "scene_resources" count.
    for (const auto& a : g_spineAnimations)
        n += a->name.rfind("scene_resources", 0) == 0 && a->IsPlaying() ? 1 : 0;
    return n;
}

void Advance(float ms)
{
    // Steps in 16 ms frames while t is below ms: Advance(192) runs 12 frames, 192 ms, and
    // Advance(600) runs 38 frames, 608 ms.
    for (float t = 0; t < ms; t += 16.0f) {
        g_frameTime = 16.0f;
        SpineAnimation::UpdateAll();
    }
}

} // namespace

class ResourceIndicators : public shell_test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        const std::string data = testing_support::SampleDataDir();
        // Stops at once, naming the directory, when the sample data is absent.
        ASSERT_TRUE(std::filesystem::exists(data + "/scene_resources.json")) << "no sample data in " << data;
        // Images stay unregistered: no texture is made without a renderer.
        g_fileSystem.Init(data, m_userDir);
        g_renderState.SetScreenSize(kWidth, kHeight);
        g_tileSize = 80.0f;
        // The counters are built from the skeletons in common.ani; the check stops the test if the
        // resources skeleton did not load.
        LoadSkeletonsScaled("common.ani");
        ASSERT_NE(SpineAnimation::FindFirst("scene_resources_h"), nullptr);
        g_gameServices = &services;
    }
    void TearDown() override
    {
        // Both counters go first, while the animations they refer to still exist; the later Clear
        // and DeleteAll calls drop the rest.
        RemoveResourceIndicators(true, true);
        g_fxHost.Clear();
        g_chipGraphics.ClearCache();
        SpineAnimation::DeleteAll();
        SpineAtlas::DeleteAll();
        g_gameServices = nullptr;
        // Hooks set by a test are reset so none reaches the next test.
        g_playResourceIndicators = nullptr;
        SetHudTargetHooks({});
        ShellFixture::TearDown();
    }

    PineconeServices services; // the game's own forwarding
};

TEST_F(ResourceIndicators, ASceneWantingNeitherCreatesNothing)
{
    CounterScene plain(false, false);
    // Every state is passed through, yet no counter is made, none plays and no chip graphic is
    // cached.
    for (SceneState s : {SceneState::Activate, SceneState::Active, SceneState::Deactivate, SceneState::Inactive})
        plain.SetState(s);
    EXPECT_FALSE(g_diamondsIndicator);
    EXPECT_FALSE(g_livesIndicator);
    EXPECT_EQ(PlayingCounters(), 0);
    EXPECT_TRUE(g_chipGraphics.cache.empty());
}

TEST_F(ResourceIndicators, DiamondsComeInOnceAndGoOutWithTheNextScene)
{
    CounterScene shop(true, false);
    shop.SetState(SceneState::Activate);
    SpineAnimation* counter = g_diamondsIndicator.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(TrackAnimation(g_diamondsIndicator), "activate_diamonds");
    EXPECT_EQ(TrackAnimation(g_diamondsIndicator, true), "active_diamonds (loop)");
    // The diamonds counter sits at the top right corner, x = kWidth and y = 0, scaled to 0.625 on
    // both axes.
    EXPECT_EQ(counter->x, kWidth);
    EXPECT_EQ(counter->y, 0.0f);
    EXPECT_FLOAT_EQ(counter->scaleX, kHeight / kWidth);
    EXPECT_FLOAT_EQ(counter->scaleY, kHeight / kWidth);
    EXPECT_FALSE(g_livesIndicator);

    // Activated again without leaving: no second counter.
    shop.SetState(SceneState::Inactive);
    shop.SetState(SceneState::Activate);
    EXPECT_EQ(g_diamondsIndicator.Get(), counter);
    EXPECT_EQ(PlayingCounters(), 1);
    // After 608 ms the activation has ended and the queued looping animation is current.
    Advance(600);
    EXPECT_EQ(TrackAnimation(g_diamondsIndicator), "active_diamonds (loop)");

    // The next scene does not want it: out at its state 0, gone at its state 1.
    CounterScene next(false, false);
    next.SetState(SceneState::Activate);
    ASSERT_TRUE(g_diamondsIndicator);
    // The leaving counter is a new animation in place of the one the shop made.
    EXPECT_NE(g_diamondsIndicator.Get(), counter);
    EXPECT_FALSE(counter->IsPlaying()) << "the replaced counter is stopped";
    EXPECT_EQ(TrackAnimation(g_diamondsIndicator), "deactivate_diamonds");
    EXPECT_EQ(TrackAnimation(g_diamondsIndicator, true), "inactive_diamonds (loop)");
    SpineAnimation* leaving = g_diamondsIndicator.Get();
    next.SetState(SceneState::Active);
    EXPECT_FALSE(g_diamondsIndicator);
    EXPECT_FALSE(leaving->IsPlaying());
    // No cached chip graphic keeps a diamonds entry after removal.
    for (const auto& entry : g_chipGraphics.cache)
        EXPECT_EQ(entry.first.find("diamonds"), std::string::npos) << entry.first;
}

TEST_F(ResourceIndicators, AReplacedOrRemovedLivesCounterIsStopped)
{
    CounterScene hearts(false, true);
    hearts.SetState(SceneState::Activate);
    SpineAnimation* counter = g_livesIndicator.Get();
    ASSERT_NE(counter, nullptr);
    // The lives counter sits at the left edge, x = 0.
    EXPECT_EQ(counter->x, 0.0f);
    EXPECT_EQ(TrackAnimation(g_livesIndicator), "activate_live");
    CounterScene next(false, false);
    next.SetState(SceneState::Activate);
    EXPECT_FALSE(counter->IsPlaying()) << "replaced";
    SpineAnimation* leaving = g_livesIndicator.Get();
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(TrackAnimation(g_livesIndicator), "deactivate_live");
    next.SetState(SceneState::Active);
    EXPECT_FALSE(g_livesIndicator);
    // Both the replaced and the leaving lives counters are stopped, so no resources animation
    // plays.
    EXPECT_FALSE(leaving->IsPlaying()) << "removed";
    EXPECT_EQ(PlayingCounters(), 0);
}

TEST_F(ResourceIndicators, ScenesWantingTheSameCounterKeepIt)
{
    CounterScene a(true, true);
    CounterScene b(true, false);
    a.SetState(SceneState::Activate);
    SpineAnimation* diamonds = g_diamondsIndicator.Get();
    b.SetState(SceneState::Activate);
    // b also wants diamonds, so the counter a made stays; only lives, wanted by a alone, starts
    // leaving.
    EXPECT_EQ(g_diamondsIndicator.Get(), diamonds);
    EXPECT_EQ(TrackAnimation(g_livesIndicator), "deactivate_live");
}

TEST_F(ResourceIndicators, AReplayedTransitionKeepsTheCountersProgress)
{
    CounterScene shop(true, false);
    shop.SetState(SceneState::Activate);
    Advance(192); // about half of the 0.4 s activation
    spTrackEntry* before = spAnimationState_getCurrent(g_diamondsIndicator->GetState(), 0);
    // Progress is the fraction of the activation played, checked to lie between 0.3 and 0.7 after
    // 192 ms.
    const float progress = before->trackTime / before->animationEnd;
    ASSERT_GT(progress, 0.3f);
    ASSERT_LT(progress, 0.7f);
    EXPECT_TRUE(OwnsResourceIndicators(shop));
    // Replaying the transition restarts activate_diamonds at the same fraction, within 1e-4,
    // without a second counter.
    shop.ReplayTransition();
    spTrackEntry* after = spAnimationState_getCurrent(g_diamondsIndicator->GetState(), 0);
    EXPECT_EQ(after->animation->name, "activate_diamonds");
    EXPECT_NEAR(after->trackTime / after->animationEnd, progress, 1e-4);
    EXPECT_EQ(PlayingCounters(), 1);

    // A parent that wants a counter owns them: its dialog does not.
    CounterScene dialog(true, false);
    dialog.SetParent(&shop);
    EXPECT_FALSE(OwnsResourceIndicators(dialog));
}

TEST_F(ResourceIndicators, ADiamondFlightLandsOnTheCounterAfterItsActivation)
{
    InstallResourceIndicatorHooks();
    HudTargetHooks targets;
    // The diamonds target at (1200, 20) is where the counter is placed, hence x = 1200 below.
    targets.diamonds = [] { return PointF {1200.0f, 20.0f}; };
    targets.diamondIcon = [] { return HudRect {1100.0f, 30.0f, 1140.0f, 70.0f}; };
    SetHudTargetHooks(targets);
    g_gameSettings.money[MoneySlot::Diamonds] = 5;
    const float cell[4] = {400.0f, 400.0f, 480.0f, 480.0f};
    // The flight starts from the board cell spanning 400 to 480 on both axes; the counter is made
    // by the flight itself, with no scene activated.
    board_media::SpawnDiamondFly(cell);
    SpineAnimation* counter = g_diamondsIndicator.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->x, 1200.0f);
    EXPECT_EQ(TrackAnimation(g_diamondsIndicator), "activate_diamonds_field");
    // Flight length in ms, required above 100 so the loops below have frames to run.
    const float flight = counter->GetAnimationLength("activate_diamonds_field") * 1000.0f;
    ASSERT_GT(flight, 100.0f);

    float elapsed = 0.0f;
    // Stops two frames short of the flight's end: for a 400 ms flight, frames run while elapsed +
    // 16 < 384, which is 23 frames up to 368 ms.
    while (elapsed + 16.0f < flight - 16.0f) {
        g_frameTime = 16.0f;
        g_fxHost.Update();
        elapsed += 16.0f;
    }
    // No diamond is counted until the counter's activation has played.
    EXPECT_EQ(g_gameSettings.money[MoneySlot::Diamonds], 5) << "not landed before the counter is in";
    // Four more frames, 64 ms, carry it past the end: the diamond lands, none is left in flight,
    // and the counter starts leaving.
    for (int i = 0; i < 4; ++i) {
        g_frameTime = 16.0f;
        g_fxHost.Update();
    }
    EXPECT_EQ(g_gameSettings.money[MoneySlot::Diamonds], 6);
    EXPECT_EQ(g_diamondsInFlight, 0);
    EXPECT_EQ(TrackAnimation(g_diamondsIndicator), "deactivate_diamonds_field");

    // At the limit the count holds.
    g_gameSettings.money[MoneySlot::Diamonds] = INT32_MAX;
    board_media::SpawnDiamondFly(cell);
    // Sixty frames of 16 ms, with the animations also updated, give the second flight time to
    // land.
    for (int i = 0; i < 60; ++i) {
        g_frameTime = 16.0f;
        g_fxHost.Update();
        SpineAnimation::UpdateAll();
    }
    // The count stays at INT32_MAX rather than going past it.
    EXPECT_EQ(g_gameSettings.money[MoneySlot::Diamonds], INT32_MAX);
}
