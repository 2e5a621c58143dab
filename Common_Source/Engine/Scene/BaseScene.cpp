/*
 * Gives every scene its default life cycle: the timed transition state machine and the drawing of
 * dialog stacks. Activate reads the layout, places controls and calls SetState(Activate), which
 * starts the slide and fade timers. Update counts both down by g_frameTime. When the slide reaches
 * zero, OnTransitionDone requests Active after Activate, or Inactive after Deactivate, and the
 * next Update applies that through SetState. GetTransitionPosition maps slide progress onto a
 * cubic path that depends on direction. A dialog uses that position and the fade to draw its
 * parent chain under a dimming cover.
 */
#include "Scene/BaseScene.h"

#include "Core/FrameGlobals.h"
#include "Services/EngineServices.h"
#include "Services/GameServices.h"

#include <algorithm>

namespace {
float ScreenW() { return services::ScreenWidth(); }
float ScreenH() { return services::ScreenHeight(); }
} // namespace

BaseScene::BaseScene(SceneId id) : m_id(id) { }

void BaseScene::Enter() { Activate(); }

void BaseScene::Leave(bool)
{
    // Clearing the parent ends this scene's underlay drawing until a parent is set again.
    DestroyTransitionAnimation();
    ReleaseControls();
    m_requestedState = SceneState::Inactive;
    m_parent = nullptr;
}

void BaseScene::Activate()
{
    LoadLayout(false);
    PlaceControls();
    m_controlsCreated = true;
    // The requested state must match, or Update would see Inactive (set by Leave) and switch
    // straight back.
    m_requestedState = SceneState::Activate;
    SetState(SceneState::Activate);
}

void BaseScene::ReleaseControls() { }

void BaseScene::Update()
{
    // This is the position before this frame's timers advance, compared below.
    const PointF placedAt = GetTransitionPosition();
    PlaceControls();
    if (m_requestedState != m_state)
        SetState(m_requestedState);
    if (m_fadeTimer > 0.0f)
        m_fadeTimer = std::max(0.0f, m_fadeTimer - g_frameTime);
    if (m_slideTimer > 0.0f) {
        m_slideTimer = std::max(0.0f, m_slideTimer - g_frameTime);
        // This fires once per slide, in the frame the timer hits zero; the requested state takes
        // effect in the next Update. For example, a 300 ms enter slide at 16 ms frames finishes in
        // the 19th frame.
        if (m_slideTimer == 0.0f)
            OnTransitionDone();
    }
    // A dialog draws its panel where its transition is after this step; its
    // buttons, placed before it, would be a frame behind the panel.
    const PointF drawnAt = GetTransitionPosition();
    // Only a dialog repeats the placement, and only when its position moved this frame.
    if (m_parent && drawnAt != placedAt)
        PlaceControls();
}

void BaseScene::Render(const ColorF&) { }

void BaseScene::RenderUnderlay(const ColorF& tint)
{
    if (!m_parent)
        return;
    // Stacked dialogs draw their whole chain from the bottom.
    m_parent->RenderUnderlay(tint);
    m_parent->Render(tint);
    services::DrawDialogCover(GetDialogCoverAlpha());
}

GUIElement* BaseScene::MouseDown(float x, float y) { return services::GuiMouseDown(x, y); }
void BaseScene::MouseMove(float x, float y) { services::GuiMouseMove(x, y); }
void BaseScene::MouseUp(float, float) { }
void BaseScene::MouseCancel() { }
bool BaseScene::Back() { return false; }
void BaseScene::KeyDown(int) { }
void BaseScene::Char(char16_t) { }

bool BaseScene::IsUnderOwnDialog() const
{
    const BaseScene* dialog = g_currentScene;
    if (!dialog || dialog == this)
        return false;
    const BaseScene* parent = dialog->GetParent();
    // This checks at most two levels up.
    return parent == this || (parent && parent->GetParent() == this);
}

void BaseScene::OnResize()
{
    // The previous flag is restored before the parent's OnResize, which sets its own flag.
    const bool resizing = m_resizing;
    m_resizing = true;
    LoadLayout(false);
    // The slide path is built from the screen size, so the running transition is restarted for the
    // new size.
    ReplayTransition();
    PlaceControls();
    m_resizing = resizing;
    if (m_parent)
        m_parent->OnResize();
}

void BaseScene::OnResume() { }

void BaseScene::OnTransitionDone()
{
    // Active and Inactive leave the request unchanged, so a finished slide in those states does
    // nothing.
    if (m_state == SceneState::Activate)
        m_requestedState = SceneState::Active;
    else if (m_state == SceneState::Deactivate)
        m_requestedState = SceneState::Inactive;
}

void BaseScene::OnQuit() { }
void BaseScene::PlaceControls() { }

void BaseScene::PlayTransition(const StateAnimation&) { StartTransition(); }

PointF BaseScene::GetAnchor() { return {ScreenW() * 0.5f, ScreenH() * 0.5f}; }

