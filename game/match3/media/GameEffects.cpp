/*
 * Spawns board and HUD effects on g_fxHost and applies what happens when they land. Board-bound
 * effects keep a board id and act in OnFinished only through LandingBoard, so an effect that
 * outlives its level changes nothing. Looks come from the ChipGraphics lookups. SetLook gives an
 * effect its own pooled instance, while PlayLook lets the host play the look. ScaleEffect follows
 * either one because pooled instances keep the scale of their last use. Diamond flights are
 * counted in g_diamondsInFlight, and the last one to land closes the shared diamonds indicator.
 */
#include "GameEffects.h"

#include "BoardResources.h"
#include "ChipGraphics.h"
#include "Core/FrameGlobals.h"
#include "FX/AnimationFX.h"
#include "FX/FXHost.h"
#include "HudTargets.h"
#include "Font/Font.h"
#include "levels/LevelRules.h"
#include "field/Match3Field.h"
#include "Platform/CRuntime.h"
#include "field/Obstacle.h"
#include "Render/RenderState.h"
#include "SpineAnimation/SpineAnimation.h"
#include "records/GameSettings.h"
#include "records/Counters.h"
#include "records/GameStatistics.h"

#include "Spine/AnimationState.h"
#include "Spine/SkeletonData.h"

#include <algorithm>

// Rectangles as left, top, right, bottom (CentreOf averages entries 0/2 and 1/3), indexed by goal
// index; the first one is also the score flyer's target.
std::vector<std::array<float, 4>> g_goalIconRects;
SpineHandle g_diamondsIndicator;
// Counts DiamondFlyFX instances that have started and have neither landed nor been destroyed; it
// is never let below zero.
int g_diamondsInFlight = 0;

namespace {

// The default hook makes no indicator, so SpawnDiamondFly then gives its flights a lifetime of 0.
SpineAnimation* NoResourceIndicator(const std::string&, const std::string&, PointF)
{
    return nullptr;
}

// The indicator stops itself once its closing animation completes.
bool StopIndicator(void*)
{
    return true;
}

PointF CentreOf(const float rect[4])
{
    // Example: {10, 20, 50, 60} gives (30, 40).
    return {(rect[0] + rect[2]) / 2.0f, (rect[1] + rect[3]) / 2.0f};
}

// Scale of the effect's animation over its life, the instance set to the
// start at once (pooled instances keep the scale of their last use).
void ScaleEffect(AnimationFX* fx, float from, float to)
{
    if (!fx)
        return;
    fx->scaleStart = from;
    fx->scaleEnd = to;
    if (SpineAnimation* a = fx->instance.Get())
        a->SetScale(from, from);
}

// Gives the effect its own pooled instance of the look (none when the
// skeleton was never loaded: the effect then only runs its time).
void SetLook(AnimationFX& fx, const ChipVisual& look, PointF at, bool loop)
{
    // TakeAnimation may give null, and Setup is called with it all the same.
    fx.Setup(FXHost::TakeAnimation(look.skeleton), look.skin, look.animation, at, loop);
    ScaleEffect(&fx, 1.0f, 1.0f);
}

// One look played by the host at a point; null when nothing shows.
AnimationFX* PlayLook(float lifetimeMs, int layer, PointF at, const ChipVisual& look, bool loop = false,
                      float delayMs = 0.0f)
{
    // Callers pass the null result straight to ScaleEffect or SetBatched, and both accept null.
    if (!look.HasLook())
        return nullptr;
    AnimationFX* fx =
        g_fxHost.PlayAnimation(lifetimeMs, layer, at, look.skeleton, look.skin, look.animation, delayMs, loop);
    ScaleEffect(fx, 1.0f, 1.0f);
    return fx;
}

void SetBatched(AnimationFX* fx)
{
    if (fx)
        fx->batched = true;
}

} // namespace

ResourceIndicatorsHook g_playResourceIndicators = &NoResourceIndicator;

namespace {
LevelRewardHook g_levelRewardHook = nullptr;
} // namespace

void SetLevelRewardHook(LevelRewardHook hook) { g_levelRewardHook = hook; }

void GrantLevelReward()
{
    // Without a hook set, a finished reward flyer grants nothing.
    if (g_levelRewardHook)
        g_levelRewardHook();
}

Match3Field* BoardBoundFX::LandingBoard() const
{
    Match3Field* field = CurrentMatch3Field();
    // Id comparison rejects a field that replaced the effect's board, not only a missing one.
    if (!field || field->Id() != boardId)
        return nullptr;
    return field;
}

