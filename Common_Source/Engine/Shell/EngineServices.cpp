#include "Shell/EngineServices.h"

#include "Core/Diagnostics.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "Sound/SoundManager.h"
#include "Window/AppWindow.h"

#include "GLContext.h"

#include <GL/glew.h>

// Still empty here, to be wired as the services arrive:
// - renderer: StartRenderer/StopRenderer create and release the GL context
//   directly and BeginFrameRender only clears, until RenderState and the SDL
//   renderer take over (RenderState::Init, Renderer::Shutdown, the frame calls,
//   the screen size from the renderer); DrawDialogCover draws nothing;
// - GUI registry: UpdateGuiRegistry, GuiMouseDown, GuiMouseMove;
// - skeletal animations: UpdateSpineAnimations, DeleteAllSpineAnimations;
// - ads and notifications: UpdateAds, ShutdownNotifications;
// - texture atlases: ReloadAtlasGroup;
// - fonts, sprite descriptions, textures: the DeleteAll calls.
// Wired: the effect host (update, layers, shutdown), the sound manager
// (update, pause on close), the file system (language, strings files).

namespace services {
namespace {
void* s_glContext = nullptr;
float s_screenWidth = 1.0f;
float s_screenHeight = 1.0f;
} // namespace

bool StartRenderer()
{
    if (s_glContext)
        return true;
    if (!g_renderWindow || !g_renderWindow->GetSdlWindow())
        return false;
    std::string error;
    s_glContext = platform::CreateGLContext(g_renderWindow->GetSdlWindow(), &error);
    if (!s_glContext) {
        ReportError("Renderer: Can't Create A GL Rendering Context! %s\n", error.c_str());
        return false;
    }
    UpdateScreenSize();
    return true;
}

void StopRenderer()
{
    if (g_renderWindow && g_renderWindow->IsFullscreen())
        g_renderWindow->RestoreDisplayMode();
    platform::DestroyGLContext(s_glContext);
    s_glContext = nullptr;
}

bool IsRendererStarted() { return s_glContext != nullptr; }

void UpdateScreenSize()
{
    if (!s_glContext || !g_renderWindow)
        return;
    s_screenWidth = static_cast<float>(g_renderWindow->GetClientWidth());
    s_screenHeight = static_cast<float>(g_renderWindow->GetClientHeight());
}

float ScreenWidth() { return s_screenWidth; }
float ScreenHeight() { return s_screenHeight; }

void BeginFrameRender()
{
    if (!s_glContext)
        return;
    glViewport(0, 0, static_cast<GLsizei>(s_screenWidth), static_cast<GLsizei>(s_screenHeight));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void EndFrameRender() {}
void DrawDialogCover(float) {}

void UpdateEffects() { g_fxHost.Update(); }
void RenderEffectLayers() { RenderFXLayers(); }
void RenderEffectLayer(int layer) { RenderFXLayer(layer); }
void DeleteAllEffects() { g_fxHost.DestroyActive(); }

void UpdateGuiRegistry() {}
void UpdateSpineAnimations() {}
void UpdateSound() { g_soundManager.Update(); }
void UpdateAds(float) {}
void PauseAllAudio()
{
    if (g_soundHost)
        g_soundHost->PauseAll();
}

GUIElement* GuiMouseDown(float, float) { return nullptr; }
void GuiMouseMove(float, float) {}

bool IsFileSystemReady() { return g_fileSystem.IsInitialised(); }
void ReloadAtlasGroup() {}

bool ReadStringsFile(const std::string& name, std::u16string* text)
{
    FileNode* node = g_fileSystem.Find(name);
    return node && node->ReadTextW(*text, false);
}

void SetLanguage(const std::string& code) { g_fileSystem.SetLanguage(code); }

void ShutdownNotifications() {}
void DeleteAllFonts() {}
void DeleteAllSprites() {}
void DeleteAllSpineAnimations() {}
void DeleteAllTextures() {}

} // namespace services
