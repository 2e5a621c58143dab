#pragma once
#include <string>

class GUIElement;

// The one place where the application and the scene base reach the
// engine's other services (renderer, effects, sound, skeletal animations,
// GUI registry, files, fonts, textures, notifications, ads). Each function
// says which service it stands for; EngineServices.cpp lists which of them
// are still empty.
namespace services {

// Renderer and 2D drawing state.
bool StartRenderer(); // RenderState::Init: the GL context on g_renderWindow
void StopRenderer();  // Renderer::Shutdown: context released
bool IsRendererStarted();
void UpdateScreenSize(); // RenderState::UpdateScreenSize
float ScreenWidth();     // 1 until the renderer has started
float ScreenHeight();
void BeginFrameRender();           // viewport, matrices, BeginFrame, clear to opaque black, counters 0
void EndFrameRender();             // Renderer::EndFrame
void DrawDialogCover(float alpha); // "tilelocked.png" over the screen at this opacity

// Effects.
void UpdateEffects();      // FXHost::Update of g_fxHost
void RenderEffectLayers(); // layers 1 to 6
void RenderEffectLayer(int layer);
void DeleteAllEffects();

// Frame-update services.
void UpdateGuiRegistry();          // every visible element, then the deletion queue
void UpdateSpineAnimations();      // SpineAnimation::UpdateAll
void UpdateSound();                // SoundManager::Update
void UpdateAds(float frameTimeMs); // ad providers, then the ad host's timer
void PauseAllAudio();              // SoundHostImpl::PauseAll when the back-end exists
// TextureCache::UploadPrefetched with a frame's budget, when the renderer
// has started: images decoded ahead are uploaded over the frames before the
// scene that binds them.
void UploadPrefetchedTextures();

// GUI registry: pointer events offered to the enabled elements.
GUIElement* GuiMouseDown(float x, float y);
void GuiMouseMove(float x, float y);

// Files.
bool IsFileSystemReady();
void ReloadAtlasGroup(); // TextureCache::LoadAtlasGroup with the empty group
// Reads a strings file through the file system without descrambling; false
// when it does not exist.
bool ReadStringsFile(const std::string& name, std::u16string* text);
void SetLanguage(const std::string& code);

// Shutdown steps, in the order ShutdownEngine calls them.
void ShutdownNotifications();
void DeleteAllFonts();
void DeleteAllSprites();
void DeleteAllSpineAnimations(); // animations, then atlases
void DeleteAllTextures();        // textures, then atlases

} // namespace services
