/*
 * Checks how the global effect host g_fxHost drives effects, using ProbeFX effects that write each
 * host call into g_log and then comparing that log with the expected order of calls. Each test
 * starts with an empty host and a fixed 50 ms frame time, so a lifetime becomes a count of frames:
 * a 120 ms effect reaches zero on its third update. Spawn adds an effect with an optional delay
 * and draw layer. TakeLog empties the log, so each check sees only the calls made since the
 * previous one. The tests fix when start, update, render, finish and destroy happen for immediate,
 * delayed, finishing and newly added effects.
 */
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by every probe and filled by its destructor too, so deletions show up in the same
// sequence as the callbacks.
std::vector<std::string> g_log;

// Records every call the host makes, tagged with the effect's name.
class ProbeFX : public FXBase {
public:
    ProbeFX(std::string name, float lifetimeMs, int drawLayer = 1) : m_name(std::move(name))
    {
        SetLifetime(lifetimeMs);
        layer = drawLayer;
    }
    ~ProbeFX() override { g_log.push_back(m_name + ".destroy"); }
    void Update() override
    {
        g_log.push_back(m_name + ".update");
        // Calls the base Update after logging, so timeLeft still counts down as in a real effect.
        FXBase::Update();
    }
    void Render() override { g_log.push_back(m_name + ".render"); }
    void Start() override { g_log.push_back(m_name + ".start"); }
    void OnFinished() override
    {
        g_log.push_back(m_name + ".finished");
        // Lets a test run its own code inside the host's finishing step, for example to add an
        // effect while another one ends.
        if (onFinished) {
            onFinished();
        }
    }
    std::function<void()> onFinished;

private:
    std::string m_name;
};

class FXHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_fxHost.Clear();
        g_log.clear();
        // A fixed frame time keeps the arithmetic exact: one update takes 120 ms down to 70 ms.
        g_frameTime = 50.0f;
    }
    void TearDown() override { g_fxHost.Clear(); }

    static ProbeFX* Spawn(const std::string& name, float lifetimeMs, float delayMs = 0.0f, int layer = 1)
    {
        return g_fxHost.Add(std::make_unique<ProbeFX>(name, lifetimeMs, layer), delayMs);
    }
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        // Swapping hands back everything recorded so far and leaves g_log empty for the next step.
        log.swap(g_log);
        return log;
    }
    using Log = std::vector<std::string>;
};

TEST_F(FXHostTest, ImmediateEffectStartsAtOnceAndIsUpdatedEachFrame)
{
    ProbeFX* fx = Spawn("a", 120.0f);
    EXPECT_EQ(Log {"a.start"}, TakeLog());
    ASSERT_EQ(1u, g_fxHost.ActiveEffects().size());

    g_fxHost.Update();
    // One 50 ms update: 120 - 50 = 70.
    EXPECT_FLOAT_EQ(70.0f, fx->timeLeft);
    g_fxHost.Update();
    g_fxHost.Update(); // 120 - 150 stops at 0
    EXPECT_FLOAT_EQ(0.0f, fx->timeLeft);
    EXPECT_FLOAT_EQ(1.0f, fx->Progress());
    EXPECT_EQ((Log {"a.update", "a.update", "a.update"}), TakeLog());

    // Drawn once more at full progress, then finished at the next update.
    RenderFXLayers();
    g_fxHost.Update();
    EXPECT_EQ((Log {"a.render", "a.finished", "a.destroy"}), TakeLog());
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
}

TEST_F(FXHostTest, DelayedEffectIsNeitherUpdatedNorDrawnDuringItsDelay)
{
    // 300 ms lifetime behind a 200 ms delay; adding it neither starts it nor places it among the
    // active effects.
    ProbeFX* fx = Spawn("d", 300.0f, 200.0f);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
    ASSERT_EQ(1u, g_fxHost.DelayedEffects().size());

    for (int frame = 0; frame < 3; ++frame) { // 150 of the 200 ms
        g_fxHost.Update();
        RenderFXLayers();
    }
    EXPECT_TRUE(TakeLog().empty());

    // The frame that uses up the delay starts it with its whole lifetime and
    // draws it; the first update comes in the next frame.
    g_fxHost.Update();
    RenderFXLayers();
    EXPECT_EQ((Log {"d.start", "d.render"}), TakeLog());
    EXPECT_FLOAT_EQ(300.0f, fx->timeLeft);
    EXPECT_TRUE(g_fxHost.DelayedEffects().empty());

    g_fxHost.Update();
    EXPECT_EQ(Log {"d.update"}, TakeLog());
    EXPECT_FLOAT_EQ(250.0f, fx->timeLeft);
}