void BonusBirthFX::OnFinished()
{
    if (Match3Field* field = LandingBoard())
        field->PlaceBornBonus(cell, bonusKind);
}

void ChipFlyFX::OnFinished()
{
    // A chip of a level that was left counts nowhere.
    if (!LandingBoard())
        return;
    // The goal count is updated first, then result.Update recomputes the level state from it.
    g_levelRules.AddCutChip(goalKind);
    g_levelRules.result.Update();
    PlayEventSound(EventSound::EndFly);
}

void ScoreFlyFX::OnFinished()
{
    if (!LandingBoard())
        return;
    g_levelRules.score += score;
    // The lifetime total saturates instead of overflowing, while the level score adds plainly.
    AddSaturating(g_gameStatistics.totalScore, score);
    g_levelRules.lastGain = score;
    g_levelRules.result.Update();
    PlayEventSound(EventSound::EndFly);
}

void BoomerangFX::OnFinished()
{
    if (Match3Field* field = LandingBoard())
        field->OnBoomerangHit(targetCell);
}

void ColorBombFX::OnFinished()
{
    if (Match3Field* field = LandingBoard())
        field->OnColorBombHit(targetCells);
}

void SpawnBonusBirthFX(int board, PointF point, CellPos cell, BonusKind bonusKind)
{
    auto fx = std::make_unique<BonusBirthFX>(board, cell, bonusKind);
    // An 800 ms effect at a fixed point; the born bonus is placed on the cell only when it ends.
    fx->SetPosition(800.0f, point);
    fx->layer = 5;
    SetLook(*fx, GetBonusBirthVisual(bonusKind), point, false);
    g_fxHost.Add(std::move(fx));
    PlayEffectSound(EffectSound::BonusBirth);
}

void SpawnBoomerangFX(int board, float delayMs, CellPos target, const std::vector<PointF>& path)
{
    auto fx = std::make_unique<BoomerangFX>(board, target);
    fx->controlPoints = path;
    fx->RebuildPoints();
    fx->SetLifetime(800.0f);
    fx->layer = 5;
    SetLook(*fx, ChipVisual {SkeletonName::Boomerang, "", SkeletonName::BoomerangFlight},
            path.empty() ? PointF {} : path.front(), false);
    // A negative delay is clamped to zero.
    g_fxHost.Add(std::move(fx), delayMs > 0.0f ? delayMs : 0.0f);
}

void SpawnChipFlyToGoal(int board, int chipKind, BonusKind bonusKind, const float cellRect[4], int goalKind, int goalIndex)
{
    // An out-of-range goal index flies to the fallback rectangle's centre (5, 5).
    std::array<float, 4> goal = {0.0f, 0.0f, 10.0f, 10.0f};
    if (goalIndex >= 0 && size_t(goalIndex) < g_goalIconRects.size())
        goal = g_goalIconRects[size_t(goalIndex)];
    const PointF from {(cellRect[0] + cellRect[2]) / 2.0f, (cellRect[1] + cellRect[3]) / 2.0f};
    const PointF to {(goal[0] + goal[2]) / 2.0f, (goal[1] + goal[3]) / 2.0f};
    auto fx = std::make_unique<ChipFlyFX>(board, goalKind);
    fx->controlPoints = {from, to};
    fx->RebuildPoints();
    fx->SetLifetime(500.0f);
    fx->layer = 7;
    SetLook(*fx, GetChipVisual(chipKind, bonusKind, ChipAnimation::Stand), from, true);
    const float cellWidth = cellRect[2] - cellRect[0];
    // The end scale is icon width over cell width. For example, a cell 80 wide and an icon 40 wide
    // shrink the chip from 1 to 0.5. A zero-width cell keeps 1.
    ScaleEffect(fx.get(), 1.0f, cellWidth > 0.0f ? (goal[2] - goal[0]) / cellWidth : 1.0f);
    g_fxHost.Add(std::move(fx));
}

