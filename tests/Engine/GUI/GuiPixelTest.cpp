// GUI elements and scene layouts drawn through the real renderer on a hidden
// window: fitted text, stretched button text, and a dialog on the sample
// "common" layout, saved as a screenshot.
#include "../Sound/FakeSoundHost.h"
#include "TestGLRender.h"
#include "TestGLWindow.h"
#include "TestImages.h"
#include "TestPaths.h"

#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Font/Font.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "Sound/SoundManager.h"
#include "Texture/TextureCache.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testing_support::CountPixels;
using testing_support::Rgb;

const Rgb kBlack {0, 0, 0}, kWhite {255, 255, 255};

// The hidden window at the size of the display tests' screen, the renderer on
// it, and a recording sound back-end.
class GuiPixel : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(1280, 800);
        if (!window->ok())
            return;
        auto host = std::make_unique<FakeSoundHost>();
        sound = host.get();
        g_soundManager.InitWithHost(std::move(host));
        g_soundEnabled = true;
    }

    void StartRenderer()
    {
        ASSERT_TRUE(testing_support::StartGlobalRenderer(*window, &gl));
        testing_support::BeginGlobalFrame();
    }

    void TearDown() override
    {
        GUIRegistry::DeleteAll();
        Font::DeleteAll();
        g_gameServices = nullptr;
        g_soundManager.InitWithHost(nullptr);
        if (gl)
            testing_support::StopGlobalRenderer(gl, testing_support::MakeTempDir("gui-pixel-end"));
    }

    Rgb Pixel(float x, float y)
    {
        const auto p = gl->ReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<testing_support::TestGLWindow> window;
    RendererGLSdl* gl = nullptr;
    FakeSoundHost* sound = nullptr;
};

// A font whose only glyph, 'A', is a white block of 100 x 50 advancing 100:
// "AA" measures 200 x 50 at scale 1.
void LoadBlockFont(const std::string& dir)
{
    const std::vector<std::uint8_t> white(100 * 50 * 4, 255);
    const auto png = test_images::EncodePngRgba(100, 50, white);
    std::ofstream(dir + "/block.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    g_fileSystem.Init(dir, dir + "/user");
    g_textureCache.RegisterAllImages();
    auto font = std::make_unique<Font>();
    font->ParseText("info spacing=0,0\ncommon lineHeight=50 base=40 scaleW=100 scaleH=50\n"
                    "page id=0 file=\"block.png\"\n"
                    "char id=65 x=0 y=0 width=100 height=50 xoffset=0 yoffset=0 xadvance=100 page=0\n");
    g_fonts.push_back(std::move(font));
    g_fontsLoaded = true;
    g_currentFont = 0;
}

class TextScene : public BaseScene {
public:
    TextScene() : BaseScene(SceneId::Temp) { }
    void AddRect(const std::string& name, const RectF& rect)
    {
        GUIControl control;
        control.name = name;
        control.rect = rect;
        m_controls.push_back(control);
    }
};

using GuiText = GuiPixel;

} // namespace

TEST_F(GuiText, ControlTextShrinksUniformlyToItsRect)
{
    REQUIRE_GL_WINDOW(*window);
    LoadBlockFont(testing_support::MakeTempDir("gui-text"));
    StartRenderer();
    TextScene scene;
    scene.AddRect("rect_half", {10, 10, 110, 60});   // 100 x 50: "AA" at 0.5
    scene.AddRect("rect_flat", {10, 200, 110, 200}); // no height: nothing
    scene.DrawControlText(u"AA", "rect_half", {10, 10}, false, false);
    scene.DrawControlText(u"AA", "rect_flat", {10, 200}, false, false);
    scene.DrawControlText(u"", "rect_half", {300, 300}, false, false);

    // 200 x 50 at 0.5 covers x 10..110, y 10..35.
    EXPECT_EQ(Pixel(12, 12), kWhite);
    EXPECT_EQ(Pixel(107, 32), kWhite);
    EXPECT_EQ(Pixel(113, 20), kBlack);
    EXPECT_EQ(Pixel(50, 38), kBlack);
    EXPECT_EQ(Pixel(12, 202), kBlack);
}

