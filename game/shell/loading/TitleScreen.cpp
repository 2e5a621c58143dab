#include "TitleScreen.h"

#include "GameLoader.h"
#include "LevelLoader.h"
#include "level/AutoTestScenes.h"
#include "LoadingScene.h"

#include "Core/FrameGlobals.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Sound/SoundManager.h"
#include "Texture/TextureCache.h"
#include "records/GameSettings.h"

#include <algorithm>
#include <string>

TitleScreen g_titleScreen;

namespace {
const char* const kMenuMusic = "music_menu.ogg";
} // namespace

TitleScreen::TitleScreen() : BaseScene(SceneId::TitleScreen) { m_layoutNames = {"titlescreen"}; }

void TitleScreen::ResetSplashes()
{
    m_splashNumber = 0;
    m_splashTime = -1.0f;
    m_splash = nullptr;
}

void TitleScreen::Update()
{
    if (g_gameLoader.IsDone()) {
        // Only now does the entrance run on, then the exit; the request is
        // made again every frame until the switch happens.
        BaseScene::Update();
        g_textureCache.DropPrefetches(); // a title picture of another language
        if (g_autoTestEnabled) {
            g_startAutoTestScene.SwitchTo();
        } else {
            StartMapLoading();
            g_loadingScene.SetShowHints(false);
            g_loadingScene.SwitchTo();
        }
        return;
    }
    if (ShowsSplash())
        AdvanceSplash();
    else
        g_gameLoader.LoadStep();
    // In the frame of the strings step only: the first splash; when a splash
    // has just ended on a missing number, one more number (a single gap is
    // skipped).
    if (!ShowsSplash() && g_gameLoader.StringsLoaded())
        AdvanceSplash();
    if (g_gameLoader.SoundsLoaded()) {
        g_soundManager.LoadMusic(kMenuMusic);
        const int32_t music = g_soundManager.MusicHandle(kMenuMusic);
        if (music != SoundHostImpl::kNoHandle)
            g_soundManager.SwitchMusic(music, false, 0);
    }
}

Texture* TitleScreen::LoadSplashTexture(int number)
{
    return g_textureCache.FindPreferVariant("splash" + std::to_string(number) + ".jpg", "");
}

void TitleScreen::AdvanceSplash()
{
    m_splashTime = std::max(0.0f, m_splashTime - g_frameTime);
    if (m_splashTime != 0.0f)
        return;
    // The picture shown is no longer needed on the card.
    if (m_splash && m_splash->IsLoaded())
        g_textureCache.Release(m_splash);
    ++m_splashNumber;
    m_splash = LoadSplashTexture(m_splashNumber);
    if (!m_splash)
        m_splashTime = -1.0f;
    else if (m_splashNumber == 1 && g_gameSettings.fullScreen)
        m_splashTime = kFirstFullScreenSplashMs;
    else
        m_splashTime = kSplashMs;
}

void TitleScreen::Render(const ColorF&)
{
    if (!services::IsRendererStarted())
        return;
    if (ShowsSplash())
        RenderSplash();
    else
        RenderLoading();
}

void TitleScreen::RenderSplash()
{
    if (!m_splash)
        return;
    g_renderState.BindTexture(m_splash); // loads it, which gives its size
    const float w = g_renderState.GetScreenWidth();
    const float h = g_renderState.GetScreenHeight();
    const UVRect uv = ComputeSplashRects(static_cast<float>(m_splash->imageWidth),
                                         static_cast<float>(m_splash->imageHeight), w, h);
    const ColorF white {1.0f, 1.0f, 1.0f, 1.0f};
    g_renderState.DrawQuad(Vec3 {0.0f, 0.0f, 0.0f}, Vec3 {w, 0.0f, 0.0f}, Vec3 {0.0f, h, 0.0f}, Vec3 {w, h, 0.0f},
                           uv, white, white, white, white);
}

void TitleScreen::RenderLoading()
{
    DrawTitleScreenImage();
    if (!GetControls().empty()) {
        const float done = static_cast<float>(g_gameLoader.GetStep()) / GameLoader::kStepCount;
        DrawLoadingBar(*this, std::min(1.0f, done));
    }
}

void TitleScreen::LoadLayout(bool noBind)
{
    BaseScene::LoadLayout(noBind);
    const GUIControl* anchor = FindControl("rect_bind_to_bottom");
    if (m_controls.empty() || !anchor)
        return;
    const float w = g_renderState.GetScreenWidth();
    const float h = g_renderState.GetScreenHeight();
    const float down = h - anchor->rect.y1;
    if (down == 0.0f)
        return;
    for (GUIControl& control : m_controls) {
        control.rect.y0 += down;
        control.rect.y1 += down;
    }
    const GUIControl* bar = FindControl("loading");
    if (!bar)
        return;
    const float across = w / 2.0f - bar->GetCentre().x;
    for (GUIControl& control : m_controls) {
        control.rect.x0 += across;
        control.rect.x1 += across;
    }
}

void TitleScreen::ReleaseControls()
{
    ReleaseTextures();
    m_controlsCreated = false;
}

void TitleScreen::ReleaseTextures()
{
    // Handed over to the loading scene that shows this same picture and bar:
    // freeing them now would only decode and upload them again in its first
    // frame. That scene frees the picture when it leaves.
    if (g_pendingScene == &g_loadingScene && !g_loadingScene.ShowsHints())
        return;
    BaseScene::ReleaseTextures();
    if (Texture* title = FindTitleScreenTexture(); title && title->IsLoaded())
        g_textureCache.Release(title);
}

UVRect ComputeSplashRects(float w, float h, float screenW, float screenH)
{
    float hu = 0.5f;
    float hv = 0.5f;
    if (w == h) {
        if (screenH > screenW)
            hu = 0.5f * screenW / screenH;
        else
            hv = 0.5f * screenH / screenW;
    } else if (w > h && screenW >= screenH && h > 0.0f && w / h > screenW / screenH) {
        hu = 0.5f * (screenW / screenH) / (w / h);
    }
    return UVRect {0.5f - hu, 0.5f - hv, 0.5f + hu, 0.5f + hv};
}
