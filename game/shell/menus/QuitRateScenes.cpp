/*
 * Runs two small dialogs built on shared layouts, each placing its buttons only while it is the
 * current or pending scene. QuitGameScene draws the question on the common mount with green Yes
 * and No buttons; Yes silences audio and posts the quit message. RateGameScene borrows the
 * level-goal panel and follows the transition position. Its Activate resets and saves the rating
 * counter, and a star click returns to the parent, marking the rating done for four or five stars.
 */
#include "QuitRateScenes.h"

#include "progress/SettingsFile.h"

#include "Files/StringTable.h"
#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "GUI/GUIRegistry.h"
#include "Platform/WindowMessages.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Sound/SoundHostImpl.h"
#include "Sound/SoundManager.h"
#include "Texture/TextureCache.h"
#include "records/GameSettings.h"

QuitGameScene g_quitGameScene;
RateGameScene g_rateGameScene;

namespace {

// The dialog's text centred in the control's rect moved by the offset.
void DrawCentredText(const BaseScene& scene, const std::string& key, const std::string& control, PointF offset)
{
    const GUIControl* rect = scene.FindControl(control);
    // A missing control or a renderer that has not started both skip the text without notice.
    if (!rect || !services::IsRendererStarted())
        return;
    scene.DrawControlText(g_stringTable.Get(key), control, rect->GetCentre() + offset, true, true);
}

void DrawMountAt(const BaseScene& scene, const std::string& name, PointF offset)
{
    if (services::IsRendererStarted())
        scene.DrawControlAt(name, offset);
}

// Only while no dialog is open over the scene (its controls are then released).
bool IsTopmost(const BaseScene& scene) { return g_currentScene == &scene || g_pendingScene == &scene; }

} // namespace

// ---------------------------------------------------------------- quit

QuitGameScene::QuitGameScene() : BaseScene(SceneId::QuitGame) { m_layoutNames = {"common", "quitgame"}; }

void QuitGameScene::ReleaseControls()
{
    DeleteSceneControls();
    m_yes = m_no = nullptr;
}

void QuitGameScene::PlaceAnswer(ControlId id, ButtonWithNonUniformText*& button, const std::string& name,
                                PointF offset)
{
    const std::string rect = "rect_button_" + name;
    SetupTextButton(id, button, rect, rect + "_hl", offset);
    // A failed setup leaves the button null, and its label and green pictures are skipped.
    if (!button)
        return;
    PlaceButtonText(button, g_stringTable.Get("quitgame_" + name), rect + "_text", rect + "_hl_text", offset);
    const GUIControl* green = FindControl("cmn_button_green");
    const GUIControl* greenPressed = FindControl("cmn_button_green_hl");
    // Missing green controls leave the button without those pictures rather than failing.
    button->SetNormalTexture(green ? green->texture : nullptr);
    button->SetPressedTexture(greenPressed ? greenPressed->texture : nullptr);
}

void QuitGameScene::PlaceControls()
{
    if (!IsTopmost(*this))
        return;
    const PointF o = GetMountOffset();
    PlaceAnswer(ControlId::Yes, m_yes, "yes", o);
    PlaceAnswer(ControlId::No, m_no, "no", o);
}

void QuitGameScene::Render(const ColorF&)
{
    const PointF o = GetMountOffset();
    DrawMountAt(*this, "cmn_mount", o);
    DrawCentredText(*this, "quitgame_message", "rect_text", o);
    GUIRegistry::Render(this);
}

void QuitGameScene::MouseUp(float x, float y)
{
    const GUIElement* element = GUIRegistry::MouseUp(x, y);
    if (!element)
        return;
    if (element == m_yes) {
        // Silence first: the loop may take a moment to end.
        if (g_soundHost)
            g_soundHost->PauseAll();
        platform::g_messagePump.PostQuit();
    } else if (element == m_no) {
        Back();
    }
}

// ---------------------------------------------------------------- rate

RateGameScene::RateGameScene() : BaseScene(SceneId::RateGame) { m_layoutNames = {"levelgoal", "rate"}; }

void RateGameScene::Activate()
{
    BaseScene::Activate();
    // Zero restarts the counting each time the dialog opens; a later four- or five-star click
    // overwrites it with -1.
    g_gameSettings.rateCount = 0;
    SaveSettings();
}

void RateGameScene::ReleaseControls()
{
    DeleteSceneControls();
    for (Button*& star : m_stars)
        star = nullptr;
}

PointF RateGameScene::GetPanelOffset() const
{
    const GUIControl* mount = FindControl("lg_mount");
    const PointF at = GetTransitionPosition();
    // Example: a transition position of (400, 300) and a mount centred at (512, 384) give an
    // offset of (-112, -84), moving the panel's centre onto the transition point. Without a mount
    // there is no shift.
    return mount ? at - mount->GetCentre() : PointF {0.0f, 0.0f};
}

void RateGameScene::PlaceControls()
{
    if (!IsTopmost(*this))
        return;
    const PointF o = GetPanelOffset();
    for (int n = 1; n <= 5; ++n) {
        const std::string star = "star" + std::to_string(n);
        Button*& button = m_stars[n - 1];
        // Star n takes the id n steps after No; for example, star 3 is No + 3.
        SetupButton(ControlId(int(ControlId::No) + n), button, star, "rect_" + star + "_hl", o);
        if (!button)
            continue;
        const GUIControl* look = FindControl(star);
        button->SetNormalTexture(look ? look->texture : nullptr);
        // Both states use the same picture, so a star does not change when pressed.
        button->SetPressedTexture(look ? look->texture : nullptr);
    }
}

void RateGameScene::Render(const ColorF&)
{
    const PointF o = GetPanelOffset();
    DrawMountAt(*this, "lg_mount", o);
    const GUIControl* avatarRect = FindControl("rect_lg_avatar");
    // The avatar comes from the texture cache, not the layout, and is sized to the avatar
    // rectangle.
    Texture* avatar = g_textureCache.Find("ava1.png");
    if (avatarRect && avatar && services::IsRendererStarted()) {
        const RectF& r = avatarRect->rect;
        g_renderState.BindTexture(avatar);
        g_renderState.DrawQuadCentered(avatarRect->GetCentre() + o, PointF {r.x1 - r.x0, r.y1 - r.y0}, UVRect {},
                                       ColorF {1.0f, 1.0f, 1.0f, 1.0f});
    }
    DrawCentredText(*this, "rate_desc", "rect_text", o);
    GUIRegistry::Render(this);
}

void RateGameScene::MouseUp(float x, float y) { OnStarClicked(GUIRegistry::MouseUp(x, y)); }

void RateGameScene::OnStarClicked(const GUIElement* element)
{
    if (!element)
        return;
    for (int n = 1; n <= 5; ++n) {
        if (element != m_stars[n - 1])
            continue;
        // Four or five stars: never ask again. Fewer: the counting restarts.
        if (n >= 4)
            g_gameSettings.rateCount = -1;
        // With fewer than four stars the 0 set on Activate stays; a -1 is saved only by the next
        // settings write.
        Back();
        return;
    }
}
