// The road of one level on the sample data: the level set up as the loader
// would, the in-level scene current, frames stepped with a fixed frame time
// through the scene, the GUI registry, the skeletons and the effects, and the
// player's clicks sent as window messages. Tutorial texts are clicked away,
// the move finder's picks are swiped in, until the level-end dialog is
// requested; the saves are then checked. The level starts as the map starts
// it (the loading scene runs the level loader) and a won level goes through
// the level-end dialog back to the map. Screenshots in <build>/screenshots/:
// in_level.png, loading.png, level_end.png, level_end_failed.png, pause.png,
// level_goals.png and the tutorial cards tutorial_levelNNN_K.png.
#include "LevelRoadScreen.h"
#include "TestFrames.h"
#include "TestGLRender.h"

#include "App/Application.h"
#include "App/InputRouting.h"
#include "Config/ConfigFile.h"
#include "Files/FileSystem.h"
#include "GUI/Button.h"
#include "Platform/CRuntime.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Scene/BaseScene.h"
#include "Services/EngineServices.h"
#include "Texture/Texture.h"
#include "Texture/TextureCache.h"
#include "match3/media/BoardResources.h"
#include "match3/media/BoardTextures.h"
#include "match3/media/ChipGraphics.h"
#include "match3/field/Obstacle.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "match3/field/Match3Field.h"
#include "match3/moves/MoveFinder.h"
#include "match3/selfplay/SelfPlay.h"
#include "records/GameSettings.h"
#include "shell/map/ComicsScene.h"
#include "shell/level/GameScene.h"
#include "shell/loading/LevelLoader.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/MapLoader.h"
#include "shell/map/MapScene.h"
#include "shell/level/PauseGameScene.h"
#include "shell/level/LevelEndScene.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

class LevelRoad : public shell_test::LevelRoadScreen {
protected:
    LevelRoad() : LevelRoadScreen(kWidth, kHeight, "level-road") { }
    void TearDown() override
    {
        if (g_currentScene == &g_levelEndScene || g_currentScene == &g_pauseGameScene)
            g_currentScene->Leave(false); // and the level beneath
        else if (g_currentScene == &g_gameScene)
            g_gameScene.Leave(false);
        if (g_currentScene == &g_comicsScene)
            g_comicsScene.Leave(false);
        if (g_currentScene == &g_mapScene || g_comicsScene.GetParent() == &g_mapScene)
            g_mapScene.Leave(false);
        LevelRoadScreen::TearDown();
    }

