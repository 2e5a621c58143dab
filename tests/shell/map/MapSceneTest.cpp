// The adventure map scene over small test layouts: scrolling by screen shape,
// arrows and drags, the upgrade buttons and what an upgrade pays and saves,
// the entry sequence on a stepped clock, Play, and the comics dialog.
#include "FakeSoundHost.h"
#include "ProfileFiles.h"
#include "TestPaths.h"
#include "TestDiagnostics.h"

#include "progress/Buildings.h"
#include "FakeFrontends.h"
#include "progress/GameNotifications.h"
#include "shell/map/Comics.h"
#include "shell/map/ComicsScene.h"
#include "shell/loading/LevelLoader.h"
#include "progress/LevelPacks.h"
#include "shell/loading/LoadingScene.h"
#include "shell/map/MapDrawables.h"
#include "shell/map/MapScene.h"
#include "progress/Players.h"
#include "shell/menus/GDPRScene.h"
#include "shell/menus/QuitRateScenes.h"
#include "progress/SettingsFile.h"
#include "shell/menus/PlayersScene.h"
#include "shell/menus/SettingsScene.h"

#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "FX/FXHost.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Text/StringScrambler.h"
#include "match3/field/BaseField.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using testing::HasSubstr;

namespace {

// Builds one GUIControl record in the layout text format: the name and the rect string are spliced
// in as given, so the caller writes the rect as "x0, y0, x1, y1".
std::string Control(const std::string& name, const std::string& rect)
{
    return "<GUIControl>\n{\n   Name=" + name + "\n   Rect={" + rect + "}\n}\n";
}

// The map's own controls, on a 1536-high layout; the border's width varies.
std::string MapLayout(int borderWidth, int borderHeight = 1536)
{
    // The border's rect is the map's full extent, and the scroll range comes from its width.
    // mill_0 and mill_1 share one rect, so the level-1 picture stands exactly where the empty plot
    // was. The mill's smoke points are numbered 1, 2 and 4.
    return Control("rect_map_border", "0, 0, " + std::to_string(borderWidth) + ", " + std::to_string(borderHeight)) +
           Control("mill_0", "1400, 700, 1600, 900") + Control("mill_1", "1400, 700, 1600, 900") +
           Control("well_0", "1800, 700, 2000, 900") + Control("rect_tooltip_mill", "1400, 500, 1600, 600") +
           Control("rect_tooltip_well", "1800, 500, 2000, 600") + Control("rect_mill_0_smoke1", "1400, 600, 1420, 620") +
           Control("rect_mill_0_smoke2", "1500, 600, 1520, 620") + Control("rect_mill_0_smoke4", "0, 0, 10, 10");
}

std::string MapCommonLayout()
{
    // These are the map's shared controls. The upgrade button is placed from its centre's offset
    // to the tootlip_mount centre: (190 - 100, 100 - 50) = (90, 50). That offset is added to each
    // building's tooltip rect. The play button is 300 wide.
    return Control("button_settings", "0, 0, 100, 100") + Control("button_players", "0, 0, 100, 100") +
           Control("button_exit", "0, 0, 100, 100") + Control("button_play", "0, 0, 300, 150") +
           Control("button_play_hl", "10, 10, 290, 140") + Control("rect_button_play_text", "50, 30, 250, 120") +
           Control("arrow_left", "0, 0, 80, 200") + Control("arrow_right", "0, 0, 80, 200") +
           Control("tootlip_mount", "0, 0, 200, 100") + Control("button_upgrade", "150, 60, 230, 140") +
           Control("tooltip_star", "10, 10, 60, 60") + Control("rect_tooltip_star", "70, 10, 190, 60");
}

// Mill and well; the mill's next level costs 20 stars, the well's 5.
const char* const kBuildings = "<Building>\n{\n Name = mill\n UnlockBuilding = { none, none, none }\n"
                               " UnlockPrice = { 0, 20, 30 }\n Drawables0 = { mill_0 }\n Drawables1 = { mill_1 }\n"
                               " Drawables2 = { mill_1 }\n}\n"
                               "<Building>\n{\n Name = well\n UnlockBuilding = { none, none }\n"
                               " UnlockPrice = { 0, 5 }\n Drawables0 = { well_0 }\n Drawables1 = { well_0 }\n}\n";

// There are three comics, and each Avatars entry is one page's speaker. level_0 is what a first
// launch shows, level_1 belongs to current level 1, and upgrade_mill_1 follows the mill's rise to
// level 1.
const char* const kComics = "<Comics>\n{\n Name = level_0\n Avatars = { 1, 2 }\n}\n"
                            "<Comics>\n{\n Name = level_1\n Avatars = { 1 }\n}\n"
                            "<Comics>\n{\n Name = upgrade_mill_1\n Avatars = { 1, 3 }\n}\n";

// Each test runs against a fresh profile. Layouts are written into the data folder and reindexed,
// then drawables, comics, buildings, players and settings are loaded, on a 2304 x 1536 screen.
class MapSceneTest : public ProfileFiles {
protected:
    void SetUp() override
    {
        ProfileFiles::SetUp();
        // This holds only the stars mount. The resize test checks that its 330 width scales by the
        // plain layout factor.
        PutData("common.desc", Control("rect_cmn_stars_mount", "0, 0, 330, 130"));
        PutData("map_common.desc", MapCommonLayout());
        // 3072 is wider than the 2304 screen, so at 1.5 the map scrolls, and entry centres it at
        // (3072 - 2304) / 2 = 384.
        PutData("map.desc", MapLayout(3072));
        std::ifstream level(testing_support::TestSourceDir() + "/../tools/sampledata/text/levels/level001.lvl");
        std::stringstream text;
        text << level.rdbuf();
        PutData("level001.lvl", text.str());
        // The file system is re-initialised after the writes so it sees the new files.
        Reindex();
        // Cleared before loading, so drawables from an earlier test do not linger alongside these
        // three.
        ClearMapDrawables();
        LoadMapDrawablesText("<DescMapDrawable>\n{\n Name = mill_0\n}\n<DescMapDrawable>\n{\n Name = mill_1\n}\n"
                             "<DescMapDrawable>\n{\n Name = well_0\n}\n",
                             "test");
        ClearComics();
        LoadComicsText(kComics, "test");
        // Both buildings must parse, because the upgrade tests index mill as button 0 and well as
        // button 1.
        ASSERT_EQ(LoadBuildingsText(kBuildings, "test"), 2);
        LoadPlayers();
        ASSERT_NE(g_currentPlayer, nullptr);
        // The end level is 13, so a player at {13, 0} gets a disabled Play button.
        g_gameEndLevel = {13, 0};
        g_gameSettings = GameSettings();
        ForgetSettingsLoaded();
        // Settings are reset to defaults and then read from the profile, so no value carries over
        // from a previous test.
        LoadSettings();
        // No comic on entry unless a test asks for one.
        g_gameSettings.firstLaunch = false;
        // Level 5 has no comic in kComics, so entry opens no level comic unless a test changes the
        // level.
        g_currentPlayer->currentLevel = {5, 0};
        // 2304 / 1536 = 1.5, a narrow screen where the map scrolls.
        g_renderState.SetScreenSize(2304, 1536);
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }
    void TearDown() override
    {
        // The comic is left whether it is current or only pending, so it never survives into the
        // next test.
        if (g_currentScene == &g_comicsScene || g_pendingScene == &g_comicsScene)
            g_comicsScene.Leave(false);
        // Parents are cleared so no dialog keeps pointing at the map after it has been left.
        g_quitGameScene.SetParent(nullptr);
        g_settingsScene.SetParent(nullptr);
        g_playersScene.SetParent(nullptr);
        g_comicsScene.SetParent(nullptr);
        // ComicsSceneTest hands the scene the fixture's own threePages. Clearing the pointer here
        // keeps the scene from holding it once the fixture is destroyed.
        g_comicsScene.SetComics(nullptr);
        g_mapScene.Leave(false);
        GUIRegistry::DeleteAll();
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        g_loadingScene.SetLoader(nullptr);
        // The layouts are forgotten so the next test's map.desc and comicsscene.desc are read anew
        // rather than reused.
        g_mapScene.ForgetLayout();
        g_comicsScene.ForgetLayout();
        ClearComics();
        ClearMapDrawables();
        // The base teardown runs last, after everything that still reads the profile's files.
        ProfileFiles::TearDown();
    }

