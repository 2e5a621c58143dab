// The menu dialogs drawn through the real renderer on the sample data over a
// stand-in map, each saved to <build>/screenshots/ and checked at a few
// pixels; and the full-screen switch of the settings under Xvfb.
#include "TestGLRender.h"
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "App/WindowMode.h"
#include "Core/FrameGlobals.h"
#include "FX/FXBase.h"
#include "FX/FXHost.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Scene/BaseScene.h"
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineAtlas.h"
#include "Texture/TextureCache.h"
#include "Window/AppWindow.h"
#include "match3/ChipGraphics.h"
#include "records/GameSettings.h"
#include "shell/Players.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using testing_support::Rgb;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// The map under the dialogs: the sample background over the whole screen.
class BackgroundMap : public BaseScene {
public:
    BackgroundMap() : BaseScene(SceneId::Map) { }
    void Render(const ColorF&) override
    {
        if (Texture* back = g_textureCache.Find("back1.jpg")) {
            g_renderState.BindTexture(back);
            g_renderState.DrawScreenCoverCentered(ColorF {});
        }
    }
};

class MenuPixels : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(kWidth, kHeight);
        REQUIRE_GL_WINDOW(*window);
        dataDir = testing_support::SampleDataDir();
        ASSERT_TRUE(std::filesystem::exists(dataDir + "/settings.desc")) << "no sample data in " << dataDir;
        ASSERT_TRUE(testing_support::StartGlobalRenderer(*window, &gl));
        g_fileSystem.Init(dataDir, testing_support::MakeTempDir("menu-pixels"));
        g_textureCache.RegisterAllImages();
        g_textureCache.LoadAtlasGroup("", "");
        g_tileSize = TileSizeForScreen(kWidth, kHeight);
        g_stringTable.Clear();
        g_stringTable.Load("strings.txt");
        ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
        g_gameSettings = GameSettings();
        ForgetSettingsLoaded();
        LoadSettings();
        LoadPlayers();
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }
    void TearDown() override
    {
        if (g_currentScene)
            g_currentScene->Leave(false);
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        GUIRegistry::DeleteAll();
        DestroyPlayers();
        Font::DeleteAll();
        if (gl) {
            g_textureCache.DeleteAllAtlases();
            testing_support::StopGlobalRenderer(gl, dataDir);
        }
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            g_frameTime = 66.0f;
            ApplySceneSwitch();
            if (g_currentScene)
                g_currentScene->Update();
            GUIRegistry::Update();
        }
    }
    // The dialog over the map, come in and active.
    void Open(BaseScene& dialog)
    {
        map.SwitchTo();
        Frames(8);
        dialog.SetParent(&map);
        dialog.SwitchTo();
        for (int i = 0; i < 40 && !(g_currentScene == &dialog && dialog.GetState() == SceneState::Active); ++i)
            Frames(1);
        ASSERT_EQ(g_currentScene, &dialog);
    }
    void Draw(BaseScene& dialog)
    {
        testing_support::BeginGlobalFrame();
        dialog.RenderUnderlay(ColorF {});
        dialog.Render(ColorF {});
    }
    Rgb Pixel(PointF p)
    {
        const auto rgba = gl->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1);
        return {rgba[0], rgba[1], rgba[2]};
    }
    static PointF Centre(const RectF& r, PointF o) { return {(r.x0 + r.x1) / 2 + o.x, (r.y0 + r.y1) / 2 + o.y}; }

    std::unique_ptr<testing_support::TestGLWindow> window;
    RendererGLSdl* gl = nullptr;
    std::string dataDir;
    BackgroundMap map;
};

} // namespace

TEST_F(MenuPixels, SettingsMarkTheCurrentMode)
{
    g_gameSettings.levelCondition = GameMode::Time;
    Open(g_settingsScene);
    Draw(g_settingsScene);
    ASSERT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "settings.png"));
    const PointF o = g_settingsScene.GetMountOffset();
    // The time mark is the green disc; the others are rings with a pale middle.
    const Rgb on = Pixel(Centre(g_settingsScene.GetControlRect("rect_mode_time_on"), o) + PointF {-12, 12});
    EXPECT_TRUE(on.g > on.r + 50 && on.g > on.b + 50) << on;
    for (const char* off : {"rect_mode_moves_off", "rect_mode_relax_off"}) {
        const Rgb ring = Pixel(Centre(g_settingsScene.GetControlRect(off), o));
        EXPECT_TRUE(ring.r > 230 && ring.g > 230 && ring.b > 200) << off << " " << ring;
    }
    // The header text on the blue band, the full-screen toggle on (blue).
    const Rgb full = Pixel(g_settingsScene.GetFullscreenButton()->GetNormalLook().centre + PointF {-20, 0});
    EXPECT_TRUE(g_settingsScene.GetFullscreenButton()->IsOn());
    EXPECT_GT(full.b, full.r + 40) << full;
}

