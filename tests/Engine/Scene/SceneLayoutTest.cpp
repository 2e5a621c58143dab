// Layout files read into a scene's controls, scaled to the screen, and the
// placement of buttons and shared widgets from them (no OpenGL: the screen
// size is set directly).
#include "LayoutTestScene.h"
#include "TestDiagnostics.h"

#include "../Texture/FakeRenderer.h"
#include "GUI/GUIRegistry.h"
#include "Services/GameServices.h"
#include "Texture/Texture.h"

#include <gtest/gtest.h>

namespace {

// Fixture for every layout test; its TearDown puts back the process-wide state these tests change,
// so no test sees another's buttons, services or layout scale.
class SceneLayout : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Buttons made by SetupButton stay registered until deleted here; the button test counts
        // registered elements and the missing-controls test presses the registry, so leftovers
        // would change both.
        GUIRegistry::DeleteAll();
        g_gameServices = nullptr;
        // 1 x 1 is the size scenes start from when no renderer has run, and the size the
        // scene-switch tests assume.
        g_renderState.SetScreenSize(1, 1);
    }
};

// Edges are compared with EXPECT_FLOAT_EQ, which allows only a few ULPs; that holds here because
// each expected edge is a scale such as 0.703125 (45/64) times a whole number. The `what` text
// names the rect in failure output.
void ExpectRect(const RectF& r, float x0, float y0, float x1, float y1, const char* what)
{
    EXPECT_FLOAT_EQ(r.x0, x0) << what;
    EXPECT_FLOAT_EQ(r.y0, y0) << what;
    EXPECT_FLOAT_EQ(r.x1, x1) << what;
    EXPECT_FLOAT_EQ(r.y1, y1) << what;
}

// Colour parts come from bytes divided by 255, e.g. 128 / 255 = 0.50196..., which are not exact in
// binary, so they get a 1e-5 tolerance instead of a ULP check.
void ExpectColor(const ColorF& c, float r, float g, float b, float a, const char* what)
{
    EXPECT_NEAR(c.r, r, 1e-5) << what;
    EXPECT_NEAR(c.g, g, 1e-5) << what;
    EXPECT_NEAR(c.b, b, 1e-5) << what;
    EXPECT_NEAR(c.a, a, 1e-5) << what;
}

// Game services stub: the sound switch reads off, music on, 7 stars, and the first background is
// whatever the test stores in `background`, null until set.
class SwitchesOff : public GameServices {
public:
    bool IsSoundSwitchOn() override { return false; }
    bool IsMusicSwitchOn() override { return true; }
    int GetCurrentPlayerStars() override { return 7; }
    Texture* GetFirstBackgroundTexture() override { return background; }
    Texture* background = nullptr;
};

} // namespace

TEST_F(SceneLayout, RectsAreScaledByTheShorterScreenSide)
{
    LayoutFolder folder("layout-scale");
    // One file covers every parse outcome: a full-size rect with an image, rects with three and
    // five numbers, a section that is not <GUIControl>, and a plain four-number rect.
    folder.Write("panel.desc", Control("full", "0, 0, 1536, 1536", "pic.png") + Control("short", "1, 2, 3") +
                                   Control("long", "1, 2, 3, 4, 5") + "<Other>\n{\n   Name=other\n}\n" +
                                   Control("plain", "100, 200, 300, 400"));
    // An empty image file is enough, since only the texture's name is checked below.
    folder.Write("pic.png", "", false);
    folder.Mount();
    g_renderState.SetScreenSize(1920, 1080);
    LayoutTestScene scene({"panel"});
    scene.LoadLayout(true);

    // Layouts are drawn for a 1536 square and scaled by the shorter screen side: 1080 / 1536 =
    // 0.703125.
    EXPECT_FLOAT_EQ(scene.GetLayoutScale(), 0.703125f);
    ASSERT_EQ(scene.GetControls().size(), 4u) << "only <GUIControl> sections count";
    ExpectRect(scene.GetControlRect("full"), 0, 0, 1080, 1080, "full");
    // A rect needs exactly four numbers; three or five give an all-zero rect without failing the
    // load.
    ExpectRect(scene.GetControlRect("short"), 0, 0, 0, 0, "three numbers");
    ExpectRect(scene.GetControlRect("long"), 0, 0, 0, 0, "five numbers");
    // Each edge times 0.703125: 100 -> 70.3125, 200 -> 140.625, 300 -> 210.9375, 400 -> 281.25.
    ExpectRect(scene.GetControlRect("plain"), 70.3125f, 140.625f, 210.9375f, 281.25f, "plain");
    ASSERT_NE(scene.GetControl("full")->texture, nullptr);
    EXPECT_EQ(scene.GetControl("full")->texture->GetName(), "pic.png");
    // "plain" names no image, so it gets no texture.
    EXPECT_EQ(scene.GetControl("plain")->texture, nullptr);
    ExpectColor(scene.GetControl("plain")->style.color, 1, 1, 1, 1, "white by default");
    ExpectColor(scene.GetControl("plain")->style.outlineColor, 0, 0, 0, 1, "opaque black by default");
    EXPECT_EQ(scene.GetControl("plain")->style.outlineOffset, 0.0f);
}

