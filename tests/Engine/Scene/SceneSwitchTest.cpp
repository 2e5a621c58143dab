/*
 * Runs scene switching frame by frame with recording scenes that log each callback, checking slide
 * and fade timers, the order of Enter, Activate, Leave and ReleaseControls, and the link from a
 * dialog to its parent. Each Frame sets the global frame time, applies any pending switch, then
 * updates the current scene. The current and pending scene globals are shared by all scenes, so
 * they are cleared before and after each test. A last test checks BaseLoader's step count.
 */
#include "RecordingScene.h"

#include "Core/FrameGlobals.h"
#include "Scene/BaseLoader.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class SceneSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }
    void TearDown() override
    {
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }

    // One frame as the frame update runs it: the switch, then the scene update.
    void Frame(float ms = 16.0f)
    {
        g_frameTime = ms;
        ApplySceneSwitch();
        if (g_currentScene)
            g_currentScene->Update();
    }
    // Frames until the scene is current and active; the frame count.
    int FramesUntilActive(BaseScene& scene, float ms = 16.0f)
    {
        // The 200-frame cap turns a scene that never becomes active into -1, which the callers'
        // ASSERT_GT catches.
        for (int i = 1; i <= 200; ++i) {
            Frame(ms);
            if (g_currentScene == &scene && scene.GetState() == SceneState::Active)
                return i;
        }
        return -1;
    }

    // All three scenes write to one log, so the order of calls across scenes is visible.
    std::vector<std::string> log;
    RecordingScene s {"S", &log};
    RecordingScene d {"D", &log};
    RecordingScene t {"T", &log};
};

} // namespace

TEST_F(SceneSwitch, FirstRequestIsCurrentAtOnceAndComesInIn300Ms)
{
    // With no current scene the request is applied at once rather than queued.
    s.SwitchTo();
    EXPECT_EQ(g_currentScene, &s);
    EXPECT_EQ(g_pendingScene, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> {"S.Enter", "S.Activate"}));
    EXPECT_EQ(s.GetState(), SceneState::Activate);
    EXPECT_TRUE(s.AreControlsCreated());
    // Coming in starts a 300 ms slide and a 200 ms fade.
    EXPECT_EQ(s.GetSlideTimer(), 300.0f);
    EXPECT_EQ(s.GetFadeTimer(), 200.0f);

    // At 66 ms a frame the slide ends on the fifth update (4 x 66 < 300 <= 5 x 66).
    for (int i = 1; i <= 4; ++i) {
        Frame(66.0f);
        EXPECT_EQ(s.GetRequestedState(), SceneState::Activate) << i;
    }
    Frame(66.0f);
    EXPECT_EQ(s.GetSlideTimer(), 0.0f);
    EXPECT_EQ(s.GetRequestedState(), SceneState::Active);
    // Entering "active" restarts a 400 ms slide whose end changes nothing.
    Frame(66.0f);
    EXPECT_EQ(s.GetState(), SceneState::Active);
    EXPECT_EQ(s.GetSlideDuration(), 400.0f);
    EXPECT_EQ(s.GetSlideTimer(), 400.0f - 66.0f);
    for (int i = 0; i < 10; ++i)
        Frame(66.0f);
    EXPECT_EQ(s.GetState(), SceneState::Active);
    EXPECT_EQ(s.GetRequestedState(), SceneState::Active);

    s.SwitchTo(); // the current scene: nothing
    EXPECT_EQ(g_pendingScene, nullptr);
}

TEST_F(SceneSwitch, DialogOpensOverAndReturnsToItsParent)
{
    s.SwitchTo();
    ASSERT_GT(FramesUntilActive(s), 0);
    log.clear();

    d.SetParent(&s);
    // Leaving an active scene only queues the request.
    d.SwitchTo();
    EXPECT_EQ(g_pendingScene, &d);
    // The switch waits while S goes out for 400 ms.
    Frame(100.0f);
    EXPECT_EQ(s.GetState(), SceneState::Deactivate);
    // Going out lasts 400 ms, so after one 100 ms frame the fade timer reads 400 - 100 = 300.
    EXPECT_EQ(s.GetFadeTimer(), 300.0f);
    for (int i = 0; i < 3; ++i)
        Frame(100.0f);
    EXPECT_EQ(g_currentScene, &s);
    EXPECT_EQ(s.GetRequestedState(), SceneState::Inactive);
    // Four 100 ms frames used up the 400 ms; the fifth frame moves S to inactive with no callbacks
    // yet.
    Frame(100.0f); // S becomes inactive
    EXPECT_EQ(g_currentScene, &s);
    EXPECT_EQ(s.GetState(), SceneState::Inactive);
    EXPECT_TRUE(log.empty());
    // The switch runs on the frame after S became inactive: S releases its controls, then D enters
    // and activates.
    Frame(16.0f); // the switch
    EXPECT_EQ(g_currentScene, &d);
    EXPECT_EQ(g_pendingScene, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> {"S.ReleaseControls", "D.Enter", "D.Activate"}));
    EXPECT_EQ(d.GetParent(), &s);

    // The dialog draws its parent beneath it; the cover fades in to 0.8.
    log.clear();
    d.RenderUnderlay(ColorF {});
    EXPECT_EQ(log, (std::vector<std::string> {"D.RenderUnderlay", "S.RenderUnderlay", "S.Render"}));
    // The switch frame updated D with 16 ms, leaving its 200 ms fade timer at 184: 0.8 x (1 - 184
    // / 200) = 0.064.
    EXPECT_FLOAT_EQ(d.GetDialogCoverAlpha(), 0.8f * (1.0f - 184.0f / 200.0f));
    ASSERT_GT(FramesUntilActive(d), 0);
    EXPECT_EQ(d.GetDialogCoverAlpha(), 0.8f);

    log.clear();
    EXPECT_TRUE(d.ReturnToParent());
    EXPECT_EQ(g_pendingScene, &s);
    ASSERT_GT(FramesUntilActive(s), 0);
    // Going back marks Leave as "back", and the parent is activated again without a second Enter.
    EXPECT_EQ(log, (std::vector<std::string> {"D.Leave(back)", "D.ReleaseControls", "S.Activate"}));
    EXPECT_EQ(d.GetParent(), nullptr);
    EXPECT_EQ(d.GetDialogCoverAlpha(), 0.0f); // inactive, faded out
}

