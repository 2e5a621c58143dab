/*
 * Shows the outcome of a level once the board stops. Enter plays the jingle, starts the menu
 * music, resets both timers, registers the reward hook and, on a win, spawns a star light at the
 * popup's star. Update counts the slide timer down to zero and the reward timer below zero exactly
 * once. When the reward timer runs out, a win launches the star's flight to the counter and a loss
 * shows the click prompt. On a win, the landing hook shows the prompt and lifts the counter to the
 * real star count. A click while the prompt shows goes back to the map through the loading scene.
 */
#include "LevelEndScene.h"

#include "loading/LoadingScene.h"
#include "progress/Players.h"

#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Sound/SoundFiles.h"
#include "Sound/SoundManager.h"
#include "Texture/TextureCache.h"
#include "match3/field/BaseField.h"
#include "match3/media/GameEffects.h"

#include <algorithm>
#include <cmath>

LevelEndScene g_levelEndScene;

namespace {

// A free function because the reward hook takes a plain function pointer; it forwards to the one
// global scene.
void RewardLanded() { g_levelEndScene.OnRewardLanded(); }

RectF Shifted(const RectF& r, PointF by) { return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }

PointF ScreenCentre()
{
    return {g_renderState.GetScreenWidth() / 2.0f, g_renderState.GetScreenHeight() / 2.0f};
}

} // namespace

LevelEndScene::LevelEndScene() : BaseScene(SceneId::LevelEnd) { m_layoutNames = {"common", "levelend", "comicsscene"}; }

bool LevelEndScene::IsWon() { return g_currentField && g_currentField->IsWon(); }

void LevelEndScene::Enter()
{
    const bool won = IsWon();
    const char* jingle = won ? "scene_levelend_complete.ogg" : "scene_levelend_failed.ogg";
    g_soundManager.LoadSample(jingle);
    g_soundManager.PlaySample(jingle);
    g_soundManager.StopCurrentMusic();
    g_soundManager.PlayMusic(g_musicFiles[0], kMenuMusicDelayMs);

    // The scene is a single global reused for every level, so its timers and flags are reset on
    // each entry.
    m_popupTimer = kPopupSlideMs;
    m_rewardTimer = kRewardDelayMs;
    m_clickPromptShown = false;
    m_rewardLanded = false;
    // The star is booked already (by the in-level scene): its landing only
    // shows the prompt.
    SetLevelRewardHook(&RewardLanded);
    Activate();
    if (won)
        SpawnStarLight(kStarLightDelayMs, ScreenCentre() + StarOffset());
}

// The parent's Leave runs before the dialog's own teardown.
void LevelEndScene::Leave(bool back)
{
    // The in-level scene records the level's outcome first.
    if (m_parent)
        m_parent->Leave(back);
    // The 24-hour star light (and a flight still on its way) must not outlive
    // the dialog, keeping a stopped skeleton in the effect host.
    EndLevelEndEffects();
    DestroyTransitionAnimation();
    ReleaseControls();
    // With m_parent cleared, a second Leave does not reach the in-level scene again.
    m_requestedState = SceneState::Inactive;
    m_parent = nullptr;
}

void LevelEndScene::Update()
{
    // Clamped at zero so the slide parameter stays at 1 once the popup has arrived.
    m_popupTimer = std::max(0.0f, m_popupTimer - g_frameTime);
    // The timer is only stepped while it is not negative, so crossing zero fires its branch once;
    // at 1100 ms and 16 ms frames, that is on the 69th frame.
    if (m_rewardTimer >= 0.0f) {
        m_rewardTimer -= g_frameTime;
        if (m_rewardTimer < 0.0f) {
            if (IsWon())
                SpawnRewardFX();
            else
                m_clickPromptShown = true;
        }
    }
    BaseScene::Update();
}

PointF LevelEndScene::GetPopupOffset() const
{
    BezierSpline path;
    BuildSlidePath(&path, true);
    // The path parameter is 1 - timer/600: 0 at entry, 0.5 at 300 ms left and 1 once the timer is
    // clamped at 0.
    return path.Evaluate(1.0f - m_popupTimer / kPopupSlideMs);
}

PointF LevelEndScene::StarOffset() const
{
    const GUIControl* star = FindControl("star");
    const GUIControl* mount = FindControl("rect_avatar_mount");
    if (!star || !mount)
        return {0.0f, 0.0f};
    // The star's position relative to the avatar mount; it is zero when either control is missing
    // from the layout.
    return star->GetCentre() - mount->GetCentre();
}

RectF LevelEndScene::MovedRect(const std::string& name, PointF p) const
{
    const GUIControl* mount = FindControl("rect_avatar_mount");
    // With the mount centred at (400,300) and p at (420,250), every rect moves by (20,-50).
    const PointF by = mount ? p - mount->GetCentre() : PointF {0.0f, 0.0f};
    return Shifted(GetControlRect(name), by);
}

