// Shuffle of a board without moves, and the preparation of the start board.
#include "Match3Field.h"

#include "Core/FrameGlobals.h"
#include "Platform/CRuntime.h"
#include "ShuffleList.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace {

// A board whose chips pass the quick test yet never form a move would
// reshuffle for ever; after this many rounds the shuffle counts as failed.
constexpr int kMaxShuffleRounds = 100;
constexpr int kStartBoardPasses = 50;

bool ShuffleMovable(const FieldCell& cell)
{
    return cell.kind != CellKind::EmptySlot && !cell.IsVoid() && !cell.obstacle && !cell.IsDrop();
}

// A cell that may take part in breaking up a start-board match.
bool Exchangeable(const FieldCell& cell)
{
    return ShuffleMovable(cell) && !cell.fixed;
}

// The cell lines up with chips of its colour: a row or column of three, or a
// 2 x 2 square (the chip under a rope still counts, as in matching).
bool InMatch(const FieldGrid& grid, int row, int column)
{
    const int k = grid.At(row, column).kind;
    if (!CellKind::IsColour(k))
        return false;
    auto same = [&](int r, int c) {
        const FieldCell* cell = grid.Find(r, c);
        return cell && cell->kind == k && (!cell->obstacle || cell->obstacle->desc->type == ObstacleType::OverChip);
    };
    int h = 1, v = 1;
    for (int c = column - 1; same(row, c); --c)
        ++h;
    for (int c = column + 1; same(row, c); ++c)
        ++h;
    for (int r = row - 1; same(r, column); --r)
        ++v;
    for (int r = row + 1; same(r, column); ++r)
        ++v;
    if (h >= 3 || v >= 3)
        return true;
    for (int dr : {-1, 1})
        for (int dc : {-1, 1})
            if (same(row + dr, column) && same(row, column + dc) && same(row + dr, column + dc))
                return true;
    return false;
}

// A chip of a match that may give up its colour: loose, and free or under an
// obstacle that lets it match (a rope keeps its cell, the chip under it
// changes).
bool Breakable(const FieldCell& cell)
{
    if (cell.fixed || !CellKind::IsColour(cell.kind))
        return false;
    return !cell.obstacle || cell.obstacle->desc->type == ObstacleType::OverChip;
}

// Exchanges of chips on the start board: a pass makes many of them, most
// undone or overtaken by later ones, so each cell's view is refreshed once,
// when the pass is done, instead of at every exchange (the chips end up the
// same; only the views' skeleton lookups between are saved).
class ChipExchanges {
public:
    explicit ChipExchanges(FieldGrid& grid) : m_grid(grid) { }
    ChipExchanges(const ChipExchanges&) = delete;
    ChipExchanges& operator=(const ChipExchanges&) = delete;

    void Swap(FieldCell& a, FieldCell& b)
    {
        a.SwapContentOnly(b);
        m_changed.set(m_grid.IndexOfCell(a));
        m_changed.set(m_grid.IndexOfCell(b));
    }
    // The views of the cells exchanged so far show their chips.
    void RefreshViews()
    {
        for (size_t i = 0; i < FieldGrid::size(); ++i)
            if (m_changed.test(i))
                m_grid[i].RefreshChipView();
        m_changed.reset();
    }

private:
    FieldGrid& m_grid;
    std::bitset<kFieldCells> m_changed;
};

// One repair pass over the match groups: a chip of each group changes places
// with a loose chip elsewhere (tried from a random cell on) when the exchange
// leaves neither of them in a match.
void RepairMatches(FieldGrid& grid, const std::vector<MatchGroup>& groups)
{
    ChipExchanges exchanges(grid);
    for (const MatchGroup& g : groups) {
        bool done = false;
        for (const CellPos& cp : g.cells) {
            FieldCell& c = grid.At(cp);
            if (!Breakable(c))
                continue;
            const int start = crt::rand() % kFieldCells;
            for (int k = 0; k < kFieldCells && !done; ++k) {
                const int i = (start + k) % kFieldCells;
                FieldCell& e = grid[size_t(i)];
                if (&e == &c || !Exchangeable(e) || e.kind == c.kind)
                    continue;
                exchanges.Swap(c, e);
                if (!InMatch(grid, cp.row, cp.column) && !InMatch(grid, i / kFieldColumns, i % kFieldColumns))
                    done = true;
                else
                    exchanges.Swap(c, e);
            }
            if (done)
                break;
        }
    }
    exchanges.RefreshViews();
}

} // namespace

void Match3Field::ShuffleIntoScratch()
{
    std::vector<size_t> movable;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (ShuffleMovable(m_cells[i]))
            movable.push_back(i);
    std::vector<size_t> order = movable;
    ShuffleList(order);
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
            scratch.bonus = BonusKind::None;
        }
    }
}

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