void SpawnColorBombFX(int board, float lifetimeMs, const std::vector<CellPos>& cells,
                      const std::vector<PointF>& hitPoints)
{
    auto fx = std::make_unique<ColorBombFX>(board, cells);
    // The bomb effect has no look; it only times the hit, calling OnColorBombHit after lifetimeMs.
    fx->SetPosition(lifetimeMs, PointF {0.0f, 0.0f});
    fx->layer = 5;
    g_fxHost.Add(std::move(fx));
    // One hammer per hit point. Their random lifetimes and scales are drawn
    // whether or not the hammer skeleton exists, so the game's random
    // sequence does not depend on what is shown.
    for (const PointF& at : hitPoints) {
        // The lifetime varies by up to ±25%: with lifetimeMs 400, rand 0 gives 300 and rand 32767
        // gives 500. The scale falls between 1.4 and 1.5.
        const float lifetime = lifetimeMs * (1.0f + 0.25f * (2.0f * float(crt::rand()) / 32767.0f - 1.0f));
        const float scale = 1.4f + 0.1f * float(crt::rand()) / 32767.0f;
        AnimationFX* hammer =
            PlayLook(lifetime, 5, at, ChipVisual {SkeletonName::Hammer, "", SkeletonName::HammerHit});
        ScaleEffect(hammer, scale, scale);
    }
}

void SpawnHammerFX(int board, float lifetimeMs, const std::vector<CellPos>& cells, PointF point)
{
    auto fx = std::make_unique<ColorBombFX>(board, cells);
    fx->SetPosition(lifetimeMs, point);
    fx->layer = 5;
    g_fxHost.Add(std::move(fx));
    // Hammer drawn at a fixed 1.45 scale, with no random draws, unlike the colour bomb's hammers.
    ScaleEffect(PlayLook(lifetimeMs, 5, point, ChipVisual {SkeletonName::Hammer, "", SkeletonName::HammerHit}),
                1.45f, 1.45f);
}

int CountBoardEffects(int board, BoardBoundFX::Kind kind)
{
    int n = 0;
    auto count = [&](FXBase* fx) {
        auto* bound = dynamic_cast<BoardBoundFX*>(fx);
        if (bound && bound->boardId == board && bound->fxKind == kind)
            ++n;
    };
    // Delayed effects count as well, so an effect waiting for its delay is already included.
    for (const auto& fx : g_fxHost.ActiveEffects())
        count(fx.get());
    for (const auto& d : g_fxHost.DelayedEffects())
        count(d.fx.get());
    return n;
}

std::vector<CellPos> GetBoomerangTargets(int board)
{
    std::vector<CellPos> targets;
    // Only active effects are searched; a boomerang still in its delay is not a target yet.
    for (const auto& fx : g_fxHost.ActiveEffects()) {
        auto* b = dynamic_cast<BoomerangFX*>(fx.get());
        if (b && b->boardId == board)
            targets.push_back(b->targetCell);
    }
    return targets;
}

void CollectBoomerangFX(std::vector<BoomerangFX*>& out)
{
    for (const auto& fx : g_fxHost.ActiveEffects())
        if (auto* b = dynamic_cast<BoomerangFX*>(fx.get()))
            out.push_back(b);
}

bool IsBonusFXActive()
{
    return false;
}

// ---- looks without landing

void board_media::SpawnChipBreakFX(PointF point, int chipKind)
{
    PlayLook(0.0f, 3, point, GetChipBreakVisual(chipKind));
}

void board_media::SpawnTileBreakFX(PointF point, int tileLayer)
{
    SetBatched(PlayLook(0.0f, 2, point, GetTileVisual(tileLayer, TileAnimation::Break)));
}

void board_media::SpawnObstacleFX(PointF point, const std::string& obstacleName, int number, int breakVariants, bool show)
{
    // With 3 variants, rand % 3 gives indexes 2–4 (break1..break3). The random number is drawn
    // even when show is false.
    const int id = breakVariants <= 1 ? ObstacleAnimation::Break
                                      : ObstacleAnimation::FirstBreakVariant + crt::rand() % breakVariants;
    if (show)
        SetBatched(PlayLook(0.0f, 4, point, GetObstacleVisual(obstacleName, number, id)));
}

void board_media::SpawnObstacleFXVariant(PointF point, const std::string& obstacleName, int number, int rowStep,
                                         int columnStep)
{
    SetBatched(PlayLook(0.0f, 4, point,
                        GetObstacleVisual(obstacleName, number, DirectionAnimationIndex(rowStep, columnStep))));
}

void board_media::SpawnBonusFX(int colour, BonusKind bonusKind, PointF point)
{
    PlayLook(0.0f, 5, point, GetBonusVisual(colour, bonusKind, ChipAnimation::Explosion));
}