    // The current player's level started as the map starts it: the loading
    // scene runs the level loader, one step per frame, then the in-level
    // scene comes in. loading.png once the loader is done.
    Match3Field& StartLevel(unsigned seed, bool screenshot = false)
    {
        crt::srand(seed);
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        EXPECT_TRUE(StartCurrentLevel());
        EXPECT_EQ(g_currentScene, &g_loadingScene);
        WaitForTheLevel(screenshot);
        Match3Field* board = CurrentMatch3Field();
        EXPECT_NE(board, nullptr);
        return *board;
    }
    // Frames until the in-level scene is current; the loader is done after
    // its 16th frame.
    void WaitForTheLevel(bool screenshot = false)
    {
        int loaderFrames = 0;
        for (int frame = 0; frame < 300 && g_currentScene != &g_gameScene; ++frame) {
            const BaseLoader* before = g_loadingScene.GetLoader();
            const int step = before ? before->GetStep() : 0;
            Frame();
            const BaseLoader* loader = g_loadingScene.GetLoader();
            // A frame of the loading scene that ran one of the loader's steps.
            if (g_currentScene != &g_loadingScene || !loader || loader != before || loader->GetStep() <= step ||
                loader->GetStep() > loader->GetStepCount())
                continue;
            ++loaderFrames;
            if (screenshot && g_loadingScene.GetLoader()->IsDone()) {
                EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "loading.png"));
            }
        }
        EXPECT_EQ(loaderFrames, 16);
        ASSERT_EQ(g_currentScene, &g_gameScene);
    }
    // Frames until the map (or the comics of the new level over it) is current.
    static bool WaitForTheMap()
    {
        for (int frame = 0; frame < 300; ++frame) {
            if (g_currentScene == &g_mapScene || g_currentScene == &g_comicsScene)
                return true;
            Frame();
        }
        return false;
    }
    static PointF Centre(const Button* button) { return button ? button->GetNormalLook().centre : PointF {}; }

    static void Frame()
    {
        testing_support::StepFrame(16.0f);
        RenderFrame();
    }

    static void Send(platform::MessageKind kind, PointF p)
    {
        platform::WindowMessage m;
        m.kind = kind;
        m.x = int(p.x);
        m.y = int(p.y);
        RouteWindowMessage(m);
    }

    static void Click(PointF p)
    {
        Send(platform::MessageKind::LeftButtonDown, p);
        Send(platform::MessageKind::LeftButtonUp, p);
    }

    // Plays until the level-end dialog is requested; false when it never is.
    bool PlayToTheEnd(Match3Field& board, int moveLimit, bool screenshot)
    {
        bool shot = false;
        for (int frame = 0; frame < 40000; ++frame) {
            Frame();
            if (g_pendingScene == &g_levelEndScene || g_currentScene == &g_levelEndScene)
                return true;
            if (board.State() != FieldState::Idle)
                continue;
            if (g_levelTutorials.HasCurrentStep()) {
                if (board.goalHoldTimer <= 0.0f && board.goalFadeTimer <= 0.0f)
                    Click({kWidth / 2.0f, kHeight / 2.0f});
                continue;
            }
            if (board.GetTutorialAlpha() > 0.0f || !board.Finder().IsReady())
                continue;
            if (screenshot && !shot && g_levelRules.movesMade >= 1) {
                EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "in_level.png"));
                shot = true;
            }
            if (moveLimit-- <= 0)
                return false;
            MoveFinder& finder = board.Finder();
            finder.goodHintsPctg = 0;
            CandidateMove move;
            finder.GetMove(finder.PickMove(), move);
            if (move.cells.empty())
                continue;
            const FieldCell& a = board.Cells().At(move.Source());
            const FieldCell& b = board.Cells().At(move.Partner());
            Send(platform::MessageKind::LeftButtonDown, {a.x, a.y});
            Send(platform::MessageKind::MouseMove, {b.x, b.y});
            Send(platform::MessageKind::LeftButtonUp, {b.x, b.y});
        }
        return false;
    }

    std::string UserText(const std::string& name) const
    {
        std::string text;
        if (FileNode* node = g_fileSystem.GetUserRoot().FindChild(name))
            node->ReadText(text, true);
        return text;
    }
};

// A level started without Play (a restart, the automatic tests) hands its
// images to the decode workers at its first step: the board frame that step
// 9 binds is not decoded on the main thread, and no file is uploaded twice
// (as many uploads as textures newly loaded).
TEST_F(LevelRoad, ALevelStartedWithoutPlayDecodesItsImagesOnTheWorkers)
{
    ASSERT_TRUE(services::IsRendererStarted());
    Texture* frame = g_fieldTextures[FieldTexture::BoardAtlas];
    ASSERT_NE(frame, nullptr);
    g_renderState.BindTexture(nullptr);
    g_textureCache.Release(frame);
    ASSERT_TRUE(g_levelRules.Load(GetLevelFileName(GetCurrentPlayerLevel())));
    std::set<const Texture*> loadedBefore;
    for (const auto& texture : g_textureCache.GetTextures())
        if (texture->glName != -1)
            loadedBefore.insert(texture.get());
    const TextureLoadTimes before = g_textureCache.GetLoadTimes();

    LevelLoader loader;
    while (loader.GetStep() < 9)
        loader.LoadStep();
    const int decodes = g_textureCache.GetLoadTimes().decodes;
    loader.LoadStep();
    EXPECT_EQ(g_textureCache.GetLoadTimes().decodes, decodes);
    EXPECT_TRUE(frame->IsLoaded());
    while (!loader.IsDone())
        loader.LoadStep();
    for (int i = 0; i < 200 && g_textureCache.PendingPrefetches() > 0; ++i)
        Frame(); // what the level did not bind is uploaded over the frames

    int newlyLoaded = 0;
    for (const auto& texture : g_textureCache.GetTextures())
        if (texture->glName != -1 && !loadedBefore.count(texture.get()))
            ++newlyLoaded;
    EXPECT_EQ(g_textureCache.GetLoadTimes().uploads - before.uploads, newlyLoaded);
    EXPECT_EQ(g_textureCache.PendingPrefetches(), 0);
}

