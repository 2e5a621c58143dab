// In-game actions: one cell, a row, a column, one colour.
#include "Match3Field.h"

#include "media/BoardMedia.h"
#include "media/BoardResources.h"
#include "media/GameEffects.h"
#include "levels/LevelRules.h"
#include "levels/LevelTutorials.h"
#include "records/Counters.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

// The selection is stored in every state, but the board enters ActionTarget only from Idle and
// only when a real action is chosen. Otherwise the choice waits, and ResumeActionTarget makes the
// same check later without changing it.
void Match3Field::SelectInGameAction(int action)
{
    m_actions.selected = action;
    if (m_state == FieldState::Idle && m_actions.selected != kNoInGameAction)
        SetState(FieldState::ActionTarget);
}

void Match3Field::ResumeActionTarget()
{
    if (m_state == FieldState::Idle && m_actions.selected != kNoInGameAction)
        SetState(FieldState::ActionTarget);
}

// A cell that the tutorial locks is ignored completely: no sound and no change of target. The old
// target is set back to Idle first, so that only one cell at a time shows the ActionTarget state.
// A void cell can still become the target, but it is not marked.
void Match3Field::SetActionTarget(const CellPos& p)
{
    if (g_levelTutorials.LocksCell(p))
        return;
    if (FieldCell* previous = GetCell(m_actions.target)) {
        previous->state = CellState::Idle;
        previous->timer = kNoTimer;
    }
    m_actions.target = p;
    FieldCell* cell = GetCell(p);
    if (cell && !cell->IsVoid())
        cell->state = CellState::ActionTarget;
    PlayEffectSound(EffectSound::Click);
    if (g_levelTutorials.Current() && g_levelTutorials.Current()->IsTileForKind())
        g_levelTutorials.Next();
}

// Being in a tutorial step allows the action in any board state. Action 3 needs a chip on the
// target, because it reads the target's kind. Actions 0–2 only need a cell that is not void, and
// unknown values pass.
bool Match3Field::CanApplyInGameAction() const
{
    if (!(m_state == FieldState::Idle || g_levelTutorials.HasCurrentStep() || m_state == FieldState::ActionTarget))
        return false;
    const FieldCell* t = GetCell(m_actions.target);
    if (!t)
        return false;
    switch (m_actions.selected) {
    case 3:
        return !t->IsVoid() && t->HasChip();
    case 0:
    case 1:
    case 2:
        return !t->IsVoid();
    default:
        return true;
    }
}

// An off-board target or an out-of-range selection returns with no sound and no statistics. Cases
// 0 and 3 only spawn effects that carry their cells. Cases 1 and 2 add a Hit group to m_groups
// straight away, and MarkGroup gives those cells zero timers later.
void Match3Field::PerformInGameAction()
{
    const FieldCell* t = GetCell(m_actions.target);
    if (!t || m_actions.selected < 0 || m_actions.selected >= kInGameActionCount)
        return;
    const CellPos p = m_actions.target;
    switch (m_actions.selected) {
    case 0:
        SpawnHammerFX(m_id, 500.0f, {p}, t->Centre());
        break;
    case 1: {
        MatchGroup g;
        g.type = MatchGroupType::Hit;
        for (int c = 0; c < kFieldColumns; ++c)
            g.cells.emplace_back(p.row, c);
        m_groups.push_back(std::move(g));
        board_media::SpawnLineBoosterFX(100.0f, t->Centre(), BonusKind::RowLine);
        break;
    }
    case 2: {
        MatchGroup g;
        g.type = MatchGroupType::Hit;
        for (int r = 0; r < kFieldRows; ++r)
            g.cells.emplace_back(r, p.column);
        m_groups.push_back(std::move(g));
        board_media::SpawnLineBoosterFX(100.0f, t->Centre(), BonusKind::ColumnLine);
        break;
    }
    case 3: {
        const int kind = t->kind;
        std::vector<CellPos> cells;
        std::vector<PointF> points;
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns; ++c) {
                // The same kind is collected from the whole board. Cells under an obstacle are
                // skipped, unless the obstacle is of the OverChip type and sits over the chip.
                const FieldCell& cell = At(r, c);
                if (cell.kind != kind)
                    continue;
                if (cell.obstacle && cell.obstacle->desc->type != ObstacleType::OverChip)
                    continue;
                cells.emplace_back(r, c);
                points.push_back(cell.Centre());
            }
        SpawnColorBombFX(m_id, 500.0f, cells, points);
        break;
    }
    default:
        break;
    }
    // Event sounds are laid out one per action, starting at FirstAction. The usage counter
    // saturates instead of wrapping.
    PlayEventSound(EventSound::FirstAction + m_actions.selected);
    AddSaturating(g_gameStatistics.inGameActions[size_t(m_actions.selected)], 1);
}

// The charge is set to zero rather than lowered by one, so one use spends all of that action's
// charges. Saving, the tutorial step and NextState still run even when the selection was out of
// range.
void Match3Field::ApplyInGameAction()
{
    const int action = m_actions.selected;
    PerformInGameAction();
    if (action >= 0 && action < kInGameActionCount) {
        g_levelRules.result.boostersUsed.push_back(action);
        m_actions.charges[size_t(action)] = 0;
    }
    // Saved at once, so that a used charge is not given back by quitting.
    SaveSettingsFromBoard();
    g_levelTutorials.NextAfterBooster();
    NextState();
}

// Only the board state moves on. The selection and the marked target are left as they are here.
void Match3Field::CancelInGameAction()
{
    NextState();
}
