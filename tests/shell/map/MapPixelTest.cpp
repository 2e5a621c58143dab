// The adventure map and a comic on the sample data, drawn by the real
// renderer at 1280 x 800: the panorama moves with the scroll, the river
// drifts while the buildings stand still, an upgrade shows the building's
// next picture, and the first comic opens over the dimmed map. Screenshots:
// <build>/screenshots/map.png, map_upgrade.png and comics.png.
#include "SampleGameScreen.h"
#include "TestFrames.h"
#include "TestGLRender.h"

#include "App/Application.h"
#include "FX/FXHost.h"
#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "Render/RendererGLSdl.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "Texture/Texture.h"
#include "records/GameSettings.h"
#include "progress/Buildings.h"
#include "shell/map/Comics.h"
#include "shell/map/ComicsScene.h"
#include "shell/map/MapScene.h"
#include "progress/Players.h"
#include "shell/menus/QuitRateScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

using testing_support::CountPixels;
using testing_support::Rgb;

RectF Moved(const RectF& r, PointF by) { return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }

class MapPixels : public shell_test::SampleGameScreen {
protected:
    MapPixels()
        : SampleGameScreen(kWidth, kHeight, "map.desc", "map-pixels", {"comics.txt"}, shell_test::SampleWorld::Load)
    {
    }
    void SetUp() override
    {
        SampleGameScreen::SetUp();
        if (!Ready())
            return;
        ASSERT_EQ(buildings, 5);
        ASSERT_GT(mapDrawables, 0);
        ASSERT_GT(comics, 0);
        g_gameSettings.firstLaunch = false;
    }
    void TearDown() override
    {
        if (g_currentScene == &g_comicsScene)
            g_comicsScene.Leave(false);
        g_mapScene.Leave(false);
        g_mapScene.ForgetLayout();
        g_comicsScene.ForgetLayout();
        SampleGameScreen::TearDown();
    }