TEST_F(LevelRoad, FirstLevelWonWithTheFindersBestMoves)
{
    ASSERT_EQ(GetCurrentPlayerLevel().number, 1);
    Match3Field& board = StartLevel(3, true);
    ASSERT_TRUE(PlayToTheEnd(board, 200, true));
    EXPECT_TRUE(board.IsWon());
    EXPECT_EQ(GetCurrentPlayerLevel().number, 2);
    EXPECT_EQ(GetCurrentPlayerStars(), 1);
    EXPECT_EQ(g_gameSettings.money[2], 5);
    const std::string settings = UserText("settings.txt");
    EXPECT_NE(settings.find("Complete={ 1, 0 }"), std::string::npos) << settings;
    EXPECT_TRUE(std::filesystem::exists(std::string(GAME_BINARY_DIR) + "/screenshots/in_level.png"));

    // The level-end dialog: the click prompt once the reward star has landed.
    for (int frame = 0; frame < 400 && !g_levelEndScene.IsClickPromptShown(); ++frame)
        Frame();
    ASSERT_EQ(g_currentScene, &g_levelEndScene);
    ASSERT_TRUE(g_levelEndScene.IsClickPromptShown());
    EXPECT_EQ(g_levelEndScene.GetShownStars(), 1);
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "level_end.png"));
    const std::string players = UserText("players.txt");
    Click({kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_EQ(g_pendingScene, &g_loadingScene);
    EXPECT_NE(dynamic_cast<MapLoader*>(g_loadingScene.GetLoader()), nullptr);
    ASSERT_TRUE(WaitForTheMap());
    // Booked once, at the win.
    EXPECT_EQ(GetCurrentPlayerLevel().number, 2);
    EXPECT_EQ(GetCurrentPlayerStars(), 1);
    EXPECT_EQ(UserText("players.txt"), players);
}

// The loading scene's own pictures (the hint board, the hint, the bar) are
// freed once the level is in play, while the background and the level's own
// textures stay; the next loading draws the same pixels from files read again.
TEST_F(LevelRoad, TheLoadingPicturesAreFreedInTheLevelAndDrawnAgainTheSame)
{
    // The loading frame after the loader's last step, as loading.png shows it.
    auto loadingFrame = [this](unsigned seed) {
        crt::srand(seed);
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        EXPECT_TRUE(StartCurrentLevel());
        for (int frame = 0; frame < 100 && !g_loadingScene.GetLoader()->IsDone(); ++frame)
            Frame();
        EXPECT_EQ(g_currentScene, &g_loadingScene);
        return gl->ReadPixels(0, 0, kWidth, kHeight);
    };
    auto inPlay = [] {
        for (int frame = 0; frame < 100 && g_currentScene != &g_gameScene; ++frame)
            Frame();
        ASSERT_EQ(g_currentScene, &g_gameScene);
    };
    const std::vector<std::uint8_t> first = loadingFrame(3);
    std::vector<Texture*> own;
    for (const std::string& name : g_loadingScene.HintControlNames())
        own.push_back(g_loadingScene.FindControl(name)->texture);
    own.push_back(g_loadingScene.FindControl("hint_back")->texture);
    for (const Texture* texture : own) {
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->IsLoaded()) << texture->GetName();
    }
    inPlay();
    for (const Texture* texture : own)
        EXPECT_FALSE(texture->IsLoaded()) << texture->GetName();
    ASSERT_FALSE(g_backgroundTextures.empty());
    EXPECT_TRUE(g_backgroundTextures.front()->IsLoaded());
    for (const GUIControl& control : g_gameScene.GetControls()) {
        if (control.texture) {
            EXPECT_TRUE(control.texture->IsLoaded()) << control.texture->GetName();
        }
    }

    g_gameScene.Leave(false);
    EXPECT_EQ(loadingFrame(3), first);
    inPlay();
}

