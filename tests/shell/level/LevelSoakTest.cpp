// The level road again and again in one process, as a player who keeps
// playing: the map, Play, the loading scene with the level loader, the level
// (one move, then lost), the level-end dialog and back to the map through the
// loading scene, 30 times, drawn by the real renderer. What one trip keeps
// piles up: resident memory after the last trip may exceed that after the
// fifth (the caches warm) by at most 10 MB.
#include "ProcessMemory.h"
#include "LevelRoadScreen.h"
#include "TestFrames.h"
#include "TestInput.h"

#include "App/Application.h"
#include "GUI/ButtonWithText.h"
#include "Platform/CRuntime.h"
#include "Scene/BaseScene.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "match3/field/Match3Field.h"
#include "match3/moves/MoveFinder.h"
#include "records/GameSettings.h"
#include "shell/map/ComicsScene.h"
#include "shell/level/GameScene.h"
#include "shell/level/LevelEndScene.h"
#include "shell/loading/LoadingScene.h"
#include "shell/map/MapScene.h"
#include "progress/SettingsFile.h"

#include <gtest/gtest.h>

#include <initializer_list>

// ASan's quarantine holds freed blocks back (256 MB by default) and would
// read as growth: this program reuses them at once. The environment's
// ASAN_OPTIONS still apply on top.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0"; }

namespace {

// A small window and long frames: the road is the same, at a quarter of the
// software rasteriser's fill and fewer frames.
constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr float kFrameMs = 40.0f;
constexpr int kTrips = 30;
constexpr int kSettledTrip = 5;
constexpr long kAllowedGrowthKb = 10 * 1024;

class LevelSoak : public shell_test::LevelRoadScreen {
protected:
    LevelSoak() : LevelRoadScreen(kWidth, kHeight, "level-soak") { }
    void TearDown() override
    {
        testing_support::LeaveScenes();
        LevelRoadScreen::TearDown();
    }

    // A pass of the game's loop: the update, the drawing and the buffer swap
    // (without the swap the GL driver keeps every frame's vertices queued).
    void Frame()
    {
        testing_support::StepFrame(kFrameMs);
        RenderFrame();
        window->Swap();
    }
    template <typename Done>
    bool FramesUntil(Done done, int limit)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
            Frame();
        return done();
    }
    static bool Active(const BaseScene& scene)
    {
        return g_currentScene == &scene && scene.GetState() == SceneState::Active;
    }

    // From the active map: Play, the loading scene, the level in play.
    bool PlayFromTheMap()
    {
        ButtonWithNonUniformText* play = g_mapScene.GetPlayButton();
        if (!play)
            return false;
        testing_support::ClickAt(play->GetNormalLook().centre);
        return FramesUntil([] { return g_currentScene == &g_gameScene; }, 600);
    }

    // One move of the finder's, with a single move allowed: the level is lost
    // and the level-end dialog comes.
    bool LoseTheLevel()
    {
        g_levelRules.fullMoves = 1;
        for (int frame = 0; frame < 20000; ++frame) {
            Frame();
            if (g_currentScene == &g_levelEndScene)
                return true;
            Match3Field* board = CurrentMatch3Field();
            if (!board || board->State() != FieldState::Idle)
                continue;
            if (g_levelTutorials.HasCurrentStep()) {
                if (board->goalHoldTimer <= 0.0f && board->goalFadeTimer <= 0.0f)
                    testing_support::ClickAt({kWidth / 2.0f, kHeight / 2.0f});
                continue;
            }
            if (board->GetTutorialAlpha() > 0.0f || !board->Finder().IsReady())
                continue;
            MoveFinder& finder = board->Finder();
            CandidateMove move;
            finder.GetMove(finder.PickMove(), move);
            if (move.cells.empty())
                continue;
            const FieldCell& a = board->Cells().At(move.Source());
            const FieldCell& b = board->Cells().At(move.Partner());
            testing_support::DragFromTo({a.x, a.y}, {b.x, b.y});
        }
        return false;
    }

    // The level-end dialog clicked away once it asks for the click; the map
    // loads and comes in (any comic over it clicked through).
    bool BackToTheMap()
    {
        if (!FramesUntil([] { return g_levelEndScene.IsClickPromptShown(); }, 2000))
            return false;
        testing_support::ClickAt({kWidth / 2.0f, kHeight / 2.0f});
        for (int frame = 0; frame < 2000; ++frame) {
            if (Active(g_mapScene))
                return true;
            if (Active(g_comicsScene))
                testing_support::ClickAt({kWidth / 2.0f, kHeight / 2.0f});
            Frame();
        }
        return false;
    }
};

TEST_F(LevelSoak, ThirtyTripsFromTheMapToALevelAndBackKeepMemoryFlat)
{
    crt::srand(7);
    // The first trip starts the level as the map does; the rest press Play.
    ASSERT_TRUE(StartCurrentLevel());
    ASSERT_TRUE(FramesUntil([] { return g_currentScene == &g_gameScene; }, 600));
    long settledKb = 0;
    long lastKb = 0;
    for (int trip = 1; trip <= kTrips; ++trip) {
        if (trip > 1) {
            g_gameSettings.money[2] = 5; // a full set of lives for every attempt
            ASSERT_TRUE(PlayFromTheMap()) << "trip " << trip;
        }
        ASSERT_TRUE(LoseTheLevel()) << "trip " << trip;
        ASSERT_TRUE(BackToTheMap()) << "trip " << trip;
        lastKb = testing_support::ResidentKilobytes();
        if (trip == kSettledTrip)
            settledKb = lastKb;
    }
    ASSERT_GT(settledKb, 0);
    EXPECT_LE(lastKb - settledKb, kAllowedGrowthKb)
        << "resident memory after trip " << kSettledTrip << ": " << settledKb << " KB, after trip " << kTrips << ": "
        << lastKb << " KB";
}

} // namespace