void board_media::SpawnLineBoosterFX(float lifetimeMs, PointF point, BonusKind bonusKind)
{
    // Line boosters have no colour, so the colourless bonus kind selects the look.
    PlayLook(lifetimeMs, 5, point, GetBonusVisual(CellKind::ColourlessBonus, bonusKind, ChipAnimation::Explosion));
}

void FieldTextFX::Render()
{
    const float p = Progress();
    const ColorF color = ColorAt(p);
    // The outline fades with the text.
    ColorF outline = outlineColor;
    // The outline takes the text's current alpha, so both fade out together.
    outline.a = color.a;
    Font::SetDefaultStyle(color, outline, outlinePercent);
    Font* font = Font::Current();
    const float scale = ScaleAt(p);
    // The default style is already set when a missing font or a non-positive or NaN scale stops
    // drawing.
    if (!font || !(scale > 0.0f))
        return;
    const PointF point = Evaluate(p);
    Font::DrawText(font, scale, text, point, scale, true, true, batched);
}

void board_media::SpawnFieldText(const std::u16string& text, PointF point, int colourIndex)
{
    // The guard keeps the division below away from a zero or negative line height.
    if (g_fonts.empty() || !g_fonts.front() || !(g_fonts.front()->lineHeight > 0.0f))
        return;
    const ColorF color = GetChipColor(colourIndex);
    const ColorF outline = GetChipOutlineColour(colourIndex);
    Font::SetDefaultStyle(color, outline, 5.0f);
    // s makes one line one tile high. With a tile size of 80 and a line height of 40, s is 2, and
    // the text grows from 1.0 to 1.4.
    const float s = g_tileSize / g_fonts.front()->lineHeight;

    auto fx = std::make_unique<FieldTextFX>();
    fx->layer = 6;
    fx->batched = true;
    fx->SetLifetime(900.0f);
    // The text rises 0.6 tile while fading to alpha 0, starting 200 ms after the spawn.
    fx->controlPoints = {point, PointF {point.x, point.y - 0.6f * g_tileSize}};
    fx->easing = BezierSpline::kEaseOut;
    fx->RebuildPoints();
    fx->text = text;
    fx->fontIndex = 0;
    fx->textScaleStart = 0.5f * s;
    fx->textScaleEnd = 0.7f * s;
    fx->colorStart = color;
    fx->colorEnd = ColorF {color.r, color.g, color.b, 0.0f};
    fx->outlineColor = outline;
    fx->outlinePercent = 5.0f;
    g_fxHost.Add(std::move(fx), 200.0f);
}

// ---- flyers to the HUD

void board_media::SpawnDropFlyToGoal(int dropKind, PointF dropPosition)
{
    const ChipVisual look = GetChipVisual(dropKind, BonusKind::None, ChipAnimation::Break);
    if (!look.HasLook())
        return;
    const PointF goal = GetDropGoalTarget();
    PointF boardCentre {0.0f, 0.0f};
    if (Match3Field* field = CurrentMatch3Field())
        boardCentre = PointF {(field->left + field->right) / 2.0f, (field->top + field->bottom) / 2.0f};
    const PointF mid {(dropPosition.x + goal.x) / 2.0f, (dropPosition.y + goal.y) / 2.0f};
    // The path drops two tiles below the start, bends halfway toward the board centre from the
    // start–goal midpoint, then ends at the goal.
    const std::vector<PointF> path = {
        dropPosition,
        PointF {dropPosition.x, dropPosition.y + 2.0f * g_tileSize},
        PointF {(boardCentre.x + mid.x) / 2.0f, (boardCentre.y + mid.y) / 2.0f},
        goal,
    };
    ScaleEffect(g_fxHost.PlaySplineAnimation(500.0f, path, look.skeleton, look.skin, look.animation, 0.0f), 1.0f,
                1.0f);
}