TEST_F(SceneLayout, OrientationVariantsOnlyForGameAndFriendsLayouts)
{
    LayoutFolder folder("layout-orientation");
    folder.Write("gamescene_v.desc", Control("tall", "0, 0, 10, 10"));
    folder.Write("gamescene_h.desc", Control("wide", "0, 0, 10, 10"));
    folder.Write("gamescene.colors", "<GUIControl>\n{\n   Name=tall\n   Color={0, 0, 255}\n}\n"
                                     "<GUIControl>\n{\n   Name=wide\n   Color={0, 255, 0}\n}\n");
    folder.Mount();
    // Each case gives a screen size, the file the scene should choose for it and the single
    // control that file holds.
    const struct {
        float w, h;
        const char* file;
        const char* control;
    } cases[] = {
        {1080, 1920, "gamescene_v.desc", "tall"},
        {1920, 1080, "gamescene_h.desc", "wide"},
        {1000, 1000, "gamescene_h.desc", "wide"}, // square counts as wide
    };
    for (const auto& c : cases) {
        g_renderState.SetScreenSize(c.w, c.h);
        LayoutTestScene scene({"gamescene"});
        EXPECT_EQ(scene.GetLayoutFileName(0), c.file);
        // The colours file keeps the bare name with no _v or _h suffix, whatever the orientation.
        EXPECT_EQ(scene.GetColorsFileName(0), "gamescene.colors");
        scene.LoadLayout(true);
        ASSERT_EQ(scene.GetControls().size(), 1u) << c.file;
        EXPECT_EQ(scene.GetControls()[0].name, c.control);
        // Both sections of gamescene.colors have red 0 and the controls start white, so red 0
        // shows the shared colours reached whichever variant was read.
        EXPECT_EQ(scene.GetControls()[0].style.color.r, 0.0f) << "coloured from gamescene.colors";
    }
    // The screen is still 1000 x 1000 from the last case, so friends_list, which also has
    // orientation variants, takes the _h file, while common and map keep the plain name.
    LayoutTestScene others({"common", "friends_list", "map"});
    EXPECT_EQ(others.GetLayoutFileName(0), "common.desc");
    EXPECT_EQ(others.GetLayoutFileName(1), "friends_list_h.desc");
    EXPECT_EQ(others.GetLayoutFileName(2), "map.desc");
    EXPECT_EQ(others.GetColorsFileName(1), "friends_list.colors");
}

