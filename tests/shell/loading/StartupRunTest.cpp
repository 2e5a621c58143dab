// The game from its real start, in-process, as the executable runs it: the
// game's services, step 0 before the first scene, the title screen, then the
// real frame update and render on a stepped clock (16 ms a frame), the sample
// data and a fresh user folder. The title shows the splash, then the title
// picture with its bar, hands over to the loading of the map, the map opens
// its first-start comic (closed by clicks), Play starts level 1 through the
// level loading, and the level is in play. Screenshots:
// <build>/screenshots/title.png, map_from_start.png and level.png.
#include "TestGLRender.h"
#include "TestInput.h"
#include "TestPaths.h"

#include "App/Application.h"
#include "App/FrameClock.h"
#include "App/InputRouting.h"
#include "App/Language.h"
#include "Platform/GLContext.h"
#include "Platform/Sdl/SdlWindow.h"
#include "Platform/WindowMessages.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "Texture/TextureCache.h"
#include "Window/AppWindow.h"
#include "Files/FileSystem.h"
#include "records/GameSettings.h"
#include "match3/field/BaseField.h"
#include "match3/field/Match3Field.h"
#include "shell/map/ComicsScene.h"
#include "shell/loading/GameLoader.h"
#include "shell/level/GameScene.h"
#include "shell/loading/LoadingScene.h"
#include "shell/map/MapScene.h"
#include "shell/PineconeServices.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"
#include "shell/loading/TitleScreen.h"

#include "GUI/ButtonWithText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

uint32_t g_clockMs = 0;
uint32_t SteppedClock() { return g_clockMs; }

