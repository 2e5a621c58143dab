#pragma once
#include "FX/BezierSpline.h"
#include "Render/PointF.h"
#include "Render/RenderTypes.h"
#include "Scene/SceneTypes.h"

#include <string>
#include <vector>

class GUIElement;
class SpineAnimation;

// Every screen of the game is one global object of a class derived from
// BaseScene. Exactly one scene is current (g_currentScene); it gets the frame
// update, both render calls and all window input. A scene comes in and goes
// out through timed transitions; a dialog is a scene whose parent is the scene
// it covers, drawn dimmed beneath it.
class BaseScene {
public:
    // The state animation of a transition state: its name and whether it loops.
    struct StateAnimation {
        std::string name;
        bool loop = false;
    };

    static constexpr float kEnterSlideMs = 300.0f;
    static constexpr float kLeaveSlideMs = 400.0f;
    static constexpr float kFadeInMs = 200.0f;
    static constexpr float kFadeOutMs = 400.0f;
    // Opacity of the cover drawn over the scene under an active dialog.
    static constexpr float kDialogCoverAlpha = 0.8f;

    explicit BaseScene(SceneId id);
    BaseScene(const BaseScene&) = delete;
    BaseScene& operator=(const BaseScene&) = delete;

    // The scene operations, in this order.
    virtual void Enter();           // a fresh entry: Activate
    virtual void Leave(bool back);  // replaced by another scene
    virtual void Activate();        // layout, controls, start coming in
    virtual void ReleaseControls(); // a dialog opens over this scene
    virtual void Update();          // once per frame while current
    virtual void Render(const ColorF& tint);
    virtual void RenderUnderlay(const ColorF& tint); // a dialog draws its parent chain and the cover
    virtual GUIElement* MouseDown(float x, float y); // the element that took the press, or null
    virtual void MouseMove(float x, float y);
    virtual void MouseUp(float x, float y);
    virtual void MouseCancel();
    virtual bool Back(); // true when handled
    virtual void KeyDown(int virtualKey);
    virtual void Char(char16_t unit);
    virtual void OnResize();
    virtual void OnResume();
    virtual void OnTransitionDone();
    virtual void BindTextures();
    virtual void ReleaseTextures();
    virtual void OnQuit(); // once, on the current scene, when the loop ends
    virtual void LoadLayout(bool noBind);
    virtual void PlaceControls(); // every frame: create and place the scene's elements
    virtual void PlayTransition(const StateAnimation& animation);
    virtual PointF GetAnchor();
    virtual float GetScale();
    virtual void ReplayTransition(); // restart the current transition after a resize
    virtual std::string GetTransitionSoundName(const std::string& animation, const std::string& state);
    virtual PointF GetDiamondsIndicatorPosition();
    virtual PointF GetLivesIndicatorPosition();

    virtual ~BaseScene() = default;

    // Requests this scene: current at once when none is, else pending until
    // the current one has gone out. Requesting the current scene does nothing.
    void SwitchTo();
    // A dialog's Back: requests the parent; true.
    bool ReturnToParent();
    // False when the state is already s; otherwise enters s and starts its transition.
    bool SetState(SceneState s);
    // The slide of the current state (the base PlayTransition).
    void StartTransition();
    // Four points of one cubic segment: entering drops from above the screen
    // and settles at the centre, leaving lifts a little and falls below it.
    static void BuildSlidePath(BezierSpline* path, bool entering);
    // Where a dialog's content is: on the slide while moving, centred while
    // active, below the screen while inactive.
    PointF GetTransitionPosition() const;
    StateAnimation GetStateAnimationName() const;
    void DestroyTransitionAnimation();
    // Opacity of the dialog cover: 0.8 times how far the dialog has faded in.
    float GetDialogCoverAlpha() const;

    SceneId GetId() const { return m_id; }
    BaseScene* GetParent() const { return m_parent; }
    void SetParent(BaseScene* parent) { m_parent = parent; }
    SceneState GetState() const { return m_state; }
    SceneState GetRequestedState() const { return m_requestedState; }
    void SetRequestedState(SceneState s) { m_requestedState = s; }
    bool AreControlsCreated() const { return m_controlsCreated; }
    float GetFadeTimer() const { return m_fadeTimer; }
    float GetFadeDuration() const { return m_fadeDuration; }
    float GetSlideTimer() const { return m_slideTimer; }
    float GetSlideDuration() const { return m_slideDuration; }
    const BezierSpline& GetSlidePath() const { return m_slidePath; }
    bool ShowsDiamondsIndicator() const { return m_showDiamondsIndicator; }
    bool ShowsLivesIndicator() const { return m_showLivesIndicator; }

protected:
    SceneId m_id;
    BaseScene* m_parent = nullptr;
    std::vector<std::string> m_layoutNames;
    GUIElement* m_closeButton = nullptr;
    bool m_controlsCreated = false;
    float m_cachedScreenWidth = -1.0f;
    float m_cachedScreenHeight = -1.0f;
    bool m_layoutScalePending = true;
    bool m_showDiamondsIndicator = false;
    bool m_showLivesIndicator = false;
    std::string m_transitionAnimationName;
    SpineAnimation* m_transitionAnimation = nullptr;
    PointF m_transitionAnimationPosition;
    float m_fadeTimer = 0.0f;
    float m_fadeDuration = 1.0f;
    float m_slideTimer = 0.0f;
    float m_slideDuration = 1.0f;
    BezierSpline m_slidePath;
    SceneState m_state = SceneState::Inactive;
    SceneState m_requestedState = SceneState::Inactive;
};

// The scene that gets the frame update, both render calls and all input.
extern BaseScene* g_currentScene;
// The scene requested next; it replaces the current one once that is inactive.
extern BaseScene* g_pendingScene;

// The switch, once per frame before the current scene's update: asks an
// active current scene to go out, waits until it is inactive, then makes the
// pending scene current. A scene covered by a dialog only releases its
// controls; any other replaced scene is left. A request made from inside the
// new scene's Enter or Activate is lost, as the pending scene is cleared after
// that call.
void ApplySceneSwitch();