TEST_F(SceneLayout, ColourFilesSetTheFirstControlOfTheirName)
{
    LayoutFolder folder("layout-colors");
    // Two controls share the name "title", "plain" is coloured only by the second layout's
    // colours, and "bad" gets a colour with too few numbers.
    folder.Write("first.desc", Control("title", "0, 0, 10, 10") + Control("title", "20, 0, 30, 10") +
                                   Control("plain", "0, 0, 1, 1") + Control("bad", "0, 0, 1, 1"));
    // "nobody" matches no control; it is skipped and adds none, so the count below stays 5.
    folder.Write("first.colors", "<GUIControl>\n{\n   Name=title\n   Color={255, 128, 0}\n"
                                 "   OutlineColor={10, 20, 30, 40}\n   OutlineOffsetPctg=12.5\n}\n"
                                 "<GUIControl>\n{\n   Name=bad\n   Color={1, 2}\n}\n"
                                 "<GUIControl>\n{\n   Name=nobody\n   Color={1, 2, 3}\n}\n");
    folder.Write("second.desc", Control("own", "0, 0, 1, 1"));
    // The later layout's colours reach a control of the earlier one; a section
    // without "Color" resets it to white.
    folder.Write("second.colors", "<GUIControl>\n{\n   Name=plain\n   Color={0, 0, 0, 128}\n}\n"
                                  "<GUIControl>\n{\n   Name=own\n   Color={9, 9, 9}\n}\n"
                                  "<GUIControl>\n{\n   Name=own\n   OutlineOffsetPctg=3\n}\n");
    folder.Mount();
    // A 1536 square gives a scale of exactly 1.
    g_renderState.SetScreenSize(1536, 1536);
    LayoutTestScene scene({"first", "second"});
    scene.LoadLayout(true);

    const auto& controls = scene.GetControls();
    ASSERT_EQ(controls.size(), 5u);
    // Lookup by a duplicated name returns the first control, the same one the colours file
    // coloured.
    EXPECT_EQ(scene.GetControl("title"), &controls[0]);
    // 128 / 255 = 0.50196; with three numbers the alpha defaults to 1.
    ExpectColor(controls[0].style.color, 1, 0.50196f, 0, 1, "255, 128, 0");
    // A fourth number sets alpha as well: 40 / 255.
    ExpectColor(controls[0].style.outlineColor, 10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f, "outline");
    EXPECT_FLOAT_EQ(controls[0].style.outlineOffset, 12.5f);
    ExpectColor(controls[1].style.color, 1, 1, 1, 1, "the second of the name is untouched");
    ExpectColor(controls[2].style.color, 0, 0, 0, 128 / 255.0f, "coloured by the later layout");
    // Color={1, 2} has too few numbers, so "bad" stays white.
    ExpectColor(controls[3].style.color, 1, 1, 1, 1, "a bad colour gives the default");
    ExpectColor(controls[4].style.color, 1, 1, 1, 1, "a section without Color: white");
    EXPECT_FLOAT_EQ(controls[4].style.outlineOffset, 3.0f);
}

TEST_F(SceneLayout, RereadOnlyOnANewScreenSizeOrAnEmptyList)
{
    LayoutFolder folder("layout-reread");
    folder.Mount();
    g_renderState.SetScreenSize(800, 600);
    LayoutTestScene scene({"late"});
    // late.desc does not exist yet; the load leaves the list empty and reports nothing.
    scene.LoadLayout(true);
    EXPECT_TRUE(scene.GetControls().empty()) << "a missing layout is no error";

    // The list is empty, so the same size reads again and finds the new file.
    folder.Write("late.desc", Control("a", "0, 0, 1536, 768"));
    // Mounting again makes the newly written file visible.
    folder.Mount();
    scene.LoadLayout(true);
    ASSERT_EQ(scene.GetControls().size(), 1u);

    // The name is changed through the mutable accessor so that a reread would show up as "a"
    // coming back.
    scene.Controls()[0].name = "kept";
    scene.LoadLayout(true);
    EXPECT_EQ(scene.GetControls()[0].name, "kept") << "unchanged size: no reread";
    g_renderState.SetScreenSize(1600, 1200);
    // 1600 x 1200 is a new size: scale 1200 / 1536 = 0.78125, so 1536 -> 1200 and 768 -> 600.
    scene.LoadLayout(true);
    EXPECT_EQ(scene.GetControls()[0].name, "a");
    ExpectRect(scene.GetControls()[0].rect, 0, 0, 1200, 600, "rescaled");
}

