#include "GameLoader.h"

#include "GameResourceLists.h"
#include "LoadingScene.h"
#include "MapLoader.h"
#include "SceneLayouts.h"
#include "map/Comics.h"
#include "map/MapDrawables.h"

#include "match3/media/BoardLoad.h"
#include "match3/selfplay/AutoTests.h"
#include "progress/Achievements.h"
#include "progress/GameNotifications.h"
#include "progress/Players.h"
#include "progress/SaveFolderLock.h"
#include "progress/SettingsFile.h"
#include "progress/StatisticsFile.h"
#include "records/GameSettings.h"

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
        Report(Severity::Error, "Shaders", "Shaders: 'shaders.desc' is missing or empty; nothing will be drawn\n");
        return;
    }
    g_shaderRegistry.LoadShaders(shaders);
}

// The steps of the engine's own modules, which know no game file.

void LoadStrings()
{
    OnScreenResize();
    g_stringTable.Load("strings.txt");
    if (g_appWindow)
        g_appWindow->SetCaption(g_stringTable.Get("window_header"));
}

void LoadFonts()
{
    g_stringTable.Load("comics.txt");
    g_stringTable.Load("tutorial.txt");
    Font::LoadDescription("fonts.desc");
    if (g_fonts.size() >= 2)
        g_fonts[0]->outlineFont = g_fonts[1].get();
}

void StartSound()
{
    g_soundManager.Init();
    if (g_soundHost)
        g_soundHost->SetVolumes(60, 100, 40);
    g_soundEnabled = g_gameSettings.sound;
    if (!g_soundEnabled)
        g_soundManager.StopAllSamples();
    g_soundManager.SetMusicEnabled(g_gameSettings.music);
}

void LoadSamples() { g_soundManager.LoadPreloadedSamples(); }

void LoadSkeletons()
{
    for (const std::string& file : ReadList("sprites.preload", "PreloadedSprites"))
        Sprite::LoadFile(file);
    for (const auto& sprite : Sprite::GetAll())
        sprite->UseTextureVariant("");
    g_spineFileSuffix.clear();
    g_spineDefaultScale = g_tileSize / 256.0f;
    board_load::LoadStartupSkeletons();
}

void LoadMapData()
{
    LoadMapDrawables("mapdecals.desc");
    LoadAutoTests("autotests.desc"); // "Enabled" turns the automatic test mode on
}

// The first save is written here ("settings.txt" read and written back), so
// the save folder is claimed first; a copy that finds another copy on it
// stops before writing. Copies in the test mode hold the player's saves
// once their tests begin and run side by side, so they neither take the lock
// (a player's copy started meanwhile is not turned away) nor mind it: the
// mode's switch is read here, its tests later, in the map data step.
bool RunGameDataStep(GameLoader&)
{
    if (!AutoTestModeIn("autotests.desc") &&
        ClaimSaveFolder(g_fileSystem.GetUserDirectory()) == SaveFolderClaim::InUse) {
        g_quitRequested = true;
        return true;
    }
    RunGameDataStartupStep();
    return true;
}

// A step that always counts, from a function of the code it loads.
template <void (*Load)()>
bool Always(GameLoader&)
{
    Load();
    return true;
}

} // namespace