TEST_F(GuiText, ButtonTextKeepsItsFirstFitAndStretchesWithItsRect)
{
    REQUIRE_GL_WINDOW(*window);
    LoadBlockFont(testing_support::MakeTempDir("gui-text-stretch"));
    StartRenderer();
    auto* button = GUIRegistry::CreateTextButton(ControlId::OK, nullptr, {0, 0}, {0, 0}, nullptr, {0, 0}, {0, 0},
                                                 nullptr);
    button->SetText(0, u"AA");
    button->SetLineFont(0, 0, ColorF {});
    button->SetTextRects(0, {20, 100, 120, 120}, {20, 100, 120, 120}); // fitted in 100 x 20: f = 0.4
    button->SetTextRects(0, {20, 100, 220, 120}, {20, 100, 220, 120}); // placed in 200 x 20
    const ButtonWithText::TextLine& line = button->GetLine(0);
    EXPECT_FLOAT_EQ(line.referenceNormalRect.x1, 120);
    button->Render();

    // x scale 0.8, y scale 0.4: 160 x 20 centred on (120, 110), x 40..200.
    EXPECT_EQ(Pixel(43, 110), kWhite);
    EXPECT_EQ(Pixel(197, 110), kWhite);
    EXPECT_EQ(Pixel(120, 101), kWhite);
    EXPECT_EQ(Pixel(36, 110), kBlack);
    EXPECT_EQ(Pixel(204, 110), kBlack);
    EXPECT_EQ(Pixel(120, 123), kBlack);

    // The plain text button fits uniformly into its current rect: f = 0.4.
    auto* plain = GUIRegistry::Register(
        std::make_unique<ButtonWithText>(ControlId::OK, nullptr, PointF {}, PointF {}, nullptr, PointF {}, PointF {},
                                         nullptr));
    plain->SetText(0, u"AA");
    plain->SetTextRects(0, {20, 300, 220, 320}, {20, 300, 220, 320});
    plain->Render();
    EXPECT_EQ(Pixel(83, 310), kWhite); // 80 x 20 centred on x 120: 80..160
    EXPECT_EQ(Pixel(77, 310), kBlack);
    EXPECT_EQ(Pixel(163, 310), kBlack);
}

namespace {

// The player's side of the dialog: a sound switch that the toggle flips, and
// a player with 12 stars.
class DialogGame : public GameServices {
public:
    bool IsSoundSwitchOn() override { return sound; }
    int GetCurrentPlayerStars() override { return 12; }
    bool sound = true;
};

// The scene under the dialog: the sample background over the whole screen.
class StandInParent : public BaseScene {
public:
    StandInParent() : BaseScene(SceneId::Map) { }
    void Render(const ColorF&) override
    {
        if (Texture* back = g_textureCache.Find("back1.jpg")) {
            g_renderState.BindTexture(back);
            g_renderState.DrawScreenCoverCentered(ColorF {});
        }
    }
};

// A settings-like dialog on the shared layout: panel, header, close button,
// sound and music toggles, a text button, three dials and the stars counter.
class CommonDialog : public BaseScene {
public:
    static constexpr float kDialFractions[3] = {0.0f, 0.25f, 1.5f};

    CommonDialog() : BaseScene(SceneId::Settings) { m_layoutNames = {"common"}; }

    void PlaceControls() override
    {
        const PointF o = GetMountOffset();
        SetupButton(ControlId::Close, close, "cmn_button_close", "cmn_button_close_hl", o);
        SetupStateButton(ControlId::Sound, sound, "cmn_button_sound_off", "cmn_button_sound_on", o);
        SetSoundButtonTextures(sound);
        SetupStateButton(ControlId::Music, music, "cmn_button_music_off", "cmn_button_music_on", o);
        SetMusicButtonTextures(music);
        SetupTextButton(ControlId::Play, play, "cmn_button_green", "cmn_button_green_hl", o);
        PlaceButtonText(play, u"Play", "rect_cmn_button_green_text", "rect_cmn_button_green_text_hl", o);
        // A row of dials under the toggles, revealing the "on" look over the "off" one.
        const float s = GetLayoutScale();
        const GUIControl* base = GetControl("cmn_button_music_off");
        for (int i = 0; i < 3; ++i) {
            const PointF at = o + PointF {(-440.0f + 260.0f * i) * s, 260.0f * s};
            SetupTimePartButton(ControlId::Temp, dials[i], "cmn_button_music_on", "cmn_button_music_on", at);
            dials[i]->SetBaseTexture(base ? base->texture : nullptr);
            dials[i]->SetFraction(kDialFractions[i]);
        }
    }