void board_media::SpawnTotemFlyToGoal(const float rect[4], const std::string& objectName, float angle)
{
    const float w = g_renderState.GetScreenWidth();
    const float h = g_renderState.GetScreenHeight();
    const PointF centre = CentreOf(rect);
    const PointF screenCentre {w / 2.0f, h / 2.0f};
    const char* totems = SkeletonName::Totems;
    // Every effect keeps its own instance reserved from its creation, so the
    // three never share one while the later two wait for their delay.
    BezierSplineFX* toCentre =
        g_fxHost.PlaySplineAnimation(500.0f, {centre, screenCentre}, totems, objectName, SkeletonName::Stand, 0.0f);
    if (toCentre) {
        toCentre->rotationStart = -angle;
        toCentre->rotationEnd = 0.0f;
        if (SpineAnimation* a = toCentre->instance.Get())
            a->SetRotation(-angle);
        ScaleEffect(toCentre, 1.0f, 2.0f);
    }
    // The break waits 500 ms, as long as the flight to the centre, and plays at twice the size
    // that flight ends on.
    ScaleEffect(g_fxHost.PlayAnimation(500.0f, 7, screenCentre, totems, objectName, "break", 500.0f, false), 2.0f,
                2.0f);
    const float size = std::max(rect[2] - rect[0], rect[3] - rect[1]);
    // The final flight waits 1000 ms, until the break ends, and then crosses the lower screen to
    // the object goal.
    BezierSplineFX* toGoal = g_fxHost.PlaySplineAnimation(
        600.0f, {screenCentre, PointF {w / 2.0f, 0.9f * h}, PointF {0.2f * w, 0.9f * h}, GetObjectGoalTarget()},
        totems, objectName, "stand2", 1000.0f);
    // A zero-size rectangle keeps scale 1.
    ScaleEffect(toGoal, 2.0f, size > 0.0f ? g_tileSize / size : 1.0f);
}

DiamondFlyFX::~DiamondFlyFX()
{
    // Dropped before landing (a cleared host): no longer in flight.
    if (m_inFlight)
        g_diamondsInFlight = std::max(0, g_diamondsInFlight - 1);
}

void DiamondFlyFX::Start()
{
    BezierSplineFX::Start();
    m_inFlight = true;
    // The count rises only here, and the destructor lowers it only while m_inFlight is set, so a
    // landed flight is not counted down twice.
    g_diamondsInFlight += 1;
}

void DiamondFlyFX::OnFinished()
{
    // Each landing adds one diamond, saturating, and saves the settings at once.
    AddSaturating(g_gameSettings.money[MoneySlot::Diamonds], 1);
    SaveSettingsFromBoard();
    m_inFlight = false;
    g_diamondsInFlight = std::max(0, g_diamondsInFlight - 1);
    SpineAnimation* indicator = g_diamondsIndicator.Get();
    // The indicator closes only when no other diamond is still flying.
    if (g_diamondsInFlight > 0 || !indicator)
        return;
    spAnimationState* state = indicator->GetState();
    spSkeletonData* data = indicator->GetSkeletonData();
    // The closing animation is set directly on track 0 without looping. The listener is attached
    // again so its completion reaches SpineAnimation, and currentAnimation is updated to match.
    spAnimation* closing = data ? spSkeletonData_findAnimation(data, "deactivate_diamonds_field") : nullptr;
    if (state && closing) {
        if (spTrackEntry* entry = spAnimationState_setAnimation(state, 0, closing, 0))
            entry->listener = &SpineAnimation::OnStateEvent;
        indicator->currentAnimation = "deactivate_diamonds_field";
    }
    // StopIndicator is installed even when the closing animation is missing, so the indicator then
    // stops on its current animation's completion.
    indicator->SetCompletionCallback(&StopIndicator, nullptr);
}

void board_media::SpawnDiamondFly(const float cellRect[4])
{
    const PointF at = GetDiamondsTarget();
    // A stopped indicator is dropped, and the cached "diamonds" skeletons are removed so that a
    // fresh one is created; an indicator still playing is reused by further flights.
    if (SpineAnimation* old = g_diamondsIndicator.Get(); old && !old->IsPlaying()) {
        old->Stop();
        g_diamondsIndicator.Reset();
        RemoveCachedSkeletonsContaining("diamonds");
    } else if (!old) {
        g_diamondsIndicator.Reset();
    }
    if (!g_diamondsIndicator) {
        g_diamondsIndicator = g_playResourceIndicators("activate_diamonds_field", "", at);
        if (SpineAnimation* created = g_diamondsIndicator.Get())
            created->SetCompletionCallback(nullptr, nullptr);
    }
    float lifetime = 0.0f;
    if (SpineAnimation* indicator = g_diamondsIndicator.Get(); indicator && indicator->speed > 0.0f)
        lifetime = indicator->GetAnimationLength("activate_diamonds_field") * 1000.0f / indicator->speed;
    const HudRect icon = GetDiamondIconTarget();

    PointF boardBottom {0.0f, 0.0f};
    float boardRight = 0.0f;
    if (Match3Field* field = CurrentMatch3Field()) {
        boardBottom = PointF {(field->left + field->right) / 2.0f, field->bottom};
        boardRight = field->right;
    }
    auto fx = std::make_unique<DiamondFlyFX>();
    fx->layer = 7;
    fx->SetLifetime(lifetime);
    fx->easing = BezierSpline::kEaseOut;
    // The diamond passes the board's bottom centre and bottom-right corner on its way to the
    // diamond icon.
    fx->controlPoints = {CentreOf(cellRect), boardBottom, PointF {boardRight, boardBottom.y}, CentreOf(icon.data())};
    fx->RebuildPoints();
    SetLook(*fx, ChipVisual {SkeletonName::Diamond, SkeletonName::DiamondSkin, SkeletonName::DiamondFly},
            CentreOf(cellRect), true);
    const float cellWidth = cellRect[2] - cellRect[0];
    ScaleEffect(fx.get(), 1.0f, cellWidth > 0.0f ? (icon[2] - icon[0]) / cellWidth : 1.0f);
    g_fxHost.Add(std::move(fx));
}