    static void PutData(const std::string& name, std::string text)
    {
        // The text is scrambled in place before writing, in binary mode so the bytes land
        // unchanged. The json and sound files written elsewhere skip this step.
        StringScrambler::Scramble(text);
        std::ofstream(g_fileSystem.GetDataDirectory() + "/" + name, std::ios::binary) << text;
    }
    // Re-initialised with the same two folders so files written since the last index are found.
    // Each PutData is followed by this before any scene reads.
    static void Reindex() { g_fileSystem.Init(g_fileSystem.GetDataDirectory(), g_fileSystem.GetUserDirectory()); }

    static void EnterMap()
    {
        // With no current scene, SwitchTo is expected to make the map current at once, not merely
        // pending, which the assert checks.
        g_currentScene = nullptr;
        g_mapScene.SwitchTo();
        ASSERT_EQ(g_currentScene, &g_mapScene);
    }
    // One frame of the loop's scene part.
    static void Frame(float ms)
    {
        // Only the scene part of a frame runs: set the frame time, apply any pending switch,
        // update. Nothing is drawn. The ms values are what the timed entry steps add up, e.g. 4 x
        // 50 = 200 ms.
        g_frameTime = ms;
        ApplySceneSwitch();
        if (g_currentScene)
            g_currentScene->Update();
    }
    // Press and release at the centre of the button's current look, sent to the current scene.
    // That lets a click reach whichever scene is on top.
    static void Click(const Button* button)
    {
        ASSERT_NE(button, nullptr);
        const PointF at = button->GetCurrentLook().centre;
        g_currentScene->MouseDown(at.x, at.y);
        g_currentScene->MouseUp(at.x, at.y);
    }
    // The result is dereferenced unchecked, so the current player must hold a mill record.
    static BuildingLevel& Mill() { return *FindBuildingLevel(GetCurrentPlayerId(), "mill"); }
    static void SetStars(int32_t stars) { g_currentPlayer->money[Player::kStarsSlot] = stars; }