    void Render(const ColorF&) override
    {
        const PointF o = GetMountOffset();
        DrawControlAt("cmn_mount", o);
        const RectF h = GetControlRect("rect_cmn_header");
        DrawControlText(u"Settings", "rect_cmn_header", {(h.x0 + h.x1) / 2 + o.x, (h.y0 + h.y1) / 2 + o.y}, true,
                        true);
        GUIRegistry::Render(this);
        DrawStarsCounter();
    }

    // Frames until the dialog has come in.
    void ComeIn()
    {
        Activate();
        for (int i = 0; i < 20 && GetState() != SceneState::Active; ++i) {
            g_frameTime = 66.0f;
            Update();
            GUIRegistry::Update();
        }
    }

    Button* close = nullptr;
    StateButton* sound = nullptr;
    StateButton* music = nullptr;
    ButtonWithNonUniformText* play = nullptr;
    TimePartButton* dials[3] = {};
};

// A point of a button given in its picture's 128 x 128 pixels.
PointF PicturePoint(const Button* button, float px, float py)
{
    const RectF r = button->GetRect(false);
    return {r.x0 + (r.x1 - r.x0) * px / 128.0f, r.y0 + (r.y1 - r.y0) * py / 128.0f};
}

bool IsBlue(const Rgb& c) { return c.b > c.r + 60; }
bool IsGrey(const Rgb& c) { return std::abs(c.r - c.b) < 40 && std::abs(c.g - c.b) < 40; }
int Sum(const Rgb& c) { return c.r + c.g + c.b; }

RectF Moved(const RectF& r, PointF by) { return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }

using GuiCommon = GuiPixel;

} // namespace

