// The menu dialogs drawn through the real renderer on the sample data over a
// stand-in map, each saved to <build>/screenshots/ and checked at a few
// pixels; and the full-screen switch of the settings under Xvfb.
#include "SampleGameScreen.h"
#include "TestGLRender.h"
#include "TestFrames.h"
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "Core/FrameGlobals.h"
#include "FX/FXBase.h"
#include "FX/FXHost.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "Platform/GLContext.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Scene/BaseScene.h"
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineAtlas.h"
#include "Texture/TextureCache.h"
#include "Window/AppWindow.h"
#include "match3/media/ChipGraphics.h"
#include "records/GameSettings.h"
#include "shell/menus/CreditsScene.h"
#include "shell/menus/GDPRScene.h"
#include "shell/menus/IntroScene.h"
#include "progress/Players.h"
#include "shell/menus/PlayersScene.h"
#include "progress/SettingsFile.h"
#include "shell/menus/SettingsScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::CountPixels;
using testing_support::LeaveScenes;
using testing_support::PixelMask;
using testing_support::ReadPixelMask;
using testing_support::Rgb;

RectF Moved(const RectF& r, PointF by) { return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }
// The panel's light parchment, inside its wooden frame.
bool IsParchment(const Rgb& c) { return c.r > 225 && c.g > 200 && c.b > 150 && c.b < 235; }

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// No game world: the dialogs need no map, balance or board.
class MenuPixels : public shell_test::SampleGameScreen {
protected:
    MenuPixels() : SampleGameScreen(kWidth, kHeight, "settings.desc", "menu-pixels", {}, shell_test::SampleWorld::Skip)
    {
    }
    void TearDown() override
    {
        LeaveScenes();
        for (BaseScene* scene : std::initializer_list<BaseScene*> {&g_settingsScene, &g_playersScene, &g_playerNameScene, &g_creditsScene, &g_introScene, &g_gdprScene})
            scene->ForgetLayout();
        SampleGameScreen::TearDown();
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

    shell_test::BackgroundMap map;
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
    // The full-screen toggle on (blue).
    const Rgb full = Pixel(g_settingsScene.GetFullscreenButton()->GetNormalLook().centre + PointF {-20, 0});
    EXPECT_TRUE(g_settingsScene.GetFullscreenButton()->IsOn());
    EXPECT_GT(full.b, full.r + 40) << full;
    // The row of five buttons lies inside the parchment, clear of the frame:
    // along the row the parchment shows left of the first and right of the
    // last button.
    const RectF panel = Moved(g_settingsScene.GetControlRect("cmn_mount"), o);
    const Button* row[] = {g_settingsScene.GetSoundButton(), g_settingsScene.GetMusicButton(),
                           g_settingsScene.GetFullscreenButton(), g_settingsScene.GetCursorButton(),
                           g_settingsScene.GetInfoButton()};
    const float y = row[0]->GetNormalLook().centre.y;
    const PixelMask parchment = ReadPixelMask(gl, {panel.x0, y, panel.x1, y + 1}, IsParchment);
    const RectF inner = parchment.Bounds();
    ASSERT_GT(inner.x1, inner.x0);
    for (const Button* b : row) {
        ASSERT_NE(b, nullptr);
        const RectF r = b->GetRect(false);
        EXPECT_GE(r.x0, inner.x0 + 8) << r.x0 << " " << inner.x0;
        EXPECT_LE(r.x1, inner.x1 - 8) << r.x1 << " " << inner.x1;
    }
}

namespace {

// Three players named in the sample font, the second current.
void MakeThreePlayers()
{
    DestroyPlayers();
    const char* ids[] = {"1", "2", "3"};
    const char16_t* names[] = {u"Ada", u"Bjorn", u"Chloe"};
    for (int i = 0; i < 3; ++i) {
        Player* p = AddPlayer(std::make_unique<Player>(ids[i], names[i]));
        if (i == 1)
            g_currentPlayer = p;
    }
}

bool IsGold(const Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool IsDarkText(const Rgb& c) { return c.r < 130 && c.g < 100 && c.b < 70; }

} // namespace

TEST_F(MenuPixels, PlayersMarkTheCurrentRow)
{
    MakeThreePlayers();
    Open(g_playersScene);
    Draw(g_playersScene);
    ASSERT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "players.png"));
    const PointF o = g_playersScene.GetMountOffset();
    // The gold frame surrounds row 2 only; every row shows its name.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const RectF mount = Moved(g_playersScene.GetControlRect("rect_player" + std::to_string(row) + "_mount"), o);
        const int gold = CountPixels(gl, mount, IsGold);
        if (row == 2)
            EXPECT_GT(gold, 400);
        else
            EXPECT_LT(gold, 20);
        const RectF name = Moved(g_playersScene.GetControlRect("rect_player" + std::to_string(row)), o);
        EXPECT_GT(CountPixels(gl, name, IsDarkText), 100);
    }
    // Three players: Add and Delete both work, so neither is grey.
    const Rgb add = Pixel(g_playersScene.GetAddButton()->GetNormalLook().centre + PointF {-25, 0});
    EXPECT_GT(add.g, add.r + 40) << add;
    DestroyPlayers();
}

