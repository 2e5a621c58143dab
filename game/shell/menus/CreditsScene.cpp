/*
 * Reads "credits.txt" as UTF-16 text and turns its lines into a scrolling credits list inside the
 * dialog's "rect_clip". Each line becomes one entry: an empty spacer, an image when the line names
 * a texture in the cache, scaled text when it starts with '%', or else plain text. CreditsControl
 * owns the entries, sizes them to the clip's width and the text line's height, restacks them from
 * m_scroll on each Update, and scrolls them by vertical drags. CreditsScene creates the control
 * once in PlaceControls, auto-scrolls it after a delay, and draws the entries under a scissor
 * before the registered controls.
 */
#include "CreditsScene.h"

#include "DialogChain.h"

#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Text/NumberText.h"
#include "Text/TextUtils.h"
#include "Texture/Texture.h"
#include "Texture/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CreditsScene g_creditsScene;

namespace {

constexpr float kBlankScale = 0.5f;

// Both corners move by the same point, so the rect keeps its size; here it shifts layout rects by
// the dialog's mount offset.
RectF Moved(const RectF& r, PointF by) { return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }

// "%1.5 Thanks": the number up to and including the first blank, then the
// rest trimmed; without a blank the whole line stays the text.
CreditsLine ScaledTextLine(const std::u16string& line)
{
    CreditsLine out;
    // Example "%1.5 Thanks": the blank is at 4, so the number is read from "1.5 " and the text is
    // "Thanks". Example "%2": there is no blank, so the number is read from "2" and the text stays
    // "%2".
    const std::size_t blank = line.find(u' ', 1);
    const std::size_t numberEnd = blank == std::u16string::npos ? line.size() : blank + 1;
    const float scale = ReadFloat(ToNarrow(line.substr(1, numberEnd - 1)));
    // A scale that is no finite number above 0 draws nothing.
    out.textScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
    if (blank == std::u16string::npos) {
        out.text = line;
    } else {
        out.text = line.substr(blank + 1);
        TrimW(out.text);
    }
    return out;
}

// Why decoded credits are no text (junk, or a file saved in another
// encoding), or empty when they read as text: a control character, a lone
// surrogate or a noncharacter, or a long text without a line break (UTF-8
// read as UTF-16 pairs its bytes into units, line feeds too).
std::string FindCreditsFault(const std::u16string& text)
{
    std::size_t line = 1;
    char what[96] = "";
    // The loop stops at the first fault found, because that fault fills what. Line counts each
    // line feed so the message can name the line.
    for (std::size_t i = 0; i < text.size() && !what[0]; ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (c == u'\n')
            ++line;
        else if (c < 0x20 && c != u'\t')
            std::snprintf(what, sizeof what, "line %zu holds the control character 0x%02X", line, unsigned(c));
        else if (c == 0xFFFE || c == 0xFFFF || (low && (i == 0 || !(text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF))) ||
                 (high && (i + 1 == text.size() || !(text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF))))
            std::snprintf(what, sizeof what, "line %zu holds the unit 0x%04X, which is no text", line, unsigned(c));
    }
    // Checked only when no other fault was found: 81 or more units with no line feed at all.
    if (!what[0] && line == 1 && text.size() > 80)
        std::snprintf(what, sizeof what, "%zu characters without a line break", text.size());
    return what;
}

} // namespace