TEST_F(GuiCommon, DialogOnTheSampleCommonLayout)
{
    REQUIRE_GL_WINDOW(*window);
    const std::string data = testing_support::SampleDataDir();
    g_fileSystem.Init(data, testing_support::MakeTempDir("gui-common-user"));
    g_textureCache.RegisterAllImages();
    StartRenderer();
    ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
    DialogGame game;
    g_gameServices = &game;

    StandInParent parent;
    CommonDialog dialog;
    dialog.SetParent(&parent);
    dialog.ComeIn();
    ASSERT_EQ(dialog.GetState(), SceneState::Active);
    for (const char* name : {"cmn_mount", "rect_cmn_header", "cmn_button_close_hl", "cmn_button_green_hl", "rect_cmn_button_green_text_hl",
                             "cmn_button_sound_on", "cmn_button_music_on", "rect_cmn_stars_mount", "cmn_star",
                             "rect_cmn_stars_text"})
        ASSERT_NE(dialog.FindControl(name), nullptr) << name;
    const PointF offset = dialog.GetMountOffset();
    EXPECT_FLOAT_EQ(offset.x, 240.0f); // the 1536-high layout's panel centred on 1280 x 800
    EXPECT_NEAR(offset.y, 0.0f, 1e-3);

    auto frame = [&] {
        testing_support::BeginGlobalFrame();
        dialog.RenderUnderlay(ColorF {});
        dialog.Render(ColorF {});
    };
    // The parent alone, then under the dialog's cover.
    testing_support::BeginGlobalFrame();
    parent.Render(ColorF {});
    const Rgb uncovered = Pixel(60, 600);
    frame();
    EXPECT_LT(Sum(Pixel(60, 600)) * 4, Sum(uncovered) * 3) << "the cover dims the parent";

    // Header text in its colours on the panel's band.
    const RectF header = Moved(dialog.GetControlRect("rect_cmn_header"), offset);
    EXPECT_GT(CountPixels(gl, header, [](const Rgb& c) { return c.r > 220 && c.g > 220 && c.b > 190; }), 100);
    // The button's label and the stars counter's number.
    const RectF label = dialog.play->GetRect(false);
    EXPECT_GT(CountPixels(gl, label, [](const Rgb& c) { return Sum(c) > 700; }), 100);
    const PointF star = dialog.GetStarsCounterPosition();
    const Rgb gold = Pixel(star.x, star.y);
    EXPECT_TRUE(gold.r > 200 && gold.g > 140 && gold.b < 140) << gold;
    const RectF mount = dialog.GetControlRect("rect_cmn_stars_mount");
    const RectF number = Moved(dialog.GetControlRect("rect_cmn_stars_text"), {1280.0f - mount.x1, -mount.y0});
    EXPECT_GT(CountPixels(gl, number, [](const Rgb& c) { return c.r > 220 && c.g > 180 && c.b < 170; }), 50);

    // Close button: red face, darker while pressed, a click on release.
    const PointF face = PicturePoint(dialog.close, 64, 24);
    const Rgb closeNormal = Pixel(face.x, face.y);
    EXPECT_GT(closeNormal.r, closeNormal.g + 80) << closeNormal;
    const PointF closeCentre = dialog.close->GetNormalLook().centre;
    EXPECT_EQ(dialog.MouseDown(closeCentre.x, closeCentre.y), dialog.close);
    frame();
    const Rgb closePressed = Pixel(face.x, face.y);
    EXPECT_GT(closePressed.r, closePressed.g + 60) << closePressed;
    EXPECT_LT(Sum(closePressed) + 40, Sum(closeNormal)) << "the pressed look is darker";
    EXPECT_EQ(GUIRegistry::MouseUp(closeCentre.x, closeCentre.y), dialog.close);
    EXPECT_EQ(sound->playedSamples.size(), 1u);

    // Sound toggle: on (blue), clicked off (grey); the music toggle stays on.
    const PointF soundFace = PicturePoint(dialog.sound, 22, 64);
    const PointF musicFace = PicturePoint(dialog.music, 22, 64);
    frame();
    EXPECT_TRUE(IsBlue(Pixel(soundFace.x, soundFace.y))) << Pixel(soundFace.x, soundFace.y);
    const PointF soundCentre = dialog.sound->GetNormalLook().centre;
    dialog.MouseDown(soundCentre.x, soundCentre.y);
    ASSERT_EQ(GUIRegistry::MouseUp(soundCentre.x, soundCentre.y), dialog.sound);
    game.sound = !game.sound; // what a settings scene does with the click
    dialog.Update();
    frame();
    EXPECT_FALSE(dialog.sound->IsOn());
    EXPECT_TRUE(IsGrey(Pixel(soundFace.x, soundFace.y))) << Pixel(soundFace.x, soundFace.y);
    EXPECT_TRUE(IsBlue(Pixel(musicFace.x, musicFace.y))) << Pixel(musicFace.x, musicFace.y);

    // Dials: only the quarter from 12 to 3 o'clock of the 0.25 dial shows the
    // "on" look; at 0 and 1.5 only the base.
    for (int i = 0; i < 3; ++i) {
        const PointF topRight = PicturePoint(dialog.dials[i], 100, 36);
        const PointF topLeft = PicturePoint(dialog.dials[i], 24, 50);
        const PointF bottomRight = PicturePoint(dialog.dials[i], 96, 70);
        const bool quarter = CommonDialog::kDialFractions[i] == 0.25f;
        EXPECT_EQ(IsBlue(Pixel(topRight.x, topRight.y)), quarter) << i << " " << Pixel(topRight.x, topRight.y);
        EXPECT_TRUE(IsGrey(Pixel(topLeft.x, topLeft.y))) << i << " " << Pixel(topLeft.x, topLeft.y);
        EXPECT_TRUE(IsGrey(Pixel(bottomRight.x, bottomRight.y))) << i << " " << Pixel(bottomRight.x, bottomRight.y);
    }

    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, 1280, 800, "gui_common.png"));
}