    static void Frame(float ms = 16.0f) { testing_support::StepFrame(ms); }
    void EnterMap()
    {
        g_mapScene.SwitchTo();
        ASSERT_EQ(g_currentScene, &g_mapScene);
        for (int i = 0; i < 40; ++i)
            Frame();
    }
    void Draw()
    {
        testing_support::BeginGlobalFrame();
        RenderFrame();
        pixels = gl->ReadPixels(0, 0, kWidth, kHeight);
    }
    Rgb At(int x, int y) const
    {
        const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The centre of a map control on the screen, at the current scroll.
    PointF OnScreen(const std::string& control, float fx = 0.5f, float fy = 0.5f) const
    {
        const RectF r = g_mapScene.GetControlRect(control);
        const PointF o = g_mapScene.GetScrollOffset();
        return {r.x0 + (r.x1 - r.x0) * fx + o.x, r.y0 + (r.y1 - r.y0) * fy + o.y};
    }
    // How many pixels of the box around the point differ from the saved frame
    // shifted by dx.
    int Differences(const std::vector<std::uint8_t>& before, PointF centre, int half, int dx) const
    {
        int n = 0;
        for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y)
            for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x) {
                const size_t now = (size_t(y) * kWidth + size_t(x + dx)) * 4;
                const size_t then = (size_t(y) * kWidth + size_t(x)) * 4;
                for (int k = 0; k < 3; ++k)
                    if (std::abs(int(pixels[now + size_t(k)]) - int(before[then + size_t(k)])) > 3) {
                        ++n;
                        break;
                    }
            }
        return n;
    }

    // The quit question on the panel's parchment above Yes and No, at a size
    // that fills the part of the panel above them; its dark letters only
    // there.
    void CheckQuitQuestion()
    {
        const PointF o = g_quitGameScene.GetMountOffset();
        const RectF panel = Moved(g_quitGameScene.GetControlRect("cmn_mount"), o);
        const ButtonWithNonUniformText* yes = g_quitGameScene.GetYesButton();
        const ButtonWithNonUniformText* no = g_quitGameScene.GetNoButton();
        ASSERT_TRUE(yes && no);
        // The parchment inside the frame, above the buttons.
        const float inset = (panel.x1 - panel.x0) * 0.09f;
        const RectF above {panel.x0 + inset, panel.y0 + inset, panel.x1 - inset, yes->GetRect(false).y0};
        auto ink = [](const Rgb& c) { return c.r < 130 && c.g < 100 && c.b < 70; };
        const testing_support::PixelMask question = testing_support::ReadPixelMask(gl, above, ink);
        const RectF text = question.Bounds();
        EXPECT_GT(question.Count(), 1000);
        EXPECT_GT(text.y1 - text.y0, (above.y1 - above.y0) * 0.4f) << "the question is small";
        const RectF rect = Moved(g_quitGameScene.GetControlRect("rect_text"), o);
        EXPECT_TRUE(text.x0 >= rect.x0 && text.x1 <= rect.x1 + 1 && text.y0 >= rect.y0 && text.y1 <= rect.y1 + 1)
            << text.x0 << "," << text.y0 << " " << text.x1 << "," << text.y1;
        // Yes and No: the green face with the white label.
        for (const ButtonWithNonUniformText* b : {yes, no}) {
            const RectF r = b->GetRect(false);
            EXPECT_GT(CountPixels(gl, r, [](const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }), 1000);
            EXPECT_GT(CountPixels(gl, r, [](const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 100);
        }
    }

    std::vector<std::uint8_t> pixels;
};

TEST_F(MapPixels, ThePanoramaScrollsAndOnlyTheRiverDrifts)
{
    EnterMap();
    ASSERT_TRUE(MapScene::IsNarrowScreen()); // 1.6: the map scrolls
    Draw();
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "map.png"));
    // The river is blue, the mill's empty plot the brown of its soil.
    const PointF river = OnScreen("scenery_river", 0.4f, 0.5f);
    const Rgb water = At(int(river.x), int(river.y));
    EXPECT_GT(water.b, water.r + 60) << water;
    const PointF plot = OnScreen("mill_0", 0.5f, 0.93f);
    const Rgb soil = At(int(plot.x), int(plot.y));
    EXPECT_GT(soil.r, soil.b + 40) << soil;

    // A scroll by d moves both by d.
    const std::vector<std::uint8_t> before = pixels;
    const float d = 100.0f;
    ASSERT_TRUE(g_mapScene.SetScroll(g_mapScene.GetScroll() - d));
    Draw();
    EXPECT_EQ(Differences(before, river, 20, int(d)), 0);
    const PointF bakery = OnScreen("bakery_0");
    EXPECT_EQ(Differences(before, {bakery.x - d, bakery.y}, 40, int(d)), 0);

    // Five seconds later the river has moved on, the bakery has not.
    const std::vector<std::uint8_t> still = pixels;
    for (int i = 0; i < 50; ++i)
        Frame(100.0f);
    Draw();
    const PointF riverNow = OnScreen("scenery_river", 0.4f, 0.5f);
    EXPECT_GT(Differences(still, riverNow, 30, 0), 100);
    EXPECT_EQ(Differences(still, OnScreen("bakery_0"), 40, 0), 0);
}

TEST_F(MapPixels, AnUpgradeShowsTheBuildingsNextPicture)
{
    g_currentPlayer->money[Player::kStarsSlot] = 1; // the mill's first level costs 1
    EnterMap();
    Button* upgrade = g_mapScene.GetUpgradeButtons().at(0);
    ASSERT_TRUE(upgrade->IsEnabled());
    Draw();
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "map_upgrade.png"));
    // The upgrade button's green face on the tooltip.
    const PointF at = upgrade->GetNormalLook().centre;
    const Rgb face = At(int(at.x), int(at.y - upgrade->GetNormalLook().size.y * 0.3f));
    EXPECT_GT(face.g, face.r + 30) << face;
    const std::vector<std::uint8_t> before = pixels;

    g_mapScene.MouseDown(at.x, at.y);
    g_mapScene.MouseUp(at.x, at.y);
    EXPECT_EQ(FindBuildingLevel(GetCurrentPlayerId(), "mill")->level, 1);
    g_fxHost.Clear(); // the smoke would cover the picture
    Frame();
    Draw();
    // The windmill's tower stands where the plot's sign was.
    EXPECT_GT(Differences(before, OnScreen("mill_1", 0.5f, 0.55f), 30, 0), 200);
    EXPECT_FALSE(upgrade->IsEnabled()); // no stars left
}

