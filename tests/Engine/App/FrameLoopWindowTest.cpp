// The frame loop on a real window: the frame render's order through the
// game's renderer logging its calls, and a whole run of the application that
// the window's close ends: the audio paused, no frame after it, the current
// scene's OnQuit once, then the shutdown once.
#include "../Scene/RecordingScene.h"
#include "../Sound/FakeSoundHost.h"
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "App/Application.h"
#include "FX/FXBase.h"
#include "FX/FXHost.h"
#include "Render/Matrix4.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Services/GameServices.h"
#include "Sound/SoundManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One log that the renderer, the effects, the scenes and the services all append to, so their
// order can be compared.
std::vector<std::string> g_log;

// The game's renderer, saying what the frame render asks of it.
class LoggingGL : public RendererGLSdl {
public:
    // Each override logs its name and then calls the real renderer, so the frame still draws.
    void ResetViewport() override
    {
        g_log.push_back("ResetViewport");
        RendererGLSdl::ResetViewport();
    }
    void SetWorldMatrix(const Matrix4& m) override
    {
        g_log.push_back("SetWorldMatrix");
        RendererGLSdl::SetWorldMatrix(m);
    }
    void SetProjectionMatrix(const Matrix4& m) override
    {
        g_log.push_back("SetProjectionMatrix");
        RendererGLSdl::SetProjectionMatrix(m);
    }
    void BeginFrame() override
    {
        g_log.push_back("BeginFrame");
        RendererGLSdl::BeginFrame();
    }
    void Clear(float r, float g, float b, float a) override
    {
        // Each colour part is cast to int, so a clear to 0, 0, 0, 1 logs "Clear 0001".
        g_log.push_back("Clear " + std::to_string(int(r)) + std::to_string(int(g)) + std::to_string(int(b)) +
                        std::to_string(int(a)));
        RendererGLSdl::Clear(r, g, b, a);
    }
    void EndFrame() override
    {
        g_log.push_back("EndFrame");
        RendererGLSdl::EndFrame();
    }
};

class LayerFX : public FXBase {
public:
    explicit LayerFX(int onLayer)
    {
        layer = onLayer;
        // A lifetime of 1000 keeps the effect alive through the frame being tested.
        SetLifetime(1000.0f);
    }
    void Render() override { g_log.push_back("layer " + std::to_string(layer)); }
};

TEST(FrameRender, TheRendererTheSceneAndTheEffectLayersInOrder)
{
    testing_support::TestGLWindow window(64, 48);
    REQUIRE_GL_WINDOW(window);
    // The previous renderer is kept so the end of the test can put it back.
    std::unique_ptr<Renderer> previous = g_renderState.SwapRenderer(std::make_unique<LoggingGL>());
    auto* gl = static_cast<LoggingGL*>(g_renderState.GetRenderer());
    gl->SetTargetWindow(window.window());
    ASSERT_TRUE(g_renderState.Init());
    RecordingScene scene("S", &g_log);
    g_currentScene = &scene;
    g_fxHost.Clear();
    // Added out of order so the log proves that the frame render sorts by layer.
    for (int layer : {8, 0, 3, 7, 1, 6, 2, 5, 4}) // layer 0 is never drawn
        g_fxHost.Add(std::make_unique<LayerFX>(layer));
    g_log.clear();

    RenderFrame();
    // Layers 1 to 6 come between the underlay and the scene, 7 and 8 after it, all inside
    // BeginFrame and EndFrame.
    EXPECT_EQ(g_log, (std::vector<std::string> {"ResetViewport", "SetWorldMatrix", "SetProjectionMatrix", "BeginFrame",
                                                "Clear 0001", "S.RenderUnderlay", "layer 1", "layer 2", "layer 3",
                                                "layer 4", "layer 5", "layer 6", "S.Render", "layer 7", "layer 8",
                                                "EndFrame"}));

    g_fxHost.Clear();
    g_currentScene = nullptr;
    // The renderer is shut down before its window is detached and the previous renderer returns.
    gl->Shutdown();
    gl->SetTargetWindow(nullptr);
    g_renderState.SwapRenderer(std::move(previous));
}

// The first scene: it asks the system to close the window in its third frame.
class ClosingScene : public RecordingScene {
public:
    ClosingScene() : RecordingScene("S", &g_log) { }
    void Update() override
    {
        g_log.push_back("S.Update");
        // The quit event is pushed in the third update, so the loop must stop before a fourth.
        if (++m_frames == 3) {
            SDL_Event quit {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        RecordingScene::Update();
    }

private:
    int m_frames = 0;
};

// Gives the run its first scene and logs the two shutdown calls.
class RunServices : public GameServices {
public:
    BaseScene* GetFirstScene() override { return &scene; }
    void DeleteBoard() override { g_log.push_back("DeleteBoard"); }
    void ClearObstacleDescriptions() override { g_log.push_back("ClearObstacles"); }
    ClosingScene scene;
};

class PauseLoggingHost : public FakeSoundHost {
public:
    void PauseAll() override
    {
        g_log.push_back("PauseAll");
        FakeSoundHost::PauseAll();
    }
};

TEST(RunApplication, ClosingTheWindowPausesTheAudioEndsTheLoopAndQuitsOnce)
{
    // Without a display there is no window to open.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    // The run makes its user folder under the application-data folder.
    const std::string home = testing_support::MakeTempDir("run-application");
    // The old value is kept so the environment can be restored after the run.
    const char* oldDataHome = std::getenv("XDG_DATA_HOME");
    const std::string restore = oldDataHome ? oldDataHome : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The sound host logs PauseAll, so the audio pause shows in the log.
    g_soundManager.InitWithHost(std::make_unique<PauseLoggingHost>());
    g_quitRequested = false;
    g_log.clear();

    RunServices services;
    const int result = RunApplication(services);

    g_currentScene = nullptr;
    g_quitRequested = false;
    g_soundManager.InitWithHost(nullptr);
    if (oldDataHome)
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The test reads a result of 1 as no window and skips.
    if (result == 1)
        GTEST_SKIP() << "no window";
    EXPECT_EQ(result, 0);
    std::vector<std::string> seen;
    // Render and mouse entries are dropped because their number depends on frames drawn and
    // pointer position.
    for (const std::string& entry : g_log)
        if (entry != "S.Render" && entry != "S.RenderUnderlay" && entry.compare(0, 7, "S.Mouse") != 0)
            seen.push_back(entry);
    // Exactly three updates, then the pause, one OnQuit and the two shutdown calls, each once.
    EXPECT_EQ(seen, (std::vector<std::string> {"S.Enter", "S.Activate", "S.Update", "S.Update", "S.Update", "PauseAll", "S.OnQuit",
                                               "DeleteBoard", "ClearObstacles"}));
}

} // namespace