class StartupRun : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        ASSERT_TRUE(std::filesystem::exists(testing_support::SampleDataDir() + "/splash1.jpg")) << "no sample data";
        platform::g_messagePump.Reset();
        ResetInputRouting();
        window = std::make_unique<AppWindow>();
        if (!window->GetWindowHandle())
            GTEST_SKIP() << "no window";
        g_appWindow = window.get();
        g_renderWindow = window.get();
        window->Show();
        g_gameDataDirectory = testing_support::SampleDataDir();
        g_userDirectory = testing_support::MakeTempDir("startup-run");
        // A player who chose a window: under Xvfb without a window manager
        // SDL's full screen leaves the X window at its windowed size.
        g_fileSystem.Init(g_gameDataDirectory, g_userDirectory);
        g_gameSettings = GameSettings();
        g_gameSettings.fullScreen = false;
        ASSERT_TRUE(WriteSettings("settings.txt"));
        g_fileSystem.Reset();
        InstallGameHooks();
        g_gameServices = &game;
        SetFrameClockSource(&SteppedClock);
        ResetFrameClock();
    }
    void TearDown() override
    {
        if (!window)
            return;
        if (g_currentScene)
            g_currentScene->OnQuit();
        ShutdownEngine();
        g_appWindow = nullptr;
        g_renderWindow = nullptr;
        window.reset();
        g_gameServices = nullptr;
        SetFrameClockSource(nullptr);
    }

    // One pass of the message loop with nothing waiting: the window's
    // messages first, then a frame 16 ms after the last.
    static void Frame()
    {
        platform::WindowMessage message;
        while (platform::g_messagePump.Peek(&message)) {
            if (message.kind != platform::MessageKind::Quit)
                RouteWindowMessage(message);
        }
        g_clockMs += 16;
        UpdateFrame();
        RenderFrame();
        Swap();
    }
    // The loop's buffer swap, which also lets the GL driver follow the
    // window's size after the switch to full screen.
    static void Swap() { platform::SwapGLWindow(g_appWindow->GetWindowHandle()); }
    // A frame read back (and saved as a screenshot when named) before its
    // swap.
    void DrawAndRead(const char* screenshot = nullptr)
    {
        g_clockMs += 16;
        UpdateFrame();
        RenderFrame();
        ReadFrame();
        if (screenshot) {
            auto* gl = dynamic_cast<RendererGLSdl*>(g_renderState.GetRenderer());
            EXPECT_TRUE(gl && testing_support::SaveScreenshot(*gl, W(), H(), screenshot));
        }
        Swap();
    }
    static bool RunUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames && !done(); ++i)
            Frame();
        return done();
    }
    static std::string Caption() { return SDL_GetWindowTitle(platform::ToSdlWindow(g_appWindow->GetWindowHandle())); }
    static bool IsActive(const BaseScene& scene)
    {
        return g_currentScene == &scene && scene.GetState() == SceneState::Active;
    }

    int W() const { return int(g_renderState.GetScreenWidth()); }
    int H() const { return int(g_renderState.GetScreenHeight()); }
    void ReadFrame()
    {
        auto* gl = dynamic_cast<RendererGLSdl*>(g_renderState.GetRenderer());
        ASSERT_NE(gl, nullptr);
        pixels = gl->ReadPixels(0, 0, W(), H());
    }
    testing_support::Rgb At(float x, float y) const
    {
        const size_t i = (size_t(y) * size_t(W()) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<AppWindow> window;
    PineconeServices game;
    std::vector<std::uint8_t> pixels;
};

TEST_F(StartupRun, FromTheTitleThroughTheMapToLevelOneInPlay)
{
    // As RunApplication does before its loop. The window has no caption
    // until the strings are read.
    EXPECT_EQ(Caption(), "");
    game.RunStartupStep();
    ASSERT_EQ(g_gameLoader.GetStep(), 1) << "step 0 found no screen";
    EXPECT_EQ(Caption(), "");
    game.GetFirstScene()->SwitchTo();
    ASSERT_EQ(g_currentScene, &g_titleScreen);
    SelectLanguage();
    ASSERT_GT(W(), 1);

    // The first splash, 1.5 s in a window; the caption from the strings.
    ASSERT_TRUE(RunUntil([] { return g_titleScreen.ShowsSplash(); }, 10));
    EXPECT_EQ(Caption(), "Pinecone");
    EXPECT_EQ(g_titleScreen.GetSplashNumber(), 1);
    EXPECT_EQ(g_titleScreen.GetSplashTime(), TitleScreen::kSplashMs);
    DrawAndRead();
    const testing_support::Rgb corner = At(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the splash's dusky sky: " << corner;
    const testing_support::Rgb middle = At(W() / 2.0f, H() / 2.0f);
    EXPECT_GT(middle.r + middle.g + middle.b, 150) << "the splash's glow: " << middle;
    EXPECT_EQ(g_gameLoader.GetStep(), 2); // loading waits
    int splashFrames = 1;
    while (g_titleScreen.ShowsSplash() && splashFrames < 1000) {
        Frame();
        ++splashFrames;
    }
    EXPECT_EQ(splashFrames, 94); // 1500 ms in 16 ms frames

    // Halfway: the bar shows half of its picture.
    ASSERT_TRUE(RunUntil([] { return g_gameLoader.GetStep() == 8; }, 100));
    DrawAndRead("title.png");
    EXPECT_EQ(g_gameLoader.GetStep(), 9);
    if (FindTitleScreenTexture()) {
        const testing_support::Rgb title = At(W() / 2.0f, H() / 3.0f);
        EXPECT_GT(title.r + title.g + title.b, 60) << "the title picture: " << title;
    }
    // (The sample title layout comes with the loading scene's pictures.)
    if (const GUIControl* loading = g_titleScreen.FindControl("loading")) {
        const RectF bar = loading->rect;
        const float y = (bar.y0 + bar.y1) / 2.0f;
        const testing_support::Rgb filled = At(bar.x0 + (bar.x1 - bar.x0) * 0.25f, y);
        const testing_support::Rgb empty = At(bar.x0 + (bar.x1 - bar.x0) * 0.75f, y);
        EXPECT_GT(filled.r + filled.g, empty.r + empty.g + 100) << filled << " " << empty;
    }

    // The loader done, the title hands over to the loading of the map with
    // the title picture, which hands over to the map.
    ASSERT_TRUE(RunUntil([] { return g_currentScene == &g_loadingScene; }, 400));
    EXPECT_TRUE(g_gameLoader.IsDone());
    EXPECT_FALSE(g_loadingScene.ShowsHints());
    ASSERT_TRUE(RunUntil([] { return g_currentScene == &g_mapScene; }, 400));
    // Uploaded only while something draws them: the title picture went with
    // the first loading, whose hint pictures wait for the next one.
    Texture* hint = g_textureCache.Find("hint_back.png");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsLoaded());
    EXPECT_FALSE(FindTitleScreenTexture()->IsLoaded());

    // The first start's comic over the map, closed page by page.
    ASSERT_TRUE(RunUntil([] { return IsActive(g_comicsScene); }, 400));
    int clicks = 0;
    while (g_currentScene == &g_comicsScene && clicks < 10) {
        if (IsActive(g_comicsScene)) {
            testing_support::ClickAt({W() / 2.0f, H() / 2.0f});
            ++clicks;
        }
        Frame();
    }
    EXPECT_EQ(clicks, 3);
    ASSERT_TRUE(RunUntil([] { return IsActive(g_mapScene); }, 400));

    // The map as the start leaves it: the panorama's sky between the clouds
    // and the hills, the river below, and the Play button drawn where it is
    // hit.
    ASSERT_NE(g_mapScene.GetPlayButton(), nullptr);
    DrawAndRead("map_from_start.png");
    for (float x : {0.25f, 0.5f, 0.75f}) {
        const testing_support::Rgb sky = At(W() * x, H() * 0.42f);
        EXPECT_GT(sky.b, 180) << "the map's sky at " << x << ": " << sky;
        const testing_support::Rgb river = At(W() * x, H() * 0.84f);
        EXPECT_GT(river.b, river.r + 40) << "the river at " << x << ": " << river;
    }
    const PointF play = g_mapScene.GetPlayButton()->GetCurrentLook().centre;
    const testing_support::Rgb button = At(play.x, play.y);
    EXPECT_GT(button.r + button.g + button.b, 150) << "the Play button: " << button;

    // Play at its centre: the level loading, then level 1 in play.
    testing_support::ClickAt(g_mapScene.GetPlayButton()->GetCurrentLook().centre);
    ASSERT_TRUE(RunUntil([] { return g_currentScene == &g_loadingScene; }, 100));
    EXPECT_TRUE(g_loadingScene.ShowsHints());
    EXPECT_TRUE(hint->IsLoaded());
    ASSERT_TRUE(RunUntil([] { return IsActive(g_gameScene); }, 400));
    EXPECT_EQ(GetCurrentPlayerLevel().number, 1);
    Match3Field* board = CurrentMatch3Field();
    ASSERT_NE(board, nullptr);
    RunUntil([board] { return board->State() == FieldState::Idle; }, 400);
    DrawAndRead("level.png");
    // A chip in the board's middle is drawn in colour, not the black clear.
    const FieldCell& cell = board->Cells().At({4, 5});
    const testing_support::Rgb chip = At(cell.x, cell.y);
    EXPECT_GT(chip.r + chip.g + chip.b, 150) << chip;
}

} // namespace
