/*
 * Holds one frame's update, its render and the engine shutdown, each as a fixed order of service
 * calls. RunMessageLoop calls UpdateFrame and then RenderFrame; RunApplication calls
 * ShutdownEngine after the loop.
 */
#include "App/Application.h"
#include "App/FrameClock.h"
#include "App/MainThreadQueue.h"
#include "Core/FrameGlobals.h"
#include "Scene/BaseScene.h"
#include "Services/EngineServices.h"
#include "Services/GameServices.h"

#include "Platform/SystemClock.h"

void UpdateFrame()
{
    // The clock goes first so that g_frameTime is current for the scene and every service this
    // frame.
    AdvanceFrameClock();
    g_mainThreadQueue.RunOne();
    // This runs before g_currentScene is read, so whatever it changes there applies to this
    // frame's Update.
    ApplySceneSwitch();
    if (g_currentScene)
        g_currentScene->Update();
    // After the scene, which may have asked for images or dropped some.
    services::UploadPrefetchedTextures();
    services::UpdateGuiRegistry();
    services::UpdateSpineAnimations();
    services::UpdateEffects();
    GameServices& game = CurrentGameServices();
    // Lives and play time are measured against wall-clock seconds, while play time also adds the
    // clamped frame time.
    game.CheckLivesRefill(platform::WallClockSeconds());
    services::UpdateSound();
    game.AddPlayTime(g_frameTime, platform::WallClockSeconds());
    services::UpdateAds(g_frameTime);
}

void RenderFrame()
{
    const ColorF white {1.0f, 1.0f, 1.0f, 1.0f};
    services::BeginFrameRender();
    if (g_currentScene)
        g_currentScene->RenderUnderlay(white);
    services::RenderEffectLayers();
    if (g_currentScene)
        g_currentScene->Render(white);
    // These two layers are drawn after the scene, so they lie over it.
    services::RenderEffectLayer(7);
    services::RenderEffectLayer(8);
    services::EndFrameRender();
}

void ShutdownEngine()
{
    GameServices& game = CurrentGameServices();
    game.DeleteBoard();
    services::DeleteAllEffects();
    services::ShutdownNotifications();
    services::DeleteAllFonts();
    game.ClearObstacleDescriptions();
    services::DeleteAllSprites();
    services::DeleteAllSpineAnimations();
    services::DeleteAllTextures();
    // Sprites, animations and fonts are deleted before textures, and the renderer stops last.
    services::StopRenderer();
}
