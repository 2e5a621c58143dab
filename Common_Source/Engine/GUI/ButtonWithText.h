#pragma once
#include "GUI/Button.h"
#include "GUI/TextStyle.h"

#include <optional>
#include <string>

// A button with up to two lines of text, each fitted into its own rectangle of
// the normal and of the pressed look.
class ButtonWithText : public Button {
public:
    static constexpr int kLineCount = 2;

    struct TextLine {
        std::u16string text;
        RectF normalRect;
        RectF pressedRect;
        // Used when the look has no style.
        int font = 0;
        ColorF color;
        // Copies of the layout controls' text colours, taken at each placement:
        // the layout's control list is freed when it is read again.
        std::optional<TextStyle> normalStyle;
        std::optional<TextStyle> pressedStyle;
        // The first rectangles the line was placed in (see
        // ButtonWithNonUniformText); degenerate until then.
        RectF referenceNormalRect;
        RectF referencePressedRect;
    };

    using Button::Button;

    // The button, then each non-empty line scaled uniformly to fit its rect.
    void Render() override;
    // Line i's normal and pressed text rectangles.
    virtual void SetTextRects(int line, const RectF& normal, const RectF& pressed);

    const TextLine& GetLine(int line) const { return m_lines[line]; }
    void SetText(int line, const std::u16string& text) { m_lines[line].text = text; }
    void SetLineFont(int line, int font, const ColorF& color);
    void SetLineStyles(int line, const std::optional<TextStyle>& normal, const std::optional<TextStyle>& pressed);

protected:
    // Draws every non-empty line; `stretch` keeps each line's fit from its
    // reference rectangle and stretches it with the current one.
    void RenderLines(bool stretch);

    TextLine m_lines[kLineCount];
};

// A text button whose text keeps the fit of the first rectangle it was placed
// in and stretches with its rectangle afterwards (a growing pressed look
// stretches its label with it).
class ButtonWithNonUniformText : public ButtonWithText {
public:
    using ButtonWithText::ButtonWithText;

    void Render() override;
    // Also keeps the rectangles as the line's reference while it has none.
    void SetTextRects(int line, const RectF& normal, const RectF& pressed) override;
};