    // The stand-in layouts hold only the controls these tests use.
    testing_support::ExpectedErrors standInLayouts {{testing_support::kMissingLayoutControl}, testing_support::ExpectedErrors::kAnyNumber};
};

// ---------------------------------------------------------------- scrolling

TEST_F(MapSceneTest, ScrollAndOffsetFollowTheScreenShape)
{
    // One screen shape: its width, the map border's width, and the expected narrow flag, scroll
    // and drawing offset after entry.
    struct Case {
        const char* what;
        float screenW;
        int mapW;
        bool narrow;
        float scroll;  // after entry
        float offsetX; // where content is drawn
    };
    // Scroll is half the overflow, and the offset is its negation. At 1.5: (3072 - 2304) / 2 =
    // 384. At 1.75: (3072 - 2688) / 2 = 192. For the wider map at 2.0: (4608 - 3072) / 2 = 768.
    // The narrower map has no overflow, so scroll stays 0 and the content shifts right by (3072 -
    // 2560) / 2 = 256.
    const Case cases[] = {
        {"1.5: centred, scrollable", 2304, 3072, true, 384, -384},
        {"1.75: centred, fixed", 2688, 3072, false, 192, -192},
        // The half-range term only for a narrower map: a wider one stays centred.
        {"2.0, wider map", 3072, 4608, false, 768, -768},
        {"2.0, narrower map", 3072, 2560, false, 0, 256},
    };
    // Each case rewrites and reindexes the layout, enters, then leaves and forgets the layout so
    // the next width is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutData("map.desc", MapLayout(c.mapW));
        Reindex();
        g_renderState.SetScreenSize(c.screenW, 1536);
        EnterMap();
        EXPECT_EQ(MapScene::IsNarrowScreen(), c.narrow);
        EXPECT_FLOAT_EQ(g_mapScene.GetScroll(), c.scroll);
        EXPECT_FLOAT_EQ(g_mapScene.GetScrollOffset().x, c.offsetX);
        // A drag to the right moves the panorama only on a narrow screen.
        g_mapScene.MouseDown(1000, 300);
        g_mapScene.MouseMove(1050, 300);
        g_mapScene.MouseUp(1050, 300);
        EXPECT_FLOAT_EQ(g_mapScene.GetScroll(), c.scroll + (c.narrow ? 50.0f : 0.0f));
        // Arrow enabling is checked after an update. The left arrow is on only on a narrow screen,
        // whose scroll of 434 leaves room to the left.
        Frame(16);
        EXPECT_EQ(g_mapScene.GetArrowButton(false)->IsEnabled(), c.narrow);
        g_mapScene.Leave(false);
        g_mapScene.ForgetLayout();
    }
}

TEST_F(MapSceneTest, HoldingTheRightArrowFiftyFramesCrossesTheWholeRange)
{
    EnterMap();
    // The walk starts at the left end, so the whole range 3072 - 2304 = 768 lies ahead.
    g_mapScene.SetScroll(0);
    Frame(16);
    Button* right = g_mapScene.GetArrowButton(true);
    ASSERT_TRUE(right->IsEnabled());
    EXPECT_FALSE(g_mapScene.GetArrowButton(false)->IsEnabled()); // nothing to the left
    const RectF r = g_mapScene.GetArrowRect(true);
    // The right arrow hugs the screen's right edge and is centred on half the height, 1536 / 2 =
    // 768.
    EXPECT_FLOAT_EQ(r.x1, 2304);
    EXPECT_FLOAT_EQ((r.y0 + r.y1) / 2, 768);
    const PointF at = right->GetNormalLook().centre;
    // Held from here on: 768 over 50 frames of 16 ms is 15.36 per frame, so after 49 frames the
    // scroll is still short of the end.
    g_mapScene.MouseDown(at.x, at.y);
    for (int i = 0; i < 49; ++i)
        Frame(16);
    EXPECT_LT(g_mapScene.GetScroll(), 768);
    Frame(16);
    EXPECT_NEAR(g_mapScene.GetScroll(), 768, 0.01);
    g_mapScene.MouseUp(at.x, at.y);
}

// ---------------------------------------------------------------- layout

TEST_F(MapSceneTest, TheMapBorderFillsTheScreenHeightAfterEveryResize)
{
    // Authored 1000 high, so entry scales by 1536 / 1000. The 2000-wide border becomes 3072 wide
    // and fills the height.
    PutData("map.desc", MapLayout(2000, 1000)); // authored 1000 high
    Reindex();
    EnterMap();
    EXPECT_FLOAT_EQ(g_mapScene.GetControlRect("rect_map_border").y1, 1536);
    EXPECT_FLOAT_EQ(g_mapScene.GetControlRect("rect_map_border").x1, 3072);
    // On an 800-high screen the border is rescaled to end at 800 again.
    g_renderState.SetScreenSize(1200, 800);
    g_mapScene.OnResize();
    EXPECT_FLOAT_EQ(g_mapScene.GetControlRect("rect_map_border").y1, 800);
    // Shared "cmn_" controls keep the plain layout scale.
    EXPECT_FLOAT_EQ(g_mapScene.GetControlRect("rect_cmn_stars_mount").x1, 330 * 800 / 1536.0f);
    g_mapScene.OnResize(); // same size: no second rescale
    EXPECT_FLOAT_EQ(g_mapScene.GetControlRect("rect_map_border").y1, 800);
}

TEST_F(MapSceneTest, AMissingMapBorderKeepsTheLayoutScale)
{
    // A layout without rect_map_border: entry reports the name and keeps the authored scale. At
    // 1536 high that factor is 1, so mill_0 stays at x 1400.
    PutData("map.desc", Control("mill_0", "1400, 700, 1600, 900"));
    Reindex();
    EXPECT_THAT(testing_support::CaptureReports([&] { EnterMap(); }), HasSubstr("rect_map_border"));
    EXPECT_FLOAT_EQ(g_mapScene.GetControlRect("mill_0").x0, 1400);
}

// ---------------------------------------------------------------- upgrades

