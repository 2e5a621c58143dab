/*
 * Draws a row of level-goal slots, each with a mount, the goal's icon and either the count still
 * needed or a tick. Render draws as many slots as the shortest of the four rect lists, the goal
 * list and kMaxGoals allows, so a short layout or goal list simply draws fewer slots. The digit
 * scale comes from the measured size of "00", and the numbers are queued as deferred font text and
 * flushed once at the end. Clear empties the rects, so nothing is drawn until the scene fills them
 * again.
 */
#include "GoalPanel.h"

#include "Core/Diagnostics.h"
#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Texture/TextureCache.h"
#include "match3/levels/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Stretches the whole texture over the rect around its midpoint; a null texture draws nothing, so
// an unknown icon or an unset mount or tick leaves that part of the slot empty.
void DrawTextureInRect(Texture* texture, const RectF& r)
{
    if (!texture)
        return;
    g_renderState.BindTexture(texture);
    g_renderState.DrawQuadCentered({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}, {r.x1 - r.x0, r.y1 - r.y0}, UVRect {},
                                   ColorF {});
}

std::u16string ToWide(const std::string& s)
{
    // Widens each char on its own, which is enough for the digits std::to_string produces here.
    return std::u16string(s.begin(), s.end());
}

} // namespace

void GoalPanel::Clear()
{
    mountRects.clear();
    iconRects.clear();
    numberRects.clear();
    tickRects.clear();
}

void GoalPanel::SetTextAlpha(float alpha) const
{
    Font::SetDefaultStyle(ColorF {textColor.r, textColor.g, textColor.b, alpha},
                          ColorF {outlineColor.r, outlineColor.g, outlineColor.b, alpha}, outlineOffset);
}

void GoalPanel::Render(const std::vector<GoalIcon>& goals) const
{
    Font* font = Font::Current();
    // The deferred text is cleared first, so the flush at the end of Render has a fresh batch to
    // draw.
    if (g_fontsLoaded)
        Font::ClearDeferred();
    float sampleWidth = 0.0f;
    float sampleHeight = 0.0f;
    Font::MeasureText(font, 1.0f, u"00", sampleWidth, sampleHeight);

    // With four rects in every list and six goals, n is 4; with three goals, n is 3.
    const size_t n = std::min({mountRects.size(), iconRects.size(), numberRects.size(), tickRects.size(),
                               goals.size(), kMaxGoals});
    for (size_t i = 0; i < n; ++i) {
        const GoalIcon& goal = goals[i];
        DrawTextureInRect(mountTexture, mountRects[i]);
        DrawTextureInRect(goal.icon.empty() ? nullptr : g_textureCache.Find(goal.icon + ".png"), iconRects[i]);
        SetTextAlpha(1.0f);
        // A goal at or past its target shows the tick instead of a number, e.g. current 12 with
        // target 10.
        if (goal.current < goal.target) {
            const RectF& r = numberRects[i];
            // The scale of "00", so one and two digits in equal slots match;
            // no font (a zero sample) draws no number.
            float s = 0.0f;
            if (sampleWidth > 0.0f && sampleHeight > 0.0f)
                s = std::min(std::fabs(r.y1 - r.y0) / sampleHeight, std::fabs(r.x1 - r.x0) / sampleWidth);
            if (s > 0.0f && font) {
                // Computed in long long so the subtraction cannot overflow; target 25 with current
                // 7 draws "18".
                const long long left = static_cast<long long>(goal.target) - goal.current;
                Font::DrawText(font, s, ToWide(std::to_string(left)), {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}, s,
                               true, true, true);
            }
        } else {
            DrawTextureInRect(tickTexture, tickRects[i]);
        }
    }
    // Every number above every icon and tick, in one batch.
    if (g_fontsLoaded && font)
        Font::Flush(font, false);
}