// Restart from the pause dialog is a new attempt (a new life at its first
// move); Map leaves the level where it was.
TEST_F(LevelRoad, PauseRestartTakesANewLifeAndMapKeepsTheLevel)
{
    Match3Field* board = &StartLevel(3);
    ASSERT_FALSE(PlayToTheEnd(*board, 1, false)); // one move, then idle
    EXPECT_EQ(g_gameSettings.money[2], 4);
    auto openPause = [] {
        g_pauseGameScene.SetParent(&g_gameScene);
        g_pauseGameScene.SwitchTo();
        for (int frame = 0; frame < 100 && (g_currentScene != &g_pauseGameScene ||
                                            g_pauseGameScene.GetState() != SceneState::Active);
             ++frame)
            Frame();
        ASSERT_EQ(g_currentScene, &g_pauseGameScene);
    };
    openPause();
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "pause.png"));
    Click(Centre(g_pauseGameScene.GetRestartButton()));
    EXPECT_EQ(g_levelRules.result.endReason, EndReason::Restarted);
    WaitForTheLevel();
    board = CurrentMatch3Field();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(PlayToTheEnd(*board, 1, false));
    EXPECT_EQ(g_gameSettings.money[2], 3);

    openPause();
    Click(Centre(g_pauseGameScene.GetMapButton()));
    EXPECT_EQ(g_levelRules.result.endReason, EndReason::LeftToMap);
    ASSERT_TRUE(WaitForTheMap());
    EXPECT_EQ(GetCurrentPlayerLevel().number, 1);
    EXPECT_EQ(g_gameSettings.money[2], 3);
}

TEST_F(LevelRoad, LostLevelKeepsTheLifeTaken)
{
    Match3Field& board = StartLevel(3);
    g_levelRules.fullMoves = 1;
    ASSERT_TRUE(PlayToTheEnd(board, 20, false));
    EXPECT_FALSE(board.IsWon());
    EXPECT_EQ(GetCurrentPlayerLevel().number, 1);
    EXPECT_EQ(g_gameSettings.money[2], 4);
    // The level-end dialog of a lost level: no star, the click prompt.
    for (int frame = 0; frame < 400 && !g_levelEndScene.IsClickPromptShown(); ++frame)
        Frame();
    ASSERT_EQ(g_currentScene, &g_levelEndScene);
    EXPECT_EQ(g_levelEndScene.GetShownStars(), 0);
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "level_end_failed.png"));
}

