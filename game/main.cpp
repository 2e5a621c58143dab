#include "App/Application.h"
#include "App/PlayTime.h"
#include "App/WindowMode.h"
#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "Render/ShaderRegistry.h"
#include "Scene/BaseScene.h"
#include "Services/EngineServices.h"
#include "Services/GameServices.h"
#include "Text/TextUtils.h"
#include "Texture/TextureCache.h"
#include "Window/AppWindow.h"
#include "shell/GameResourceLists.h"

#include "records/GameSettings.h"
#include "shell/GameNotifications.h"
#include "shell/LivesRefill.h"
#include "shell/GameScene.h"
#include "shell/Players.h"
#include "shell/SettingsFile.h"

namespace {

// Stands in for the title screen until the game shell provides it: a black
// screen, retrying the renderer's start while it is not up.
class StartupScene : public BaseScene {
public:
    StartupScene() : BaseScene(SceneId::TitleScreen) { }
    void Update() override;
};

// A stored-scrambled description file read as the loader reads it (one
// line); false when it is missing or empty.
bool ReadDescription(const char* name, ConfigFile& document)
{
    std::string text;
    FileNode* node = g_fileSystem.Find(name);
    if (!node || !node->ReadText(text, true))
        return false;
    FlattenLineBreaks(text);
    document.SetText(std::move(text));
    return true;
}

// The drawing programs named by "shaders.desc".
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

// Start-up step 0 as far as the engine's services exist: the renderer on the
// window and the file system; once the renderer runs, the drawing programs,
// the texture lists, the
// atlases, the window mode (windowed, which also sets the tile size) and the
// arrow cursor. The board's resources (board_load) come with the start-up
// loader's later steps.
void StartupStep()
{
    const bool rendererUp = services::StartRenderer();
    if (!g_fileSystem.IsInitialised()) {
        g_fileSystem.Init(g_gameDataDirectory, g_userDirectory);
        g_fileSystem.SetLogFileName("logfile.log");
    }
    if (!rendererUp)
        return;
    LoadShaderPrograms();
    g_textureCache.RegisterAllImages();
    g_textureCache.SetMipmaps(true);
    ConfigFile textureLists;
    ReadDescription("textures.preload", textureLists);
    ReadTextureLists(textureLists);
    g_textureCache.LoadAtlasGroup("", "");
    ApplyWindowMode(false);
    if (g_appWindow)
        g_appWindow->SetCustomCursor(false);
}

void StartupScene::Update()
{
    if (!services::IsRendererStarted())
        StartupStep();
    BaseScene::Update();
}

StartupScene g_startupScene;

// The game's side of the application's services.
class PineconeServices : public GameServices {
public:
    void RunStartupStep() override { StartupStep(); }
    BaseScene* GetFirstScene() override { return &g_startupScene; }
    void CheckLivesRefill(int64_t nowSeconds) override { ::CheckLivesRefill(nowSeconds); }
    bool IsSoundSwitchOn() override { return g_gameSettings.sound; }
    bool IsMusicSwitchOn() override { return g_gameSettings.music; }
    // Counted in memory only: the next save of the settings writes it.
    void AddPlayTime(float frameTimeMs, int64_t nowSeconds) override
    {
        AdvancePlayTime(&g_gameSettings.installTime, &g_gameSettings.totalGameTime, frameTimeMs, nowSeconds);
    }
    int GetCurrentPlayerStars() override { return ::GetCurrentPlayerStars(); }
};

} // namespace

int main(int, char**)
{
    InstallSettingsHooks();
    InstallGameSceneHooks(); // the played level and the HUD points, for the board
    SetNotificationsFrontEnd(&g_notifications);
    PineconeServices game;
    return RunApplication(game);
}
