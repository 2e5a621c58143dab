// The level-end dialog over the in-level scene and a stand-in board: the
// jingle and the delayed menu music, the click prompt's moment, the reward
// star (booked before the dialog, never added again), the star light ended
// with the dialog and the cover while it goes out.
#include "FakeSoundHost.h"
#include "ProfileFiles.h"
#include "StandInLevel.h"
#include "TestDiagnostics.h"
#include "TestFrames.h"

#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Text/StringScrambler.h"
#include "match3/media/GameEffects.h"
#include "match3/levels/LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "shell/level/GameScene.h"
#include "shell/level/LevelEndScene.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/MapLoader.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string Control(const std::string& name, const std::string& rect)
{
    return "<GUIControl>\n{\n   Name=" + name + "\n   Rect={" + rect + "}\n}\n";
}

// The popup's star light and the reward star, without attachments.
const char* const kMapLightJson = R"({
  "bones": [ { "name": "root" } ],
  "animations": {
    "star_light": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
    "star_rotation": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } }
  }
})";

class LevelEndTest : public ProfileFiles {
protected:
    void SetUp() override
    {
        ProfileFiles::SetUp();
        const std::string data = g_fileSystem.GetDataDirectory();
        const std::string user = g_fileSystem.GetUserDirectory();
        std::string levelEnd = Control("rect_avatar_mount", "568, 400, 968, 800") + Control("star", "718, 330, 818, 430") +
                               Control("rect_avatar", "618, 450, 918, 750") +
                               Control("rect_win_text", "568, 820, 968, 900") +
                               Control("rect_fail_text", "568, 820, 968, 900");
        std::string common = Control("rect_cmn_stars_mount", "1200, 0, 1536, 120") +
                             Control("cmn_star", "1220, 10, 1320, 110") +
                             Control("rect_cmn_stars_text", "1330, 20, 1520, 100");
        StringScrambler::Scramble(levelEnd);
        StringScrambler::Scramble(common);
        std::ofstream(data + "/levelend.desc", std::ios::binary) << levelEnd;
        std::ofstream(data + "/common.desc", std::ios::binary) << common;
        for (const char* name : {"scene_levelend_complete.ogg", "scene_levelend_failed.ogg", "music_menu.ogg"})
            std::ofstream(data + "/" + name, std::ios::binary) << "OggS stand-in";
        std::ofstream(data + "/map_light.json") << kMapLightJson;
        g_fileSystem.Init(data, user);
        g_renderState.SetScreenSize(1536, 1536);

        auto host = std::make_unique<FakeSoundHost>();
        sound = host.get();
        g_soundManager.InitWithHost(std::move(host));
        g_soundEnabled = true;
        g_musicEnabled = true;

        board = StartStandInLevel();
        g_gameScene.SwitchTo();
    }
    void TearDown() override
    {
        if (g_currentScene == &g_levelEndScene)
            g_levelEndScene.Leave(false);
        else if (g_currentScene == &g_gameScene)
            g_gameScene.Leave(false);
        g_fxHost.Clear();
        GUIRegistry::DeleteAll();
        SpineAnimation::DeleteAll();
        g_soundManager.InitWithHost(nullptr);
        EndStandInLevel();
        ProfileFiles::TearDown();
    }

    // One frame as the frame loop runs it, of `ms` milliseconds.
    static void Frame(float ms = 10.0f)
    {
        testing_support::StepFrame(ms);
        g_soundManager.Update();
    }

    // The board stops (won or lost); the in-level scene books the attempt
    // and requests the dialog, which is current once the level has gone out.
    // `elapsed` counts from the dialog's Enter (made in the frame that
    // switched, whose update ran 10 ms).
    void EndLevel(bool won)
    {
        board->won = won;
        board->running = false;
        Frame();
        ASSERT_EQ(g_pendingScene, &g_levelEndScene);
        for (int i = 0; i < 200 && g_currentScene != &g_levelEndScene; ++i)
            Frame();
        ASSERT_EQ(g_currentScene, &g_levelEndScene);
        elapsed = 10.0f;
    }
    // Frames of 10 ms until the predicate holds (at most 5 s).
    template <class Done>
    void RunUntil(Done done)
    {
        while (!done() && elapsed < 5000.0f) {
            Frame();
            elapsed += 10.0f;
        }
    }
    static size_t StarLights()
    {
        size_t n = 0;
        for (const auto& fx : g_fxHost.ActiveEffects())
            n += dynamic_cast<const StarLightFX*>(fx.get()) != nullptr;
        for (const auto& delayed : g_fxHost.DelayedEffects())
            n += dynamic_cast<const StarLightFX*>(delayed.fx.get()) != nullptr;
        return n;
    }
    // The switch to the loading scene: the dialog goes out and is left.
    static void LeaveToTheLoadingScene()
    {
        for (int i = 0; i < 100 && g_currentScene != &g_loadingScene; ++i)
            Frame();
        ASSERT_EQ(g_currentScene, &g_loadingScene);
    }

    StandInField* board = nullptr;
    FakeSoundHost* sound = nullptr;
    float elapsed = 0.0f;
    // The stand-in layouts hold only the controls these tests use.
    testing_support::ExpectedErrors standInLayouts {{testing_support::kMissingLayoutControl}, testing_support::ExpectedErrors::kAnyNumber};
};