TEST_F(SceneLayout, MountOffsetAndStarsCounter)
{
    LayoutFolder folder("layout-widgets");
    folder.Write("common.desc", Control("cmn_mount", "268, 268, 1268, 1268") +
                                    Control("rect_cmn_stars_mount", "0, 0, 300, 100") +
                                    Control("cmn_star", "10, 10, 90, 90") +
                                    Control("rect_cmn_stars_text", "100, 20, 290, 80"));
    folder.Mount();
    g_renderState.SetScreenSize(1920, 1080);
    LayoutTestScene dialog({"common"});
    dialog.LoadLayout(true);
    dialog.SetSceneState(SceneState::Active);
    // At 1920 x 1080 the scaled 1536 square is 1080 wide; 420 = (1920 - 1080) / 2, the spare width
    // halved.
    EXPECT_FLOAT_EQ(dialog.GetMountOffset().x, 420);
    EXPECT_FLOAT_EQ(dialog.GetMountOffset().y, 0);
    dialog.SetSceneState(SceneState::Inactive);
    EXPECT_FLOAT_EQ(dialog.GetMountOffset().x, 420);
    // Inactive keeps x and moves the mount down by the full screen height, 1080.
    EXPECT_FLOAT_EQ(dialog.GetMountOffset().y, 1080);

    g_renderState.SetScreenSize(1536, 1536);
    // Square screen, scale 1, read while the scene is still inactive; only the stars counter
    // position is checked.
    dialog.LoadLayout(true);
    EXPECT_EQ(dialog.GetStarsCounterPosition(), (PointF {1286, 50}));
}

TEST_F(SceneLayout, ButtonsAreCreatedOnceAndPlacedFromTheLayoutEveryTime)
{
    LayoutFolder folder("layout-buttons");
    folder.Write("dialog.desc", Control("button_ok", "100, 100, 300, 200", "ok.png") +
                                    Control("button_ok_hl", "110, 110, 290, 190", "ok_hl.png") +
                                    Control("rect_ok_text", "120, 120, 280, 180"));
    folder.Write("dialog.colors", "<GUIControl>\n{\n   Name=rect_ok_text\n   Color={0, 255, 0}\n}\n");
    folder.Write("ok.png", "", false);
    folder.Write("ok_hl.png", "", false);
    folder.Mount();
    g_renderState.SetScreenSize(1536, 1536);
    LayoutTestScene scene({"dialog"});
    scene.LoadLayout(true);

    Button* button = nullptr;
    ButtonWithNonUniformText* text = nullptr;
    // button_ok spans 100..300 by 100..200, centre (200, 150), plus the offset (10, 20) gives
    // (210, 170); its size is 200 x 100, and the pressed look takes button_ok_hl's 180 x 80.
    scene.SetupButton(ControlId::OK, button, "button_ok", "button_ok_hl", {10, 20});
    // The text button is built from the same two controls; its text is placed further down.
    scene.SetupTextButton(ControlId::Play, text, "button_ok", "button_ok_hl", {});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetOwner(), &scene);
    EXPECT_EQ(button->GetId(), ControlId::OK);
    EXPECT_EQ(button->GetNormalLook().centre, (PointF {210, 170}));
    EXPECT_EQ(button->GetNormalLook().size, (PointF {200, 100}));
    EXPECT_EQ(button->GetPressedLook().size, (PointF {180, 80}));
    EXPECT_EQ(button->GetNormalLook().texture->GetName(), "ok.png");
    EXPECT_EQ(button->GetPressedLook().texture->GetName(), "ok_hl.png");

    // Created: later set-ups only place (the dialog slides, the offset changes).
    scene.SetControlsCreated(true);
    Button* same = button;
    // Controls are marked created, so the same pointer is kept and only moved: (200, 150) + (0,
    // -50) = (200, 100).
    scene.SetupButton(ControlId::OK, button, "button_ok", "button_ok_hl", {0, -50});
    EXPECT_EQ(button, same);
    EXPECT_EQ(button->GetNormalLook().centre, (PointF {200, 100}));
    // Only the button and the text button are registered; the second SetupButton registered
    // nothing new.
    EXPECT_EQ(g_guiElements.size(), 2u);

    // Text styles are copies: a reread frees the controls they came from.
    scene.PlaceButtonText(text, u"OK", "rect_ok_text", "rect_ok_text", {5, 0});
    g_renderState.SetScreenSize(768, 768);
    // Rereading at 768 (scale 0.5) frees the old controls; the line still holds the style and rect
    // it copied at placement, not rescaled values.
    scene.LoadLayout(true);
    ASSERT_TRUE(text->GetLine(0).normalStyle.has_value());
    ExpectColor(text->GetLine(0).normalStyle->color, 0, 1, 0, 1, "style of rect_ok_text");
    ExpectRect(text->GetLine(0).normalRect, 125, 120, 285, 180, "text rect");
    EXPECT_EQ(text->GetLine(0).text, u"OK");
}

