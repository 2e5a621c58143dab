#pragma once
#include "GUI/GUIElement.h"
#include "Render/PointF.h"
#include "Render/RenderTypes.h"

class Texture;

// One look of a button: where it is, how big (full width and height) and
// what it shows (null: nothing).
struct ButtonLook {
    PointF centre;
    PointF size;
    Texture* texture = nullptr;
};

// A push button with a normal and a pressed look. The pressed look is a second
// geometry and texture, not an offset: layouts usually draw the pressed button
// a little smaller or shifted. A click needs the press and the release both
// inside; it plays "click.ogg".
class Button : public GUIElement {
public:
    Button(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize, Texture* normalTexture,
           PointF pressedCentre, PointF pressedSize, Texture* pressedTexture);

    void Render() override;
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y) override;
    // Disabling also clears both pressed flags.
    void SetEnabled(bool enabled) override;

    // Inside the current look's rectangle, edges included. A look without
    // area (a button whose layout control is missing) is never hit.
    bool HitTest(float x, float y) const;
    RectF GetRect(bool pressedLook) const;

    const ButtonLook& GetNormalLook() const { return m_normal; }
    const ButtonLook& GetPressedLook() const { return m_pressedLook; }
    // The pressed look while shown pressed, else the normal one.
    const ButtonLook& GetCurrentLook() const { return m_shownPressed ? m_pressedLook : m_normal; }
    void SetNormalLook(PointF centre, PointF size);
    void SetPressedLook(PointF centre, PointF size);
    void SetNormalTexture(Texture* texture) { m_normal.texture = texture; }
    void SetPressedTexture(Texture* texture) { m_pressedLook.texture = texture; }

    const ColorF& GetColor() const { return m_color; }
    void SetColor(const ColorF& color) { m_color = color; }
    // Drawn beneath the look, stretched over the rectangle (null: none).
    void SetBackground(Texture* texture, const RectF& rect);
    Texture* GetBackground() const { return m_background; }

    // A press started inside and not yet released.
    bool IsPressed() const { return m_pressed; }
    // The pressed look is shown (for a toggle: it is on).
    bool IsShownPressed() const { return m_shownPressed; }
    // Forgets a press in progress (a scene cancelling input); a toggle keeps
    // its on state.
    void ClearPressedFlags();

protected:
    // Loads and plays the click sound.
    static void PlayClick();
    void DrawLook(const ButtonLook& look) const;

    ButtonLook m_normal;
    ButtonLook m_pressedLook;
    ColorF m_color;
    bool m_pressed = false;
    bool m_shownPressed = false;
    // A toggle's shown-pressed flag is its state, not part of a press.
    bool m_isToggle = false;
    Texture* m_background = nullptr;
    RectF m_backgroundRect;
};

// A toggle: its on state is the shown-pressed flag and is drawn with the
// pressed look. It never takes a press (returns false), so the press also
// reaches the elements below it; a release inside after a press inside flips
// it and clicks.
class StateButton : public Button {
public:
    StateButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize, Texture* normalTexture,
                PointF pressedCentre, PointF pressedSize, Texture* pressedTexture);

    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    // Every release ends the press, whatever the outcome: a later release over
    // the toggle without a new press on it must not flip it.
    bool MouseUp(float x, float y) override;

    bool IsOn() const { return m_shownPressed; }
    void SetOn(bool on) { m_shownPressed = on; }
};

// A button that reveals its texture clockwise from 12 o'clock by a fraction,
// over a base texture (a progress or cool-down dial). Both looks take the
// same geometry.
class TimePartButton : public Button {
public:
    TimePartButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize, Texture* normalTexture,
                   PointF pressedCentre, PointF pressedSize, Texture* pressedTexture);

    // The base over the normal rectangle, then the wipe when 0 < fraction <= 1.
    void Render() override;

    float GetFraction() const { return m_fraction; }
    void SetFraction(float fraction) { m_fraction = fraction; }
    Texture* GetBaseTexture() const { return m_baseTexture; }
    void SetBaseTexture(Texture* texture) { m_baseTexture = texture; }

private:
    float m_fraction = 0.0f;
    Texture* m_baseTexture = nullptr;
};
