// The intro's slides and the consent dialog on the sample layouts.
#include "MenuFixture.h"

#include "TestPaths.h"
#include "TestDiagnostics.h"

#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "GUI/ButtonWithText.h"
#include "Render/RenderState.h"
#include "Text/StringScrambler.h"
#include "records/GameSettings.h"
#include "shell/menus/GDPRScene.h"
#include "shell/menus/IntroScene.h"
#include "shell/map/MapScene.h"

#include <fstream>

namespace menus_test {

using shell_test::MenuFixture;

// Each test starts with the intro switched to directly, with no parent, as the current scene.
class IntroScene : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_introScene.SwitchTo();
        ASSERT_EQ(g_currentScene, &g_introScene);
    }
    void TearDown() override
    {
        // The layout test changes the screen size, so the fixture's 1280 x 800 is restored before
        // the base teardown.
        g_renderState.SetScreenSize(kWidth, kHeight);
        MenuFixture::TearDown();
    }
    // The intro's own frames only: a requested map is not switched to.
    static void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            g_frameTime = 100.0f;
            g_introScene.Update();
        }
    }
    // A release alone, at the centre of the 1280 x 800 screen, counts as a click on the intro.
    static void Tap() { g_introScene.MouseUp(640, 400); }
};

// At 100 ms a frame, 50 frames make 5.0 s and show slide 2. 249 frames in all make 24.9 s: still
// slide 5, with nothing requested. The 250th frame reaches 25 s and requests the map.
TEST_F(IntroScene, WithoutClicksTheMapComesAfterFiveSlidesOfFiveSeconds)
{
    EXPECT_EQ(g_introScene.GetSlide(), 1);
    Run(50);
    EXPECT_EQ(g_introScene.GetSlide(), 2);
    Run(199); // 24.9 s
    EXPECT_EQ(g_introScene.GetSlide(), 5);
    EXPECT_EQ(g_pendingScene, nullptr);
    Run(1);
    EXPECT_EQ(g_pendingScene, &g_mapScene);
}

TEST_F(IntroScene, EachClickShowsTheNextSlideAndTheFifthOpensTheMap)
{
    Run(30);
    for (int i = 0; i < 4; ++i)
        Tap();
    EXPECT_EQ(g_introScene.GetSlide(), 5);
    EXPECT_EQ(g_pendingScene, nullptr);
    Run(49); // the last click restarted the period
    EXPECT_EQ(g_introScene.GetSlide(), 5);
    EXPECT_EQ(g_pendingScene, nullptr);
    Tap();
    EXPECT_EQ(g_pendingScene, &g_mapScene);
}

TEST_F(IntroScene, TheLayoutIsFittedToTheScreensHeightAndCentred)
{
    // On 1280 x 800 the layout needs no fit; on the narrow 600 x 800 screen the fit is 800/600,
    // about 1.33. In both, the border spans the full height and is centred.
    const struct {
        float w, h, fit;
    } cases[] = {{1280, 800, 1.0f}, {600, 800, 800.0f / 600.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        g_renderState.SetScreenSize(c.w, c.h);
        g_introScene.LoadLayout(false);
        EXPECT_FLOAT_EQ(g_introScene.GetFit(), c.fit);
        const RectF border = g_introScene.GetControlRect("rect_scene_border");
        EXPECT_FLOAT_EQ(border.y1 - border.y0, c.h);
        EXPECT_NEAR((border.x0 + border.x1) / 2, c.w / 2, 1e-3);
        EXPECT_NEAR((border.y0 + border.y1) / 2, c.h / 2, 1e-3);
        // Fitting again changes nothing.
        g_introScene.LoadLayout(false);
        EXPECT_FLOAT_EQ(g_introScene.GetFit(), 1.0f);
        const RectF again = g_introScene.GetControlRect("rect_scene_border");
        EXPECT_FLOAT_EQ(again.y1 - again.y0, c.h);
    }
}

TEST_F(IntroScene, WithoutAFrameOfSomeHeightTheLayoutIsNotFitted)
{
    // There are two cases: no rect_scene_border at all, and one whose y0 and y1 are both 300, so
    // it has zero height. Either way, loading must name the control in its report and leave the
    // fit at 1.
    for (const char* border : {"", "<GUIControl>\n{\n   Name = rect_scene_border\n   Rect = { 0, 300, 2048, 300 }\n}\n"}) {
        SCOPED_TRACE(border);
        const std::string dir = testing_support::MakeTempDir("intro-bare");
        std::string layout =
            std::string(border) + "<GUIControl>\n{\n   Name = intro1\n   Rect = { 0, 0, 1536, 768 }\n}\n";
        StringScrambler::Scramble(layout);
        std::ofstream(dir + "/intro.desc", std::ios::binary) << layout;
        g_fileSystem.Init(dir, m_userDir);
        // The layout is forgotten first, so that LoadLayout reads the new intro.desc instead of
        // keeping the layout already loaded.
        g_introScene.ForgetLayout();
        const std::string err = testing_support::CaptureReports([] { g_introScene.LoadLayout(false); });
        EXPECT_NE(err.find("rect_scene_border"), std::string::npos);
        EXPECT_FLOAT_EQ(g_introScene.GetFit(), 1.0f);
        const RectF slide = g_introScene.GetControlRect("intro1");
        // 1536 * kHeight / 1536 is 800: the slide's right edge at 1536 layout units, scaled by
        // kHeight/1536 only, with no fit on top.
        EXPECT_FLOAT_EQ(slide.x1, 1536.0f * kHeight / 1536.0f) << "only the layout scale";
    }
    // The layout is forgotten again, so that later tests load the sample intro layout and not this
    // bare one.
    g_introScene.ForgetLayout();
}

class ConsentScene : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        OpenOver(g_gdprScene, map);
    }
};

TEST_F(ConsentScene, AcceptClearsTheCheckWritesTheSettingsOnceAndReturns)
{
    // The sample settings start with the consent check on. The token is taken before the click, so
    // the write it causes can be detected.
    ASSERT_TRUE(g_gameSettings.checkGdpr);
    const std::string before = FileVersion("settings.txt");
    Click(g_gdprScene.GetAcceptButton());
    EXPECT_FALSE(g_gameSettings.checkGdpr);
    EXPECT_EQ(g_pendingScene, &map);
    EXPECT_NE(ReadUserFile("settings.txt").find("CheckGDPR=0"), std::string::npos);
    const std::string after = FileVersion("settings.txt");
    EXPECT_NE(after, before);
    // Up to 40 frames of 66 ms let the dialog leave and the map become current. After that, the
    // file must still carry the same token.
    for (int i = 0; i < 40 && g_currentScene != &map; ++i)
        Frames(1);
    EXPECT_EQ(g_currentScene, &map);
    EXPECT_EQ(FileVersion("settings.txt"), after) << "written once";
    EXPECT_FALSE(g_gdprScene.IsConsentPending());
}

TEST_F(ConsentScene, TermsAndPrivacyOnlyClick)
{
    // Terms and privacy must not close the dialog, change the check or touch settings.txt. The
    // sound log is cleared so that only these two clicks are counted.
    const std::string before = FileVersion("settings.txt");
    sound->playedSamples.clear();
    Click(g_gdprScene.GetTermsButton());
    Frames(3);
    Click(g_gdprScene.GetPrivacyButton());
    EXPECT_EQ(sound->playedSamples.size(), 2u) << "each clicks";
    EXPECT_EQ(g_pendingScene, nullptr);
    EXPECT_TRUE(g_gameSettings.checkGdpr);
    EXPECT_EQ(FileVersion("settings.txt"), before);
}

} // namespace menus_test
