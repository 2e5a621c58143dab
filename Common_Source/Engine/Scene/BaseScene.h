#pragma once
#include "FX/BezierSpline.h"
#include "GUI/ControlId.h"
#include "Render/PointF.h"
#include "Render/RenderTypes.h"
#include "Scene/GUIControl.h"
#include "Scene/SceneTypes.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class Button;
class ButtonWithNonUniformText;
class ButtonWithText;
class ConfigFile;
class GUIElement;
class SpineAnimation;
class StateButton;
class TimePartButton;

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
    // Frees the GL textures of this scene's controls (an atlas sprite's page)
    // but the shared "cmn_" and "lg_" ones and those that a control of one of
    // the scenes in `keepFor` shows; the next bind loads them again.
    void ReleaseControlTextures(const std::vector<const BaseScene*>& keepFor = {});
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

    // Layouts and controls ---------------------------------------------------
    // Layouts are authored for a screen whose shorter side has this many
    // pixels; every rectangle is scaled by min(W, H) / this.
    static constexpr float kLayoutReferenceSize = 1536.0f;
    float GetLayoutScale() const;
    // The layout name, "_v" (taller than wide) or "_h" for names containing
    // "gamescene" or "friends", then ".desc".
    std::string GetLayoutFileName(std::size_t index) const;
    // The layout name and ".colors" (never an orientation suffix).
    std::string GetColorsFileName(std::size_t index) const;
    // Appends the control of a "<GUIControl>" section, scaled to the screen.
    void AddControl(const ConfigFile& section);
    // The first control of exactly this name, or null. GetControl reports a
    // miss on standard error once per scene and name (the layouts should hold
    // every control a scene names); FindControl is for optional controls.
    const GUIControl* GetControl(const std::string& name) const;
    const GUIControl* FindControl(const std::string& name) const;
    const std::vector<GUIControl>& GetControls() const { return m_controls; }
    // Drops the layout's controls, so the next activation reads them again:
    // tests call it when they change the layout files or restart the
    // renderer (a scene is a global, its controls' textures belong to the
    // texture cache of the run).
    void ForgetLayout() { m_controls.clear(); }
    // The control's rect (zero when missing); no offset added.
    RectF GetControlRect(const std::string& name) const;
    // The colour of a control's picture: white.
    ColorF GetSlotColor(const std::string& name) const;

    // Drawing of controls; a missing control draws nothing.
    void DrawControl(const std::string& name) const;
    void DrawControlAt(const std::string& name, PointF offset) const;
    // Font 0 in the control's text colours with this opacity.
    void ApplyTextColors(float alpha, const std::string& name) const;
    // The text in the control's colours, scaled uniformly to fit its rect and
    // drawn at the position (top-left, or centred by the flags).
    void DrawControlText(const std::u16string& text, const std::string& name, PointF position, bool centreH,
                         bool centreV) const;
    // A dialog's panel: "cmn_mount" at the offset, and the string of the key
    // centred in "rect_cmn_header" when the layout has one.
    void DrawDialogPanel(PointF offset, const std::string& headerKey) const;

    // Buttons from the controls A (normal look) and B (pressed look), moved by
    // the offset and registered with this scene as owner. A button whose
    // normal control is missing has no area: it is never hit and draws
    // nothing. A missing pressed control takes the normal control's look.
    Button* CreateButton(ControlId id, const std::string& normal, const std::string& pressed, PointF offset);
    ButtonWithNonUniformText* CreateTextButton(ControlId id, const std::string& normal, const std::string& pressed,
                                               PointF offset);
    // Both looks take A's geometry; A's texture is the revealed one, B's the
    // pressed one; no base texture.
    TimePartButton* CreateTimePartButton(ControlId id, const std::string& normal, const std::string& pressed,
                                         PointF offset);
    StateButton* CreateStateButton(ControlId id, const std::string& normal, const std::string& pressed,
                                   PointF offset);
    // Geometry and colour again from the layout (every frame); textures stay.
    void PlaceButton(Button* button, const std::string& normal, const std::string& pressed, PointF offset) const;
    // Line 0 of a text button: the text in font 0, white, fitted into the two
    // controls' rects, styled by copies of their text colours.
    void PlaceButtonText(ButtonWithText* button, const std::u16string& text, const std::string& normal,
                         const std::string& pressed, PointF offset) const;
    // The idiom of PlaceControls: the element is created while the scene's
    // controls are not created yet, then placed every time.
    void SetupButton(ControlId id, Button*& button, const std::string& normal, const std::string& pressed,
                     PointF offset);
    void SetupTextButton(ControlId id, ButtonWithNonUniformText*& button, const std::string& normal,
                         const std::string& pressed, PointF offset);
    void SetupTimePartButton(ControlId id, TimePartButton*& button, const std::string& normal,
                             const std::string& pressed, PointF offset);
    void SetupStateButton(ControlId id, StateButton*& button, const std::string& normal, const std::string& pressed,
                          PointF offset);
    // The dialogs' shared close button ("cmn_button_close", pressed
    // "cmn_button_close_hl") as this scene's close button.
    void SetupCloseButton(PointF offset);
    // The first half of a ReleaseControls: every GUI element of this scene
    // deleted, the close button forgotten, the controls to be created again.
    // The scene then forgets its own element pointers.
    void DeleteSceneControls();

    // The shared sound and music toggles: "cmn_button_sound_off" / "_on"
    // (music likewise) as the two looks, on when the player's switch is on.
    void SetSoundButtonTextures(StateButton* button) const;
    void SetMusicButtonTextures(StateButton* button) const;
    // Where a dialog draws: its transition position minus the centre of
    // "cmn_mount", so the panel rides the slide and sits centred while active.
    PointF GetMountOffset() const;
    // The stars counter of "rect_cmn_stars_mount" moved to the screen's
    // top-right corner: the centre of its star, and the star with the current
    // player's stars beside it.
    PointF GetStarsCounterPosition() const;
    void DrawStarsCounter() const;
    // The counter showing a given number (a star still on its way to it).
    void DrawStarsCounter(int stars) const;

    SceneId GetId() const { return m_id; }
    BaseScene* GetParent() const { return m_parent; }
    GUIElement* GetCloseButton() const { return m_closeButton; }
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
    // Whether the current scene is a dialog over this scene, or a dialog over
    // such a dialog (player name over players over the map).
    bool IsUnderOwnDialog() const;

protected:
    SceneId m_id;
    BaseScene* m_parent = nullptr;
    std::vector<std::string> m_layoutNames;
    GUIElement* m_closeButton = nullptr;
    bool m_controlsCreated = false;
    float m_cachedScreenWidth = -1.0f;
    float m_cachedScreenHeight = -1.0f;
    // Set by every reading of the layout; a scene that rescales its layout
    // (the map, the comics) does so while it is set and clears it.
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
    std::vector<GUIControl> m_controls;
    // Set while OnResize runs. A resize made while a dialog is open reaches
    // the scenes beneath through the chain of parents' OnResize; a scene that
    // keeps its buttons under its dialogs (the map, the level) places them
    // for the new size then, although its dialog is the current scene.
    bool m_resizing = false;

private:
    // Whether LoadLayout reads the layout files again: a new screen size, or
    // no controls at all.
    bool LayoutNeedsReading() const;
    // Stars counter translation: the mount's top-right corner to the screen's.
    bool GetStarsCounterShift(PointF* shift) const;
    // Names already reported missing, so a frame loop does not repeat them.
    mutable std::set<std::string> m_reportedMissingControls;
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
