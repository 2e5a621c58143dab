/*
 * Sets up and removes the shared game state for display suites on the sample data. SetUp runs the
 * base screen setup first and stops early when Ready() is false. It then loads the string tables,
 * fonts, settings and players, and loads the world data only when SampleWorld::Load was chosen.
 * TearDown clears the scene pointers and GUI elements before freeing the loaded data, then
 * finishes with the base tear-down.
 */
#include "SampleGameScreen.h"

#include "Files/StringTable.h"
#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Texture/TextureCache.h"
#include "GUI/GUIRegistry.h"
#include "Scene/BaseScene.h"
#include "match3/media/BoardLoad.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "progress/Buildings.h"
#include "shell/map/Comics.h"
#include "progress/LevelPacks.h"
#include "shell/map/MapDrawables.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"

#include <utility>

namespace shell_test {

SampleGameScreen::SampleGameScreen(int width, int height, std::string requiredFile, std::string userTag,
                                   std::vector<std::string> texts, SampleWorld world)
    : SampleScreenTest(width, height, std::move(requiredFile), std::move(userTag)),
      m_texts(std::move(texts)),
      m_world(world)
{
}

void SampleGameScreen::SetUp()
{
    SampleScreenTest::SetUp();
    // With Ready() false, none of the game data below is loaded.
    if (!Ready())
        return;
    const bool world = m_world == SampleWorld::Load;
    // Cleared first so strings left by an earlier suite do not mix with this suite's tables.
    g_stringTable.Clear();
    g_stringTable.Load("strings.txt");
    for (const std::string& text : m_texts)
        g_stringTable.Load(text);
    ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
    if (world) {
        ResetGameConfig();
        LoadGameConfig("gameplay.desc");
    }
    // Settings restart from their defaults, so nothing from a previous suite reaches LoadSettings.
    g_gameSettings = GameSettings();
    ForgetSettingsLoaded();
    LoadSettings();
    if (world) {
        LoadLevelPacks("levelpacks.desc");
        buildings = LoadBuildings("buildings.desc");
        mapDrawables = LoadMapDrawables("mapdecals.desc");
        comics = LoadComics("comics.desc");
    }
    LoadPlayers(); // after the buildings: a new player gets them
    if (world)
        board_load::LoadStartupResources();
    // Suites start with no scene current or pending.
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
}

void SampleGameScreen::TearDown()
{
    // The scene pointers are dropped before GUIRegistry::DeleteAll removes the scenes' elements.
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
    GUIRegistry::DeleteAll();
    board_load::UnloadResources(); // effects, board, skeletons, obstacles
    ClearComics();
    ClearMapDrawables();
    ReleaseBuildings();
    DestroyPlayers();
    DestroyLevelPacks();
    g_stringTable.Clear();
    Font::DeleteAll();
    SampleScreenTest::TearDown();
}

void BackgroundMap::Render(const ColorF&)
{
    // If the texture is not in the cache, nothing is drawn.
    if (Texture* back = g_textureCache.Find("back1.jpg")) {
        g_renderState.BindTexture(back);
        g_renderState.DrawScreenCoverCentered(ColorF {});
    }
}

} // namespace shell_test