TEST_F(LevelEndTest, LostShowsThePromptAt1100MsAndIgnoresEarlierClicks)
{
    EndLevel(false);
    ASSERT_EQ(sound->playedSamples.size(), 1u); // the "failed" jingle
    EXPECT_EQ(sound->playedSamples[0], g_soundManager.SampleHandle("scene_levelend_failed.ogg"));
    bool clickedEarly = false;
    RunUntil([&] {
        if (!g_levelEndScene.IsClickPromptShown()) {
            g_levelEndScene.MouseUp(10, 10);
            clickedEarly = clickedEarly || g_pendingScene != nullptr;
        }
        return g_levelEndScene.IsClickPromptShown();
    });
    EXPECT_FALSE(clickedEarly);
    EXPECT_NEAR(elapsed, 1100.0f, 10.0f);
    // The menu music came 700 ms after the jingle; nothing flew.
    EXPECT_EQ(g_soundManager.CurrentMusic(), g_soundManager.MusicHandle("music_menu.ogg"));
    EXPECT_EQ(StarLights(), 0u);

    g_levelEndScene.MouseUp(10, 10);
    EXPECT_EQ(g_pendingScene, &g_loadingScene);
    EXPECT_NE(dynamic_cast<MapLoader*>(g_loadingScene.GetLoader()), nullptr);
    LeaveToTheLoadingScene();
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 7); // no advance on a loss
    EXPECT_EQ(g_currentPlayer->money[Player::kStarsSlot], 0);
}

TEST_F(LevelEndTest, MenuMusicStarts700MsAfterTheJingle)
{
    EndLevel(true);
    EXPECT_EQ(sound->playedSamples.size(), 1u);
    EXPECT_EQ(sound->playedSamples[0], g_soundManager.SampleHandle("scene_levelend_complete.ogg"));
    EXPECT_EQ(g_soundManager.CurrentMusic(), -1); // stopped at once
    RunUntil([] { return g_soundManager.CurrentMusic() != -1; });
    EXPECT_NEAR(elapsed, 700.0f, 10.0f);
    EXPECT_EQ(g_soundManager.CurrentMusic(), g_soundManager.MusicHandle("music_menu.ogg"));
}

// The star is booked with the win when the board stops; the landing of the
// reward star only shows the prompt. A window closed before the landing
// keeps the advance and the star; the landing adds no second one.
TEST_F(LevelEndTest, TheRewardStarIsBookedOnceAndTheCounterCatchesUpWhenItLands)
{
    EndLevel(true);
    const std::string booked = UserFileBytes("players.txt");
    EXPECT_FALSE(booked.empty());
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 8);
    EXPECT_EQ(g_currentPlayer->money[Player::kStarsSlot], 1);
    EXPECT_EQ(g_levelEndScene.GetShownStars(), 0); // the star is still to come

    RunUntil([] { return g_levelEndScene.GetRewardTimer() < 0.0f; });
    EXPECT_NEAR(elapsed, 1100.0f, 10.0f);
    EXPECT_FALSE(g_levelEndScene.IsClickPromptShown());
    g_levelEndScene.MouseUp(10, 10);
    EXPECT_EQ(g_pendingScene, nullptr);
    EXPECT_EQ(g_levelEndScene.GetShownStars(), 0);

    RunUntil([] { return g_levelEndScene.IsClickPromptShown(); });
    EXPECT_NEAR(elapsed, 2100.0f, 20.0f);
    EXPECT_EQ(g_currentPlayer->money[Player::kStarsSlot], 1);
    EXPECT_EQ(g_levelEndScene.GetShownStars(), 1);
    EXPECT_TRUE(UserFileBytes("players.txt") == booked) << "players.txt written again";

    g_levelEndScene.MouseUp(10, 10);
    LeaveToTheLoadingScene();
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 8); // advanced once
    EXPECT_EQ(g_currentPlayer->money[Player::kStarsSlot], 1);
}

// The star light loops for 24 hours; it goes with the dialog, and its
// skeleton back to the pool.
TEST_F(LevelEndTest, TheStarLightEndsWhenTheDialogIsLeft)
{
    ASSERT_NE(SpineAnimation::Load(1.0f, "map_light", ""), nullptr);
    EndLevel(true);
    EXPECT_EQ(StarLights(), 1u); // waiting its 660 ms
    RunUntil([] { return g_levelEndScene.IsClickPromptShown(); });
    ASSERT_EQ(StarLights(), 1u);
    g_levelEndScene.MouseUp(10, 10);
    LeaveToTheLoadingScene();
    EXPECT_EQ(StarLights(), 0u);
    for (const auto& instance : g_spineAnimations)
        EXPECT_TRUE(!instance || instance->reusable);
}

TEST_F(LevelEndTest, TheCoverGoesOpaqueDuringTheFadeOut)
{
    EndLevel(false);
    RunUntil([] { return g_levelEndScene.IsClickPromptShown(); });
    EXPECT_LT(g_levelEndScene.GetLeaveCoverAlpha(), 0.0f); // none while active
    g_levelEndScene.MouseUp(10, 10);
    Frame(0.0f); // the fade-out starts
    ASSERT_EQ(g_levelEndScene.GetState(), SceneState::Deactivate);
    const struct {
        int frames;
        float alpha;
    } marks[] = {{0, 0.2f}, {20, 0.7f}, {12, 1.0f}};
    for (const auto& mark : marks) {
        for (int i = 0; i < mark.frames; ++i)
            Frame();
        EXPECT_NEAR(g_levelEndScene.GetLeaveCoverAlpha(), mark.alpha, 1e-4f);
    }
}

} // namespace