std::vector<CreditsLine> ParseCreditsLines(const std::vector<std::u16string>& lines)
{
    std::vector<CreditsLine> out;
    out.reserve(lines.size());
    for (const std::u16string& line : lines) {
        CreditsLine entry;
        // Empty lines are tested first, then the texture lookup, so a line naming a cached texture
        // is shown as an image even when it starts with '%'.
        if (line.empty()) {
            entry.textScale = kBlankScale;
        } else if (Texture* image = g_textureCache.Find(ToNarrow(line))) {
            entry.image = image;
            // The image is loaded here only once the renderer runs; otherwise it stays as the
            // cache holds it.
            if (!image->IsLoaded() && services::IsRendererStarted())
                g_textureCache.Load(image);
        } else if (line[0] == u'%') {
            entry = ScaledTextLine(line);
        } else {
            entry.text = line;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// ---------------------------------------------------------------- the list

CreditsControl::CreditsControl(BaseScene* scene, const RectF& clip, float top)
    : GUIElement(ControlId::CreditsControl, scene),
      m_clip(clip),
      m_scroll(top - clip.y0),
      m_topOffset(top - clip.y0)
{
}

std::vector<std::u16string> ReadCreditsFile()
{
    std::u16string text;
    std::vector<std::u16string> lines;
    // No file: an empty list.
    if (FileNode* node = g_fileSystem.Find("credits.txt")) {
        // A read failure leaves lines empty, so the list shows nothing.
        if (!node->ReadTextW(text, false)) {
            Report(Severity::Error, "Credits", "Credits: \"credits.txt\" is empty or no UTF-16 text; no credits are shown\n");
        } else {
            const std::string fault = FindCreditsFault(text);
            // A fault only warns; the decoded text is still split and shown.
            if (!fault.empty())
                Report(Severity::Warning, "Credits",
                       "Credits: \"credits.txt\" is no UTF-16 text (%s); its lines are shown as read\n",
                       fault.c_str());
            SplitLinesW(text, lines);
        }
    }
    return lines;
}

void CreditsControl::LoadCredits(float lineHeight) { SetLines(ParseCreditsLines(ReadCreditsFile()), lineHeight); }

void CreditsControl::SetLines(std::vector<CreditsLine> lines, float lineHeight)
{
    m_lines = std::move(lines);
    SizeLines(lineHeight);
    // New lines start at the top offset, and ClampScroll then keeps that value valid for the new
    // total height.
    m_scroll = m_topOffset;
    ClampScroll();
    m_dragging = m_moved = false;
}

void CreditsControl::SetLayout(float top, float lineHeight, const RectF& clip)
{
    m_clip = clip;
    // The top is kept relative to the clip's top, so m_scroll stays meaningful when the clip
    // moves.
    m_topOffset = top - clip.y0;
    SizeLines(lineHeight);
}

void CreditsControl::SizeLines(float lineHeight)
{
    const float width = m_clip.x1 - m_clip.x0;
    for (CreditsLine& line : m_lines) {
        line.width = width;
        line.height = lineHeight;
        if (line.image) {
            // An image of unknown size takes no height (never a division by 0).
            const float w = static_cast<float>(line.image->imageWidth);
            const float h = static_cast<float>(line.image->imageHeight);
            // An image keeps its aspect ratio at the clip's width: a 400x100 image in an 800 wide
            // clip is 200 high.
            line.height = w > 0.0f && h > 0.0f ? width / (w / h) : 0.0f;
        }
    }
}

void CreditsControl::ClampScroll()
{
    float total = 0.0f;
    for (const CreditsLine& line : m_lines)
        total += line.height;
    const float visible = m_clip.y1 - m_clip.y0;
    // m_scroll is the first line's offset from the clip top. For a visible height of 500, a total
    // of 800 and a top offset of 40, it is held in -300..40, so the last line can rise no higher
    // than the clip's bottom. A list that fits is pinned at the top offset.
    if (total > visible)
        m_scroll = std::max(visible - total, std::min(m_scroll, m_topOffset));
    else
        m_scroll = m_topOffset;
}

void CreditsControl::ScrollBy(float dy)
{
    m_scroll += dy;
    ClampScroll();
}

void CreditsControl::Update()
{
    // Positions are rebuilt each frame from m_scroll by stacking the line heights, so changing the
    // scroll needs no other bookkeeping.
    float y = m_clip.y0 + m_scroll;
    for (CreditsLine& line : m_lines) {
        line.x = m_clip.x0;
        line.y = y;
        y += line.height;
    }
}

bool CreditsControl::MouseDown(float x, float y)
{
    m_lastX = x;
    m_lastY = y;
    // A drag starts only when the press lands inside the clip; every pointer handler returns
    // false.
    m_dragging = x >= m_clip.x0 && x <= m_clip.x1 && y >= m_clip.y0 && y <= m_clip.y1;
    m_moved = false;
    return false;
}

bool CreditsControl::MouseMove(float x, float y)
{
    // Moves with no change are ignored. The list follows the pointer's vertical delta, so dragging
    // down moves the lines down.
    if (!m_dragging || (x == m_lastX && y == m_lastY))
        return false;
    ScrollBy(y - m_lastY);
    m_lastX = x;
    m_lastY = y;
    m_moved = true;
    return false;
}

bool CreditsControl::MouseUp(float, float)
{
    m_dragging = m_moved = false;
    return false;
}

// ---------------------------------------------------------------- the scene

CreditsScene::CreditsScene() : BaseScene(SceneId::Credits) { m_layoutNames = {"common", "credits"}; }

void CreditsScene::Activate()
{
    BaseScene::Activate();
    m_autoScroll = false;
    m_autoScrollDelay = kAutoScrollDelayMs;
}

void CreditsScene::ReleaseControls()
{
    DeleteSceneControls();
    m_list = nullptr;
}

void CreditsScene::PlaceControls()
{
    // While the scene's own dialog covers it, the layout is left as it is.
    if (IsCoveredByOwnDialog(*this))
        return;
    const PointF o = GetMountOffset();
    SetupCloseButton(o);
    const RectF clip = Moved(GetControlRect("rect_clip"), o);
    const RectF textLine = GetControlRect("rect_text_line");
    const float top = textLine.y0 + o.y;
    const float lineHeight = textLine.y1 - textLine.y0;
    // The control is built and loaded once; later calls only pass the new layout and keep the
    // lines and the scroll.
    if (!m_controlsCreated || !m_list) {
        m_list = GUIRegistry::Register(std::make_unique<CreditsControl>(this, clip, top));
        m_list->LoadCredits(lineHeight);
    } else {
        m_list->SetLayout(top, lineHeight, clip);
    }
}

void CreditsScene::Update()
{
    BaseScene::Update();
    // The countdown, which Activate restarts, turns on auto-scroll once it runs out.
    if (m_autoScrollDelay > 0.0f) {
        m_autoScrollDelay -= g_frameTime;
        if (m_autoScrollDelay <= 0.0f)
            m_autoScroll = true;
    }
    if (m_autoScroll && m_list)
        m_list->ScrollBy(-g_tileSize * 0.5f * g_frameTime / 1000.0f);
}

GUIElement* CreditsScene::MouseDown(float x, float y)
{
    GUIElement* taken = GUIRegistry::MouseDown(x, y);
    // Any press stops auto-scroll, even one outside the list.
    m_autoScroll = false;
    return taken;
}

void CreditsScene::MouseUp(float x, float y)
{
    GUIElement* taken = GUIRegistry::MouseUp(x, y);
    // The close button acts on release. Auto-scroll then resumes at once, with no new delay.
    if (taken && taken == m_closeButton)
        Back();
    m_autoScroll = true;
}

void CreditsScene::Render(const ColorF&)
{
    // Without a renderer, only the registered controls are rendered.
    if (!services::IsRendererStarted()) {
        GUIRegistry::Render(this);
        return;
    }
    const PointF o = GetMountOffset();
    DrawDialogPanel(o, "credits_header");

    // The scissor cuts off any part of a line that reaches outside the clip.
    g_renderState.PushScissor(Moved(GetControlRect("rect_clip"), o));
    if (m_list)
        for (const CreditsLine& line : m_list->GetLines())
            RenderLine(line, o);
    g_renderState.PopScissor();

    const RectF version = GetControlRect("rect_version");
    const float l = version.y1 - version.y0;
    // The version text sits at the bottom left, measured in the height of "rect_version": 0.1 of
    // it from the left and 1.1 of it above the screen's bottom.
    DrawControlText(g_stringTable.Get("credits_version") + u" 1.0", "rect_version",
                    {0.1f * l, services::ScreenHeight() - 1.1f * l}, false, false);
    GUIRegistry::Render(this);
}

void CreditsScene::RenderLine(const CreditsLine& line, PointF o) const
{
    const RectF clip = Moved(GetControlRect("rect_clip"), o);
    const float cx = line.x + line.width / 2;
    const float bottom = line.y + line.height;
    // A line is drawn when its horizontal centre is inside the clip and its top or bottom edge is
    // inside it vertically.
    const bool topIn = line.y >= clip.y0 && line.y <= clip.y1;
    const bool bottomIn = bottom >= clip.y0 && bottom <= clip.y1;
    if (cx < clip.x0 || cx > clip.x1 || !(topIn || bottomIn))
        return;
    if (line.image) {
        g_renderState.BindTexture(line.image);
        g_renderState.DrawQuadCentered({cx, line.y + line.height / 2}, {line.width, line.height},
                                       UVRect {0, 0, 1, 1}, ColorF {});
        return;
    }
    if (line.text.empty())
        return;
    Font* font = Font::Current();
    const RectF textLine = GetControlRect("rect_text_line");
    const float fontLine = font ? font->lineHeight : 0.0f;
    if (fontLine <= 0.0f)
        return;
    const float s = line.textScale * ((textLine.y1 - textLine.y0) / fontLine);
    ApplyTextColors(1.0f, "rect_text_line");
    // A textScale of 0, from an unreadable '%' number or a blank line, draws nothing.
    if (s > 0.0f)
        Font::DrawText(font, s, line.text, {cx, line.y + line.height / 2}, s, true, true, false);
}