namespace {

// The game's window (for the window mode) without a renderer: the screen size
// is the render state's, set by the test.
class SettingsFullscreen : public testing::Test {
protected:
    void SetUp() override
    {
        probe = std::make_unique<testing_support::TestGLWindow>(64, 64);
        REQUIRE_GL_WINDOW(*probe);
        probe.reset();
        window = std::make_unique<AppWindow>();
        ASSERT_TRUE(window->GetWindowHandle()) << "no window";
        g_appWindow = window.get();
        dataDir = testing_support::SampleDataDir();
        // Images are not registered: nothing may reach the GPU without a renderer.
        g_fileSystem.Init(dataDir, testing_support::MakeTempDir("settings-fullscreen"));
        g_renderState.SetScreenSize(kWidth, kHeight);
        g_gameSettings = GameSettings();
        ForgetSettingsLoaded();
        LoadSettings();
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }
    void TearDown() override
    {
        if (g_currentScene)
            g_currentScene->Leave(false);
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        GUIRegistry::DeleteAll();
        g_fxHost.Clear();
        g_chipGraphics.ClearCache();
        SpineAnimation::DeleteAll();
        SpineAtlas::DeleteAll();
        g_appWindow = nullptr;
        window.reset();
        g_renderState.SetScreenSize(kWidth, kHeight);
    }

    std::unique_ptr<testing_support::TestGLWindow> probe;
    std::unique_ptr<AppWindow> window;
    std::string dataDir;
    BackgroundMap map;
};

std::string UserText(const std::string& name)
{
    std::string text;
    if (FileNode* node = g_fileSystem.GetUserRoot().FindChild(name))
        node->ReadText(text, true);
    return text;
}

} // namespace

// The switch drops the effects, reloads the common skeletons and makes the
// buttons again from the layout read at the new size. The mode rectangles of
// the new layout are not tested with the old point: here the full-screen
// button's old centre lies on the relax row of the new layout.
TEST_F(SettingsFullscreen, SwitchIsSavedAndRebuildsWithoutChangingTheMode)
{
    g_gameSettings.fullScreen = false;
    g_settingsScene.SetParent(&map);
    g_settingsScene.SwitchTo();
    for (int i = 0; i < 20; ++i) {
        g_frameTime = 66.0f;
        ApplySceneSwitch();
        g_currentScene->Update();
        GUIRegistry::Update();
    }
    ASSERT_EQ(g_settingsScene.GetState(), SceneState::Active);
    auto effect = std::make_unique<FXBase>();
    effect->SetLifetime(60000.0f);
    g_fxHost.Add(std::move(effect));
    g_fxHost.Update();
    ASSERT_EQ(g_fxHost.ActiveEffects().size(), 1u);
    StateButton* oldSound = g_settingsScene.GetSoundButton();
    const PointF at = g_settingsScene.GetFullscreenButton()->GetNormalLook().centre;

    g_renderState.SetScreenSize(1280, 400);
    g_settingsScene.MouseDown(at.x, at.y);
    g_settingsScene.MouseUp(at.x, at.y);

    EXPECT_TRUE(g_gameSettings.fullScreen);
    EXPECT_NE(UserText("settings.txt").find("FullScreen=1"), std::string::npos);
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty()) << "every effect dropped";
    EXPECT_NE(SpineAnimation::FindFirst("map_light"), nullptr) << "common.ani loaded again";
    EXPECT_EQ(g_gameSettings.levelCondition, GameMode::Moves) << "the mode did not change";
    ASSERT_NE(g_settingsScene.GetSoundButton(), nullptr);
    EXPECT_TRUE(g_settingsScene.AreControlsCreated());
    EXPECT_TRUE(g_settingsScene.GetFullscreenButton()->IsOn());
    // The old buttons are queued for deletion; the new ones sit at the new size.
    GUIRegistry::Update();
    int sceneElements = 0;
    for (const auto& element : g_guiElements)
        sceneElements += element->GetOwner() == &g_settingsScene ? 1 : 0;
    EXPECT_EQ(sceneElements, 6);
    (void)oldSound;
    const RectF relax = g_settingsScene.GetControlRect("rect_mode_relax_mount");
    const PointF o = g_settingsScene.GetMountOffset();
    EXPECT_TRUE(at.y >= relax.y0 + o.y && at.y <= relax.y1 + o.y && at.x >= relax.x0 + o.x && at.x <= relax.x1 + o.x)
        << "the old point lies in a mode rectangle of the new layout";
}