void SpawnScoreFly(int board, int score, const float cellRect[4])
{
    std::array<float, 4> goal = {0.0f, 0.0f, 0.0f, 0.0f};
    // With no goal icons, the target is (0, 0) and the end scale becomes 0 for any cell of
    // positive width.
    if (!g_goalIconRects.empty())
        goal = g_goalIconRects.front();
    auto fx = std::make_unique<ScoreFlyFX>(board, score);
    fx->controlPoints = {CentreOf(cellRect), CentreOf(goal.data())};
    fx->RebuildPoints();
    fx->SetLifetime(500.0f);
    fx->layer = 7;
    SetLook(*fx, ChipVisual {SkeletonName::Energy, "default", SkeletonName::Stand}, CentreOf(cellRect), true);
    const float cellWidth = cellRect[2] - cellRect[0];
    ScaleEffect(fx.get(), 1.0f, cellWidth > 0.0f ? (goal[2] - goal[0]) / cellWidth : 1.0f);
    g_fxHost.Add(std::move(fx));
}

void LevelEndRewardFX::OnFinished()
{
    GrantLevelReward();
}

void SpawnMapUpgradeFX(PointF point)
{
    // The smoke grows from 6 to 7 times its size over 800 ms.
    ScaleEffect(PlayLook(800.0f, 7, point, GetSmokeVisual()), 6.0f, 7.0f);
}

void SpawnStarLight(float delayMs, PointF point)
{
    const ChipVisual look {SkeletonName::MapLight, "", SkeletonName::StarLight};
    SpineAnimation* instance = FXHost::TakeAnimation(look.skeleton);
    // The instance is taken before the effect is built, so no light effect exists without one.
    if (!instance)
        return; // no "map_light": nothing shows
    auto fx = std::make_unique<StarLightFX>();
    fx->layer = 5;
    // 86,400,000 ms is 24 hours.
    fx->SetLifetime(86400000.0f); // loops until the dialog ends it
    fx->Setup(instance, look.skin, look.animation, point, true);
    ScaleEffect(fx.get(), 1.0f, 1.0f);
    g_fxHost.Add(std::move(fx), delayMs);
}

int EndLevelEndEffects()
{
    return int(g_fxHost.RemoveIf([](const FXBase& fx) {
        return dynamic_cast<const StarLightFX*>(&fx) || dynamic_cast<const LevelEndRewardFX*>(&fx);
    }));
}

void SpawnRewardStarFly(float lifetimeMs, PointF from, PointF to)
{
    const float w = g_renderState.GetScreenWidth();
    const float h = g_renderState.GetScreenHeight();
    auto fx = std::make_unique<LevelEndRewardFX>();
    fx->layer = 7;
    fx->SetLifetime(lifetimeMs);
    fx->easing = BezierSpline::kEaseOut;
    // The star dips through the bottom centre and the bottom-right corner of the screen before
    // reaching its target.
    fx->controlPoints = {from, PointF {w / 2.0f, h}, PointF {w, h}, to};
    fx->RebuildPoints();
    SetLook(*fx, ChipVisual {SkeletonName::MapLight, "", SkeletonName::StarRotation}, from, false);
    ScaleEffect(fx.get(), 1.0f, 1.5f);
    g_fxHost.Add(std::move(fx));
}

void SpawnActionReadyFX(float scale, PointF point)
{
    ScaleEffect(PlayLook(800.0f, 7, point, ChipVisual {SkeletonName::Boosters, "", SkeletonName::BoostersCreate}),
                scale, scale);
}