TEST_F(MenuPixels, PlayerNameShowsTheNameWithItsCursor)
{
    MakeThreePlayers();
    Open(g_playersScene);
    g_playerNameScene.SetParent(&g_playersScene);
    g_playerNameScene.SwitchTo();
    for (int i = 0; i < 40 && !(g_currentScene == &g_playerNameScene &&
                                g_playerNameScene.GetState() == SceneState::Active);
         ++i)
        Frames(1);
    ASSERT_EQ(g_currentScene, &g_playerNameScene);
    EXPECT_EQ(g_playerNameScene.GetBuffer(), u"Bjorn");
    Draw(g_playerNameScene);
    ASSERT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "player_name.png"));
    const PointF o = g_playerNameScene.GetMountOffset();
    const RectF field = Moved(g_playerNameScene.GetControlRect("rect_name_text"), o);
    EXPECT_GT(CountPixels(gl, field, IsDarkText), 200);
    // The two green buttons with their labels.
    for (const Button* b : {static_cast<const Button*>(g_playerNameScene.GetOkButton()),
                            static_cast<const Button*>(g_playerNameScene.GetCancelButton())}) {
        const RectF r = b->GetRect(false);
        EXPECT_GT(CountPixels(gl, r, [](const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }), 1000);
        EXPECT_GT(CountPixels(gl, r, [](const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 100);
    }
    DestroyPlayers();
}

TEST_F(MenuPixels, CreditsShowTheirLinesInsideTheClip)
{
    Open(g_creditsScene);
    ASSERT_NE(g_creditsScene.GetList(), nullptr);
    const std::vector<CreditsLine>& lines = g_creditsScene.GetList()->GetLines();
    ASSERT_GT(lines.size(), 3u);
    ASSERT_NE(lines[2].image, nullptr);
    EXPECT_GT(lines[2].height, 0.0f) << "the logo's size is known once loaded";
    GUIRegistry::Update();
    Draw(g_creditsScene);
    ASSERT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "credits.png"));
    const PointF o = g_creditsScene.GetMountOffset();
    const RectF clip = Moved(g_creditsScene.GetControlRect("rect_clip"), o);
    // The logo's green plate and the names in the list.
    const CreditsLine& logo = lines[2];
    EXPECT_GT(CountPixels(gl, {logo.x, logo.y, logo.x + logo.width, logo.y + logo.height},
                          [](const Rgb& c) { return c.g > c.r + 30 && c.g > c.b; }),
              1000);
    EXPECT_GT(CountPixels(gl, clip, IsDarkText), 500);
    // Nothing of the list below the clip, though it goes on there: the
    // parchment between the clip and the frame stays clear.
    const RectF panel = Moved(g_creditsScene.GetControlRect("cmn_mount"), o);
    ASSERT_GT(lines.back().y + lines.back().height, clip.y1);
    const RectF below {clip.x0 + 40, clip.y1 + 2, clip.x1 - 40, clip.y1 + 10}; // clear of the round corners
    EXPECT_EQ(CountPixels(gl, below, IsDarkText), 0);
    EXPECT_GT(CountPixels(gl, below, IsParchment), 0);
    // The first line ("Pinecone") keeps a gap below the header's letters.
    auto headerInk = [](const Rgb& c) { return c.b > c.r + 40 && c.r < 90; };
    const RectF header = ReadPixelMask(gl, {clip.x0, panel.y0, clip.x1, clip.y0}, headerInk).Bounds();
    const RectF first = ReadPixelMask(gl, clip, IsDarkText).Bounds();
    ASSERT_GT(header.y1, header.y0);
    ASSERT_GT(first.y1, first.y0);
    EXPECT_GE(first.y0 - header.y1, 8.0f) << header.y1 << " " << first.y0;
    // The version line whole on the screen and away from the bottom-left
    // corner, where the map's buttons are: at the top-left.
    auto white = [](const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    const RectF version = ReadPixelMask(gl, {0, 0, kWidth / 2.0f, kHeight}, white).Bounds();
    EXPECT_GT(version.y0, 0.0f);
    EXPECT_LT(version.y1, kHeight / 10.0f);
    EXPECT_GT(version.y1 - version.y0, 10.0f);
    EXPECT_LT(version.x1, panel.x0);
}

