// The loading scene with its map and level loaders: how many frames each
// takes, which scene follows, the hint set drawn, and a level rebuilt by a
// restart.
#include "TestDiagnostics.h"
#include "../../Engine/Texture/FakeRenderer.h"

#include "shell/loading/LevelLoader.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/MapLoader.h"
#include "progress/Players.h"

#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Platform/CRuntime.h"
#include "TestFrames.h"
#include "TestPaths.h"
#include "Text/StringScrambler.h"
#include "Texture/TextureCache.h"
#include "match3/field/BaseField.h"
#include "match3/media/BoardResources.h"
#include "match3/media/BoardTextures.h"
#include "match3/levels/LevelRules.h"
#include "match3/field/Match3Field.h"
#include "match3/selfplay/SelfPlay.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// A level with drops and four colours on an open board.
const char* const kLevel = R"(<Level>
{
Subset = { 1, 2, 3, 4 }
ChipsToCut = { 2, 30 }
ColorsToCut = { 1, 2 }
FullMoves = { 30 }
Field = {
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
}
}
)";

// Stands in for the map and the in-level scene.
class TargetScene : public BaseScene {
public:
    explicit TargetScene(SceneId id) : BaseScene(id) { }
};

class LoadingSceneFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        g_tileSize = 10.0f;
        g_fxHost.Clear();
        ResetGameConfig();
        g_gameStatistics = GameStatistics();
        g_gameSettings = GameSettings();
        g_loadingScene.SetDestinations(&game, &map);
    }
    void TearDown() override
    {
        testing_support::LeaveScenes();
        g_loadingScene.SetLoader(nullptr);
        g_loadingScene.SetDestinations(nullptr, nullptr);
        DeleteMatch3Field();
    }
    // Makes the loading scene current and counts its updates until it
    // requests another scene; -1 when none is requested in 100 frames.
    int UpdatesUntilRequest()
    {
        g_loadingScene.SwitchTo();
        for (int i = 1; i <= 100; ++i) {
            g_frameTime = 16.0f;
            g_loadingScene.Update();
            if (g_pendingScene)
                return i;
        }
        return -1;
    }

    TargetScene game {SceneId::Game};
    TargetScene map {SceneId::Map};
};

// The level loader on its own, with the same set-up.
using LevelLoaderSteps = LoadingSceneFrames;

} // namespace

TEST_F(LoadingSceneFrames, MapLoaderRequestsTheMapAfterFiveUpdates)
{
    StartMapLoading();
    EXPECT_EQ(UpdatesUntilRequest(), 5);
    EXPECT_EQ(g_pendingScene, &map);
    // Further updates while sliding out run no step and request nothing new.
    g_pendingScene = nullptr;
    g_loadingScene.Update();
    EXPECT_EQ(g_pendingScene, nullptr);
}

TEST_F(LoadingSceneFrames, LevelLoaderRequestsTheInLevelSceneAfterSixteenUpdates)
{
    ASSERT_TRUE(self_play::ReadLevelText(kLevel, "level"));
    StartLevelLoading();
    EXPECT_EQ(UpdatesUntilRequest(), 16);
    EXPECT_EQ(g_pendingScene, &game);
    ASSERT_NE(CurrentMatch3Field(), nullptr);
}

TEST_F(LoadingSceneFrames, ARequestDuringTheSlideInWaitsForItsEnd)
{
    StartMapLoading();
    g_loadingScene.SwitchTo();
    float elapsed = 0.0f;
    for (int i = 0; i < 200 && g_currentScene != &map; ++i) {
        g_frameTime = 16.0f;
        ApplySceneSwitch();
        if (g_currentScene == &map)
            break;
        g_currentScene->Update();
        elapsed += 16.0f;
    }
    ASSERT_EQ(g_currentScene, &map);
    // The map was asked for after 5 frames, but the 300 ms slide-in and the
    // 400 ms slide-out come first.
    EXPECT_GE(elapsed, 700.0f);
}

TEST_F(LoadingSceneFrames, WithoutALoaderNothingIsSteppedOrRequested)
{
    g_loadingScene.SetLoader(nullptr);
    testing_support::ExpectedErrors expected({"LoadingScene: activated without a loader; nothing will be loaded"});
    EXPECT_EQ(UpdatesUntilRequest(), -1);
    EXPECT_EQ(g_pendingScene, nullptr);
}

TEST_F(LoadingSceneFrames, OnlyTheLoadingAfterTheTitleScreenIsHintLess)
{
    StartMapLoading();
    g_loadingScene.SetShowHints(false);
    g_loadingScene.SwitchTo();
    EXPECT_FALSE(g_loadingScene.ShowsHints());
    g_loadingScene.Leave(false);
    g_currentScene = nullptr;
    EXPECT_TRUE(g_loadingScene.ShowsHints());
}

