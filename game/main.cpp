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

#include "records/GameSettings.h"
#include "shell/GameNotifications.h"
#include "shell/LivesRefill.h"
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

// The drawing programs named by "shaders.desc" (stored scrambled).
void LoadShaderPrograms()
{
    std::string text;
    FileNode* node = g_fileSystem.Find("shaders.desc");
    if (!node || !node->ReadText(text, true)) {
        // Every draw then runs without a program: a black screen.
        ReportError("Shaders: 'shaders.desc' is missing or empty; nothing will be drawn\n");
        return;
    }
    FlattenLineBreaks(text); // description files are read as one line, as the loader does
    g_shaderRegistry.LoadShaders(ConfigFile(text));
}

// The start-up work as far as the engine's services exist: the renderer on the
// window and the file system; once the renderer runs, the window mode
// (windowed) and the arrow cursor.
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
    SetNotificationsFrontEnd(&g_notifications);
    PineconeServices game;
    return RunApplication(game);
}
