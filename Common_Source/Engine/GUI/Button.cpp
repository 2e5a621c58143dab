/*
 * Handles pointer input and drawing for push buttons, toggles and dial buttons. Each button has
 * two looks, and the shown-pressed flag picks which one is drawn and hit-tested, while the pressed
 * flag records a press that began inside. MouseDown sets both flags, MouseMove lets the look
 * follow the pointer, and MouseUp clears both and clicks only on a release inside the normal look.
 * StateButton instead flips its shown flag on release, and TimePartButton's drawing ignores the
 * flags.
 */
#include "GUI/Button.h"

#include "Render/RenderState.h"
#include "Sound/SoundManager.h"
#include "Texture/Texture.h"

#include <cmath>

namespace {
const char* const kClickSound = "click.ogg";

// The test uses half of the size on each side of the centre: centre (100,50) with size (40,20)
// accepts x from 80 to 120 and y from 40 to 60.
bool Inside(const ButtonLook& look, float x, float y)
{
    if (look.size.x == 0.0f || look.size.y == 0.0f)
        return false;
    return std::fabs(x - look.centre.x) <= look.size.x / 2 && std::fabs(y - look.centre.y) <= look.size.y / 2;
}

RectF LookRect(const ButtonLook& look)
{
    return {look.centre.x - look.size.x / 2, look.centre.y - look.size.y / 2, look.centre.x + look.size.x / 2,
            look.centre.y + look.size.y / 2};
}
} // namespace

Button::Button(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize, Texture* normalTexture,
               PointF pressedCentre, PointF pressedSize, Texture* pressedTexture)
    : GUIElement(id, owner),
      m_normal {normalCentre, normalSize, normalTexture},
      m_pressedLook {pressedCentre, pressedSize, pressedTexture}
{
}

void Button::DrawLook(const ButtonLook& look) const
{
    // A look without a texture draws nothing, but it still counts for hit-testing.
    if (!look.texture)
        return;
    g_renderState.BindTexture(look.texture);
    g_renderState.DrawQuadCentered({look.centre.x, look.centre.y}, {look.size.x, look.size.y}, UVRect {}, m_color);
}

void Button::Render()
{
    if (m_background) {
        const RectF& r = m_backgroundRect;
        g_renderState.BindTexture(m_background);
        // The corner rectangle is turned back into a centre and a size because only centred quads
        // are drawn.
        g_renderState.DrawQuadCentered({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}, {r.x1 - r.x0, r.y1 - r.y0}, UVRect {},
                                       m_color);
    }
    DrawLook(GetCurrentLook());
}

bool Button::MouseDown(float x, float y)
{
    const bool hit = HitTest(x, y);
    // A press outside clears both flags, so no earlier press carries over to the next release.
    m_pressed = m_shownPressed = hit;
    return hit;
}

bool Button::MouseMove(float x, float y)
{
    // The look follows the pointer in and out while the press lasts.
    if (m_pressed)
        m_shownPressed = HitTest(x, y);
    return m_shownPressed;
}

bool Button::MouseUp(float x, float y)
{
    const bool wasPressed = m_pressed;
    // Cleared before any test, so every release ends the press, even one that does not click.
    m_pressed = m_shownPressed = false;
    if (!wasPressed)
        return false;
    // Tested with the normal look: a larger pressed look does not widen the click.
    if (!HitTest(x, y))
        return false;
    PlayClick();
    return true;
}

void Button::SetEnabled(bool enabled)
{
    GUIElement::SetEnabled(enabled);
    if (!enabled)
        m_pressed = m_shownPressed = false;
}

bool Button::HitTest(float x, float y) const { return Inside(GetCurrentLook(), x, y); }

RectF Button::GetRect(bool pressedLook) const { return LookRect(pressedLook ? m_pressedLook : m_normal); }

void Button::SetNormalLook(PointF centre, PointF size)
{
    m_normal.centre = centre;
    m_normal.size = size;
}

void Button::SetPressedLook(PointF centre, PointF size)
{
    m_pressedLook.centre = centre;
    m_pressedLook.size = size;
}

void Button::SetBackground(Texture* texture, const RectF& rect)
{
    m_background = texture;
    m_backgroundRect = rect;
}

void Button::ClearPressedFlags()
{
    m_pressed = false;
    // A toggle's shown flag is its on state, so only plain buttons drop the pressed look.
    if (!m_isToggle)
        m_shownPressed = false;
}

void Button::PlayClick()
{
    // Loading comes before each play, so the first click works without the sample being loaded
    // earlier.
    g_soundManager.LoadSample(kClickSound);
    g_soundManager.PlaySample(kClickSound);
}

StateButton::StateButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                         Texture* normalTexture, PointF pressedCentre, PointF pressedSize, Texture* pressedTexture)
    : Button(id, owner, normalCentre, normalSize, normalTexture, pressedCentre, pressedSize, pressedTexture)
{
    m_isToggle = true;
}

bool StateButton::MouseDown(float x, float y)
{
    // Only records whether the press began inside; returning false lets the registry keep offering
    // the press to elements below.
    m_pressed = HitTest(x, y);
    return false;
}

bool StateButton::MouseMove(float, float) { return false; }

bool StateButton::MouseUp(float x, float y)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (!wasPressed || !HitTest(x, y))
        return false;
    // The flip changes the look that is both drawn and hit-tested, so a toggle that is on is
    // tested against its pressed look.
    m_shownPressed = !m_shownPressed;
    PlayClick();
    return true;
}

TimePartButton::TimePartButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                               Texture* normalTexture, PointF pressedCentre, PointF pressedSize,
                               Texture* pressedTexture)
    : Button(id, owner, normalCentre, normalSize, normalTexture, pressedCentre, pressedSize, pressedTexture)
{
}

void TimePartButton::Render()
{
    // Always drawn in the normal look, whatever the press shows.
    const RectF rect = GetRect(false);
    if (m_baseTexture) {
        g_renderState.BindTexture(m_baseTexture);
        g_renderState.DrawQuadCentered({m_normal.centre.x, m_normal.centre.y}, {m_normal.size.x, m_normal.size.y},
                                       UVRect {}, m_color);
    }
    // A fraction of zero or less, or above one, skips the wipe and leaves only the base.
    if (m_normal.texture && m_fraction > 0.0f && m_fraction <= 1.0f) {
        Texture* t = m_normal.texture;
        g_renderState.BindTexture(t);
        // The wipe takes its uv as given: the texture's own part of its image.
        const UVRect uv {t->uOffset, t->vOffset, t->uOffset + t->uScale, t->vOffset + t->vScale};
        g_renderState.DrawClockWipe(m_fraction, rect, true, uv, m_color);
    }
}
