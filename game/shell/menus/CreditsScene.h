#pragma once
#include "GUI/GUIElement.h"
#include "Render/RenderTypes.h"
#include "Scene/BaseScene.h"

#include <string>
#include <vector>

class Texture;

// One line of the credits list: a picture, a text at its scale, or a blank.
struct CreditsLine {
    Texture* image = nullptr;
    std::u16string text;
    float textScale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The lines of "credits.txt" (UTF-16) in file order: a line naming a known
// texture is that picture; "%<scale> <text>" is the text at that scale (the
// number read in the C locale); an empty line is a blank half a text line
// high in scale; anything else is text at scale 1.
std::vector<CreditsLine> ParseCreditsLines(const std::vector<std::u16string>& lines);
// The lines of "credits.txt" (none when missing); a file that is empty, no
// UTF-16 or no text is reported.
std::vector<std::u16string> ReadCreditsFile();

// The scrolling list of the credits dialog: laid out from the clip rectangle's
// top plus the scroll, dragged by hand inside the clip. It takes no event, so
// the buttons under it still work.
class CreditsControl : public GUIElement {
public:
    CreditsControl(BaseScene* scene, const RectF& clip, float top);

    void Update() override;
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y) override;

    // The list read again from "credits.txt" (empty when missing), sized, the
    // scroll back at the top.
    void LoadCredits(float lineHeight);
    // The lines given directly (tests), sized as LoadCredits sizes them.
    void SetLines(std::vector<CreditsLine> lines, float lineHeight);
    // New clip, top and line height; the scroll stays.
    void SetLayout(float top, float lineHeight, const RectF& clip);
    // Keeps the list between its top offset and the end of the list.
    void ClampScroll();
    // Moves the list by dy (negative: up), clamped.
    void ScrollBy(float dy);

    const std::vector<CreditsLine>& GetLines() const { return m_lines; }
    const RectF& GetClip() const { return m_clip; }
    float GetScroll() const { return m_scroll; }
    float GetTopOffset() const { return m_topOffset; }
    bool IsDragging() const { return m_dragging; }

private:
    void SizeLines(float lineHeight);

    RectF m_clip;
    bool m_dragging = false;
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
    bool m_moved = false;
    float m_scroll = 0.0f;
    float m_topOffset = 0.0f;
    std::vector<CreditsLine> m_lines;
};

// The credits dialog: header, the scrolling list clipped to "rect_clip", the
// version line. The list starts scrolling by itself 1000 ms after the dialog
// comes in; a press stops it, a release starts it again at once.
class CreditsScene : public BaseScene {
public:
    static constexpr float kAutoScrollDelayMs = 1000.0f;

    CreditsScene();

    void Activate() override;
    void ReleaseControls() override;
    void Update() override;
    void Render(const ColorF& tint) override;
    GUIElement* MouseDown(float x, float y) override;
    void MouseUp(float x, float y) override;
    bool Back() override { return ReturnToParent(); }
    void PlaceControls() override;

    CreditsControl* GetList() const { return m_list; }
    bool IsAutoScrolling() const { return m_autoScroll; }

private:
    void RenderLine(const CreditsLine& line, PointF offset) const;

    CreditsControl* m_list = nullptr;
    bool m_autoScroll = true;
    float m_autoScrollDelay = 0.0f;
};

extern CreditsScene g_creditsScene;
