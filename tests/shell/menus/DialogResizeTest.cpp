// A resize while a dialog is open (the settings' full-screen switch, or the
// window changing size) reaches the scenes beneath through the parents'
// OnResize. For every dialog, over the map or over the level, the buttons of
// the scene beneath must then sit where a fresh layout at the new size puts
// them, although the dialog is the current scene. On the sample layouts,
// headless.
#include "MenuFixture.h"
#include "StandInLevel.h"

#include "App/WindowMode.h"
#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "progress/Buildings.h"
#include "progress/Players.h"
#include "shell/level/GameScene.h"
#include "shell/level/LevelEndScene.h"
#include "shell/level/PauseGameScene.h"
#include "shell/map/Comics.h"
#include "shell/map/ComicsScene.h"
#include "shell/map/MapScene.h"
#include "shell/menus/CreditsScene.h"
#include "shell/menus/GDPRScene.h"
#include "shell/menus/PlayersScene.h"
#include "shell/menus/QuitRateScenes.h"
#include "shell/menus/SettingsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using shell_test::MenuFixture;

// Where one button of a scene is, with its first text line's rects.
struct Placed {
    PointF normalCentre, normalSize, pressedCentre, pressedSize;
    RectF text, pressedText;
};

// The enabled buttons of the scene, in the order they were made; the map's
// upgrade buttons counted from the panorama's origin (the scroll differs
// between a resized map and a fresh one).
std::vector<Placed> PlacedButtons(const BaseScene& scene)
{
    const auto* map = dynamic_cast<const MapScene*>(&scene);
    std::vector<Placed> placed;
    for (const auto& element : g_guiElements) {
        const auto* button = dynamic_cast<const Button*>(element.get());
        if (!button || button->GetOwner() != &scene || !button->IsEnabled())
            continue;
        Placed p {button->GetNormalLook().centre, button->GetNormalLook().size, button->GetPressedLook().centre, button->GetPressedLook().size, {}, {}};
        if (const auto* text = dynamic_cast<const ButtonWithText*>(button)) {
            p.text = text->GetLine(0).normalRect;
            p.pressedText = text->GetLine(0).pressedRect;
        }
        if (map) {
            const auto& upgrades = map->GetUpgradeButtons();
            if (std::find(upgrades.begin(), upgrades.end(), button) != upgrades.end()) {
                const float x = map->GetScrollOffset().x;
                p.normalCentre.x -= x;
                p.pressedCentre.x -= x;
            }
        }
        placed.push_back(p);
    }
    return placed;
}

void ExpectSamePlaces(const std::vector<Placed>& got, const std::vector<Placed>& fresh)
{
    ASSERT_EQ(got.size(), fresh.size());
    auto near = [](PointF a, PointF b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; };
    auto nearRect = [&near](const RectF& a, const RectF& b) {
        return near({a.x0, a.y0}, {b.x0, b.y0}) && near({a.x1, a.y1}, {b.x1, b.y1});
    };
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(near(got[i].normalCentre, fresh[i].normalCentre) && near(got[i].normalSize, fresh[i].normalSize))
            << "button " << i << " at (" << got[i].normalCentre.x << ", " << got[i].normalCentre.y << ") size ("
            << got[i].normalSize.x << ", " << got[i].normalSize.y << "), fresh at (" << fresh[i].normalCentre.x
            << ", " << fresh[i].normalCentre.y << ") size (" << fresh[i].normalSize.x << ", "
            << fresh[i].normalSize.y << ")";
        EXPECT_TRUE(near(got[i].pressedCentre, fresh[i].pressedCentre) && near(got[i].pressedSize, fresh[i].pressedSize))
            << "pressed look of button " << i;
        EXPECT_TRUE(nearRect(got[i].text, fresh[i].text) && nearRect(got[i].pressedText, fresh[i].pressedText))
            << "text of button " << i;
    }
}

enum class Beneath { Map,
                     Level };

struct DialogCase {
    const char* name;
    BaseScene* dialog;
    Beneath beneath;
    // Opened over this dialog, which is opened over the scene beneath first.
    BaseScene* over = nullptr;
};

struct Size {
    int width, height;
};

struct ResizeCase {
    DialogCase dialog;
    Size to;
};

std::ostream& operator<<(std::ostream& out, const ResizeCase& c)
{
    return out << c.dialog.name << " to " << c.to.width << "x" << c.to.height;
}

const DialogCase kDialogs[] = {
    {"settings", &g_settingsScene, Beneath::Map},
    {"players", &g_playersScene, Beneath::Map},
    {"player_name", &g_playerNameScene, Beneath::Map, &g_playersScene},
    {"credits", &g_creditsScene, Beneath::Map},
    {"quit", &g_quitGameScene, Beneath::Map},
    {"rate", &g_rateGameScene, Beneath::Map},
    {"comics", &g_comicsScene, Beneath::Map},
    {"consent", &g_gdprScene, Beneath::Map},
    {"pause", &g_pauseGameScene, Beneath::Level},
    {"level_end", &g_levelEndScene, Beneath::Level},
};

