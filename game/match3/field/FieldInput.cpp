// Pointer input, selection and swapping.
#include "Match3Field.h"

#include "media/BoardResources.h"
#include "Core/FrameGlobals.h"
#include "levels/LevelTutorials.h"

#include <cmath>

// Each press runs at most one of three branches chosen by state: a cell click when idle with no
// tutorial step, picking a valid cell as the action target, or moving on from the goals display.
void Match3Field::MouseDown(float x, float y)
{
    const bool tutorial = g_levelTutorials.HasCurrentStep();
    if (m_state == FieldState::Idle && !tutorial) {
        ClickCell(x, y);
    } else if (m_state == FieldState::ActionTarget) {
        const CellPos p = CellAtPoint(x, y);
        if (p.IsValid())
            SetActionTarget(p);
    } else if (IsShowingGoals()) {
        NextState();
    }
    // Every press restarts the hint timer, whichever branch ran and even when none did.
    m_hintTimer = 0.0f;
    // The tutorial is queried again here, after any click above. A step moves on by click only
    // when it waits for no action and both goal timers are exactly zero.
    if (m_state == FieldState::Idle && g_levelTutorials.HasCurrentStep()) {
        Tutorial* step = g_levelTutorials.Current();
        if (!step->WaitsForAction() && step->AdvancesOnClick() && goalHoldTimer == 0.0f && goalFadeTimer == 0.0f)
            AdvanceTutorial();
    }
    AfterMouseDown();
}

void Match3Field::MouseMove(float x, float y)
{
    // The dragging flag is set only by a first click on a selectable cell in ClickCell, so a move
    // with no button held does nothing.
    if (m_state == FieldState::Idle && !g_levelTutorials.HasCurrentStep() && m_swap.dragging)
        DragToCell(x, y);
}

void Match3Field::MouseUp(float, float)
{
    // Release ends the drag but keeps the selection, so a later click on an adjacent cell still
    // swaps through the first branch of ClickCell.
    if (m_state == FieldState::Idle && !g_levelTutorials.HasCurrentStep() && m_swap.dragging)
        m_swap.dragging = false;
}

void Match3Field::MouseCancel()
{
    // Unlike release, cancel also drops the selection and partner and resets every non-void cell
    // to idle.
    if (m_state == FieldState::Idle && !g_levelTutorials.HasCurrentStep() && m_swap.dragging) {
        m_swap.dragging = false;
        ClearCellStates();
        m_swap.selected = CellPos::None();
        m_swap.partner = CellPos::None();
    }
}

// A click next to the current selection acts as a drag to that cell. A click on another selectable
// cell selects it and starts a drag. A second click on the selected cell either fires it in place,
// for a bonus chip the tutorial does not lock, or deselects it.
void Match3Field::ClickCell(float x, float y)
{
    const CellPos p = CellAtPoint(x, y);
    if (m_swap.selected.IsValid() && m_swap.selected.IsAdjacent(p)) {
        DragToCell(x, y);
        return;
    }
    if (!p.IsValid())
        return;
    FieldCell& cell = At(p.row, p.column);
    if (p != m_swap.selected) {
        // Obstacles and empty slots can never be selected, so a click on one leaves any earlier
        // selection as it was.
        if (cell.obstacle || cell.kind == CellKind::EmptySlot)
            return;
        m_swap.dragging = true;
        m_swap.selected = p;
        PlayEffectSound(EffectSound::ChipSelect);
        return;
    }
    if (cell.IsBonusChip() && !g_levelTutorials.LocksCell(p)) {
        // A partner equal to the selection is a swap in place. SwapSelectedContents skips it
        // because a equals b, and AddSelectedBonusGroup adds the cell only once.
        m_swap.partner = m_swap.selected;
        SetState(FieldState::Swap);
    } else {
        ClearCellStates();
        m_swap.selected = CellPos::None();
        m_swap.partner = CellPos::None();
    }
}

// Nothing changes unless the cell under the point is valid, differs from the selection, is not
// locked by the tutorial, is neither an obstacle nor an empty slot, is adjacent, and passes
// CanSwap. Only then are the partner and the Swap state set.
void Match3Field::DragToCell(float x, float y)
{
    const CellPos p = CellAtPoint(x, y);
    if (p == m_swap.selected || g_levelTutorials.LocksCell(p) || !p.IsValid())
        return;
    const FieldCell& cell = At(p.row, p.column);
    if (cell.obstacle || cell.kind == CellKind::EmptySlot || !m_swap.selected.IsAdjacent(p) || !CanSwap(m_swap.selected, p))
        return;
    m_swap.partner = p;
    SetState(FieldState::Swap);
}

// Both cells must exist. The first may be anything except an empty slot, a void or an obstacle,
// with drops always allowed. The second must be movable or a drop.
bool Match3Field::CanSwap(const CellPos& a, const CellPos& b) const
{
    const FieldCell* ca = GetCell(a);
    const FieldCell* cb = GetCell(b);
    if (!ca || !cb)
        return false;
    const bool aOk = (ca->kind != CellKind::EmptySlot && !ca->IsVoid() && !ca->obstacle) || ca->IsDrop();
    const bool bOk = cb->IsMovable() || cb->IsDrop();
    if (!aOk || !bOk)
        return false;
    // A bonus chip on either side lifts the adjacency rule here. The input paths and AcceptsMove
    // still demand adjacency separately.
    return a.IsAdjacent(b) || ca->IsBonusChip() || cb->IsBonusChip();
}

