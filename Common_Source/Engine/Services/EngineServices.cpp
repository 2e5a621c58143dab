#include "Services/EngineServices.h"

#include "Core/Diagnostics.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Frontends/AdHost.h"
#include "Frontends/Notifications.h"
#include "GUI/GUIRegistry.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Window/AppWindow.h"

#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Texture/Sprite.h"
#include "Texture/TextureCache.h"

// Wired: the ad host (providers and timer) and the notification front end's
// shutdown (both with nothing behind them on this platform), the renderer and
// 2D drawing state, the dialog cover, textures, atlases, fonts, sprite
// descriptions, the skeletal animations (update, shutdown), the effect host (update, layers, shutdown), the sound manager
// (update, pause on close), the file system (language, strings files), the
// GUI registry (update, presses and moves; elements left at exit go with it).

namespace services {
namespace {
RendererGLSdl* GameRenderer()
{
    return dynamic_cast<RendererGLSdl*>(g_renderState.GetRenderer());
}
} // namespace

bool StartRenderer()
{
    RendererGLSdl* renderer = GameRenderer();
    if (!renderer)
        return false;
    if (renderer->HasContext())
        return true;
    if (!g_renderWindow || !g_renderWindow->GetWindowHandle())
        return false;
    renderer->SetTargetWindow(g_renderWindow->GetWindowHandle());
    // The renderer reports its own failures; the screen stays 1 x 1 then.
    return g_renderState.Init();
}

void StopRenderer()
{
    if (g_renderWindow && g_renderWindow->IsFullscreen())
        g_renderWindow->RestoreDisplayMode();
    if (RendererGLSdl* renderer = GameRenderer(); renderer && renderer->HasContext())
        renderer->Shutdown();
}

void UploadPrefetchedTextures()
{
    // About one big picture (a padded screen background) a frame, or several
    // small images: spread over the frames before the scene that binds them,
    // no frame takes more than a few of the software renderer's uploads.
    constexpr std::size_t kFrameBudgetBytes = 4 * 1024 * 1024;
    if (IsRendererStarted() && g_textureCache.PendingPrefetches() > 0)
        g_textureCache.UploadPrefetched(kFrameBudgetBytes);
}

bool IsRendererStarted()
{
    const RendererGLSdl* renderer = GameRenderer();
    return renderer && renderer->HasContext();
}

void UpdateScreenSize()
{
    if (IsRendererStarted())
        g_renderState.UpdateScreenSize();
}

float ScreenWidth() { return g_renderState.GetScreenWidth(); }
float ScreenHeight() { return g_renderState.GetScreenHeight(); }

void BeginFrameRender()
{
    if (!IsRendererStarted())
        return;
    Renderer* renderer = g_renderState.GetRenderer();
    renderer->ResetViewport();
    renderer->SetWorldMatrix(g_renderState.GetWorldMatrix());
    renderer->SetProjectionMatrix(g_renderState.GetProjectionMatrix());
    renderer->BeginFrame();
    renderer->Clear(0.0f, 0.0f, 0.0f, 1.0f);
    g_renderState.ResetCounters();
}

void EndFrameRender()
{
    if (IsRendererStarted())
        g_renderState.GetRenderer()->EndFrame();
}

void DrawDialogCover(float alpha)
{
    Texture* cover = g_textureCache.Find("tilelocked.png");
    if (!cover || !IsRendererStarted())
        return;
    g_renderState.BindTexture(cover);
    g_renderState.DrawScreenCoverCentered(ColorF {1.0f, 1.0f, 1.0f, alpha});
}

void UpdateEffects() { g_fxHost.Update(); }
void RenderEffectLayers() { RenderFXLayers(); }
void RenderEffectLayer(int layer) { RenderFXLayer(layer); }
void DeleteAllEffects() { g_fxHost.DestroyActive(); }

void UpdateGuiRegistry() { GUIRegistry::Update(); }
void UpdateSpineAnimations() { SpineAnimation::UpdateAll(); }
void UpdateSound() { g_soundManager.Update(); }
void UpdateAds(float frameTimeMs) { g_adHost.Update(frameTimeMs); }
void PauseAllAudio()
{
    if (g_soundHost)
        g_soundHost->PauseAll();
}

GUIElement* GuiMouseDown(float x, float y) { return GUIRegistry::MouseDown(x, y); }
void GuiMouseMove(float x, float y) { GUIRegistry::MouseMove(x, y); }

bool IsFileSystemReady() { return g_fileSystem.IsInitialised(); }
void ReloadAtlasGroup() { g_textureCache.LoadAtlasGroup("", ""); }

bool ReadStringsFile(const std::string& name, std::u16string* text)
{
    FileNode* node = g_fileSystem.Find(name);
    return node && node->ReadTextW(*text, false);
}

void SetLanguage(const std::string& code) { g_fileSystem.SetLanguage(code); }

void ShutdownNotifications()
{
    if (Notifications* notifications = GetNotificationsFrontEnd())
        notifications->Stop();
}
void DeleteAllFonts() { Font::DeleteAll(); }
void DeleteAllSprites() { Sprite::DeleteAll(); }
void DeleteAllSpineAnimations()
{
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
}
void DeleteAllTextures()
{
    g_textureCache.DeleteAllTextures();
    g_textureCache.DeleteAllAtlases();
}

} // namespace services