TEST_F(MapSceneTest, TooltipTextAndButtonFollowTheStars)
{
    // Below the price the tooltip reads have/price. At or above it, only the price is shown, so 25
    // of 20 also reads 20.
    EXPECT_EQ(MapScene::GetTooltipText(14, 20), u"14/20");
    EXPECT_EQ(MapScene::GetTooltipText(20, 20), u"20");
    EXPECT_EQ(MapScene::GetTooltipText(25, 20), u"20");

    // 14 stars: short of the mill's 20 but enough for the well's 5.
    SetStars(14);
    EnterMap();
    Frame(16);
    ASSERT_EQ(g_mapScene.GetUpgradeButtons().size(), 2u);
    EXPECT_FALSE(g_mapScene.GetUpgradeButtons()[0]->IsEnabled()); // mill: 20 needed
    EXPECT_TRUE(g_mapScene.GetUpgradeButtons()[1]->IsEnabled());  // well: 5
    SetStars(20);
    // Enabling is refreshed on update, so the new star count needs a frame before the check.
    Frame(16);
    Button* mill = g_mapScene.GetUpgradeButtons()[0];
    ASSERT_TRUE(mill->IsEnabled());
    // At the tooltip panel plus the layout's offset, moved with the scroll.
    EXPECT_FLOAT_EQ(mill->GetNormalLook().centre.x, 1500 + 90 - 384);
    // y is the tooltip's centre 550 plus the offset 50. The scroll is horizontal only.
    EXPECT_FLOAT_EQ(mill->GetNormalLook().centre.y, 550 + 50);
}

TEST_F(MapSceneTest, AnUpgradeSpendsTheStarsSavesAndSmokesAtEachPoint)
{
    SetStars(20);
    EnterMap();
    Frame(16);
    // Exactly 20 stars pay the mill's first level, leaving 0.
    Click(g_mapScene.GetUpgradeButtons()[0]);
    EXPECT_EQ(Mill().level, 1);
    EXPECT_EQ(GetCurrentPlayerStars(), 0);
    // Reindexed so players.txt, written to the user folder by the upgrade, is read as saved.
    g_fileSystem.Init(g_fileSystem.GetDataDirectory(), g_fileSystem.GetUserDirectory());
    std::u16string saved;
    ASSERT_TRUE(g_fileSystem.ReadTextFileW("players.txt", saved, true));
    EXPECT_NE(saved.find(u"mill, 1"), std::u16string::npos);
    // smoke1 and smoke2; smoke4 is past the gap.
    const std::vector<PointF>& smoke = g_mapScene.GetLastSmokePoints();
    ASSERT_EQ(smoke.size(), 2u);
    // Each smoke point is its rect's centre shifted by the scroll: (1400 + 1420) / 2 - 384.
    EXPECT_FLOAT_EQ(smoke[0].x, 1410 - 384);
    EXPECT_FLOAT_EQ(smoke[1].x, 1510 - 384);
    EXPECT_EQ(g_mapScene.GetEntryState(), MapScene::kWaitAfterUpgrade);
    Frame(16);
    // Level 2 costs 30, so with 0 stars the button goes off on the next update.
    EXPECT_FALSE(g_mapScene.GetUpgradeButtons()[0]->IsEnabled()); // 30 needed now
}

TEST_F(MapSceneTest, NotEnoughStarsOrTheLastLevelRefuse)
{
    SetStars(19);
    EnterMap();
    // 19 is one short of 20, so the call refuses and neither the level nor the stars change.
    EXPECT_FALSE(g_mapScene.UpgradeBuilding(Mill()));
    EXPECT_EQ(Mill().level, 0);
    EXPECT_EQ(GetCurrentPlayerStars(), 19);
    // At the last level even a rich player raises nothing.
    SetStars(1000);
    // 2 is the last index of UnlockPrice { 0, 20, 30 }, so no price remains to pay.
    Mill().level = 2;
    EXPECT_FALSE(g_mapScene.UpgradeBuilding(Mill()));
    EXPECT_EQ(Mill().level, 2);
    EXPECT_EQ(GetCurrentPlayerStars(), 1000);
    // A negative level is refused as well.
    Mill().level = -1;
    EXPECT_FALSE(g_mapScene.UpgradeBuilding(Mill()));
}

TEST_F(MapSceneTest, ButtonsPastAnotherPlayersBuildingsAreOff)
{
    SetStars(100);
    EnterMap();
    Frame(16);
    ASSERT_EQ(g_mapScene.GetUpgradeButtons().size(), 2u);
    Button* well = g_mapScene.GetUpgradeButtons()[1];
    const PointF at = well->GetNormalLook().centre;
    // A second player who has only the mill.
    Player* second = AddPlayer(CreatePlayer());
    ParsePlayerBuildings(second->id, {"mill", "0"});
    second->money[Player::kStarsSlot] = 100;
    // The player is swapped without re-entering, so the buttons built for the first player stay.
    // The well's button must then turn off on update, and its press must do nothing.
    g_currentPlayer = second;
    Frame(16);
    EXPECT_FALSE(well->IsEnabled());
    g_mapScene.MouseDown(at.x, at.y);
    g_mapScene.MouseUp(at.x, at.y);
    // No upgrade began: the entry state never reached the wait after an upgrade, and no stars or
    // mill level moved.
    EXPECT_NE(g_mapScene.GetEntryState(), MapScene::kWaitAfterUpgrade);
    EXPECT_EQ(GetCurrentPlayerStars(), 100);
    EXPECT_EQ(FindBuildingLevel(second->id, "mill")->level, 0);
}

// ---------------------------------------------------------------- entry sequence