TEST_F(SceneSwitch, LeavingADialogForAThirdSceneLeavesTheParentAlone)
{
    s.SwitchTo();
    ASSERT_GT(FramesUntilActive(s), 0);
    d.SetParent(&s);
    d.SwitchTo();
    ASSERT_GT(FramesUntilActive(d), 0);
    log.clear();
    t.SwitchTo();
    ASSERT_GT(FramesUntilActive(t), 0);
    // Leaving for T is a plain Leave; S gets no call and stays inactive.
    EXPECT_EQ(log, (std::vector<std::string> {"D.Leave", "D.ReleaseControls", "T.Enter", "T.Activate"}));
    EXPECT_EQ(s.GetState(), SceneState::Inactive);
    EXPECT_EQ(d.GetParent(), nullptr);
}

TEST_F(SceneSwitch, RequestsWhileComingInWaitAndTheLastOneWins)
{
    s.SwitchTo();
    d.SwitchTo();
    t.SwitchTo(); // replaces the request for D
    Frame(100.0f);
    EXPECT_EQ(s.GetState(), SceneState::Activate); // not asked to go out before it is active
    ASSERT_GT(FramesUntilActive(t, 100.0f), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "D.Enter"), 0);
}

TEST_F(SceneSwitch, RequestMadeInsideEnterIsLost)
{
    s.SwitchTo();
    ASSERT_GT(FramesUntilActive(s), 0);
    // The request for T is made from D's Enter, during the switch to D.
    d.onEnter = [this] { t.SwitchTo(); };
    d.SwitchTo();
    ASSERT_GT(FramesUntilActive(d), 0);
    // Once D is active no request for T is waiting, and D stays current.
    EXPECT_EQ(g_pendingScene, nullptr);
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(g_currentScene, &d);
}

TEST_F(SceneSwitch, SlidePathAndTransitionPosition)
{
    // The screen is 1 x 1 until a renderer runs.
    s.SwitchTo();
    PointF p = s.GetTransitionPosition();
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, -0.5f); // starts above the screen
    Frame(150.0f);
    p = s.GetTransitionPosition();
    EXPECT_GT(p.y, -0.5f);
    EXPECT_LT(p.y, 0.5f);
    ASSERT_GT(FramesUntilActive(s), 0);
    p = s.GetTransitionPosition();
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    d.SwitchTo();
    Frame(16.0f);
    ASSERT_EQ(s.GetState(), SceneState::Deactivate);
    EXPECT_EQ(s.GetSlidePath().easing, BezierSpline::kEaseOut);
    // On the 1 x 1 screen 0.5 is the centre, so 1.5 ends one screen height below it.
    EXPECT_FLOAT_EQ(s.GetSlidePath().controlPoints.back().y, 1.5f);
    while (s.GetState() != SceneState::Inactive)
        Frame(16.0f);
    EXPECT_FLOAT_EQ(s.GetTransitionPosition().y, 1.5f);

    // The trailing "_v" of "door_v" is dropped while "_x" stays; the state name and ".ogg" are
    // appended.
    EXPECT_EQ(s.GetTransitionSoundName("door_v", "activate"), "door_activate.ogg");
    EXPECT_EQ(s.GetTransitionSoundName("door_x", "active"), "door_x_active.ogg");
}

TEST(BaseLoader, IsDoneOnlyWhenTheStepEqualsTheCount)
{
    struct Loader : BaseLoader {
        // The loader is given a count of 5; each LoadStep adds one to the step.
        Loader() : BaseLoader(5, "TestLoader") { }
        void LoadStep() override { ++m_step; }
    } loader;
    for (int i = 0; i < 4; ++i)
        loader.LoadStep();
    EXPECT_FALSE(loader.IsDone());
    loader.LoadStep();
    EXPECT_TRUE(loader.IsDone());
    // A sixth step makes it 6, which is not done: done means equal to the count, not at least it.
    loader.LoadStep();
    EXPECT_FALSE(loader.IsDone());
    loader.Reset();
    EXPECT_EQ(loader.GetStep(), 0);
}
