/*
 * Shows the comic set by SetComics over its parent scene, one page at a time. Enter starts at page
 * 0, and each MouseUp turns the page. When HasPage turns false the scene returns to the parent;
 * Update also forces that return while no page is left. LoadLayout scales the controls to the
 * screen width by "rect_scene_border" and moves them onto the bottom edge. Render draws the
 * character mounts and avatars, then the speaker's bubble, mirrored on the left, and the page text
 * from the string table, fitted into its rect. Leave drops the comic and releases the control
 * textures.
 */
#include "ComicsScene.h"

#include "Comics.h"

#include "Core/Diagnostics.h"
#include "Font/Font.h"
#include "Platform/CRuntime.h"
#include "Render/RenderState.h"
#include "Texture/Texture.h"
#include "Services/EngineServices.h"

#include <algorithm>
#include <cmath>

// The opener sets the comic with SetComics and then switches to this scene.
ComicsScene g_comicsScene;

namespace {

// A bottom gap of up to this many pixels either way leaves the layout where it is.
constexpr float kBottomSnapPx = 10.0f; // a smaller gap to the screen's bottom stays

// For example, ("char", 2, "_mount") gives "char2_mount".
std::string Numbered(const char* prefix, int n, const char* suffix = "")
{
    return prefix + std::to_string(n) + suffix;
}

} // namespace

ComicsScene::ComicsScene() : BaseScene(SceneId::Comics) { m_layoutNames = {"comicsscene"}; }

// False with no comic or once m_page reaches the page count; a 3-page comic has pages 0 to 2.
bool ComicsScene::HasPage() const { return m_comics && m_page < m_comics->PageCount(); }

void ComicsScene::Enter()
{
    // Reset on every entry, so reopening the same comic starts at its first page.
    m_page = 0;
    // A request made here is dropped by the scene switch: Update returns.
    if (!HasPage())
        ReturnToParent();
    Activate();
}

void ComicsScene::Leave(bool back)
{
    // Cleared so that an Enter without a new SetComics returns at once.
    m_comics = nullptr;
    // Nothing else draws the mounts, avatars and bubble; the next comic binds
    // them again. What the scene beneath shows stays.
    ReleaseControlTextures({m_parent});
    crt::ReturnFreeMemoryToSystem(); // their blocks leave holes in the heap
    BaseScene::Leave(back);
}

void ComicsScene::Update()
{
    // The request is made only once: not when a return to the parent is already pending, and not
    // while the scene deactivates or is inactive.
    BaseScene::Update();
    // A comic without a page left to show would otherwise lock the map under it.
    if (!HasPage() && m_parent && g_pendingScene != m_parent && m_state != SceneState::Deactivate &&
        m_state != SceneState::Inactive)
        ReturnToParent();
}

void ComicsScene::MouseUp(float, float)
{
    // A release anywhere turns the page; a release past the last page returns.
    ++m_page;
    if (!HasPage())
        ReturnToParent();
}

// ---------------------------------------------------------------- layout

void ComicsScene::LoadLayout(bool noBind)
{
    BaseScene::LoadLayout(noBind);
    // Runs only when the pending flag is set, and RescaleLayout clears it.
    if (m_layoutScalePending)
        RescaleLayout();
}

void ComicsScene::RescaleLayout()
{
    // Cleared before any early return, so a bad border is reported once per load.
    m_layoutScalePending = false;
    const GUIControl* border = FindControl("rect_scene_border");
    // fabs: reversed x0 and x1 still give a positive width.
    const float width = border ? std::fabs(border->rect.x1 - border->rect.x0) : 0.0f;
    if (width <= 0.0f) {
        Report(Severity::Warning, "ComicsScene",
               "ComicsScene: \"rect_scene_border\" is missing or has no width; the comic keeps the layout "
               "scale\n");
        return;
    }
    // For example, a 1024-wide border on a 1536-wide screen gives s = 1.5, and every control
    // without "cmn_" in its name has all four edges multiplied by it.
    const float s = services::ScreenWidth() / width;
    for (GUIControl& control : m_controls) {
        // "cmn_" is searched anywhere in the name; such controls keep their rects in both passes.
        if (control.name.find("cmn_") == std::string::npos)
            control.rect = {control.rect.x0 * s, control.rect.y0 * s, control.rect.x1 * s, control.rect.y1 * s};
    }
    // The scene stands on the screen's bottom edge.
    const float bottom = std::max(border->rect.y0, border->rect.y1);
    // With bottom 760 on a 768 screen, d = 8 and nothing moves. With bottom 700, d = 68 and the
    // controls move down 68. A negative d moves them up.
    const float d = services::ScreenHeight() - bottom;
    if (std::fabs(d) <= kBottomSnapPx)
        return;
    for (GUIControl& control : m_controls) {
        if (control.name.find("cmn_") == std::string::npos)
            control.rect = {control.rect.x0, control.rect.y0 + d, control.rect.x1, control.rect.y1 + d};
    }
}