TEST_F(MenuPixels, IntroPilesItsSlides)
{
    g_introScene.SwitchTo();
    ASSERT_EQ(g_currentScene, &g_introScene);
    g_introScene.MouseUp(10, 10);
    g_introScene.MouseUp(10, 10);
    ASSERT_EQ(g_introScene.GetSlide(), 3);
    testing_support::BeginGlobalFrame();
    g_introScene.Render(ColorF {});
    ASSERT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "intro.png"));
    // Slides 1 to 3 show their cream frames; where 4 to 6 will come only the
    // night sky (a few stars) shows.
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const int cream = CountPixels(gl, g_introScene.GetControlRect("intro" + std::to_string(i)),
                                      [](const Rgb& c) { return c.r > 240 && c.g > 230 && c.b > 200; });
        if (i <= 3)
            EXPECT_GT(cream, 2000);
        else
            EXPECT_LT(cream, 600);
    }
    g_introScene.Leave(false);
    g_currentScene = nullptr;
}

TEST_F(MenuPixels, ConsentShowsItsTextAndThreeButtons)
{
    Open(g_gdprScene);
    Draw(g_gdprScene);
    ASSERT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "gdpr.png"));
    const PointF o = g_gdprScene.GetMountOffset();
    EXPECT_GT(CountPixels(gl, Moved(g_gdprScene.GetControlRect("rect_text"), o), IsDarkText), 500);
    for (const Button* b : {static_cast<const Button*>(g_gdprScene.GetTermsButton()),
                            static_cast<const Button*>(g_gdprScene.GetPrivacyButton()),
                            static_cast<const Button*>(g_gdprScene.GetAcceptButton())}) {
        const RectF r = b->GetRect(false);
        EXPECT_GT(CountPixels(gl, r, [](const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }), 1000);
        EXPECT_GT(CountPixels(gl, r, [](const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 100);
    }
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
        // A context on it, as the game's renderer makes: the GL driver then
        // stays loaded to the end of the process (LeakSanitizer can name it).
        std::string error;
        context = platform::CreateGLContext(window->GetWindowHandle(), &error);
        ASSERT_NE(context, nullptr) << error;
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
        LeaveScenes();
        g_fxHost.Clear();
        g_chipGraphics.ClearCache();
        SpineAnimation::DeleteAll();
        SpineAtlas::DeleteAll();
        g_appWindow = nullptr;
        platform::DestroyGLContext(context);
        window.reset();
        g_renderState.SetScreenSize(kWidth, kHeight);
    }

    std::unique_ptr<testing_support::TestGLWindow> probe;
    std::unique_ptr<AppWindow> window;
    void* context = nullptr;
    std::string dataDir;
    shell_test::BackgroundMap map;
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

// A name in Cyrillic letters is drawn: the two letters add ink to the cursor
// that the dialog always shows after the name.
TEST_F(MenuPixels, PlayerNameDrawsCyrillicLetters)
{
    DestroyPlayers();
    g_currentPlayer = AddPlayer(std::make_unique<Player>("1", u"\u0416\u044F"));
    Open(g_playerNameScene);
    const RectF name =
        Moved(g_playerNameScene.GetControlRect("rect_name_text"), g_playerNameScene.GetMountOffset());
    Draw(g_playerNameScene);
    ASSERT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "playername_cyrillic.png"));
    const int withLetters = CountPixels(gl, name, IsDarkText);
    g_playerNameScene.Char(8);
    g_playerNameScene.Char(8);
    Draw(g_playerNameScene);
    const int cursorOnly = CountPixels(gl, name, IsDarkText);
    EXPECT_GT(cursorOnly, 0);
    EXPECT_GT(withLetters, cursorOnly + 200) << withLetters << " " << cursorOnly;
    DestroyPlayers();
}