// The level-goal popup and the tutorial cards of levels 1 and 12 as they
// come: each card's text fills its rect on the card (not a line or two in
// its middle), says what to click, and the step goes on with that click.
// Screenshots level_goals.png and tutorial_levelNNN_K.png.
class TutorialCards : public LevelRoad {
protected:
    // Frames until the card of a step is fully in while the board waits.
    void WaitForTheCard(Match3Field& board)
    {
        for (int frame = 0; frame < 600; ++frame) {
            if (g_levelTutorials.HasCurrentStep() && board.State() == FieldState::Idle &&
                board.goalHoldTimer <= 0.0f && board.goalFadeTimer <= 0.0f && board.GetTutorialAlpha() >= 1.0f)
                return;
            Frame();
        }
        FAIL() << "no tutorial card";
    }
    // The card of the current step, saved and checked.
    void CheckCard(const Match3Field& board, const std::string& screenshot)
    {
        SCOPED_TRACE(screenshot);
        Frame();
        EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, screenshot));
        const std::u16string text = board.GetTutorialText();
        EXPECT_NE(text.find(u"Click"), std::u16string::npos) << "the card says what to click";
        const PointF centre {kWidth / 2.0f, kHeight / 2.0f};
        const RectF mount = g_gameScene.GetControlRect("lg_mount");
        const PointF o {centre.x - (mount.x0 + mount.x1) / 2, centre.y - (mount.y0 + mount.y1) / 2};
        const RectF r = g_gameScene.GetControlRect("rect_lg_text");
        const RectF rect {r.x0 + o.x, r.y0 + o.y, r.x1 + o.x, r.y1 + o.y};
        auto ink = [](const testing_support::Rgb& c) { return c.r < 130 && c.g < 100 && c.b < 70; };
        const RectF letters = testing_support::ReadPixelMask(gl, rect, ink).Bounds();
        EXPECT_GT(letters.y1 - letters.y0, (rect.y1 - rect.y0) * 0.45f) << "a card mostly empty";
        EXPECT_GT(letters.x1 - letters.x0, (rect.x1 - rect.x0) * 0.6f);
    }
    void ClickTheBoard() { Click({kWidth / 2.0f, kHeight / 2.0f}); }
    static void WaitForStep(int index)
    {
        for (int frame = 0; frame < 200 && g_levelTutorials.CurrentIndex() != index; ++frame)
            Frame();
        ASSERT_EQ(g_levelTutorials.CurrentIndex(), index);
    }
};

TEST_F(TutorialCards, LevelOneShowsItsGoalsAndTwoCards)
{
    Match3Field& board = StartLevel(3);
    // The goal popup resting in the middle: the two goals with their counts.
    for (int frame = 0; frame < 300 && !(board.IsShowingGoals() && board.GetStateProgress() < 0.5f); ++frame)
        Frame();
    ASSERT_TRUE(board.IsShowingGoals());
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "level_goals.png"));
    EXPECT_EQ(g_gameScene.PopupGoals().iconRects.size(), g_levelRules.goalIcons.size());

    WaitForTheCard(board);
    CheckCard(board, "tutorial_level001_1.png");
    ClickTheBoard();
    WaitForStep(1);
    WaitForTheCard(board);
    CheckCard(board, "tutorial_level001_2.png");
    ClickTheBoard();
    EXPECT_FALSE(g_levelTutorials.HasCurrentStep());
}

// Level 12 teaches the hammer: a text, the hammer button, a pale tile by the
// board's edge and the tick button, a last text.
TEST_F(TutorialCards, LevelTwelveTeachesTheHammer)
{
    g_currentPlayer->currentLevel = {12, 0};
    Match3Field& board = StartLevel(3);
    WaitForTheCard(board);
    CheckCard(board, "tutorial_level012_1.png");
    ClickTheBoard();
    WaitForStep(1);
    WaitForTheCard(board);
    CheckCard(board, "tutorial_level012_2.png");
    const Button* hammer = nullptr;
    for (const GameScene::ActionEntry& entry : g_gameScene.Actions())
        if (entry.action == 0)
            hammer = entry.button;
    ASSERT_NE(hammer, nullptr);
    Click(Centre(hammer));
    WaitForStep(2);
    for (int frame = 0; frame < 100 && board.State() != FieldState::ActionTarget; ++frame)
        Frame();
    ASSERT_EQ(board.State(), FieldState::ActionTarget);
    CheckCard(board, "tutorial_level012_3.png");
    // The tiles the card asks for show beside it.
    const RectF mount = g_gameScene.GetControlRect("lg_mount");
    const float halfWidth = (mount.x1 - mount.x0) / 2;
    for (const CellPos p : {CellPos {3, 1}, CellPos {4, 1}, CellPos {3, 10}, CellPos {4, 10}}) {
        EXPECT_FALSE(g_levelTutorials.LocksCell(p));
        EXPECT_GT(std::abs(board.Cells().At(p).x - kWidth / 2.0f), halfWidth);
    }
    const FieldCell& tile = board.Cells().At(CellPos {3, 1});
    Click({tile.x, tile.y});
    Frame();
    ASSERT_TRUE(g_gameScene.ApplyButton() && g_gameScene.ApplyButton()->IsEnabled());
    Click(Centre(g_gameScene.ApplyButton()));
    WaitForStep(3);
    WaitForTheCard(board);
    CheckCard(board, "tutorial_level012_4.png");
    ClickTheBoard();
    EXPECT_FALSE(g_levelTutorials.HasCurrentStep());
}

