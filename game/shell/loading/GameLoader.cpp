#include "GameLoader.h"

#include "progress/Achievements.h"
#include "progress/Buildings.h"
#include "map/Comics.h"
#include "map/ComicsScene.h"
#include "menus/CreditsScene.h"
#include "progress/GameNotifications.h"
#include "GameResourceLists.h"
#include "level/GameScene.h"
#include "menus/IntroScene.h"
#include "level/LevelEndScene.h"
#include "progress/LevelPacks.h"
#include "LoadingScene.h"
#include "map/MapDrawables.h"
#include "MapLoader.h"
#include "map/MapScene.h"
#include "level/PauseGameScene.h"
#include "progress/Players.h"
#include "menus/PlayersScene.h"
#include "menus/QuitRateScenes.h"
#include "menus/SettingsScene.h"
#include "progress/SettingsFile.h"
#include "progress/StatisticsFile.h"

#include "App/Application.h"
#include "App/WindowMode.h"
#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "Platform/CRuntime.h"
#include "Render/RenderState.h"
#include "Render/ShaderRegistry.h"
#include "Services/EngineServices.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineAtlas.h"
#include "Text/TextUtils.h"
#include "Texture/Sprite.h"
#include "Texture/TextureCache.h"
#include "Window/AppWindow.h"
#include "match3/selfplay/AutoTests.h"
#include "match3/media/BoardTextures.h"
#include "match3/media/ChipGraphics.h"
#include "match3/field/Obstacle.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include <ctime>

GameLoader g_gameLoader;

namespace {

// A start-up description: read descrambled, line breaks and tabs made
// blanks, parsed; a missing file leaves the document empty (false).
bool ReadDescription(const char* name, ConfigFile& document)
{
    std::string text;
    if (!g_fileSystem.ReadTextFile(name, text, true))
        return false;
    FlattenLineBreaks(text);
    document.SetText(std::move(text));
    return true;
}

std::vector<std::string> ReadList(const char* file, const char* key)
{
    ConfigFile document;
    ReadDescription(file, document);
    std::vector<std::string> names;
    document.GetStringList(key, names);
    return names;
}

void LoadShaderPrograms()
{
    ConfigFile shaders;
    if (!ReadDescription("shaders.desc", shaders)) {
        // Every draw then runs without a program: a black screen.
        ReportError("Shaders: 'shaders.desc' is missing or empty; nothing will be drawn\n");
        return;
    }
    g_shaderRegistry.LoadShaders(shaders);
}

} // namespace

void GameLoader::Reset()
{
    *this = GameLoader();
}

bool GameLoader::IsDone() { return m_step >= m_stepCount && m_minimumTime <= 0.0f; }

void GameLoader::LoadStep()
{
    if (m_step < m_stepCount && !RunStep(m_step))
        return; // no screen yet: step 0 again next time
    ++m_step;
    m_minimumTime -= g_frameTime;
}

bool GameLoader::StartScreenAndFiles()
{
    const bool started = m_startRenderer ? m_startRenderer() : services::StartRenderer();
    if (!g_fileSystem.IsInitialised()) {
        g_fileSystem.Init(g_gameDataDirectory, g_userDirectory);
        g_fileSystem.SetLogFileName("logfile.log");
    }
    if (started && g_renderState.GetScreenWidth() > 1.0f)
        return true;
    // Said once: the title screen retries every frame.
    if (!m_noScreenReported)
        ReportError("GameLoader: the renderer has not started; the start-up waits for a screen\n");
    m_noScreenReported = true;
    return false;
}