TEST_F(LoadingSceneFrames, TheChosenHintSetIsDrawnUpToItsFirstGap)
{
    const std::string dir = testing_support::MakeTempDir("loading_hints");
    std::string layout;
    for (const char* name : {"hint_back", "hint1_1", "hint2_1", "hint2_2", "hint2_4", "hint3_1"})
        layout += std::string("<GUIControl>\n{\n   Name=") + name + "\n   Rect={0, 0, 10, 10}\n}\n";
    StringScrambler::Scramble(layout);
    std::ofstream(dir + "/loading.desc", std::ios::binary) << layout;
    g_fileSystem.Init(dir, dir + "/user");
    g_textureCache.RegisterAllImages();

    // A seed whose first draw gives hint 1, as a draw of 13 does.
    unsigned seed = 1;
    for (;; ++seed) {
        crt::srand(seed);
        if (crt::rand() % 6 == 1)
            break;
    }
    crt::srand(seed);
    StartMapLoading();
    g_loadingScene.SwitchTo();
    EXPECT_EQ(g_loadingScene.GetHint(), 1);
    EXPECT_EQ(g_loadingScene.HintControlNames(), (std::vector<std::string> {"hint2_1", "hint2_2"}));
}

// Leaving for a level frees the backgrounds the level does not draw (the
// first one, which the loading picture showed, when the level has its own);
// leaving for the map frees none.
TEST_F(LoadingSceneFrames, LeavingForALevelKeepsOnlyTheBackgroundItDraws)
{
    const std::string dir = testing_support::MakeTempDir("loading_backgrounds");
    for (const char* name : {"back0.jpg", "back1.jpg", "back2.jpg"})
        std::ofstream(dir + "/" + name, std::ios::binary) << "";
    g_fileSystem.Init(dir, dir + "/user");
    g_textureCache.RegisterAllImages();
    LoadBackgrounds();
    ASSERT_EQ(g_backgroundTextures.size(), 3u);
    FakeRenderer renderer;
    g_textureCache.SetRenderer(&renderer);
    const struct {
        bool level;
        const char* background;
        std::vector<int> released;
    } cases[] = {
        {true, "back2.jpg", {1, 2}},
        {true, "", {2, 3}}, // the level draws the first one
        {false, "back2.jpg", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level ? "level " : "map ") + c.background);
        int name = 1;
        for (Texture* background : g_backgroundTextures)
            background->glName = name++; // as if uploaded
        renderer.deleted.clear();
        g_levelRules.background = c.background;
        if (c.level)
            StartLevelLoading();
        else
            StartMapLoading();
        g_loadingScene.Leave(false);
        EXPECT_EQ(renderer.deleted, c.released);
    }
    g_textureCache.SetRenderer(nullptr);
    for (Texture* background : g_backgroundTextures)
        background->glName = -1;
    ForgetBoardTextures();
}

TEST_F(LevelLoaderSteps, IsDoneOnlyAfterItsLastStep)
{
    ASSERT_TRUE(self_play::ReadLevelText(kLevel, "level"));
    LevelLoader loader;
    for (int i = 1; i <= 15; ++i) {
        loader.LoadStep();
        EXPECT_FALSE(loader.IsDone()) << "after call " << i;
    }
    loader.LoadStep();
    EXPECT_TRUE(loader.IsDone());
    EXPECT_EQ(loader.GetStep(), 16);
}

TEST_F(LevelLoaderSteps, RestartRebuildsTheBoardFromTheDescription)
{
    ASSERT_TRUE(self_play::ReadLevelText(kLevel, "level"));
    const auto load = [] {
        LevelLoader loader;
        while (!loader.IsDone())
            loader.LoadStep();
    };
    crt::srand(5);
    load();
    const BaseField* first = g_currentField.get();
    ASSERT_NE(first, nullptr);
    const std::vector<int> order = g_colourOrder;
    const float centreX = (first->left + first->right) / 2.0f;

    // Play leaves counters behind; a restart on the same description clears them.
    g_levelRules.chipsCut.assign(g_levelRules.chipsCut.size(), 7);
    g_levelRules.movesMade = 4;
    g_colourOrder = {3, 2, 1, 0};
    crt::srand(5);
    load();
    ASSERT_NE(g_currentField, nullptr);
    EXPECT_EQ(g_levelRules.movesMade, 0);
    for (int cut : g_levelRules.chipsCut)
        EXPECT_EQ(cut, 0);
    EXPECT_EQ(g_colourOrder, order); // reset, then shuffled again by the same draws
    EXPECT_FLOAT_EQ((g_currentField->left + g_currentField->right) / 2.0f, centreX);
}

TEST_F(LoadingSceneFrames, ALevelThatDoesNotLoadStartsNothing)
{
    const std::string dir = testing_support::MakeTempDir("loading_start");
    g_fileSystem.Init(dir, dir + "/user");
    StartMapLoading();
    BaseLoader* before = g_loadingScene.GetLoader();
    {
        testing_support::ExpectedErrors expected({"Level: \"level00-1.lvl\" is missing or unreadable", "StartCurrentLevel: \"level00-1.lvl\" does not load"});
        EXPECT_FALSE(StartCurrentLevel()); // no level file at all
    }
    EXPECT_EQ(g_loadingScene.GetLoader(), before);
    EXPECT_EQ(g_currentScene, nullptr);

    std::string level = kLevel;
    StringScrambler::Scramble(level);
    std::ofstream(dir + "/" + GetLevelFileName(GetCurrentPlayerLevel()), std::ios::binary) << level;
    g_fileSystem.Init(dir, dir + "/user");
    EXPECT_TRUE(StartCurrentLevel());
    EXPECT_NE(dynamic_cast<LevelLoader*>(g_loadingScene.GetLoader()), nullptr);
    EXPECT_EQ(g_currentScene, &g_loadingScene);
}