void LevelEndScene::SpawnRewardFX()
{
    // The flight starts where the popup's star is drawn now: the mount's slide position plus the
    // star's offset from the mount.
    const PointF from = GetPopupOffset() + StarOffset();
    SpawnRewardStarFly(kRewardFlightMs, from, GetStarsCounterPosition());
}

void LevelEndScene::OnRewardLanded()
{
    m_rewardLanded = true;
    m_clickPromptShown = true;
}

int LevelEndScene::GetShownStars() const
{
    const int stars = GetCurrentPlayerStars();
    // On a win before the landing, 5 stars show as 4, and 0 stays 0.
    return IsWon() && !m_rewardLanded && stars > 0 ? stars - 1 : stars;
}

void LevelEndScene::Render(const ColorF&)
{
    if (!services::IsRendererStarted())
        return;
    RenderPopup();
    if (IsWon())
        DrawStarsCounter(GetShownStars());
}

void LevelEndScene::RenderPopup()
{
    const PointF p = GetPopupOffset();
    const bool won = IsWon();
    if (const GUIControl* mount = FindControl("char1_mount"))
        mount->DrawInRect(MovedRect("rect_avatar_mount", p));
    if (won) {
        RenderFXLayer(5);
        if (const GUIControl* star = FindControl("star"))
            star->DrawInRect(MovedRect("star", p));
    }
    GUIControl avatar;
    avatar.texture = g_textureCache.Find(won ? "ava1_win.png" : "ava1_fail.png");
    avatar.DrawInRect(MovedRect("rect_avatar", p));
    const char* textRect = won ? "rect_win_text" : "rect_fail_text";
    const RectF r = MovedRect(textRect, p);
    // The text is drawn only if the layout has the outcome's text control.
    if (FindControl(textRect))
        DrawControlText(g_stringTable.Get(won ? "levelend_complete" : "levelend_failed"), textRect,
                        {(r.x0 + r.x1) / 2.0f, (r.y0 + r.y1) / 2.0f}, true, true);
    if (m_clickPromptShown)
        RenderClickPrompt();
}

void LevelEndScene::RenderClickPrompt() const
{
    const std::u16string text = g_stringTable.Get("levelend_click");
    Font* font = Font::Current();
    float w = 0.0f, h = 0.0f;
    Font::MeasureText(font, 1.0f, text, w, h);
    if (!font || w <= 0.0f || h <= 0.0f)
        return;
    const float screenW = g_renderState.GetScreenWidth();
    const float screenH = g_renderState.GetScreenHeight();
    // On a 1000x600 screen with 80-pixel tiles, the box spans x 100 to 900 and y 540 to 580.
    const RectF box {0.1f * screenW, screenH - 0.75f * g_tileSize, 0.9f * screenW, screenH - 0.25f * g_tileSize};
    // The prompt is scaled to fit both the height and the width of the box.
    const float scale = std::min((box.y1 - box.y0) / h, (box.x1 - box.x0) / w);
    if (scale <= 0.0f)
        return;
    // Both outcomes use the colours of the win text.
    ApplyTextColors(1.0f, "rect_win_text");
    Font::DrawText(font, scale, text, {(box.x0 + box.x1) / 2.0f, (box.y0 + box.y1) / 2.0f}, scale, true, true,
                   false);
}

float LevelEndScene::GetLeaveCoverAlpha() const
{
    if (m_state != SceneState::Deactivate && m_state != SceneState::Inactive)
        return -1.0f;
    // The value is 1.2 minus the ratio of fade timer to duration, capped at 1: 0.2 at a full timer
    // and 1 once the timer is at a fifth of its duration.
    return std::min(1.0f, 1.0f - m_fadeTimer / m_fadeDuration + 0.2f);
}

void LevelEndScene::RenderUnderlay(const ColorF& tint)
{
    BaseScene::RenderUnderlay(tint);
    const float alpha = GetLeaveCoverAlpha();
    if (alpha < 0.0f || !services::IsRendererStarted())
        return;
    // Without the cover texture, only the base underlay is drawn.
    if (Texture* cover = g_textureCache.Find("tilelocked.png")) {
        g_renderState.BindTexture(cover);
        g_renderState.DrawScreenCoverCentered(ColorF {1.0f, 1.0f, 1.0f, alpha});
    }
}

void LevelEndScene::MouseUp(float, float)
{
    // Clicks before the prompt appears are ignored.
    if (m_clickPromptShown)
        Back();
}

bool LevelEndScene::Back()
{
    StartMapLoading();
    g_loadingScene.SwitchTo();
    return true;
}
