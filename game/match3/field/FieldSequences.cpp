// The intro drop, the end of appear animations, the win wave and the
// end-of-level bonus steps.
#include "Match3Field.h"

#include "media/BoardMedia.h"
#include "media/BoardResources.h"
#include "Core/FrameGlobals.h"
#include "levels/LevelRules.h"
#include "Platform/CRuntime.h"
#include "records/GameConfig.h"
#include "records/Counters.h"
#include "records/GameStatistics.h"

#include <cmath>

namespace {

// Within each row, cells start falling from column 5 outward, alternating sides, with column 11
// last.
const int kIntroColumnOrder[kFieldColumns] = {5, 4, 6, 3, 7, 2, 8, 1, 9, 0, 10, 11};

} // namespace

// Cells are queued from the bottom row up, in kIntroColumnOrder within each row. Each queued cell
// starts one tile higher than the one before, so later cells fall farther. Void cells and
// obstacles are skipped and do not move the start.
void Match3Field::StartIntroDrop()
{
    WatchAllCells();
    const float t = g_tileSize;
    float start = top - t;
    const float duration = m_durations[size_t(FieldState::Intro)];
    for (int r = kFieldRows - 1; r >= 0; --r) {
        for (int c : kIntroColumnOrder) {
            FieldCell& cell = At(r, c);
            if (cell.IsVoid() || cell.obstacle)
                continue;
            cell.slide.controlPoints = {{cell.x, start}, {cell.x, cell.y}};
            cell.slide.RebuildPoints();
            cell.slide.easing = BezierSpline::kEaseOut;
            cell.slide.paramStart = 0.0f;
            // The end point of the easing grows with the square root of the fall distance measured
            // in tiles. For example, with t = 50, a fall of 5400 gives sqrt(5400/5400) = 1 and a
            // fall of 1350 gives 0.5.
            cell.slide.paramEnd = t > 0.0f ? std::sqrt((cell.y - start) / (108.0f * t)) : 1.0f;
            cell.slideTimer = duration;
            cell.slideDuration = duration > 0.0f ? duration : 1.0f;
            cell.slideLandingSound = true;
            start -= t;
        }
    }
}

// Every cell with a slide drops its spline, takes back its own scale and plays animation 2. Only
// cells flagged for a landing sound play one, and the flag is cleared.
void Match3Field::EndAppearAnimation()
{
    for (FieldCell& cell : m_cells) {
        if (!cell.HasSlide())
            continue;
        cell.slide.controlPoints.clear();
        cell.slide.builtPoints.clear();
        cell.view.scale = cell.scale;
        cell.view.Play(2, false, 0.0f);
        if (cell.slideLandingSound)
            PlayChipAddSound();
        cell.slideLandingSound = false;
    }
}

float Match3Field::StartWinWave()
{
    WatchAllCells(); // delayed animations start here
    // The wave runs along diagonals d = row + column, from 0 to 20. Each plain cell waits 200 +
    // 100d, so (2,3) waits 700.
    for (int d = 0; d <= 20; ++d) {
        for (int r = 0; r < kFieldRows; ++r) {
            const int c = d - r;
            if (c < 0 || c >= kFieldColumns)
                continue;
            FieldCell& cell = At(r, c);
            if (cell.IsVoid() || cell.bonus != BonusKind::None || cell.obstacle)
                continue;
            cell.delayedAnimation = 4;
            cell.delayedAnimationTimer = 200.0f + 100.0f * float(d);
        }
    }
    // The returned 2300 is 100 past the last diagonal's delay of 2200.
    return 200.0f + 100.0f * 21.0f;
}

// When no further bonus can be added, the sequence moves to the next state. Otherwise each step
// counts itself and spends one bonus step. With field bonuses on, it only clears the planned
// births. With them off, it scores a random cell in rows 1 to 7 and columns 1 to 10.
void Match3Field::BonusTimeStep()
{
    if (!g_levelRules.CanAddEndLevelBonus()) {
        NextState();
        return;
    }
    m_bonusTimeStep += 1;
    g_levelRules.SpendEndLevelBonusStep();
    if (g_levelRules.bonusesOnFieldEnabled) {
        m_births.clear();
        return;
    }
    const int r = crt::rand() % 7 + 1;
    const int c = crt::rand() % 10 + 1;
    m_swap.partner = {r, c};
    AwardBonusTimeScore(m_swap.partner);
}

void Match3Field::AwardBonusTimeScore(const CellPos& cell)
{
    if (m_state != FieldState::BonusTime)
        return;
    // The score grows linearly with the step. For example, with a base of 100 and an add of 50,
    // step 1 gives 100 and step 3 gives 200.
    const int score = (m_bonusTimeStep - 1) * g_gameConfig.endLevelBonusScoreAdd + g_gameConfig.endLevelBonusScore;
    QueueScores({cell}, score);
    LaunchScore(cell);
    m_moveFinder->MarkStale();
}

void Match3Field::QueueScores(const std::vector<CellPos>& cells, int score)
{
    for (const CellPos& p : cells) {
        const FieldCell* cell = GetCell(p);
        if (!cell)
            continue;
        // A score of zero means each cell's own points are used. Cells off the board are skipped.
        m_pendingScores.push_back({p.row, p.column, score != 0 ? score : cell->points});
    }
}

// Only the first pending entry for the cell is paid out and removed. While scoring is disabled,
// entries stay queued.
void Match3Field::LaunchScore(const CellPos& p)
{
    if (!g_levelRules.scoreEnabled)
        return;
    for (size_t i = 0; i < m_pendingScores.size(); ++i) {
        if (m_pendingScores[i].row != p.row || m_pendingScores[i].column != p.column)
            continue;
        const int score = m_pendingScores[i].score;
        g_levelRules.score += score;
        AddSaturating(g_gameStatistics.totalScore, score);
        g_levelRules.lastGain = score;
        const std::string text = std::to_string(score);
        const FieldCell& cell = At(p.row, p.column);
        board_media::SpawnFieldText(std::u16string(text.begin(), text.end()), cell.Centre(), cell.kind);
        m_pendingScores.erase(m_pendingScores.begin() + long(i));
        return;
    }
}
