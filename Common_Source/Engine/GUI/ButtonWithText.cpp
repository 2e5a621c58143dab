/*
 * Draws up to two lines of text over a button, each fitted into its rectangle for the look being
 * shown. Each line uses either its look's style or its own font and colour, is measured at scale
 * one and then scaled to fit. The non-uniform variant keeps the fit from the first rectangles it
 * was given and stretches the text with later ones.
 */
#include "GUI/ButtonWithText.h"

#include "Font/Font.h"

#include <algorithm>
#include <cmath>

namespace {

float Width(const RectF& r) { return std::fabs(r.x1 - r.x0); }
float Height(const RectF& r) { return std::fabs(r.y1 - r.y0); }
bool IsDegenerate(const RectF& r) { return r.x0 == r.x1 && r.y0 == r.y1; }

// The uniform scale that fits a text of w x h into the rect; 0 when either is
// empty, so nothing is drawn.
float FitScale(float w, float h, const RectF& rect)
{
    // Example: text of 200x50 at scale one in a 100x40 rect gives min(40/50, 100/200) = 0.5, so
    // width sets the limit.
    if (w <= 0.0f || h <= 0.0f)
        return 0.0f;
    return std::min(Height(rect) / h, Width(rect) / w);
}

} // namespace

void ButtonWithText::Render()
{
    Button::Render();
    RenderLines(false);
}

void ButtonWithText::SetTextRects(int line, const RectF& normal, const RectF& pressed)
{
    // line indexes the two-entry array directly, so it must be 0 or 1.
    m_lines[line].normalRect = normal;
    m_lines[line].pressedRect = pressed;
}

void ButtonWithText::SetLineFont(int line, int font, const ColorF& color)
{
    m_lines[line].font = font;
    m_lines[line].color = color;
}

void ButtonWithText::SetLineStyles(int line, const std::optional<TextStyle>& normal,
                                   const std::optional<TextStyle>& pressed)
{
    m_lines[line].normalStyle = normal;
    m_lines[line].pressedStyle = pressed;
}

void ButtonWithText::RenderLines(bool stretch)
{
    for (const TextLine& line : m_lines) {
        if (line.text.empty())
            continue;
        const std::optional<TextStyle>& style = m_shownPressed ? line.pressedStyle : line.normalStyle;
        if (style) {
            ApplyTextStyle(*style);
        } else {
            // Without a style, the line's own font index becomes current in its colour, with the
            // outline switched off.
            g_currentFont = line.font;
            if (Font* font = Font::Current()) {
                font->color = line.color;
                font->outlineEnabled = false;
            }
        }
        Font* font = Font::Current();
        if (!font)
            continue;
        const RectF& rect = m_shownPressed ? line.pressedRect : line.normalRect;
        float w = 0.0f, h = 0.0f;
        Font::MeasureText(font, 1.0f, line.text, w, h);
        float xScale = 0.0f, yScale = 0.0f;
        if (stretch) {
            const RectF& reference = m_shownPressed ? line.referencePressedRect : line.referenceNormalRect;
            if (Width(reference) > 0.0f && Height(reference) > 0.0f) {
                const float f = FitScale(w, h, reference);
                // A 100x40 reference gives f = 0.5 for 200x50 text; a current rect of 120x40 then
                // gives xScale 0.6 and yScale 0.5, so the text stretches only sideways.
                xScale = Width(rect) * f / Width(reference);
                yScale = Height(rect) * f / Height(reference);
            }
        } else {
            xScale = yScale = FitScale(w, h, rect);
        }
        // A zero scale, caused by empty measured text, an empty rect or a missing reference, skips
        // drawing.
        if (xScale > 0.0f && yScale > 0.0f)
            Font::DrawText(font, xScale, line.text, {(rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2}, yScale, true,
                           true, false);
    }
}

void ButtonWithNonUniformText::Render()
{
    Button::Render();
    RenderLines(true);
}

void ButtonWithNonUniformText::SetTextRects(int line, const RectF& normal, const RectF& pressed)
{
    ButtonWithText::SetTextRects(line, normal, pressed);
    TextLine& l = m_lines[line];
    // Only the first placement sets the reference, because later calls see a rect that is no
    // longer degenerate.
    if (IsDegenerate(l.referenceNormalRect))
        l.referenceNormalRect = normal;
    if (IsDegenerate(l.referencePressedRect))
        l.referencePressedRect = pressed;
}
