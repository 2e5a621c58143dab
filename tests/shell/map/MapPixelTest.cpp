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
#include "Render/RendererGLSdl.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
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

using testing_support::Rgb;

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
        d.dialog->Back();
        for (int i = 0; i < 100 && (g_currentScene != &g_mapScene || g_mapScene.GetState() != SceneState::Active); ++i)
            Frame();
        ASSERT_EQ(g_currentScene, &g_mapScene);
    }
}