// The first row strip that holds the point decides, and rows are tested from the bottom up. If no
// cell in that strip is hit, the result is None, even when another strip also holds the point.
CellPos Match3Field::CellAtPoint(float x, float y) const
{
    if (x < left || x > right || y < top || y > bottom)
        return CellPos::None();
    for (int r = kFieldRows - 1; r >= 0; --r) {
        const auto& strip = m_rowStrips[size_t(r)];
        // A strip is read as left, top, right, bottom. Columns are taken to be as wide as the
        // strip is tall.
        if (!(y >= strip[1] && y <= strip[3] && x >= strip[0] && x <= strip[2]))
            continue;
        const float h = std::fabs(strip[3] - strip[1]);
        // The negated test also rejects a NaN height.
        if (!(h > 0.0f))
            return CellPos::None();
        // Divide by the tile's own (fractional) size: truncating it would
        // shift the columns near the right edge.
        int first = int(std::floor((x - strip[0] - 0.1f * h) / h));
        // Only the columns within a tenth of a tile on either side of the point are tested. For
        // example, with h = 100 and the point 205 past the strip's left edge, first =
        // floor(195/100) = 1 and last = floor(215/100) = 2, so columns 1 and 2 are tested. At 250
        // past the edge, only column 2 is tested.
        int last = int(std::floor((x - strip[0] + 0.1f * h) / h));
        first = std::max(first, 0);
        last = std::min(last, kFieldColumns - 1);
        for (int c = first; c <= last; ++c) {
            const FieldCell& cell = At(r, c);
            if (cell.IsVoid())
                continue;
            const float dx = x - cell.x;
            const float dy = y - cell.y;
            // Matched or firing cells are hit within a fixed circle of 0.4 tile. Other cells are
            // hit within a square that follows their current scale.
            if (cell.state == CellState::Matched || cell.state == CellState::Firing) {
                const float radius = 0.4f * g_tileSize;
                if (dx * dx + dy * dy <= radius * radius)
                    return {r, c};
            } else {
                const float half = cell.scale * g_tileSize * 0.5f;
                if (std::fabs(dx) <= half && std::fabs(dy) <= half)
                    return {r, c};
            }
        }
        return CellPos::None();
    }
    return CellPos::None();
}

void Match3Field::StartSwapAnimation()
{
    WatchAllCells();
    FieldCell* a = GetCell(m_swap.selected);
    FieldCell* b = GetCell(m_swap.partner);
    if (!a || !b)
        return;
    const PointF ca = a->Centre();
    const PointF cb = b->Centre();
    // Each cell slides in a straight line from its own centre to the other's. Both slides take the
    // remaining state time, or 1 when that time is not positive, so the duration is never zero.
    // Neither slide plays the landing sound.
    auto setup = [this](FieldCell& cell, PointF from, PointF to) {
        cell.slide.controlPoints = {from, to};
        cell.slide.RebuildPoints();
        cell.slide.easing = BezierSpline::kLinear;
        cell.slide.paramStart = 0.0f;
        cell.slide.paramEnd = 1.0f;
        cell.slideTimer = m_stateTimer;
        cell.slideDuration = m_stateTimer > 0.0f ? m_stateTimer : 1.0f;
        cell.slideLandingSound = false;
    };
    setup(*a, ca, cb);
    setup(*b, cb, ca);
}

// This only finishes the two slides. The cell contents are exchanged separately by
// SwapSelectedContents.
void Match3Field::EndSwapAnimation()
{
    if (FieldCell* a = GetCell(m_swap.selected))
        a->FinishSlide();
    if (FieldCell* b = GetCell(m_swap.partner))
        b->FinishSlide();
}

void Match3Field::SwapSelectedContents()
{
    FieldCell* a = GetCell(m_swap.selected);
    FieldCell* b = GetCell(m_swap.partner);
    if (a && b && a != b)
        a->SwapContent(*b);
}

void Match3Field::ClearSelection()
{
    m_swap.selected = CellPos::None();
    m_swap.partner = CellPos::None();
}

// Void cells keep their state and timer. Every other cell becomes idle with no timer.
void Match3Field::ClearCellStates()
{
    for (FieldCell& cell : m_cells) {
        if (cell.IsVoid())
            continue;
        cell.state = CellState::Idle;
        cell.timer = kNoTimer;
    }
}

// The rules match the input paths. The same cell twice is a move only for a bonus chip, as with a
// second click in ClickCell. Otherwise both cells must be free of obstacles and empty slots,
// adjacent, and pass CanSwap.
bool Match3Field::AcceptsMove(const CellPos& a, const CellPos& b) const
{
    const FieldCell* ca = GetCell(a);
    const FieldCell* cb = GetCell(b);
    if (!ca || !cb || ca->obstacle || ca->kind == CellKind::EmptySlot)
        return false;
    if (a == b)
        return ca->IsBonusChip();
    return !cb->obstacle && cb->kind != CellKind::EmptySlot && a.IsAdjacent(b) && CanSwap(a, b);
}

// This enters Swap the same way a drag does. It returns false and changes nothing when the board
// is not idle or the move is refused.
bool Match3Field::PlayMove(const CellPos& a, const CellPos& b)
{
    if (m_state != FieldState::Idle || !AcceptsMove(a, b))
        return false;
    m_swap.selected = a;
    m_swap.partner = b;
    SetState(FieldState::Swap);
    return true;
}
