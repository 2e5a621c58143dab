// The frame update's fixed order: the clock, the main-thread queue, the
// scene switch, the current scene, the GUI registry, the skeletons, the
// effects, the lives check, the sound manager, the play time and the ads,
// each seen by a stand-in that writes into one log.
#include "../Scene/RecordingScene.h"
#include "../Sound/FakeSoundHost.h"
#include "../SpineAnimation/SpineTestData.h"
#include "TestDiagnostics.h"

#include "App/Application.h"
#include "App/FrameClock.h"
#include "App/MainThreadQueue.h"
#include "Core/FrameGlobals.h"
#include "FX/FXBase.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Frontends/AdHost.h"
#include "Frontends/AdProvider.h"
#include "GUI/GUIElement.h"
#include "GUI/GUIRegistry.h"
#include "Services/GameServices.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;
// The clock the test steps by hand, installed as the frame clock's source.
uint32_t g_clockMs = 0;
uint32_t SteppedClock() { return g_clockMs; }

class LoggingTask : public MainThreadTask {
public:
    // Logging the frame time shows that the clock advanced before the queue ran.
    void Run() override { g_log.push_back("queue at " + std::to_string(int(g_frameTime)) + " ms"); }
};

// A scene that also logs its update.
class UpdatingScene : public RecordingScene {
public:
    UpdatingScene(std::string name) : RecordingScene(name, &g_log),
                                      m_name(std::move(name)) { }
    void Update() override
    {
        g_log.push_back(m_name + ".Update");
        RecordingScene::Update();
    }

private:
    std::string m_name;
};

class LoggingElement : public GUIElement {
public:
    LoggingElement() : GUIElement(ControlId::OK, nullptr) { }
    // Only the update is logged, marking the GUI registry's place in the frame.
    void Update() override { g_log.push_back("gui"); }
};

class LoggingFX : public FXBase {
public:
    void Update() override
    {
        g_log.push_back("effects");
        // The base update still runs, so the effect ages as usual.
        FXBase::Update();
    }
};

class LoggingServices : public GameServices {
public:
    // Both services only log, marking where the frame calls them.
    void CheckLivesRefill(int64_t) override { g_log.push_back("lives"); }
    void AddPlayTime(float, int64_t) override { g_log.push_back("play time"); }
};

// Asked about its channels by the sound manager's update.
class LoggingSoundHost : public FakeSoundHost {
public:
    bool IsChannelActive(int32_t channel) override
    {
        g_log.push_back("sound");
        // Answers as the fake host does, so the sound manager behaves normally.
        return FakeSoundHost::IsChannelActive(channel);
    }
};

class LoggingAds : public AdProvider {
public:
    void Update(float) override { g_log.push_back("ads"); }
    void ShowRewardedVideo(int) override { }
    void CancelRewardedVideo() override { }
    void ShowInterstitial() override { }
};

bool LogCompletion(void*)
{
    g_log.push_back("skeletons");
    return true;
}

class FrameUpdate : public testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        // The stepped clock is installed before the reset so the first reading comes from it.
        SetFrameClockSource(&SteppedClock);
        ResetFrameClock();
        g_gameServices = &services;
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }
    void TearDown() override
    {
        // Every global touched by a test is cleared again, so no test leaks into the next.
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        g_gameServices = nullptr;
        GUIRegistry::DeleteAll();
        g_fxHost.Clear();
        g_adHost.RemoveAllProviders();
        g_soundManager.InitWithHost(nullptr);
        SpineAnimation::DeleteAll();
        SpineAtlas::DeleteAll();
        g_fileSystem.Reset();
        SetFrameClockSource(nullptr);
        ResetFrameClock();
    }

    LoggingServices services;
    testing_support::ExpectedErrors missingSkeleton {{spine_test::kMissingSkeleton}};
};

TEST_F(FrameUpdate, EveryServiceInItsPlace)
{
    UpdatingScene first("A");
    UpdatingScene second("B");
    g_currentScene = &first;
    // 0 is the clock's starting reading, so the first frame is the 1 ms case.
    g_clockMs = 0; // as GetTimeMs reads at its first call
    UpdateFrame(); // the first frame: 1 ms
    EXPECT_EQ(g_frameTime, 1.0f);

    // One of each, then a frame 40 ms later.
    g_mainThreadQueue.Add(std::make_unique<LoggingTask>(), nullptr);
    g_pendingScene = &second; // A never went active: the switch happens at once
    GUIRegistry::Register(std::make_unique<LoggingElement>());
    const std::string data = spine_test::MakeSpineData();
    SpineAnimation::LoadResourceList(1.0f, "test.ani", 1.0f, 1.0f);
    SpineAnimation* skeleton = SpineAnimation::Get("chip");
    ASSERT_NE(skeleton, nullptr);
    skeleton->Play("", "break", false);
    // Fitted to 10 ms so the animation ends within the 40 ms frame and its completion callback
    // logs.
    skeleton->FitToDuration(10.0f); // completes within the frame
    skeleton->SetCompletionCallback(&LogCompletion, nullptr);
    auto fx = std::make_unique<LoggingFX>();
    fx->SetLifetime(1000.0f);
    g_fxHost.Add(std::move(fx));
    // A file named beep.ogg is written so the sound manager can load and play it.
    std::ofstream(data + "/beep.ogg", std::ios::binary) << "OggS stand-in";
    g_fileSystem.Init(data, data + "/user");
    g_soundManager.InitWithHost(std::make_unique<LoggingSoundHost>());
    g_soundEnabled = true;
    g_soundManager.LoadSample("beep.ogg");
    // A playing sample gives the sound manager a channel to ask about during the update.
    ASSERT_NE(g_soundManager.PlaySample("beep.ogg"), SoundHostImpl::kNoHandle);
    g_adHost.AddProvider(std::make_unique<LoggingAds>());
    // Only the second frame's log is checked.
    g_log.clear();

    g_clockMs += 40;
    UpdateFrame();
    // The scene switch runs after the queue and before the update: A leaves and releases its
    // controls before B enters, activates and updates.
    EXPECT_EQ(g_log, (std::vector<std::string> {"queue at 40 ms", "A.Leave", "A.ReleaseControls", "B.Enter",
                                                "B.Activate", "B.Update", "gui", "skeletons", "effects", "lives",
                                                "sound", "play time", "ads"}));
    EXPECT_EQ(g_currentScene, &second);
    // The sound clock reads the 40 ms step after this frame.
    EXPECT_EQ(g_soundClock, 40.0f);
}

} // namespace