TEST_F(MapSceneTest, FirstLaunchShowsTheLevelZeroComicAfter200ms)
{
    g_gameSettings.firstLaunch = true;
    EnterMap();
    // Frames at 50, 100 and 150 ms leave nothing pending. The fourth frame, at 200 ms, queues the
    // comic.
    for (int t = 50; t < 200; t += 50) {
        Frame(50);
        EXPECT_EQ(g_pendingScene, nullptr) << t;
    }
    Frame(50);
    EXPECT_EQ(g_pendingScene, &g_comicsScene);
    ASSERT_NE(g_comicsScene.GetComics(), nullptr);
    EXPECT_EQ(g_comicsScene.GetComics()->name, "level_0");
    EXPECT_EQ(g_comicsScene.GetParent(), &g_mapScene);
    // Once the comic is current the map's sequence waits.
    for (int i = 0; i < 20 && g_currentScene != &g_comicsScene; ++i)
        Frame(50);
    ASSERT_EQ(g_currentScene, &g_comicsScene);
    const int state = g_mapScene.GetEntryState();
    for (int i = 0; i < 20; ++i)
        Frame(50);
    // While the comic is current, twenty frames leave the map's entry state unchanged.
    EXPECT_EQ(g_mapScene.GetEntryState(), state);
}

TEST_F(MapSceneTest, LaterEntriesShowTheCurrentLevelsComic)
{
    // Current level 1 has the level_1 comic, and five 50 ms frames pass the 200 ms delay.
    g_currentPlayer->currentLevel = {1, 0};
    EnterMap();
    for (int i = 0; i < 5; ++i)
        Frame(50);
    ASSERT_EQ(g_pendingScene, &g_comicsScene);
    EXPECT_EQ(g_comicsScene.GetComics()->name, "level_1");
}

TEST_F(MapSceneTest, PlaySavesFirstLaunchAndStartsTheLevelLoading)
{
    g_gameSettings.firstLaunch = true;
    g_currentPlayer->currentLevel = {1, 0};
    EnterMap();
    // A single 16 ms frame, well before the 200 ms comic, so Play is pressed on a still-open map.
    Frame(16);
    ASSERT_TRUE(g_mapScene.GetPlayButton()->IsEnabled());
    // The button's right edge stands 8 in from the screen's: 2304 - 300 / 2 - 8.
    EXPECT_EQ(g_mapScene.GetPlayButton()->GetNormalLook().centre.x, 2304 - 150 - 8);
    Click(g_mapScene.GetPlayButton());
    EXPECT_FALSE(g_gameSettings.firstLaunch);
    std::string settings;
    // Reindexed so settings.txt, written by the press, is read from disk.
    Reindex();
    ASSERT_TRUE(g_fileSystem.ReadTextFile("settings.txt", settings, true));
    EXPECT_THAT(settings, HasSubstr("FirstLaunch=0"));
    EXPECT_EQ(g_pendingScene, &g_loadingScene);
    EXPECT_NE(dynamic_cast<LevelLoader*>(g_loadingScene.GetLoader()), nullptr);
}

TEST_F(MapSceneTest, PlayIsOffOnceTheLastLevelIsReached)
{
    // This equals g_gameEndLevel, so no level is left to play.
    g_currentPlayer->currentLevel = {13, 0};
    EnterMap();
    Frame(16);
    EXPECT_FALSE(g_mapScene.GetPlayButton()->IsEnabled());
}

TEST_F(MapSceneTest, ExitSettingsAndPlayersOpenTheirDialogsOverTheMap)
{
    EnterMap();
    Frame(16);
    Click(g_mapScene.GetExitButton());
    EXPECT_EQ(g_pendingScene, &g_quitGameScene);
    EXPECT_EQ(g_quitGameScene.GetParent(), &g_mapScene);
    // Cleared between clicks so each expectation sees only its own button's dialog.
    g_pendingScene = nullptr;
    Click(g_mapScene.GetSettingsButton());
    EXPECT_EQ(g_pendingScene, &g_settingsScene);
    EXPECT_EQ(g_settingsScene.GetParent(), &g_mapScene);
    g_pendingScene = nullptr;
    Click(g_mapScene.GetPlayersButton());
    EXPECT_EQ(g_pendingScene, &g_playersScene);
    EXPECT_EQ(g_playersScene.GetParent(), &g_mapScene);
}

TEST_F(MapSceneTest, AnUpgradeMidSequenceShowsItsComicAt800msAndNoConsentStep)
{
    SetStars(20);
    EnterMap();
    // One 100 ms frame first, so the upgrade lands partway through the entry sequence.
    Frame(100);
    Click(g_mapScene.GetUpgradeButtons()[0]);
    float elapsed = 0;
    // Counts 50 ms frames until a scene is pending. The consent-or-rating step must never be
    // entered while the upgrade waits.
    while (elapsed < 800 && !g_pendingScene) {
        EXPECT_NE(g_mapScene.GetEntryState(), MapScene::kConsentOrRating);
        Frame(50);
        elapsed += 50;
    }
    EXPECT_FLOAT_EQ(elapsed, 800);
    ASSERT_EQ(g_pendingScene, &g_comicsScene);
    EXPECT_EQ(g_comicsScene.GetComics()->name, "upgrade_mill_1");
    EXPECT_EQ(g_mapScene.GetEntryState(), MapScene::kUpgradeComics);
}