TEST_F(MapPixels, TheFirstComicOpensOverTheDimmedMap)
{
    g_gameSettings.firstLaunch = true;
    g_mapScene.SwitchTo();
    Frame();
    Draw();
    const Rgb clearSky = At(kWidth / 2, 10);
    for (int i = 0; i < 100 && (g_currentScene != &g_comicsScene || g_comicsScene.GetState() != SceneState::Active);
         ++i)
        Frame();
    ASSERT_EQ(g_currentScene, &g_comicsScene);
    ASSERT_EQ(g_comicsScene.GetComics()->name, "level_0");
    Draw();
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "comics.png"));
    // Page 1: Pip speaks from the left, his bubble white.
    const RectF bubble = g_comicsScene.GetControlRect("rect_char1_text_mount");
    const Rgb paper = At(int(bubble.x0 + (bubble.x1 - bubble.x0) * 0.15f), int(bubble.y0 + (bubble.y1 - bubble.y0) * 0.5f));
    EXPECT_GT(paper.r + paper.g + paper.b, 700) << paper;
    // The sky above the scene is dimmed by the cover.
    const Rgb sky = At(kWidth / 2, 10);
    EXPECT_LT(sky.r + sky.g + sky.b, (clearSky.r + clearSky.g + clearSky.b) / 2) << sky << " " << clearSky;

    // Each page's lines stand apart, in the middle of the bubble's body (the
    // picture's rows 10 to 196 of 256, the tail below), and fill a good part
    // of it. Screenshots comics_page1.png to comics_page3.png.
    const Comics& comic = *g_comicsScene.GetComics();
    ASSERT_EQ(comic.PageCount(), 3);
    for (int page = 1; page <= comic.PageCount(); ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(g_comicsScene.GetPage(), page - 1);
        Draw();
        const std::string name = "comics_page" + std::to_string(page) + ".png";
        EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, name));
        const int side = comic.avatars[size_t(page - 1)] == 1 ? 1 : 2;
        const RectF b = g_comicsScene.GetControlRect("rect_char" + std::to_string(side) + "_text_mount");
        const float w = b.x1 - b.x0, h = b.y1 - b.y0;
        const RectF body {b.x0 + w * 10 / 512, b.y0 + h * 10 / 256, b.x1 - w * 10 / 512, b.y0 + h * 196 / 256};
        // The letters are searched for clear of the outline and round corners.
        const RectF inside {b.x0 + w * 80 / 512, b.y0 + h * 18 / 256, b.x1 - w * 80 / 512, b.y0 + h * 188 / 256};
        auto ink = [](const Rgb& c) { return c.b > c.r + 15 && c.r < 110 && c.b < 170; };
        const testing_support::PixelMask text = testing_support::ReadPixelMask(gl, inside, ink);
        const std::u16string words = GetComicsText(comic, page);
        size_t lines = 1;
        for (size_t at = words.find(u"\\n"); at != std::u16string::npos; at = words.find(u"\\n", at + 2))
            ++lines;
        const auto runs = text.RowRuns(2);
        std::string rows;
        for (const auto& run : runs)
            rows += " " + std::to_string(run.first) + "-" + std::to_string(run.second);
        ASSERT_EQ(runs.size(), lines) << "lines that touch make one run:" << rows;
        for (size_t i = 1; i < runs.size(); ++i)
            EXPECT_GE(runs[i].first - runs[i - 1].second, 4) << i;
        const RectF inkBox = text.Bounds();
        const float bodyHeight = body.y1 - body.y0;
        EXPECT_NEAR((inkBox.y0 + inkBox.y1) / 2, (body.y0 + body.y1) / 2, bodyHeight * 0.05f);
        EXPECT_GT(inkBox.y1 - inkBox.y0, bodyHeight * 0.3f);
        g_comicsScene.MouseUp(kWidth / 2.0f, kHeight / 2.0f);
        Frame();
    }
}