// ---------------------------------------------------------------- drawing

float ComicsScene::TextScale(float rectWidth, float rectHeight, float textWidth, float textHeight,
                             float sampleWidth)
{
    // Also keeps the divisions finite. A zero-sized rect gives 0 through the min, and RenderText
    // then draws nothing.
    if (textWidth <= 0.0f || textHeight <= 0.0f || sampleWidth <= 0.0f)
        return 0.0f;
    // With a 300x100 rect, a 600x40 text and a 500-wide sample: min(0.5, 2.5, 0.6) = 0.5. The
    // sample term keeps a short text from growing past the size the sample line allows.
    return std::min({rectWidth / textWidth, rectHeight / textHeight, rectWidth / sampleWidth});
}

void ComicsScene::BubbleU(int side, float* u0, float* u1)
{
    // The bubble is drawn for the right speaker; the left one mirrors it.
    *u0 = side == 1 ? 1.0f : 0.0f;
    *u1 = side == 1 ? 0.0f : 1.0f;
}

void ComicsScene::Render(const ColorF&)
{
    // RenderCharacters and RenderText dereference m_comics, so there is no drawing before
    // SetComics or after the last page.
    if (!HasPage())
        return;
    RenderCharacters();
    RenderText();
}

void ComicsScene::RenderCharacters() const
{
    const int characters = m_comics->CharacterCount();
    // Character 1 is always avatar 1 on "char1_mount"; character 2 uses RightAvatarAt on
    // "char2_mount".
    for (int j = 1; j <= characters; ++j) {
        DrawControl(Numbered("char", j, "_mount"));
        // A 0 from RightAvatarAt asks for "ava0", which draws only if such a control exists.
        const int32_t avatar = j == 1 ? 1 : m_comics->RightAvatarAt(m_page);
        // An avatar without a control is not drawn.
        if (const GUIControl* control = FindControl(Numbered("ava", avatar)))
            control->Draw();
    }
}

void ComicsScene::RenderText() const
{
    // +1: the string keys count pages from 1, m_page from 0.
    const std::u16string text = GetComicsText(*m_comics, m_page + 1);
    if (text.empty())
        return;
    const int side = m_comics->SpeakerSideAt(m_page);
    const GUIControl* bubble = GetControl("text_mount");
    // Side 1 picks "rect_char1_text_mount", side 2 "rect_char2_text_mount".
    const GUIControl* bubbleRect = GetControl(Numbered("rect_char", side, "_text_mount"));
    // Without a bubble texture the bubble is skipped, but the text below is still drawn.
    if (bubble && bubble->texture && bubbleRect) {
        float u0 = 0.0f, u1 = 1.0f;
        BubbleU(side, &u0, &u1);
        g_renderState.BindTexture(bubble->texture);
        // Drawn at the side's rect, not at the "text_mount" control's own place.
        g_renderState.DrawQuadCentered(bubbleRect->GetCentre(), bubbleRect->GetSize(), UVRect {u0, 0.0f, u1, 1.0f},
                                       ColorF {});
    }
    const std::string textName = Numbered("rect_char", side, "_text");
    const GUIControl* rect = GetControl(textName);
    if (!rect)
        return;
    // The colours come from the text rect's name.
    ApplyTextColors(1.0f, textName);
    Font* font = Font::Current();
    float tw = 0.0f, th = 0.0f, sw = 0.0f, sh = 0.0f;
    // Both are measured at scale 1, so TextScale's ratios are the scale itself.
    Font::MeasureText(font, 1.0f, text, tw, th);
    Font::MeasureText(font, 1.0f, kComicsTextSample, sw, sh);
    const float scale = TextScale(std::fabs(rect->rect.x1 - rect->rect.x0), std::fabs(rect->rect.y1 - rect->rect.y0),
                                  tw, th, sw);
    if (scale > 0.0f)
        Font::DrawText(font, scale, text, rect->GetCentre(), scale, true, true, false);
}