TEST_F(FXHostTest, EffectsFinishingInOneFrameAreFinishedInReverseListOrder)
{
    Spawn("first", 40.0f);
    Spawn("second", 50.0f);
    Spawn("keeps", 500.0f);
    TakeLog();
    // 40 ms and 50 ms both reach zero in this one 50 ms update, but neither is finished until the
    // next update.
    g_fxHost.Update(); // uses up the first two
    TakeLog();
    g_fxHost.Update();
    // The live effect is updated first, then the two that ran out are finished and destroyed, the
    // later one first.
    EXPECT_EQ((Log {"keeps.update", "second.finished", "second.destroy", "first.finished", "first.destroy"}),
              TakeLog());
    ASSERT_EQ(1u, g_fxHost.ActiveEffects().size());
}

TEST_F(FXHostTest, EffectsAddedWhileFinishingWaitForTheNextFrame)
{
    ProbeFX* a = Spawn("a", 10.0f);
    // The child is spawned from inside a's landing action, while the host is still finishing
    // effects.
    a->onFinished = [] { Spawn("child", 1000.0f); };
    Spawn("b", 1000.0f);
    g_fxHost.Update();
    TakeLog();

    g_fxHost.Update();
    // The child starts inside a's landing action and is not updated yet.
    EXPECT_EQ((Log {"b.update", "a.finished", "child.start", "a.destroy"}), TakeLog());
    g_fxHost.Update();
    EXPECT_EQ((Log {"child.update", "b.update"}), TakeLog());
}

TEST_F(FXHostTest, FinishEndsAnEffectAtTheNextUpdate)
{
    ProbeFX* fx = Spawn("a", 1000.0f);
    // Finish marks the effect as finished at once, but its landing action and deletion wait for
    // the host's next Update.
    fx->Finish();
    EXPECT_TRUE(fx->IsFinished());
    TakeLog();
    g_fxHost.Update();
    EXPECT_EQ((Log {"a.finished", "a.destroy"}), TakeLog());
}

TEST_F(FXHostTest, LayerPassesDrawTheirOwnLayersInListOrder)
{
    // RenderFXLayers draws only layers 1, 3 and 6 of these; layers 7, 8 and 0 are drawn only when
    // asked for by RenderFXLayer.
    for (int layer : {8, 0, 3, 1, 7, 6, 3}) {
        Spawn("L" + std::to_string(layer), 100.0f, 0.0f, layer);
    }
    TakeLog();
    RenderFXLayers();
    EXPECT_EQ((Log {"L1.render", "L3.render", "L3.render", "L6.render"}), TakeLog());
    RenderFXLayer(7);
    RenderFXLayer(8);
    RenderFXLayer(0);
    EXPECT_EQ((Log {"L7.render", "L8.render", "L0.render"}), TakeLog());
}

TEST_F(FXHostTest, ClearAndShutdownDeleteWithoutLandingActions)
{
    Spawn("a", 100.0f);
    Spawn("d", 100.0f, 500.0f);
    TakeLog();
    g_fxHost.Clear();
    Log log = TakeLog();
    // The test does not fix the order of deletion, so the log is sorted before it is compared.
    std::sort(log.begin(), log.end());
    EXPECT_EQ((Log {"a.destroy", "d.destroy"}), log);
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
    EXPECT_TRUE(g_fxHost.DelayedEffects().empty());

    Spawn("a", 100.0f);
    Spawn("d", 100.0f, 500.0f);
    TakeLog();
    // DestroyActive deletes the delayed effect as well as the active one, and it runs no landing
    // action.
    g_fxHost.DestroyActive();
    log = TakeLog();
    std::sort(log.begin(), log.end());
    EXPECT_EQ((Log {"a.destroy", "d.destroy"}), log);
    // The host keeps working after shutdown released its storage.
    Spawn("late", 100.0f);
    EXPECT_EQ(1u, g_fxHost.ActiveEffects().size());
}

TEST_F(FXHostTest, NullEffectIsIgnored)
{
    // A null effect is refused: Add returns null and the host gains no entry.
    EXPECT_EQ(nullptr, g_fxHost.Add(std::unique_ptr<ProbeFX>(), 0.0f));
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());
}

} // namespace