bool GameLoader::RunStep(int step)
{
    switch (step) {
    case 0: {
        if (!StartScreenAndFiles())
            return false;
        // Programs compile only in a running GL context (not under a
        // test's stand-in screen).
        if (services::IsRendererStarted())
            LoadShaderPrograms();
        g_textureCache.RegisterAllImages();
        g_textureCache.SetMipmaps(true);
        ConfigFile textureLists;
        ReadDescription("textures.preload", textureLists);
        std::vector<std::string> alphaMasks;
        textureLists.GetStringList("AlphaMaskTextures", alphaMasks);
        g_textureCache.SetAlphaMaskTextures(alphaMasks);
        m_preloadedTextures.clear();
        textureLists.GetStringList("PreloadedTextures", m_preloadedTextures);
        ReadTextureLists(textureLists);
        g_tileSize = TileSizeForScreen(static_cast<int>(g_renderState.GetScreenWidth()),
                                       static_cast<int>(g_renderState.GetScreenHeight()));
        LoadDisplaySettings();
        g_textureCache.LoadAtlasGroup("", "");
        ApplyWindowMode(g_gameSettings.fullScreen);
        if (g_appWindow)
            g_appWindow->SetCustomCursor(g_gameSettings.customCursor);
        m_minimumTime = 10.0f;
        return true;
    }
    case 1:
        OnScreenResize();
        g_stringTable.Load("strings.txt");
        if (g_appWindow)
            g_appWindow->SetCaption(g_stringTable.Get("window_header"));
        m_stringsLoaded = true;
        return true;
    case 2:
        m_stringsLoaded = false;
        g_stringTable.Load("comics.txt");
        g_stringTable.Load("tutorial.txt");
        Font::LoadDescription("fonts.desc");
        if (g_fonts.size() >= 2)
            g_fonts[0]->outlineFont = g_fonts[1].get();
        return true;
    case 3:
        LoadLevelPacks("levelpacks.desc");
        LoadGameConfig("gameplay.desc");
        LoadBuildings("buildings.desc");
        LoadSettings();
        SaveSettings();
        return true;
    case 4:
        g_soundManager.Init();
        if (g_soundHost)
            g_soundHost->SetVolumes(60, 100, 40);
        g_soundEnabled = g_gameSettings.sound;
        if (!g_soundEnabled)
            g_soundManager.StopAllSamples();
        g_soundManager.SetMusicEnabled(g_gameSettings.music);
        return true;
    case 5:
        g_soundManager.LoadPreloadedSamples();
        m_soundsLoaded = true;
        return true;
    case 6:
        m_soundsLoaded = false;
        LoadPlayers();
        LoadScores();
        return true;
    case 7:
        g_notifications.Start();
        return true;
    case 8:
        LoadStatistics();
        return true;
    case 9:
        CreateAchievements();
        LoadAchievementRewards("ar.desc");
        m_rewardsLoaded = true;
        return true;
    case 10:
        m_rewardsLoaded = false;
        return true;
    case 11:
        if (services::IsRendererStarted())
            g_textureCache.BindAll(m_preloadedTextures);
        return true;
    case 12:
        LoadAllSceneLayouts();
        return true;
    case 13:
        for (const std::string& file : ReadList("sprites.preload", "PreloadedSprites"))
            Sprite::LoadFile(file);
        for (const auto& sprite : Sprite::GetAll())
            sprite->UseTextureVariant("");
        g_spineFileSuffix.clear();
        g_spineDefaultScale = g_tileSize / 256.0f;
        LoadSkeletonsScaled("common.ani");
        LoadChipGraphicsConfig("animations.desc");
        return true;
    case 14:
        LoadDescObstacles("obstacles.desc");
        LoadFieldTextures();
        return true;
    case 15:
        LoadMapDrawables("mapdecals.desc");
        LoadAutoTests("autotests.desc"); // "Enabled" turns the automatic test mode on
        return true;
    case 16:
        PreloadMapTextures();
        return true;
    case 17:
        // Last, so nothing before it draws numbers that depend on the time.
        crt::srand(static_cast<unsigned>(std::time(nullptr)));
        LoadComics("comics.desc");
        return true;
    default:
        return true;
    }
}

void LoadAllSceneLayouts()
{
    // In this order; the map and comics rescale theirs in their own
    // LoadLayout.
    BaseScene* const scenes[] = {
        &g_gameScene,
        &g_settingsScene,
        &g_pauseGameScene,
        &g_mapScene,
        &g_levelEndScene,
        &g_creditsScene,
        &g_loadingScene,
        &g_playersScene,
        &g_playerNameScene,
        &g_comicsScene,
        &g_introScene,
        &g_quitGameScene,
        &g_rateGameScene,
    };
    for (BaseScene* scene : scenes)
        scene->LoadLayout(true);
}