TEST_F(MapSceneTest, TheUpgradeComicSurvivesThePlayerBeingDeleted)
{
    SetStars(20);
    EnterMap();
    Frame(16);
    Click(g_mapScene.GetUpgradeButtons()[0]);
    // The players dialog deletes the player (and his building records)
    // before the comic is due.
    DeletePlayerBuildings(GetCurrentPlayerId());
    // The records are deleted before the comic's 800 ms are up. 17 frames of 50 ms give it up to
    // 850 ms to appear with the upgrade's name.
    RemoveCurrentPlayer();
    for (int i = 0; i < 17 && !g_pendingScene; ++i)
        Frame(50);
    ASSERT_EQ(g_pendingScene, &g_comicsScene);
    EXPECT_EQ(g_comicsScene.GetComics()->name, "upgrade_mill_1");
}

// The entry's last step asks for consent before anything else: while consent
// is pending the consent dialog opens over the map, even after a won level
// whose rating is due; without it the rating's condition decides.
TEST_F(MapSceneTest, TheEntryOpensThePendingConsentBeforeTheRating)
{
    // A board that always reports a won level, so the rating condition can hold.
    struct WonBoard : BaseField {
        bool IsWon() const override { return true; }
    };
    g_currentField = std::make_unique<WonBoard>();
    // The rate counter is set at the frequency, so the rating is due on this entry.
    g_gameSettings.rateCount = g_gameConfig.rateGameFrequency;
    g_currentPlayer->currentLevel = g_gameConfig.rateGameStartLevel; // no comic of its own
    const struct {
        bool consentPending;
        BaseScene* opens;
    } cases[] = {{true, &g_gdprScene}, {false, &g_rateGameScene}};
    for (const auto& c : cases) {
        g_gdprScene.SetConsentPending(c.consentPending);
        EnterMap();
        // Runs up to 60 frames of 16 ms until the entry's last step is finished.
        for (int i = 0; i < 60 && g_mapScene.GetEntryState() != MapScene::kEntryFinished; ++i)
            Frame(16);
        EXPECT_EQ(g_pendingScene, c.opens) << c.consentPending;
        EXPECT_EQ(c.opens->GetParent(), &g_mapScene) << c.consentPending;
        // The parent, the pending scene and the map are all reset before the next case.
        c.opens->SetParent(nullptr);
        g_pendingScene = nullptr;
        g_mapScene.Leave(false);
    }
    // Consent is restored and the won board dropped, so later tests see neither.
    g_gdprScene.SetConsentPending(false);
    g_currentField.reset();
}

// A minimal skeleton: one bone moving for a second in "smoke1".
const char* const kSmokeJson = R"({
  "bones": [ { "name": "root" } ],
  "animations": { "smoke1": { "bones": { "root": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 5 } ] } } } }
})";

// Play right after an upgrade: the smoke stops when the map is left, so it
// does not play on over the loading screen; a skeleton flagged to keep
// playing plays on.
TEST_F(MapSceneTest, LeavingForTheLoadingStopsTheSmokeButNotAKeptSkeleton)
{
    // Both skeletons share the json, written unscrambled, and the folder is reindexed afterwards.
    for (const char* name : {"map_smoke", "kept"}) {
        std::ofstream(g_fileSystem.GetDataDirectory() + "/" + name + ".json") << kSmokeJson;
    }
    Reindex();
    ASSERT_NE(SpineAnimation::Load(1.0f, "map_smoke", ""), nullptr);
    SpineAnimation* kept = SpineAnimation::Load(1.0f, "kept", "");
    ASSERT_NE(kept, nullptr);
    // Only this skeleton is flagged to keep playing when the map is left.
    kept->keep = true;
    kept->Play("", "smoke1", true);

    SetStars(20);
    g_currentPlayer->currentLevel = {1, 0};
    EnterMap();
    Frame(16);
    Click(g_mapScene.GetUpgradeButtons()[0]);
    ASSERT_EQ(g_mapScene.GetLastSmokePoints().size(), 2u);
    std::vector<SpineAnimation*> smoke;
    // The upgrade's smoke is found as playing animations named map_smoke, one per smoke point.
    for (const auto& animation : g_spineAnimations)
        if (animation->name == "map_smoke" && animation->IsPlaying())
            smoke.push_back(animation.get());
    ASSERT_EQ(smoke.size(), 2u);

    Click(g_mapScene.GetPlayButton());
    ASSERT_EQ(g_pendingScene, &g_loadingScene);
    // The map goes out (400 ms) and is left; the loading scene is not run.
    for (int i = 0; i < 60 && g_currentScene == &g_mapScene; ++i) {
        g_frameTime = 16;
        ApplySceneSwitch();
        if (g_currentScene == &g_mapScene)
            g_mapScene.Update();
    }
    ASSERT_EQ(g_currentScene, &g_loadingScene);
    for (const SpineAnimation* s : smoke)
        EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(kept->IsPlaying());
    // One host update lets the effects of the stopped smoke end, leaving none active.
    g_fxHost.Update(); // the stopped smoke's effects end
    EXPECT_TRUE(g_fxHost.ActiveEffects().empty());

    // The loading scene, effects and skeletons are cleaned up so none outlive the test.
    g_loadingScene.Leave(false);
    g_fxHost.Clear();
    SpineAnimation::DeleteAll();
}

TEST_F(MapSceneTest, EachVisitRestartsTheReminders)
{
    shell_test::NotificationLog log;
    // The fake backend records the calls, and the flag is on only while the map is entered.
    g_notifications.SetBackend(std::make_unique<shell_test::FakeNotificationBackend>(&log));
    g_notifications.SetEnabledFlag(true);
    EnterMap();
    g_notifications.SetEnabledFlag(false);
    g_notifications.SetBackend(nullptr);
    // Entry clears once, then schedules ping1 and ping2.
    EXPECT_EQ(log.clears, 1);
    ASSERT_EQ(log.scheduled.size(), 2u);
    EXPECT_EQ(log.scheduled[0].name, "ping1");
    EXPECT_EQ(log.scheduled[1].name, "ping2");
    EXPECT_NEAR(double(log.scheduled[1].fireTime - log.scheduled[0].fireTime), 86400, 1); // a day apart
}