TEST_F(SceneLayout, MissingControlsAreReportedOnceAndMakeInertButtons)
{
    LayoutFolder folder("layout-missing");
    folder.Write("dialog.desc", Control("button_ok", "100, 100, 300, 200"));
    folder.Mount();
    g_renderState.SetScreenSize(1536, 1536);
    // SceneId::Settings is the name that appears in the report lines.
    LayoutTestScene scene({"dialog"}, SceneId::Settings);
    scene.LoadLayout(true);

    Button* ghost = nullptr;
    Button* ok = nullptr;
    // The same calls run for three frames, yet the captured text has one line per missing name, so
    // repeats, including the draws of button_close, add no reports.
    const std::string err = testing_support::CaptureReports([&] {
        for (int frame = 0; frame < 3; ++frame) {
            scene.SetupButton(ControlId::Close, ghost, "button_close", "button_close_hl", {});
            // button_ok exists but button_ok_hl does not, which gives the third report.
            scene.SetupButton(ControlId::OK, ok, "button_ok", "button_ok_hl", {});
            scene.DrawControl("button_close");
            scene.DrawControlText(u"x", "button_close", {}, true, true);
            // After the first frame the controls count as created, so later frames take the
            // placing path.
            scene.SetControlsCreated(true);
        }
    });
    EXPECT_EQ(err, "BaseScene::GetControl failed: button_close (scene Settings)\n"
                   "BaseScene::GetControl failed: button_close_hl (scene Settings)\n"
                   "BaseScene::GetControl failed: button_ok_hl (scene Settings)\n");
    // FindControl returns null for a missing name; it runs outside the capture, so whether it
    // reports is not checked.
    EXPECT_EQ(scene.FindControl("button_close"), nullptr);

    // The ghost exists, so a press that nothing takes (null) never matches it;
    // it has no area and is never hit.
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(GUIRegistry::MouseDown(0, 0), nullptr);
    EXPECT_EQ(GUIRegistry::MouseUp(0, 0), nullptr);
    // A missing pressed control: the button keeps working with its normal look.
    EXPECT_EQ(ok->GetPressedLook().size, ok->GetNormalLook().size);
    // (200, 150) is the centre of button_ok at scale 1, so the button with only a normal look is
    // hit.
    EXPECT_EQ(GUIRegistry::MouseDown(200, 150), ok);
}

TEST_F(SceneLayout, SoundAndMusicTogglesFollowThePlayersSwitches)
{
    LayoutFolder folder("layout-toggles");
    std::string layout;
    for (const char* name : {"cmn_button_sound_off", "cmn_button_sound_on", "cmn_button_music_off",
                             "cmn_button_music_on"}) {
        // Four 100 x 100 controls, each with an image file named after it.
        layout += Control(name, "0, 0, 100, 100", std::string(name) + ".png");
        folder.Write(std::string(name) + ".png", "", false);
    }
    folder.Write("common.desc", layout);
    folder.Mount();
    g_renderState.SetScreenSize(1536, 1536);
    LayoutTestScene scene({"common"});
    scene.LoadLayout(true);
    SwitchesOff game;
    g_gameServices = &game;

    StateButton* sound = nullptr;
    StateButton* music = nullptr;
    // Both looks start from the _off control; SetSoundButtonTextures and SetMusicButtonTextures
    // then set the textures and the on state from the services.
    scene.SetupStateButton(ControlId::Sound, sound, "cmn_button_sound_off", "cmn_button_sound_off", {});
    scene.SetupStateButton(ControlId::Music, music, "cmn_button_music_off", "cmn_button_music_off", {});
    scene.SetSoundButtonTextures(sound);
    scene.SetMusicButtonTextures(music);
    EXPECT_FALSE(sound->IsOn());
    EXPECT_TRUE(music->IsOn());
    // With the sound switch off, the normal look shows the _off image and the pressed look the _on
    // image.
    EXPECT_EQ(sound->GetNormalLook().texture->GetName(), "cmn_button_sound_off.png");
    EXPECT_EQ(sound->GetPressedLook().texture->GetName(), "cmn_button_sound_on.png");
    EXPECT_EQ(music->GetPressedLook().texture->GetName(), "cmn_button_music_on.png");

    // The engine's defaults: both switches on.
    g_gameServices = nullptr;
    scene.SetSoundButtonTextures(sound);
    EXPECT_TRUE(sound->IsOn());
}

