/*
 * Spawns board-bound effects into g_fxHost and applies their outcome when they finish: a born
 * bonus is placed, a flown chip or score is counted in the level rules, and a boomerang or colour
 * bomb hits its cells. Each landing first checks LandingBoard, so an effect that outlives its
 * level changes nothing. The counting helpers let a board see which of its effects are still in
 * flight.
 */
#include "GameEffects.h"

#include "BoardResources.h"
#include "FX/FXHost.h"
#include "LevelRules.h"
#include "Match3Field.h"
#include "Platform/CRuntime.h"
#include "records/Counters.h"
#include "records/GameStatistics.h"

std::vector<std::array<float, 4>> g_goalIconRects;

// Matches the board by id, not by pointer, so when there is no field or the field has another id,
// the effect lands nowhere.
Match3Field* BoardBoundFX::LandingBoard() const
{
    Match3Field* field = CurrentMatch3Field();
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
    g_levelRules.AddCutChip(goalKind);
    g_levelRules.result.Update();
    PlayEventSound(EventSound::EndFly);
}

void ScoreFlyFX::OnFinished()
{
    if (!LandingBoard())
        return;
    g_levelRules.score += score;
    AddSaturating(g_gameStatistics.totalScore, score);
    // lastGain holds only the score of the latest landing, while score and the statistics total
    // accumulate.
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
    fx->SetPosition(800.0f, point);
    fx->layer = 5;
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
    g_fxHost.Add(std::move(fx), delayMs > 0.0f ? delayMs : 0.0f);
}

void SpawnChipFlyToGoal(int board, int chipKind, BonusKind bonusKind, const float cellRect[4], int goalKind, int goalIndex)
{
    (void)chipKind;
    (void)bonusKind;
    // Without a matching goal icon, for example goalIndex 2 when only two rects are set, the chip
    // flies to a 10x10 square at the screen origin.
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
    fx->loop = true;
    const float cellWidth = cellRect[2] - cellRect[0];
    fx->scaleStart = 1.0f;
    // The chip shrinks to the icon's width: a 60-pixel cell flying to a 30-pixel icon ends at
    // scale 0.5. A zero-width cell keeps scale 1.
    fx->scaleEnd = cellWidth > 0.0f ? (goal[2] - goal[0]) / cellWidth : 1.0f;
    g_fxHost.Add(std::move(fx));
}

void SpawnColorBombFX(int board, float lifetimeMs, const std::vector<CellPos>& cells,
                      const std::vector<PointF>& hitPoints)
{
    auto fx = std::make_unique<ColorBombFX>(board, cells);
    fx->SetPosition(lifetimeMs, PointF {0.0f, 0.0f});
    fx->layer = 5;
    g_fxHost.Add(std::move(fx));
    // One hammer per hit point; the hammers are pure looks, but their random
    // lifetimes and scales are drawn here so the game's random sequence does
    // not depend on whether they are shown.
    for (size_t i = 0; i < hitPoints.size(); ++i) {
        (void)crt::rand();
        (void)crt::rand();
    }
}

void SpawnHammerFX(int board, float lifetimeMs, const std::vector<CellPos>& cells, PointF point)
{
    auto fx = std::make_unique<ColorBombFX>(board, cells);
    fx->SetPosition(lifetimeMs, point);
    fx->layer = 5;
    g_fxHost.Add(std::move(fx));
}

// Delayed effects count too, so an effect queued with a delay counts as in flight before it
// starts.
int CountBoardEffects(int board, BoardBoundFX::Kind kind)
{
    int n = 0;
    auto count = [&](FXBase* fx) {
        auto* bound = dynamic_cast<BoardBoundFX*>(fx);
        if (bound && bound->boardId == board && bound->fxKind == kind)
            ++n;
    };
    for (const auto& fx : g_fxHost.ActiveEffects())
        count(fx.get());
    for (const auto& d : g_fxHost.DelayedEffects())
        count(d.fx.get());
    return n;
}

// Unlike CountBoardEffects, this looks only at active effects, so a boomerang that is still
// delayed is not listed.
std::vector<CellPos> GetBoomerangTargets(int board)
{
    std::vector<CellPos> targets;
    for (const auto& fx : g_fxHost.ActiveEffects()) {
        auto* b = dynamic_cast<BoomerangFX*>(fx.get());
        if (b && b->boardId == board)
            targets.push_back(b->targetCell);
    }
    return targets;
}