// ---------------------------------------------------------------- sounds

// The map with a recording sound back-end; the tests put the sound files they
// want into the data folder.
class MapSoundTest : public MapSceneTest {
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        // The fake host is handed to the sound manager, and the test keeps a raw pointer to read
        // its recorded handles.
        auto host = std::make_unique<FakeSoundHost>();
        sound = host.get();
        g_soundManager.InitWithHost(std::move(host));
        g_soundEnabled = true;
        g_musicEnabled = true;
    }
    void TearDown() override
    {
        // The map is left while the recording host is still installed, and only then removed.
        MapSceneTest::TearDown();
        g_soundManager.InitWithHost(nullptr);
    }
    static void PutSounds(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            std::ofstream(g_fileSystem.GetDataDirectory() + "/" + name, std::ios::binary) << "OggS stand-in";
        Reindex();
    }
    // A level's track, playing as the map is entered after a level.
    static int32_t PlayLevelMusic()
    {
        // Started with the 0.0f argument, and its handle is returned for comparison.
        g_soundManager.PlayMusic("music_gameplay1.ogg", 0.0f);
        return g_soundManager.MusicHandle("music_gameplay1.ogg");
    }

    FakeSoundHost* sound = nullptr;
};

TEST_F(MapSoundTest, EnteringSwitchesToTheMenuMusicWhichThenGoesOn)
{
    PutSounds({"music_menu.ogg", "music_gameplay1.ogg"});
    const int32_t level = PlayLevelMusic();
    ASSERT_NE(level, SoundHostImpl::kNoHandle);
    EnterMap();
    const int32_t menu = g_soundManager.MusicHandle("music_menu.ogg");
    ASSERT_NE(menu, SoundHostImpl::kNoHandle);
    EXPECT_EQ(sound->playedMusic, (std::vector<int32_t> {level, menu}));
    // Entry stops the level track and starts the menu track, so two tracks were played and the
    // last one stopped was the level's.
    EXPECT_EQ(sound->stoppedMusic.back(), level);
    EXPECT_EQ(g_soundManager.CurrentMusic(), menu);
    // Entered again (after a dialog or a level's loading that kept the menu
    // track), the track is not started again.
    g_mapScene.Leave(false);
    // A second entry with the menu track already current leaves the played list at two.
    EnterMap();
    EXPECT_EQ(sound->playedMusic.size(), 2u);
    EXPECT_EQ(g_soundManager.CurrentMusic(), menu);
}

TEST_F(MapSoundTest, WithoutTheMenuMusicTheTrackPlayingGoesOn)
{
    // Without music_menu.ogg the level's track is neither stopped nor replaced.
    PutSounds({"music_gameplay1.ogg"});
    const int32_t level = PlayLevelMusic();
    ASSERT_NE(level, SoundHostImpl::kNoHandle);
    EnterMap();
    EXPECT_EQ(sound->playedMusic, std::vector<int32_t> {level});
    EXPECT_EQ(std::count(sound->stoppedMusic.begin(), sound->stoppedMusic.end(), level), 0);
    EXPECT_EQ(g_soundManager.CurrentMusic(), level);
}

TEST_F(MapSoundTest, AnUpgradePlaysTheUpgradeSoundARefusedOneNothing)
{
    PutSounds({"map_upgrade.ogg"});
    SetStars(20);
    EnterMap();
    Frame(16);
    Click(g_mapScene.GetUpgradeButtons()[0]);
    ASSERT_EQ(Mill().level, 1);
    EXPECT_EQ(sound->playedSamples, std::vector<int32_t> {g_soundManager.SampleHandle("map_upgrade.ogg")});
    // No stars left for the next level: the press upgrades nothing.
    Frame(100);
    g_mapScene.UpgradeBuilding(Mill());
    EXPECT_EQ(Mill().level, 1);
    EXPECT_EQ(sound->playedSamples.size(), 1u);
}

// ---------------------------------------------------------------- comics scene

class ComicsSceneTest : public MapSceneTest {
protected:
    // Enters the map and lets it settle for 30 frames, then opens the comic over it. Once the
    // comic is current, 30 more frames let its opening finish.
    void OpenComic(const Comics* comics)
    {
        EnterMap();
        for (int i = 0; i < 30; ++i)
            Frame(16);
        g_comicsScene.SetComics(comics);
        g_comicsScene.SetParent(&g_mapScene);
        g_comicsScene.SwitchTo();
        for (int i = 0; i < 60 && g_currentScene != &g_comicsScene; ++i)
            Frame(16);
        ASSERT_EQ(g_currentScene, &g_comicsScene);
        for (int i = 0; i < 30; ++i)
            Frame(16);
    }
    // Each test fills the name and the avatars. The pages follow the avatars, one per entry.
    Comics threePages;
};

TEST_F(ComicsSceneTest, TheLastReleaseClosesTheComic)
{
    threePages.name = "level_7";
    threePages.avatars = {1, 1, 1};
    OpenComic(&threePages);
    // The first two releases turn to pages 1 and 2 and queue nothing.
    for (int page = 1; page <= 2; ++page) {
        g_comicsScene.MouseUp(10, 10);
        EXPECT_EQ(g_comicsScene.GetPage(), page);
        EXPECT_EQ(g_pendingScene, nullptr);
    }
    // The third release closes the comic, queues the map and clears the scene's comics.
    g_comicsScene.MouseUp(10, 10);
    EXPECT_EQ(g_pendingScene, &g_mapScene);
    for (int i = 0; i < 60 && g_currentScene != &g_mapScene; ++i)
        Frame(16);
    EXPECT_EQ(g_currentScene, &g_mapScene);
    EXPECT_EQ(g_comicsScene.GetComics(), nullptr);
}