// A closed comic frees its mounts, avatars and bubble (the map keeps its own
// pictures); opened again, it draws the same pixels from the files read again.
TEST_F(MapPixels, AClosedComicFreesItsPicturesAndDrawsThemAgainTheSame)
{
    auto openComic = [] {
        for (int i = 0; i < 100 && (g_currentScene != &g_comicsScene || g_comicsScene.GetState() != SceneState::Active);
             ++i)
            Frame();
        ASSERT_EQ(g_currentScene, &g_comicsScene);
    };
    // The middle of Pip's picture on his mount, clear of the map beneath.
    auto avatar = [this] {
        const RectF r = g_comicsScene.GetControlRect("ava1");
        const float w = r.x1 - r.x0, h = r.y1 - r.y0;
        return gl->ReadPixels(int(r.x0 + w * 0.3f), int(r.y0 + h * 0.3f), int(w * 0.4f), int(h * 0.4f));
    };
    g_gameSettings.firstLaunch = true;
    g_mapScene.SwitchTo();
    openComic();
    Draw();
    const std::vector<std::uint8_t> first = avatar();
    ASSERT_FALSE(first.empty());
    std::vector<Texture*> own;
    for (const char* name : {"char1_mount", "ava1", "text_mount"})
        own.push_back(g_comicsScene.FindControl(name)->texture);
    for (const Texture* texture : own)
        EXPECT_TRUE(texture->IsLoaded()) << texture->GetName();

    const Comics* const comic = g_comicsScene.GetComics();
    for (int i = 0; i < 200 && (g_currentScene != &g_mapScene || g_mapScene.GetState() != SceneState::Active); ++i) {
        if (g_currentScene == &g_comicsScene && g_comicsScene.GetState() == SceneState::Active)
            g_comicsScene.MouseUp(kWidth / 2.0f, kHeight / 2.0f);
        Frame();
    }
    ASSERT_EQ(g_currentScene, &g_mapScene);
    for (const Texture* texture : own)
        EXPECT_FALSE(texture->IsLoaded()) << texture->GetName();
    EXPECT_TRUE(g_mapScene.FindControl("scenery_sky")->texture->IsLoaded());

    g_gameSettings.firstLaunch = true;
    g_mapScene.ShowLevelComics();
    ASSERT_EQ(g_comicsScene.GetComics(), comic);
    openComic();
    Draw();
    EXPECT_EQ(avatar(), first);
}

} // namespace
// dimmed map. Screenshots quit.png and rate.png.
TEST_F(MapPixels, QuitAndRateDialogsOpenOverTheDimmedMap)
{
    EnterMap();
    Draw();
    const Rgb clearSky = At(kWidth / 2, 10);
    const struct {
        BaseScene* dialog;
        const char* screenshot;
    } dialogs[] = {{&g_quitGameScene, "quit.png"}, {&g_rateGameScene, "rate.png"}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.screenshot);
        d.dialog->SetParent(&g_mapScene);
        d.dialog->SwitchTo();
        for (int i = 0; i < 100 && (g_currentScene != d.dialog || d.dialog->GetState() != SceneState::Active); ++i)
            Frame();
        ASSERT_EQ(g_currentScene, d.dialog);
        Draw();
        EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, d.screenshot));
        const Rgb panel = At(kWidth / 2, kHeight / 2); // the parchment
        EXPECT_GT(panel.r + panel.g + panel.b, 600) << panel;
        const Rgb sky = At(kWidth / 2, 10);
        EXPECT_LT(sky.r + sky.g + sky.b, (clearSky.r + clearSky.g + clearSky.b) / 2) << sky << " " << clearSky;
        if (d.dialog == &g_quitGameScene)
            CheckQuitQuestion();
        d.dialog->Back();
        for (int i = 0; i < 100 && (g_currentScene != &g_mapScene || g_mapScene.GetState() != SceneState::Active); ++i)
            Frame();
        ASSERT_EQ(g_currentScene, &g_mapScene);
    }
}
