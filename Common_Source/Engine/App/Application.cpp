/*
 * Runs the game's whole session. RunApplication creates the window and publishes it and the game
 * services through globals. It then sets the data and user folders, starts the first scene when
 * none is current, and hands control to RunMessageLoop until a quit. The loop handles every
 * waiting window message before it runs a frame. After the loop, OnQuit and ShutdownEngine run
 * while the window still exists, and the globals are cleared around its destruction.
 */
#include "App/Application.h"

#include "App/InputRouting.h"
#include "App/Language.h"
#include "App/MainThreadQueue.h"
#include "Core/Diagnostics.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "Window/AppWindow.h"

#include "Platform/Folders.h"
#include "Platform/GLContext.h"
#include "Platform/WindowMessages.h"

bool g_quitRequested = false;

namespace {
// Frames the loop updated and drew; told at exit, so that a run without a
// visible window still shows that it played.
long long g_framesDrawn = 0;
} // namespace

std::string GetDataDirectory()
{
    const std::string cwd = platform::GetWorkingDirectory();
    // An empty working directory gives the relative path "data" instead of joining onto nothing.
    return cwd.empty() ? std::string("data") : platform::JoinPath(cwd, "data");
}

std::string GetUserDirectory()
{
    const std::string base = platform::GetAppDataFolder();
    if (base.empty()) {
        Report(Severity::Error, "Application",
               "Application: no application-data folder (neither XDG_DATA_HOME nor a home folder)\n");
        // Callers get an empty string when there is no base folder; the folder creations below are
        // not checked.
        return std::string();
    }
    std::string path = platform::JoinPath(base, "Brindleworks");
    platform::CreateFolder(path);
    path = platform::JoinPath(path, "Pinecone1");
    platform::CreateFolder(path);
    return path;
}

void RunMessageLoop()
{
    platform::WindowMessage message;
    while (!g_quitRequested) {
        // While messages wait, each pass handles one and skips the frame, so a burst of input
        // delays drawing.
        if (platform::g_messagePump.Peek(&message)) {
            if (message.kind == platform::MessageKind::Quit) {
                g_quitRequested = true;
                break;
            }
            RouteWindowMessage(message);
            continue;
        }
        if (g_currentScene) {
            UpdateFrame();
            RenderFrame();
            ++g_framesDrawn;
        } else {
            // With no scene, queued tasks still run, one entry per pass.
            g_mainThreadQueue.RunOne();
        }
        // The buffer is swapped on every frame pass, with or without a scene.
        if (g_appWindow)
            platform::SwapGLWindow(g_appWindow->GetWindowHandle());
    }
}

int RunApplication(GameServices& game)
{
    g_gameServices = &game;
    platform::g_messagePump.Reset();
    ResetInputRouting();
    {
        AppWindow window;
        if (!window.GetWindowHandle()) {
            // Without a window there is nothing to show and no way to close.
            g_gameServices = nullptr;
            return 1;
        }
        g_appWindow = &window;
        g_renderWindow = &window;
        window.Show();

        g_gameDataDirectory = GetDataDirectory();
        g_userDirectory = GetUserDirectory();

        // A scene made current before this call skips both the start-up step and the first-scene
        // switch.
        if (!g_currentScene) {
            game.RunStartupStep();
            if (BaseScene* first = game.GetFirstScene())
                first->SwitchTo();
        }
        SelectLanguage();

        g_framesDrawn = 0;
        // Start-up may already have asked to quit, in which case no frame runs.
        if (!g_quitRequested)
            RunMessageLoop();
        Report(Severity::Note, "Application", "Frames drawn: %lld\n", g_framesDrawn);

        if (g_currentScene)
            g_currentScene->OnQuit();
        ShutdownEngine();
        g_appWindow = nullptr;
        // This is cleared only while it still points at this window, since other code may have
        // repointed it.
        if (g_renderWindow == &window)
            g_renderWindow = nullptr;
    }
    // This is still set while the window's destructor runs at the closing brace above.
    g_gameServices = nullptr;
    return 0;
}
