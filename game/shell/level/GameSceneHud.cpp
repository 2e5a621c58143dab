// What the in-level scene draws over the board, and the screen positions
// other parts aim at (goal icons, the diamonds counter).
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "FX/BezierSpline.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "GameScene.h"
#include "Render/RenderState.h"
#include "Sound/SoundManager.h"
#include "Text/TextUtils.h"
#include "Texture/TextureCache.h"
#include "match3/field/BaseField.h"
#include "match3/media/BoardResources.h"
#include "match3/media/GameEffects.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "match3/field/Match3Field.h"
#include "records/GameSettings.h"

#include <algorithm>
#include <cmath>

namespace {

PointF Centre(const RectF& r)
{
    return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
}

// Shifts the rect by d without changing its size.
RectF Moved(const RectF& r, PointF d)
{
    return {r.x0 + d.x, r.y0 + d.y, r.x1 + d.x, r.y1 + d.y};
}

PointF Minus(PointF a, PointF b)
{
    return {a.x - b.x, a.y - b.y};
}

float ScreenW()
{
    return g_renderState.GetScreenWidth();
}

float ScreenH()
{
    return g_renderState.GetScreenHeight();
}

void DrawTextureInRect(Texture* texture, const RectF& r, float alpha = 1.0f)
{
    if (!texture)
        return;
    g_renderState.BindTexture(texture);
    // The texture fills the rect with its full UVs, tinted white at the given alpha.
    g_renderState.DrawQuadCentered(Centre(r), {r.x1 - r.x0, r.y1 - r.y0}, UVRect {}, ColorF {1, 1, 1, alpha});
}

// The scale that fits the sample text into the rect (0: nothing to draw).
float FitScale(const std::u16string& sample, const RectF& r)
{
    float w = 0.0f;
    float h = 0.0f;
    // Measured at scale 1, so the result scales the sample to the rect directly.
    Font::MeasureText(Font::Current(), 1.0f, sample, w, h);
    if (w <= 0.0f || h <= 0.0f)
        return 0.0f;
    // The smaller ratio makes the sample fit both ways. Example: a 40×20 sample in a 100×30 rect
    // gives min(30/20, 100/40) = 1.5.
    return std::min(std::fabs(r.y1 - r.y0) / h, std::fabs(r.x1 - r.x0) / w);
}

std::u16string Decimal(long long v)
{
    // Digits and '-' are ASCII, so widening each byte gives the same characters.
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

PointF SlidePoint(bool entering, float t)
{
    BezierSpline path;
    BaseScene::BuildSlidePath(&path, entering);
    // The slide path is rebuilt on each call; t outside 0..1 is clamped to the path's ends.
    return path.Evaluate(std::clamp(t, 0.0f, 1.0f));
}

} // namespace

void GameScene::Render(const ColorF&)
{
    if (hudShown)
        RenderHud();
    DrawControlAt("pause_mount", GetPauseMountPos());
    GUIRegistry::Render(this);
    if (hudShown)
        RenderActionChipIcons();
    // m_playStartSound is true only from Enter until the end of the first Render, so the start
    // sound plays at most once per Enter, and only if the board is starting on that frame.
    if (m_playStartSound && g_currentField && g_currentField->IsStarting()) {
        g_soundManager.LoadSample("m3_level_start.ogg");
        g_soundManager.PlaySample("m3_level_start.ogg");
    }
    if (hudShown && g_currentField && g_currentField->IsShowingGoals())
        RenderLevelGoalPopup();
    RenderTutorialPopup();
    m_playStartSound = false;
}

void GameScene::RenderHud()
{
    // Relax mode draws no turns panel.
    if (g_gameSettings.levelCondition != GameMode::Relax)
        RenderTurnsPanel();
    LayoutGoalPanel();
    m_hudGoals.Render(g_levelRules.goalIcons);
    DrawControlAt("actions_mount", GetActionsMountPos());
    // The apply icon shows only while the board waits for a target.
    if (Match3Field* field = CurrentMatch3Field(); field && field->State() == FieldState::ActionTarget)
        RenderBoosterApplyIcon();
}

void GameScene::RenderTurnsPanel()
{
    if (const GUIControl* mount = FindControl("tp_mount"))
        mount->Draw();
    Font* font = Font::Current();
    if (g_gameSettings.levelCondition != GameMode::Time) {
        const RectF r = GetControlRect("rect_tp_text_moves");
        ApplyTextColors(1.0f, "rect_tp_text_moves");
        // Moves left is worked out in long long and never shown below 0.
        const long long left = std::max(0LL, static_cast<long long>(g_levelRules.fullMoves) - g_levelRules.movesMade);
        // The scale is fitted to two digits and used for every count.
        const float s = FitScale(u"00", r);
        if (s > 0.0f && font)
            Font::DrawText(font, s, Decimal(left), Centre(r), s, true, true, false);
        return;
    }
    // Time mode: a pie of the time left and a clock hand. The fraction is 1
    // (empty pie) for a level without a time limit, never NaN.
    const float f = std::clamp(g_levelRules.GetTimeFraction(), 0.0f, 1.0f);
    if (const GUIControl* pie = FindControl("tp_mount_time"); pie && pie->texture) {
        Texture* t = pie->texture;
        g_renderState.BindTexture(t);
        const UVRect uv {t->uOffset, t->vOffset, t->uOffset + t->uScale, t->vOffset + t->vScale};
        // The pie is wiped by the share of time already used.
        g_renderState.DrawClockWipe(1.0f - f, pie->rect, false, uv, ColorF {});
    }
    if (const GUIControl* edge = FindControl("tp_edge"); edge && edge->texture) {
        edge->Draw();
        const RectF& r = edge->rect;
        // The hand turns f × 360 degrees. The vector v runs from the pivot to the rect's centre
        // and is rotated to find where the turned quad is centred. Example: f = 0.25 gives 90°,
        // and with v = (0, -h/2) the centre moves to (pivot.x + h/2, pivot.y), to the right of the
        // pivot, since screen y points down.
        const float angle = f * 360.0f;
        const float rad = angle * 3.14159265f / 180.0f;
        // Turned clockwise about the bottom centre of its rect.
        const PointF pivot {(r.x0 + r.x1) / 2, r.y1};
        const PointF v {0.0f, (r.y0 - r.y1) / 2};
        const PointF c {pivot.x + v.x * std::cos(rad) - v.y * std::sin(rad),
                        pivot.y + v.x * std::sin(rad) + v.y * std::cos(rad)};
        g_renderState.BindTexture(edge->texture);
        g_renderState.DrawRotatedQuadCentered(angle, c, {r.x1 - r.x0, r.y1 - r.y0}, UVRect {}, ColorF {});
    }
    const RectF r = GetControlRect("rect_tp_text_time");
    ApplyTextColors(1.0f, "rect_tp_text_time");
    // Adding 0.5 rounds to the nearest second: a limit of 60 with 12.7 elapsed gives 47.8, shown
    // as 47. Non-finite values show 0, and the 1e9 cap keeps the int conversion in range.
    const float left = g_levelRules.timeLimit - g_levelRules.elapsed + 0.5f;
    const int seconds = std::isfinite(left) ? std::max(0, int(std::min(left, 1.0e9f))) : 0;
    const std::u16string text = FormatClock(seconds);
    const float s = FitScale(u"00:00", r);
    if (s > 0.0f && font) {
        float tw = 0.0f, th = 0.0f, sw = 0.0f, sh = 0.0f;
        Font::MeasureText(font, s, text, tw, th);
        Font::MeasureText(font, s, u"00:00", sw, sh);
        const PointF c = Centre(r);
        // Shifting by half the width difference keeps the text's left edge where the "00:00"
        // sample's left edge would be, so the text grows to the right.
        Font::DrawText(font, s, text, {c.x + (tw - sw) / 2, c.y}, s, true, true, false);
    }
}

RectF GameScene::GetGoalMountRect(int i) const
{
    // i is 0-based; the mount controls are numbered from 1.
    return GetControlRect("rect_goal_mount" + std::to_string(i + 1));
}

void GameScene::LayoutGoalPanel()
{
    // Rebuilt every frame. g_goalIconRects mirrors the icon rects for the board code.
    m_hudGoals.Clear();
    g_goalIconRects.clear();
    const RectF m = GetControlRect("goal_mount");
    const RectF icon = GetControlRect("rect_goal");
    const RectF number = GetControlRect("rect_goal_num");
    const RectF tick = GetControlRect("goal_tick");
    const size_t count = g_levelRules.goalIcons.size();
    // Reported once per Enter, which resets the flag.
    if (count > GoalPanel::kMaxGoals && !m_reportedGoalOverflow) {
        m_reportedGoalOverflow = true;
        Report(Severity::Warning, "GameScene",
               "GameScene: the level has %zu goals; the HUD shows the first %zu\n", count,
               GoalPanel::kMaxGoals);
    }
    for (size_t i = 0; i < std::min(count, GoalPanel::kMaxGoals); ++i) {
        const RectF g = GetGoalMountRect(int(i));
        // Each goal mount's offset from the template mount moves the template icon, number and
        // tick rects to that goal.
        const PointF d = Minus(Centre(g), Centre(m));
        m_hudGoals.mountRects.push_back(g);
        m_hudGoals.iconRects.push_back(Moved(icon, d));
        m_hudGoals.numberRects.push_back(Moved(number, d));
        m_hudGoals.tickRects.push_back(Moved(tick, d));
        const RectF& ir = m_hudGoals.iconRects.back();
        g_goalIconRects.push_back({ir.x0, ir.y0, ir.x1, ir.y1});
    }
}

void GameScene::LayoutLevelGoalPopup(PointF centre)
{
    m_popupGoals.Clear();
    // o moves the popup layout so that lg_mount is centred on the given point.
    const PointF o = Minus(centre, Centre(GetControlRect("lg_mount")));
    const size_t k = std::min(g_levelRules.goalIcons.size(), GoalPanel::kMaxGoals);
    const RectF r = GetControlRect("rect_lg_goal41");
    const RectF n = GetControlRect("rect_lg_goal_num");
    const PointF e = Minus(Centre(n), Centre(r));
    const float nw = n.x1 - n.x0;
    const float nh = n.y1 - n.y0;
    for (size_t i = 1; i <= k; ++i) {
        // The control names carry the goal count and then the index, e.g. three goals use
        // rect_lg_goal31 to rect_lg_goal33.
        const RectF g = Moved(GetControlRect("rect_lg_goal" + std::to_string(k) + std::to_string(i)), o);
        const PointF c = Centre(g);
        m_popupGoals.mountRects.push_back(RectF {});
        m_popupGoals.iconRects.push_back(g);
        // The number keeps its offset and size from rect_lg_goal_num relative to rect_lg_goal41,
        // applied to each goal's centre.
        m_popupGoals.numberRects.push_back(
            RectF {c.x + e.x - nw / 2, c.y + e.y - nh / 2, c.x + e.x + nw / 2, c.y + e.y + nh / 2});
        // Empty mount and tick rects keep all four vectors the same length.
        m_popupGoals.tickRects.push_back(RectF {});
    }
}

PointF GameScene::GetLevelGoalPopupPos() const
{
    PointF p {ScreenW() / 2, ScreenH() / 2};
    if (!g_currentField)
        return p;
    // u runs from 0 to 1 over the board state. The first fifth slides in with t = 5u and the last
    // fifth slides out; in between the popup rests at the centre. Example: u = 0.9 gives leaving
    // at t = 0.5.
    const float u = 1.0f - g_currentField->GetStateProgress();
    if (u < 0.2f)
        p = SlidePoint(true, 5.0f * u);
    else if (u > 0.8f)
        p = SlidePoint(false, 5.0f * (u - 0.8f));
    return p;
}

void GameScene::RenderLevelGoalPopup()
{
    // Render calls this only when g_currentField is set.
    const BaseField& field = *g_currentField;
    float a = 0.0f;
    // A zero duration falls back to 1 to avoid dividing by zero. While the hold timer runs, alpha
    // rises as 1 - fade / d; otherwise it falls as fade / d.
    const float d = field.fadeDuration > 0.0f ? field.fadeDuration : 1.0f;
    if (field.IsShowingGoals() || field.goalFadeTimer > 0.0f)
        a = field.goalHoldTimer > 0.0f ? 1.0f - field.goalFadeTimer / d : field.goalFadeTimer / d;
    a = std::clamp(a, 0.0f, 1.0f);
    if (Texture* cover = g_textureCache.Find("tilelocked.png")) {
        g_renderState.BindTexture(cover);
        g_renderState.DrawScreenCoverCentered(ColorF {1, 1, 1, 0.6f * a});
    }
    const PointF p = GetLevelGoalPopupPos();
    const PointF offset = Minus(p, Centre(GetControlRect("lg_mount")));
    if (const GUIControl* mount = FindControl("lg_mount"))
        mount->DrawAt(1.0f, p);
    DrawTextureInRect(g_textureCache.Find("ava1.png"), Moved(GetControlRect("rect_lg_avatar"), offset));
    const RectF text = Moved(GetControlRect("rect_lg_goal_text"), offset);
    DrawControlText(g_stringTable.Get("levelgoal_header"), "rect_lg_goal_text", Centre(text), true, true);
    // The goal rects are laid out again each frame around the popup's current point.
    LayoutLevelGoalPopup(p);
    m_popupGoals.Render(g_levelRules.goalIcons);
    PlayCentreCrossSound(p);
}

void GameScene::RenderTutorialPopup()
{
    if (!g_currentField)
        return;
    const float a = std::min(g_currentField->GetTutorialAlpha(), 1.0f);
    // The negated test also rejects a NaN alpha.
    if (!(a > 0.0f))
        return;
    if (Texture* cover = g_textureCache.Find("tilelocked.png")) {
        g_renderState.BindTexture(cover);
        g_renderState.DrawScreenCoverCentered(ColorF {1, 1, 1, 0.8f * a});
    }
    const bool entering = g_levelTutorials.HasCurrentStep();
    // With a current step the popup enters, with t = alpha; otherwise it leaves, with t = 1 -
    // alpha.
    const PointF p = SlidePoint(entering, entering ? a : 1.0f - a);
    const PointF offset = Minus(p, Centre(GetControlRect("lg_mount")));
    if (const GUIControl* mount = FindControl("lg_mount"))
        mount->DrawAt(1.0f, p);
    DrawTextureInRect(g_textureCache.Find("ava1.png"), Moved(GetControlRect("rect_lg_avatar"), offset));
    const RectF text = Moved(GetControlRect("rect_lg_text"), offset);
    DrawControlText(g_currentField->GetTutorialText(), "rect_lg_text", Centre(text), true, true);
    PlayCentreCrossSound(p);
}

void GameScene::PlayCentreCrossSound(PointF p)
{
    const PointF c {ScreenW() / 2, ScreenH() / 2};
    auto dist2 = [&](PointF q) { return (q.x - c.x) * (q.x - c.x) + (q.y - c.y) * (q.y - c.y); };
    const float before = dist2(m_lastPopupPoint);
    // Plays on each frame the popup moves closer to the centre while the previous point was at
    // least 1 pixel from it. Both popups share m_lastPopupPoint, which starts at (0, 0).
    if (before >= 1.0f && dist2(p) < before) {
        g_soundManager.LoadSample("m3_show_level_goal.ogg");
        g_soundManager.PlaySample("m3_show_level_goal.ogg");
    }
    m_lastPopupPoint = p;
}

void GameScene::RenderActionChipIcons()
{
    Match3Field* field = CurrentMatch3Field();
    // Chips are hidden while targeting.
    if (!field || field->State() == FieldState::ActionTarget || m_actions.empty())
        return;
    const RectF a = GetControlRect("ingame0");
    const RectF c = GetControlRect("rect_ingame_chip");
    for (const ActionEntry& entry : m_actions) {
        const PointF centre = entry.button->GetCurrentLook().centre;
        // Each chip is placed by the offset of its button's centre from the template ingame0.
        const PointF d = Minus(centre, Centre(a));
        char skin = '0';
        // Actions below the colour count take the first character of their colour subset entry;
        // the others, and an empty entry, use '0'.
        if (entry.action < g_levelRules.ColourCount()) {
            const std::string& s = g_levelRules.subset[size_t(GetColourSlot(entry.action))];
            if (!s.empty())
                skin = s[0];
        }
        const std::string name = std::string("goal_chip") + skin + ".png";
        DrawTextureInRect(g_textureCache.Find(name), Moved(c, d));
    }
}

void GameScene::RenderBoosterApplyIcon()
{
    const int k = g_currentField->GetSelectedInGameAction();
    const PointF offset = GetActionsMountPos();
    // Shows the selected action's highlighted picture in the apply slot, then greys the apply
    // button when the board refuses the action.
    if (const GUIControl* lit = FindControl("ingame" + std::to_string(k) + "_hl"))
        DrawTextureInRect(lit->texture, Moved(GetControlRect("rect_ingame_apply_icon"), offset));
    if (!g_currentField->CanApplyInGameAction())
        DrawControlAt("ingame_apply_button_gray", offset);
}

PointF GameScene::GetPauseMountPos() const
{
    const RectF mount = GetControlRect("pause_mount");
    const RectF off = GetControlRect("rect_pause_offset");
    // Example: with a 1080-high screen, a 100-high mount and an offset rect from y 10 to 30, y =
    // 1080 - 100 - 20 - 10 = 950.
    return {0.0f, ScreenH() - std::fabs(mount.y1 - mount.y0) - std::fabs(off.y1 - off.y0) - off.y0};
}

PointF GameScene::GetActionsMountPos() const
{
    const RectF r = GetControlRect("actions_mount");
    const PointF c = Centre(r);
    // Returns an offset that puts the mount against the right edge, centred vertically. Example:
    // on 1920×1080, a 200×400 mount at the origin gives (1920 - 100 - 100, 540 - 200) = (1720,
    // 340).
    return {ScreenW() - std::fabs(r.x1 - r.x0) / 2 - c.x, ScreenH() / 2 - c.y};
}

namespace {

PointF GoalMountCentre(const GoalPanel& panel, int kind)
{
    const std::vector<GoalIcon>& icons = g_levelRules.goalIcons;
    // The first goal of the kind decides the result. If it lies past the goals the panel laid out,
    // or no goal has the kind, the result is the origin.
    for (size_t i = 0; i < icons.size(); ++i) {
        if (icons[i].kind != kind)
            continue;
        if (i < panel.mountRects.size())
            return Centre(panel.mountRects[i]);
        return {0.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

} // namespace

PointF GameScene::GetDropGoalIconPos() const
{
    return GoalMountCentre(m_hudGoals, GoalKind::Drops);
}

PointF GameScene::GetObjectGoalIconPos() const
{
    return GoalMountCentre(m_hudGoals, GoalKind::Objects);
}

PointF GameScene::GetDiamondsIndicatorPos() const
{
    // The top-right screen corner; on portrait screens it is moved down by the height of mount_up.
    PointF p {ScreenW(), 0.0f};
    if (ScreenW() < ScreenH())
        p.y += std::fabs(GetControlRect("mount_up").y1 - GetControlRect("mount_up").y0);
    return p;
}

RectF GameScene::GetDiamondIconRect() const
{
    // The icon is laid out about the counter's corner; a layout without it
    // gives a tile-sized icon just inside that corner.
    const PointF at = GetDiamondsIndicatorPos();
    if (const GUIControl* icon = FindControl("rect_res_diamond_icon_static"))
        return RectF {at.x + icon->rect.x0, at.y + icon->rect.y0, at.x + icon->rect.x1, at.y + icon->rect.y1};
    return RectF {at.x - g_tileSize, at.y, at.x, at.y + g_tileSize};
}