// The HUD over an idle board without tutorial, drawn once with the goal list
// and the clock the test sets.
class GameHudPixels : public LevelRoad {
protected:
    void SetUp() override
    {
        LevelRoad::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        board = &StartLevel(5);
        for (int frame = 0; frame < 2000 && board->State() != FieldState::Idle; ++frame)
            Frame();
        ASSERT_EQ(board->State(), FieldState::Idle);
        g_levelTutorials.Clear();
        board->tutorialFadeTimer = 0.0f;
    }
    void Draw()
    {
        testing_support::BeginGlobalFrame();
        RenderFrame();
        pixels = gl->ReadPixels(0, 0, kWidth, kHeight);
    }
    testing_support::Rgb At(float x, float y) const
    {
        const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels of the rect that are clearly green (the tick's colour).
    int GreenPixels(const RectF& r) const
    {
        int n = 0;
        for (int y = int(r.y0); y < int(r.y1); ++y)
            for (int x = int(r.x0); x < int(r.x1); ++x) {
                const testing_support::Rgb c = At(float(x), float(y));
                if (c.g > c.r + 40 && c.g > c.b + 40)
                    ++n;
            }
        return n;
    }

    Match3Field* board = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(GameHudPixels, MetGoalShowsTheTickAndAnOpenOneItsNumber)
{
    GoalIcon open;
    open.target = 12;
    open.current = 5;
    open.icon = "no_icon";
    GoalIcon met = open;
    met.current = 12;
    g_levelRules.goalIcons = {open, met};
    Draw();
    const GoalPanel& panel = g_gameScene.HudGoals();
    ASSERT_EQ(panel.tickRects.size(), 2u);
    EXPECT_EQ(GreenPixels(panel.tickRects[0]), 0);
    EXPECT_GT(GreenPixels(panel.tickRects[1]), 100);
}

TEST_F(GameHudPixels, ClockPieMissesTheQuarterThatIsUsed)
{
    g_gameSettings.levelCondition = GameMode::Time;
    g_levelRules.timeLimit = 60.0f;
    g_levelRules.elapsed = 15.0f;
    Draw();
    const RectF pie = g_gameScene.GetControlRect("tp_mount_time");
    const float cx = (pie.x0 + pie.x1) / 2, cy = (pie.y0 + pie.y1) / 2, r = (pie.x1 - pie.x0) / 2;
    auto blue = [](const testing_support::Rgb& c) { return c.b > c.r + 60; };
    EXPECT_TRUE(blue(At(cx - r * 0.45f, cy - r * 0.45f))) << At(cx - r * 0.45f, cy - r * 0.45f);
    EXPECT_TRUE(blue(At(cx - r * 0.45f, cy + r * 0.45f)));
    EXPECT_TRUE(blue(At(cx + r * 0.45f, cy + r * 0.45f)));
    EXPECT_FALSE(blue(At(cx + r * 0.45f, cy - r * 0.45f))) << At(cx + r * 0.45f, cy - r * 0.45f);
    g_gameSettings.levelCondition = GameMode::Moves;
}

TEST_F(GameHudPixels, TutorialStepCoversTheScreen)
{
    const RectF slot = g_gameScene.GetControlRect("rect_goal_mount1");
    const float x = (slot.x0 + slot.x1) / 2, y = slot.y0 + 8;
    Draw();
    const testing_support::Rgb open = At(x, y);
    ConfigFile section("Tutorial1 = { text }");
    g_levelTutorials.Read(section);
    g_levelTutorials.Begin({1, 0});
    Draw();
    const testing_support::Rgb covered = At(x, y);
    EXPECT_GT(std::abs(open.r - covered.r) + std::abs(open.g - covered.g) + std::abs(open.b - covered.b), 60)
        << open << " vs " << covered;
}

} // namespace
