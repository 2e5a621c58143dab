// Shuffle of a board without moves, and the preparation of the start board.
#include "Match3Field.h"

#include "CRuntime.h"
#include "Core/FrameGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

// A board whose chips pass the quick test yet never form a move would
// reshuffle for ever; after this many rounds the shuffle counts as failed.
constexpr int kMaxShuffleRounds = 100;
// Caps PrepareStartBoard's passes; after the last pass the board may still hold matches or lack
// moves.
constexpr int kStartBoardPasses = 50;

// A cell whose chip a shuffle may move has no empty slot, void, obstacle or drop.
bool ShuffleMovable(const FieldCell& cell)
{
    return cell.kind != CellKind::EmptySlot && !cell.IsVoid() && !cell.obstacle && !cell.IsDrop();
}

} // namespace

// Writes a shuffled copy into m_scratch and leaves m_cells untouched. The indexes of movable cells
// are permuted by a Fisher-Yates pass, and each movable slot takes the kind, bonus and old screen
// position of another. Every other slot is marked NoCell so that later steps skip it.
void Match3Field::ShuffleIntoScratch()
{
    std::vector<size_t> movable;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (ShuffleMovable(m_cells[i]))
            movable.push_back(i);
    std::vector<size_t> order = movable;
    for (size_t i = order.size(); i > 1; --i) {
        const size_t j = size_t(crt::rand()) % i;
        std::swap(order[i - 1], order[j]);
    }
    size_t next = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        FieldCell& scratch = m_scratch[i];
        if (ShuffleMovable(m_cells[i])) {
            const FieldCell& source = m_cells[order[next++]];
            scratch.kind = source.kind;
            scratch.bonus = source.bonus;
            scratch.x = source.x;
            scratch.y = source.y;
        } else {
            scratch.kind = CellKind::NoCell;
            scratch.bonus = 0;
        }
    }
}

// Quick test that some colour appears at least three times among the scratch chips; without that,
// no match can form.
bool Match3Field::HasThreeOfAColour() const
{
    int counts[CellKind::kMaxColour + 1] = {};
    for (const FieldCell& cell : m_scratch) {
        if (!CellKind::IsColour(cell.kind))
            continue;
        if (++counts[cell.kind] >= 3)
            return true;
    }
    return false;
}

void Match3Field::CopyScratchBack()
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (!CellKind::IsVoid(m_scratch[i].kind))
            m_cells[i].SetChip(m_scratch[i].bonus, m_scratch[i].kind);
}

// Each round reshuffles into scratch. If the quick test or HasMove fails, the loop stops without
// applying the scratch. Otherwise the scratch is copied back, and the first shuffle for which
// FindMoves yields a move is kept. Only a board that passes both checks is prepared and animated.
void Match3Field::Shuffle()
{
    hasThreeOfAColour = false;
    hasMove = false;
    for (int round = 0; round < kMaxShuffleRounds; ++round) {
        ShuffleIntoScratch();
        hasThreeOfAColour = HasThreeOfAColour();
        hasMove = m_moveFinder->HasMove();
        if (!hasThreeOfAColour || !hasMove)
            break;
        CopyScratchBack();
        m_moveFinder->MarkStale();
        m_moveFinder->FindMoves();
        if (!m_moveFinder->moves.empty())
            break;
        if (round + 1 == kMaxShuffleRounds)
            hasMove = false; // never found a move: a failed shuffle
    }
    if (hasThreeOfAColour && hasMove) {
        PrepareStartBoard();
        AnimateShuffle();
    }
}

// Switches to the Shuffle state only when the move finder holds no moves, and returns whether it
// switched.
bool Match3Field::ShuffleIfNoMoves()
{
    if (!m_moveFinder->moves.empty())
        return false;
    SetState(FieldState::Shuffle);
    return true;
}

// Builds the control points of a chip's flight. The path leaves the start 4.5 tiles out along one
// of the move's two normals, chosen by distance to the field centre, crosses, then comes in from
// half a tile above the target. A zero-length move has no normal, so the path swings through the
// field's top corners instead.
std::vector<PointF> Match3Field::BuildShufflePath(PointF from, PointF to) const
{
    const PointF v = to - from;
    const PointF a{-v.y, v.x};
    const PointF b{v.y, -v.x};
    const PointF centre{(left + right) / 2.0f, (top + bottom) / 2.0f};
    auto dist2 = [](PointF p, PointF q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); };
    PointF u = dist2(a, centre) < dist2(b, centre) ? a : b;
    const float len = std::sqrt(u.x * u.x + u.y * u.y);
    if (len > 0.0f)
        u = u * (1.0f / len);
    std::vector<PointF> points{from};
    if (u.x * u.x + u.y * u.y > 0.1f) {
        points.push_back(from + u * (4.5f * g_tileSize));
        points.push_back(to + u * (4.5f * g_tileSize));
    } else {
        points.push_back({left, top});
        points.push_back({right, top});
    }
    points.push_back({to.x, to.y - 0.5f * g_tileSize});
    points.push_back(to);
    return points;
}

void Match3Field::AnimateShuffle()
{
    const float duration = m_durations[size_t(FieldState::Shuffle)];
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (CellKind::IsVoid(m_scratch[i].kind))
            continue;
        FieldCell& cell = m_cells[i];
        cell.slide.controlPoints = BuildShufflePath({m_scratch[i].x, m_scratch[i].y}, cell.Centre());
        cell.slide.RebuildPoints();
        // Each chip runs only part of its path: it starts at a random 0 to 0.15 and ends at a
        // random 0.8 to 1.
        cell.slide.paramStart = float(crt::rand()) * 0.15f / float(crt::kRandMax);
        cell.slide.paramEnd = 1.0f - float(crt::rand()) * 0.2f / float(crt::kRandMax);
        cell.slideTimer = duration;
        cell.slideDuration = duration > 0.0f ? duration : 1.0f;
        cell.slideLandingSound = false;
        cell.view.scale = cell.scale;
        cell.view.Play(0, false, 0.0f);
    }
}

// Picks a random cell of each group and swaps its content with cells of another kind. The index i
// is shared by all groups, so each group's scan resumes where the previous one stopped.
void Match3Field::BreakInitialMatches()
{
    int i = 0;
    for (const MatchGroup& g : groups) {
        if (g.cells.empty())
            continue;
        const CellPos cp = g.cells[size_t(crt::rand()) % g.cells.size()];
        FieldCell& c = At(cp.row, cp.column);
        for (; i < kFieldCells; ++i) {
            FieldCell& e = m_cells[size_t(i)];
            if (!c.IsMovable() || c.fixed)
                continue;
            if (e.kind == CellKind::EmptySlot || e.IsVoid() || e.obstacle || e.IsDrop() || e.fixed || e.kind == c.kind)
                continue;
            c.SwapContent(e);
        }
    }
}

// Alternates breaking matches with a move search. When no move exists, MakeMove is asked for one.
// The loop ends on the first board that has no matches and at least one move.
void Match3Field::PrepareStartBoard()
{
    FindMatches();
    for (int pass = 0; pass < kStartBoardPasses; ++pass) {
        BreakInitialMatches();
        m_moveFinder->MarkStale();
        m_moveFinder->FindMoves();
        if (m_moveFinder->moves.empty()) {
            m_moveFinder->MakeMove();
            m_moveFinder->FindMoves();
        }
        FindMatches();
        if (groups.empty() && !m_moveFinder->moves.empty())
            break;
    }
}