// Only the skeleton transition path scales; no scene of the game uses one.
float BaseScene::GetScale() { return 1.0f; }

void BaseScene::ReplayTransition()
{
    const StateAnimation animation = GetStateAnimationName();
    CurrentGameServices().ReplayWithResourceIndicators(*this, [this, &animation] { PlayTransition(animation); });
}

std::string BaseScene::GetTransitionSoundName(const std::string& animation, const std::string& state)
{
    std::string base = animation;
    // "activate_v" with state "open" gives "activate_open.ogg"; a suffix other than "_v" or "_h",
    // such as "_a", is kept.
    if (base.size() >= 2 && base[base.size() - 2] == '_' && (base.back() == 'v' || base.back() == 'h'))
        base.resize(base.size() - 2);
    return base + "_" + state + ".ogg";
}

PointF BaseScene::GetDiamondsIndicatorPosition() { return {ScreenW(), 0.0f}; }
PointF BaseScene::GetLivesIndicatorPosition() { return {0.0f, 0.0f}; }

bool BaseScene::SetState(SceneState s)
{
    // Re-entering the same state restarts neither timer.
    if (s == m_state)
        return false;
    m_state = s;
    const StateAnimation animation = GetStateAnimationName();
    switch (s) {
    case SceneState::Activate:
        CurrentGameServices().ShowResourceIndicators(*this);
        PlayTransition(animation);
        m_fadeTimer = m_fadeDuration = kFadeInMs;
        break;
    case SceneState::Deactivate:
        PlayTransition(animation);
        m_fadeTimer = m_fadeDuration = kFadeOutMs;
        break;
    // These also start a 400 ms leave slide, but the position for these states ignores it, and the
    // fade timer is left as it was.
    case SceneState::Active:
    case SceneState::Inactive:
        CurrentGameServices().RemoveUnwantedResourceIndicators(*this);
        PlayTransition(animation);
        break;
    }
    return true;
}

void BaseScene::StartTransition()
{
    // A skeleton transition would be played here when the scene names one; no
    // scene does, so the slide is the only transition.
    m_slideTimer = m_slideDuration = m_state == SceneState::Activate ? kEnterSlideMs : kLeaveSlideMs;
    BuildSlidePath(&m_slidePath, m_state == SceneState::Activate);
}

void BaseScene::BuildSlidePath(BezierSpline* path, bool entering)
{
    const float w = ScreenW();
    const float h = ScreenH();
    if (entering) {
        // For an 800x600 screen: (400,-300), (400,0), (400,450), (400,300), which is above the top
        // down to the centre. Leaving: (400,300), (400,150), (400,600), (400,900).
        path->controlPoints = {{w / 2, -h / 2}, {w / 2, 0.0f}, {w / 2, 0.75f * h}, {w / 2, h / 2}};
        path->easing = BezierSpline::kEaseIn;
    } else {
        path->controlPoints = {{w / 2, h / 2}, {w / 2, 0.25f * h}, {w / 2, h}, {w / 2, 1.5f * h}};
        path->easing = BezierSpline::kEaseOut;
    }
    path->RebuildPoints();
}

PointF BaseScene::GetTransitionPosition() const
{
    switch (m_state) {
    case SceneState::Activate:
    case SceneState::Deactivate:
        // Progress runs from 0 to 1 as the timer falls: leaving with 100 of 400 ms left gives
        // 0.75. The default duration of 1 avoids dividing by zero before the first slide.
        return m_slidePath.Evaluate(1.0f - m_slideTimer / m_slideDuration);
    case SceneState::Active:
        return {ScreenW() / 2, ScreenH() / 2};
    case SceneState::Inactive:
    default:
        // This is 1.5h, the same point the leaving path ends on.
        return {ScreenW() / 2, 1.5f * ScreenH()};
    }
}

BaseScene::StateAnimation BaseScene::GetStateAnimationName() const
{
    switch (m_state) {
    case SceneState::Activate: return {"activate", false};
    // Only the active animation loops.
    case SceneState::Active: return {"active", true};
    case SceneState::Deactivate: return {"deactivate", false};
    case SceneState::Inactive:
    default: return {"inactive", false};
    }
}

void BaseScene::DestroyTransitionAnimation()
{
    // Skeleton instances go back to their pool; no scene creates one yet.
    m_transitionAnimation = nullptr;
}

float BaseScene::GetDialogCoverAlpha() const
{
    // The cover fades in during Activate and Active and fades out otherwise. With 50 of 200 ms
    // left in Activate, f is 0.75 and alpha is 0.6; once Active has finished fading, alpha is 0.8;
    // Deactivate with 100 of 400 ms left gives 0.2.
    const float f = m_state == SceneState::Activate || m_state == SceneState::Active
                        ? 1.0f - m_fadeTimer / m_fadeDuration
                        : m_fadeTimer / m_fadeDuration;
    return kDialogCoverAlpha * f;
}