const Size kTargets[] = {{1920, 1080}, {1024, 1280}};

std::vector<ResizeCase> AllCases()
{
    std::vector<ResizeCase> cases;
    for (const DialogCase& d : kDialogs)
        for (const Size& s : kTargets)
            cases.push_back({d, s});
    return cases;
}

class DialogResize : public MenuFixture, public testing::WithParamInterface<ResizeCase> {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        board = StartStandInLevel();
        board->running = true;
        ASSERT_GT(LoadBuildings("buildings.desc"), 0);
        ASSERT_NE(CreatePlayerBuildings(GetCurrentPlayerId()), nullptr);
        g_currentPlayer->money[Player::kStarsSlot] = 1000; // every unlocked upgrade offered
        ASSERT_GT(LoadComics("comics.desc"), 0);
        g_comicsScene.SetComics(&g_comicsList.front());
    }
    void TearDown() override
    {
        // The dialogs first (the chain from the top), then the scene beneath.
        for (BaseScene* dialog : {static_cast<BaseScene*>(&g_playerNameScene), GetParam().dialog.dialog,
                                  static_cast<BaseScene*>(&g_playersScene)})
            if (dialog->GetParent())
                dialog->Leave(false);
        if (g_mapScene.GetState() != SceneState::Inactive || g_mapScene.GetSettingsButton())
            g_mapScene.Leave(false);
        if (g_gameScene.GetState() != SceneState::Inactive || g_gameScene.PauseButton())
            g_gameScene.Leave(false);
        g_currentScene = nullptr;
        g_comicsScene.SetComics(nullptr);
        for (BaseScene* scene : {static_cast<BaseScene*>(&g_mapScene), static_cast<BaseScene*>(&g_gameScene)})
            scene->ForgetLayout();
        ClearComics();
        EndStandInLevel();
        DestroyPlayers();
        ClearDescBuildings();
        MenuFixture::TearDown();
    }

    BaseScene& SceneBeneath() const
    {
        return GetParam().dialog.beneath == Beneath::Map ? static_cast<BaseScene&>(g_mapScene)
                                                         : static_cast<BaseScene&>(g_gameScene);
    }

    // The scene beneath as a fresh entry shows it at the current size: a new
    // object of its class entered and updated once, its buttons and stars
    // counter taken, its buttons deleted again.
    std::vector<Placed> FreshPlaces(PointF* stars) const
    {
        std::unique_ptr<BaseScene> fresh;
        if (GetParam().dialog.beneath == Beneath::Map)
            fresh = std::make_unique<MapScene>();
        else
            fresh = std::make_unique<GameScene>();
        BaseScene* current = g_currentScene;
        g_currentScene = nullptr;
        fresh->SwitchTo();
        Frames(1);
        std::vector<Placed> placed = PlacedButtons(*fresh);
        *stars = fresh->GetStarsCounterPosition();
        GUIRegistry::DeleteSceneElements(fresh.get());
        g_currentScene = current;
        return placed;
    }

    StandInField* board = nullptr;
};

TEST_P(DialogResize, TheSceneBeneathIsPlacedForTheNewSize)
{
    const ResizeCase& c = GetParam();
    BaseScene& beneath = SceneBeneath();
    OpenOver(*(c.dialog.over ? c.dialog.over : c.dialog.dialog), beneath);
    if (c.dialog.over)
        OpenOver(*c.dialog.dialog, *c.dialog.over);
    ASSERT_FALSE(PlacedButtons(beneath).empty());

    g_renderState.SetScreenSize(float(c.to.width), float(c.to.height));
    OnScreenResize();
    ASSERT_EQ(g_currentScene, c.dialog.dialog);

    PointF stars;
    const std::vector<Placed> fresh = FreshPlaces(&stars);
    ExpectSamePlaces(PlacedButtons(beneath), fresh);
    EXPECT_FLOAT_EQ(beneath.GetStarsCounterPosition().x, stars.x);
    EXPECT_FLOAT_EQ(beneath.GetStarsCounterPosition().y, stars.y);
    // The dialog is still the one on top, and the scene beneath stays
    // released until the dialog returns to it.
    EXPECT_EQ(g_currentScene, c.dialog.dialog);
    EXPECT_FALSE(beneath.AreControlsCreated());

    // Back from the dialog, the scene is placed the same way.
    for (BaseScene* dialog : {c.dialog.dialog, c.dialog.over}) {
        if (!dialog)
            continue;
        dialog->ReturnToParent();
        for (int i = 0; i < 40 && g_currentScene == dialog; ++i)
            Frames(1);
    }
    ASSERT_EQ(g_currentScene, &beneath);
    Frames(10);
    ExpectSamePlaces(PlacedButtons(beneath), fresh);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogResize, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<ResizeCase>& param) {
                             const ResizeCase& c = param.param;
                             return std::string(c.dialog.name) + "_" + std::to_string(c.to.width) + "x" +
                                    std::to_string(c.to.height);
                         });

} // namespace