TEST_F(SceneLayout, ReleasingTexturesKeepsSharedOnes)
{
    LayoutFolder folder("layout-release");
    folder.Write("map.desc", Control("a", "0, 0, 1, 1", "cmn_panel.png") + Control("b", "0, 0, 1, 1", "map_lg_x.png") +
                                 Control("c", "0, 0, 1, 1", "map_tree.png"));
    for (const char* name : {"cmn_panel.png", "map_lg_x.png", "map_tree.png", "back1.png"})
        folder.Write(name, "", false);
    folder.Mount();
    g_renderState.SetScreenSize(1536, 1536);
    LayoutTestScene scene({"map"});
    scene.LoadLayout(true);
    FakeRenderer renderer;
    // The renderer is a fake, so deletions are only recorded. Textures get fake GL names 1..4 in
    // list order, which lets renderer.deleted tell which ones were freed.
    g_textureCache.SetRenderer(&renderer);
    SwitchesOff game;
    game.background = g_textureCache.Find("back1.png");
    g_gameServices = &game;
    int name = 1;
    for (const char* texture : {"cmn_panel.png", "map_lg_x.png", "map_tree.png", "back1.png"})
        g_textureCache.Find(texture)->glName = name++; // as if uploaded

    scene.ReleaseTextures();
    // 3 is map_tree.png and 4 is back1.png, the background; cmn_panel.png (1) and map_lg_x.png (2)
    // are kept.
    EXPECT_EQ(renderer.deleted, (std::vector<int> {3, 4}));
    // The cache is global, so it is detached before the local renderer is destroyed. The kept
    // textures are set back to -1 to undo their fake names for later tests.
    g_textureCache.SetRenderer(nullptr);
    for (const char* texture : {"cmn_panel.png", "map_lg_x.png"})
        g_textureCache.Find(texture)->glName = -1;
}

TEST_F(SceneLayout, ReleasingControlTexturesKeepsWhatTheNextScenesShowAndTheBackground)
{
    LayoutFolder folder("layout-release-controls");
    folder.Write("loading.desc", Control("a", "0, 0, 1, 1", "cmn_panel.png") + Control("b", "0, 0, 1, 1", "hint.png") +
                                     Control("c", "0, 0, 1, 1", "goal.png") + Control("d", "0, 0, 1, 1", "bar.png"));
    folder.Write("level.desc", Control("goal", "0, 0, 1, 1", "goal.png"));
    for (const char* name : {"cmn_panel.png", "hint.png", "goal.png", "bar.png", "back0.png"})
        folder.Write(name, "", false);
    folder.Mount();
    g_renderState.SetScreenSize(1536, 1536);
    LayoutTestScene loading({"loading"});
    LayoutTestScene level({"level"});
    loading.LoadLayout(true);
    level.LoadLayout(true);
    FakeRenderer renderer;
    g_textureCache.SetRenderer(&renderer);
    SwitchesOff game;
    game.background = g_textureCache.Find("back0.png");
    g_gameServices = &game;
    int name = 1;
    // Fake names in list order: cmn_panel 1, hint 2, goal 3, bar 4, back0 5.
    for (const char* texture : {"cmn_panel.png", "hint.png", "goal.png", "bar.png", "back0.png"})
        g_textureCache.Find(texture)->glName = name++; // as if uploaded

    // The list names the scenes whose textures must survive; a null entry in it is accepted.
    loading.ReleaseControlTextures({&level, nullptr});
    // Only hint (2) and bar (4) are freed; cmn_panel (1), goal (3), which level also shows, and
    // back0 (5), the background, are kept.
    EXPECT_EQ(renderer.deleted, (std::vector<int> {2, 4}));
    g_textureCache.SetRenderer(nullptr);
    for (const char* texture : {"cmn_panel.png", "goal.png", "back0.png"})
        g_textureCache.Find(texture)->glName = -1;
}