void Match3Field::Shuffle()
{
    m_shuffle.hasThreeOfAColour = false;
    m_shuffle.hasMove = false;
    for (int round = 0; round < kMaxShuffleRounds; ++round) {
        ShuffleIntoScratch();
        m_shuffle.hasThreeOfAColour = HasThreeOfAColour();
        m_shuffle.hasMove = m_moveFinder->HasMove();
        if (!m_shuffle.hasThreeOfAColour || !m_shuffle.hasMove)
            break;
        CopyScratchBack();
        m_moveFinder->MarkStale();
        m_moveFinder->FindMoves();
        if (!m_moveFinder->moves.empty())
            break;
        if (round + 1 == kMaxShuffleRounds)
            m_shuffle.hasMove = false; // never found a move: a failed shuffle
    }
    if (m_shuffle.hasThreeOfAColour && m_shuffle.hasMove) {
        PrepareStartBoard();
        AnimateShuffle();
    }
}

bool Match3Field::ShuffleIfNoMoves()
{
    if (!m_moveFinder->moves.empty())
        return false;
    SetState(FieldState::Shuffle);
    return true;
}

std::vector<PointF> Match3Field::BuildShufflePath(PointF from, PointF to) const
{
    const PointF v = to - from;
    const PointF a {-v.y, v.x};
    const PointF b {v.y, -v.x};
    const PointF centre {(left + right) / 2.0f, (top + bottom) / 2.0f};
    auto dist2 = [](PointF p, PointF q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); };
    PointF u = dist2(a, centre) < dist2(b, centre) ? a : b;
    const float len = std::sqrt(u.x * u.x + u.y * u.y);
    if (len > 0.0f)
        u = u * (1.0f / len);
    std::vector<PointF> points {from};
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
    WatchAllCells();
    const float duration = m_durations[size_t(FieldState::Shuffle)];
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (CellKind::IsVoid(m_scratch[i].kind))
            continue;
        FieldCell& cell = m_cells[i];
        cell.slide.controlPoints = BuildShufflePath({m_scratch[i].x, m_scratch[i].y}, cell.Centre());
        cell.slide.RebuildPoints();
        cell.slide.paramStart = float(crt::rand()) * 0.15f / float(crt::kRandMax);
        cell.slide.paramEnd = 1.0f - float(crt::rand()) * 0.2f / float(crt::kRandMax);
        cell.slideTimer = duration;
        cell.slideDuration = duration > 0.0f ? duration : 1.0f;
        cell.slideLandingSound = false;
        cell.view.scale = cell.scale;
        cell.view.Play(0, false, 0.0f);
    }
}

void Match3Field::BreakInitialMatches()
{
    ChipExchanges exchanges(m_cells);
    int i = 0;
    for (const MatchGroup& g : m_groups) {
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
            exchanges.Swap(c, e);
        }
    }
    exchanges.RefreshViews();
}

void Match3Field::PrepareStartBoard()
{
    // After each pass: make sure a move exists, then check for matches.
    // Only the pass that settles the board needs the move list itself
    // (listed, merged, scored); the others only ask whether there is a move,
    // which leaves the same board: the list, its scores and the cleared
    // cell states that a full search leaves behind come from the last one.
    bool anyMove = false;
    auto settled = [this, &anyMove] {
        m_moveFinder->MarkStale();
        bool hasMove = m_moveFinder->HasAnyMove();
        if (!hasMove) {
            m_moveFinder->MakeMove();
            hasMove = m_moveFinder->HasAnyMove();
        }
        anyMove = anyMove || hasMove;
        FindMatches();
        if (!m_groups.empty() || !hasMove)
            return false;
        m_moveFinder->FindMoves();
        return true;
    };
    // No pass settled the board: the move list and cell states as a full
    // search in every pass would leave them (scoring clears the states
    // whenever a search lists a move).
    auto unsettled = [this, &anyMove] {
        if (anyMove)
            ClearCellStates();
        m_moveFinder->FindMoves();
    };
    FindMatches();
    for (int pass = 0; pass < kStartBoardPasses; ++pass) {
        BreakInitialMatches();
        if (settled())
            return;
    }
    // The passes above exchange the drawn chip with every later chip of
    // another colour, which mostly shifts a match along instead of breaking
    // it: on boards with few colours they often leave a ready-made match
    // after all their passes. Finish such a board with targeted exchanges.
    for (int pass = 0; pass < kStartBoardPasses; ++pass) {
        RepairMatches(m_cells, m_groups);
        if (settled())
            return;
    }
    unsettled();
}