// clang-format off
const GameLoader::Step GameLoader::kSteps[kStepCount] = {
    // name                function                                        flags          minimum time (ms)
    {"screen",             &GameLoader::RunScreenStep,                     0,             10.0f},
    {"strings",            &Always<LoadStrings>,                           kShowsStrings, 0.0f},
    {"fonts",              &Always<LoadFonts>,                             0,             0.0f},
    {"game data",          &RunGameDataStep,                               0,             0.0f},
    {"sound",              &Always<StartSound>,                            0,             0.0f},
    {"samples",            &Always<LoadSamples>,                           kShowsSounds,  0.0f},
    {"players",            &Always<RunPlayersStartupStep>,                 0,             0.0f},
    {"notifications",      &Always<RunNotificationsStartupStep>,           0,             0.0f},
    {"statistics",         &Always<LoadStatistics>,                        0,             0.0f},
    {"achievements",       &Always<RunAchievementsStartupStep>,            kShowsRewards, 0.0f},
    // Nothing to load: the title sees the rewards flag for one frame.
    {"pause",              nullptr,                                        0,             0.0f},
    {"preloaded textures", &GameLoader::RunPreloadedTexturesStep,          0,             0.0f},
    {"scene layouts",      &Always<LoadAllSceneLayouts>,                   0,             0.0f},
    {"skeletons",          &Always<LoadSkeletons>,                         0,             0.0f},
    {"board resources",    &Always<board_load::LoadStartupBoardResources>, 0,             0.0f},
    {"map data",           &Always<LoadMapData>,                           0,             0.0f},
    {"map textures",       &Always<PreloadMapTextures>,                    0,             0.0f},
    // Last, so nothing before it draws numbers that depend on the time.
    {"comics",             &Always<RunComicsStartupStep>,                  kSeedsRandom,  0.0f},
};
// clang-format on

const char* GameLoader::StepName(int step)
{
    return step >= 0 && step < kStepCount ? kSteps[step].name : "";
}

void GameLoader::Reset()
{
    *this = GameLoader();
}

bool GameLoader::IsDone() { return m_step >= m_stepCount && m_minimumTime <= 0.0f; }

void GameLoader::LoadStep()
{
    if (m_step < m_stepCount) {
        const Step& step = kSteps[m_step];
        if (step.flags & kSeedsRandom)
            crt::srand(static_cast<unsigned>(std::time(nullptr)));
        if (step.run && !step.run(*this))
            return; // no screen yet: the screen step again next time
        m_shown = step.flags;
        if (step.minimumTime > 0.0f)
            m_minimumTime = step.minimumTime;
    }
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
        Report(Severity::Warning, "GameLoader",
               "GameLoader: the renderer has not started; the start-up waits for a screen\n");
    m_noScreenReported = true;
    return false;
}

bool GameLoader::RunScreenStep(GameLoader& loader)
{
    crt::ReturnLargeBlocksToSystem();
    if (!loader.StartScreenAndFiles())
        return false;
    // Programs compile only in a running GL context (not under a test's
    // stand-in screen).
    if (services::IsRendererStarted())
        LoadShaderPrograms();
    g_textureCache.RegisterAllImages();
    g_textureCache.SetMipmaps(true);
    // The title picture, drawn in the first frame, decodes on a worker while
    // the rest of this step runs.
    if (services::IsRendererStarted())
        g_textureCache.Prefetch(FindTitleScreenTexture());
    ConfigFile textureLists;
    ReadDescription("textures.preload", textureLists);
    std::vector<std::string> alphaMasks;
    textureLists.GetStringList("AlphaMaskTextures", alphaMasks);
    g_textureCache.SetAlphaMaskTextures(alphaMasks);
    loader.m_preloadedTextures.clear();
    textureLists.GetStringList("PreloadedTextures", loader.m_preloadedTextures);
    ReadTextureLists(textureLists);
    g_tileSize = TileSizeForScreen(static_cast<int>(g_renderState.GetScreenWidth()),
                                   static_cast<int>(g_renderState.GetScreenHeight()));
    LoadDisplaySettings();
    g_textureCache.LoadAtlasGroup("", "");
    ApplyWindowMode(g_gameSettings.fullScreen);
    if (g_appWindow)
        g_appWindow->SetCustomCursor(g_gameSettings.customCursor);
    return true;
}

bool GameLoader::RunPreloadedTexturesStep(GameLoader& loader)
{
    if (services::IsRendererStarted())
        g_textureCache.BindAll(loader.m_preloadedTextures);
    return true;
}