TEST_F(ComicsSceneTest, PageTurnsOverTheMapsArrowLeaveItAlone)
{
    threePages.name = "x";
    threePages.avatars = {1, 1, 1};
    OpenComic(&threePages);
    const float scroll = g_mapScene.GetScroll();
    // Releases are sent to the comic at the map's left arrow. The arrow must not be left drawn
    // pressed, and the scroll must not move.
    const PointF arrow = g_mapScene.GetArrowButton(false)->GetNormalLook().centre;
    for (int page = 0; page < 3; ++page) {
        g_currentScene->MouseDown(arrow.x, arrow.y);
        g_currentScene->MouseUp(arrow.x, arrow.y);
    }
    for (int i = 0; i < 60; ++i)
        Frame(16);
    ASSERT_EQ(g_currentScene, &g_mapScene);
    EXPECT_FALSE(g_mapScene.GetArrowButton(false)->IsShownPressed());
    EXPECT_FLOAT_EQ(g_mapScene.GetScroll(), scroll); // the map does not scroll by itself
}

TEST_F(ComicsSceneTest, AComicWithoutPagesReturnsByItself)
{
    // With no avatars there are no pages, so the comic must hand back to the map by itself within
    // 200 frames.
    Comics empty;
    empty.name = "level_9";
    EnterMap();
    for (int i = 0; i < 30; ++i)
        Frame(16);
    g_comicsScene.SetComics(&empty);
    g_comicsScene.SetParent(&g_mapScene);
    g_comicsScene.SwitchTo();
    for (int i = 0; i < 200 && g_currentScene != &g_mapScene; ++i)
        Frame(16);
    EXPECT_EQ(g_currentScene, &g_mapScene); // the map is not locked under it
}

TEST(ComicsSceneRules, TextScaleAndBubbleSide)
{
    struct Case {
        float rw, rh, tw, th, sw, scale;
    };
    // The scale is the smallest of rect width over text width, rect height over text height, and
    // rect width over the sample line's width. Case three gives 100 / 400 = 0.25, and a zero text
    // width gives 0.
    const Case cases[] = {
        {100, 50, 200, 10, 50, 0.5f},  // the text's width
        {100, 50, 50, 100, 50, 0.5f},  // its height
        {100, 50, 10, 10, 400, 0.25f}, // the sample line's width
        {100, 50, 0, 10, 50, 0.0f},    // no text: nothing drawn
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ComicsScene::TextScale(c.rw, c.rh, c.tw, c.th, c.sw), c.scale);
    float u0 = 0, u1 = 0;
    // Speaker 1's bubble runs u from 1 to 0, mirrored. Speaker 2 gets the plain 0 to 1.
    ComicsScene::BubbleU(1, &u0, &u1);
    EXPECT_EQ(u0, 1.0f); // the left speaker's bubble mirrored
    EXPECT_EQ(u1, 0.0f);
    ComicsScene::BubbleU(2, &u0, &u1);
    EXPECT_EQ(u0, 0.0f);
    EXPECT_EQ(u1, 1.0f);
}

TEST_F(ComicsSceneTest, TheLayoutFitsTheScreenWidthAndStandsOnItsBottom)
{
    threePages.name = "x";
    threePages.avatars = {1};
    // The border is 1152 wide. Scaled by 2304 / 1152 = 2 it is 2000 high, so the layout moves up
    // by 2000 - 1536 = 464 to stand on the screen's bottom.
    PutData("comicsscene.desc", Control("rect_scene_border", "0, 0, 1152, 1000") + Control("char1_mount", "0, 0, 100, 100"));
    Reindex();
    OpenComic(&threePages);
    // 2304 / 1152 = 2; the bottom 2000 moves to 1536.
    EXPECT_FLOAT_EQ(g_comicsScene.GetControlRect("rect_scene_border").x1, 2304);
    EXPECT_FLOAT_EQ(g_comicsScene.GetControlRect("rect_scene_border").y1, 1536);
    EXPECT_FLOAT_EQ(g_comicsScene.GetControlRect("char1_mount").y0, -464);
    // At 1200 x 800 the factor is 1200 / 1152, and the border again fills the width and ends at
    // 800.
    g_renderState.SetScreenSize(1200, 800);
    g_comicsScene.OnResize();
    EXPECT_FLOAT_EQ(g_comicsScene.GetControlRect("rect_scene_border").x1, 1200);
    EXPECT_FLOAT_EQ(g_comicsScene.GetControlRect("rect_scene_border").y1, 800);
}

TEST_F(ComicsSceneTest, AMissingSceneBorderKeepsTheLayoutScale)
{
    threePages.name = "x";
    threePages.avatars = {1};
    // Without rect_scene_border the scene reports the name, and char1_mount keeps its authored
    // 100.
    PutData("comicsscene.desc", Control("char1_mount", "0, 0, 100, 100"));
    Reindex();
    EXPECT_THAT(testing_support::CaptureReports([&] { OpenComic(&threePages); }), HasSubstr("rect_scene_border"));
    EXPECT_FLOAT_EQ(g_comicsScene.GetControlRect("char1_mount").x1, 100);
}

} // namespace
