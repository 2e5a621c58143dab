#include "MoveFinder.h"

#include "field/Match3Field.h"
#include "Platform/CRuntime.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Holds(const std::vector<CellPos>& cells, const CellPos& p)
{
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}

CellPos Offset(const CellPos& p, const CellPos& by)
{
    return {p.row + by.row, p.column + by.column};
}

} // namespace

bool ContainsAllCells(const CandidateMove& a, const CandidateMove& b)
{
    if (b.cells.size() < a.cells.size())
        return false;
    for (const CellPos& p : a.cells)
        if (!Holds(b.cells, p))
            return false;
    return true;
}

MoveFinder::MoveFinder(Match3Field& field) : m_field(field)
{
    BuildPatterns();
    m_pairs.reserve(4 * kFieldCells);
    // The margin of the search's grid holds no chip: no kind, no colour,
    // nothing to move. TakeCells writes only the board's cells.
    m_kinds.fill(-1);
    m_colours.fill(-1);
    m_movable.fill(false);
    m_swappable.fill(false);
}

void MoveFinder::BuildPatterns()
{
    // Per class, the neighbours outside the group (sources) of the cell that
    // completes it (target): the missing cell of a line of three (classes 0
    // to 3) or of a 2 x 2 square (4 to 7). Offsets from the group's first cell.
    auto set = [this](int k, std::initializer_list<int> v) {
        auto& list = m_patterns[size_t(k)];
        for (auto it = v.begin(); it != v.end(); it += 4)
            list.push_back({CellPos(it[0], it[1]), CellPos(it[2], it[3])});
    };
    set(0, {0, -2, 0, -1, -1, -1, 0, -1, 1, -1, 0, -1, -1, 2, 0, 2, 1, 2, 0, 2, 0, 3, 0, 2});
    set(1, {-1, 1, 0, 1, 1, 1, 0, 1});
    set(2, {-2, 0, -1, 0, -1, -1, -1, 0, -1, 1, -1, 0, 2, -1, 2, 0, 2, 1, 2, 0, 3, 0, 2, 0});
    set(3, {1, -1, 1, 0, 1, 1, 1, 0});
    set(4, {-1, -1, 0, -1, 0, -2, 0, -1});
    set(5, {-1, 1, 0, 1, 0, 2, 0, 1});
    set(6, {1, -1, 1, 0, 2, 0, 1, 0});
    set(7, {1, 2, 1, 1, 2, 1, 1, 1});
    // The same entries as steps on the padded grid of the search.
    for (size_t k = 0; k < m_patterns.size(); ++k)
        for (const auto& [source, target] : m_patterns[k])
            m_steps[k].push_back({Padded(source.row, source.column) - Padded(0, 0),
                                  Padded(target.row, target.column) - Padded(0, 0), source, target});
}

int MoveFinder::ClassifyPair(const Group& g)
{
    if (g.size == 2) {
        const CellPos& a = g.cells[0];
        const CellPos& b = g.cells[1];
        const int dc = std::abs(a.column - b.column);
        const int dr = std::abs(a.row - b.row);
        if (a.row == b.row && dc == 1)
            return 0;
        if (a.row == b.row && dc == 2)
            return 1;
        if (a.column == b.column && dr == 1)
            return 2;
        if (a.column == b.column && dr == 2)
            return 3;
        return kNoPattern;
    }
    if (g.size == 3) {
        const CellPos& a = g.cells[0];
        const CellPos& b = g.cells[1];
        const CellPos& c = g.cells[2];
        if (a.row == b.row) {
            if (c.column == a.column)
                return 7;
            if (c.column == b.column)
                return 6;
            return kNoPattern;
        }
        if (b.row == c.row) {
            if (a.column == b.column)
                return 5;
            if (c.column == a.column)
                return 4;
            return kNoPattern;
        }
    }
    return kNoPattern;
}

void MoveFinder::TakeCells()
{
    const FieldGrid& cells = m_field.Cells();
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = cells.At(r, c);
            const size_t i = size_t(Padded(r, c));
            m_kinds[i] = cell.kind;
            m_movable[i] = cell.IsMovable();
            m_colours[i] = int8_t(m_movable[i] && CellKind::IsColour(cell.kind) ? cell.kind : -1);
            // Match3Field::AcceptsMove (a, b) for two different adjacent
            // cells asks this of both (CanSwap adds nothing there: a drop
            // is neither void nor empty).
            m_swappable[i] = !cell.obstacle && cell.kind != CellKind::EmptySlot && !cell.IsVoid();
        }
    }
}

template <typename Visit>
void MoveFinder::VisitPairs(bool sameColour, Visit visit) const
{
    // A pair is two cells that can both be part of a group (no empty slot,
    // void, obstacle or drop); with sameColour, of one chip colour: only
    // chip colours line up into matches, so diamonds, bonus chips and drops
    // never pair up for a move. The margin pairs with nothing.
    const int steps[4][2] = {{1, 0}, {2, 0}, {0, 1}, {0, 2}};
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            const int ia = Padded(r, c);
            const int8_t colour = m_colours[size_t(ia)];
            if (!m_movable[size_t(ia)] || (sameColour && colour < 0))
                continue;
            for (const auto& step : steps) {
                const int ib = Padded(r + step[0], c + step[1]);
                if (sameColour ? m_colours[size_t(ib)] != colour : !m_movable[size_t(ib)])
                    continue;
                Group g;
                g.cells = {CellPos(r, c), CellPos(r + step[0], c + step[1]), CellPos()};
                g.size = 2;
                visit(g);
            }
        }
    }
}

template <typename Visit>
void MoveFinder::VisitTriples(Visit visit) const
{
    // Three cells of one chip colour, each able to be part of a group.
    auto consider = [this, &visit](const CellPos& a, const CellPos& b, const CellPos& t) {
        const int8_t k = m_colours[size_t(Padded(a.row, a.column))];
        if (k < 0 || m_colours[size_t(Padded(b.row, b.column))] != k || m_colours[size_t(Padded(t.row, t.column))] != k)
            return;
        Group g;
        g.cells = {a, b, t};
        g.size = 3;
        visit(g);
    };
    for (int r = 0; r + 1 < kFieldRows; ++r) {
        for (int c = 0; c + 1 < kFieldColumns; ++c) {
            consider({r, c}, {r, c + 1}, {r + 1, c});
            consider({r, c}, {r + 1, c}, {r + 1, c + 1});
            if (c > 0) {
                consider({r, c - 1}, {r, c}, {r + 1, c});
                consider({r, c}, {r + 1, c - 1}, {r + 1, c});
            }
        }
    }
}

void MoveFinder::CollectPairs(bool sameColour)
{
    m_pairs.clear();
    VisitPairs(sameColour, [this](const Group& g) { m_pairs.push_back(g); });
}

CandidateMove& MoveFinder::NewMove()
{
    CandidateMove& move = moves.emplace_back();
    if (!m_spareCells.empty()) {
        move.cells = std::move(m_spareCells.back());
        m_spareCells.pop_back();
        move.cells.clear();
    }
    return move;
}

void MoveFinder::TruncateMoves(size_t size)
{
    for (size_t i = size; i < moves.size(); ++i)
        if (moves[i].cells.capacity() > 0)
            m_spareCells.push_back(std::move(moves[i].cells));
    moves.resize(std::min(size, moves.size()));
}

bool MoveFinder::Completes(const Group& group, const PaddedStep& step) const
{
    // A source of the group's kind, on the board (the margin has no kind),
    // that the board would swap with the target (AcceptsMove: both cells
    // swappable, see TakeCells).
    const int base = Padded(group.cells[0].row, group.cells[0].column);
    const size_t a = size_t(base + step.source);
    return m_kinds[a] == m_kinds[size_t(base)] && m_swappable[a] && m_swappable[size_t(base + step.target)];
}

void MoveFinder::ApplyPatterns(const Group& group, int groupClass)
{
    if (groupClass < 0 || groupClass >= kNoPattern)
        return;
    const CellPos& first = group.cells[0];
    for (const PaddedStep& step : m_steps[size_t(groupClass)]) {
        if (!Completes(group, step))
            continue;
        CandidateMove& move = NewMove();
        move.cells.assign(group.cells.begin(), group.cells.begin() + group.size);
        move.cells.push_back(Offset(first, step.sourceOffset));
        const CellPos b = Offset(first, step.targetOffset);
        move.partnerRow = b.row;
        move.partnerColumn = b.column;
    }
}

bool MoveFinder::IsClickMove(int row, int column) const
{
    // Coloured chips with a bonus are not click moves.
    return m_kinds[size_t(Padded(row, column))] == CellKind::ColourlessBonus && m_field.At(row, column).IsBonusChip() &&
           m_field.AcceptsMove({row, column}, {row, column});
}

void MoveFinder::AddClickMoves()
{
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (IsClickMove(r, c)) {
                CandidateMove& move = NewMove();
                move.cells.push_back({r, c});
                move.partnerRow = r;
                move.partnerColumn = c;
            }
}

bool MoveFinder::HasAnyMove()
{
    // FindMoves lists a move exactly when a pattern completes a group or a
    // click move exists: merging keeps at least one of the moves.
    TakeCells();
    bool found = false;
    auto completes = [this, &found](const Group& g) {
        const int k = ClassifyPair(g);
        if (found || k >= kNoPattern)
            return;
        for (const PaddedStep& step : m_steps[size_t(k)])
            if (Completes(g, step)) {
                found = true;
                return;
            }
    };
    VisitPairs(true, completes);
    if (!found)
        VisitTriples(completes);
    for (int r = 0; r < kFieldRows && !found; ++r)
        for (int c = 0; c < kFieldColumns && !found; ++c)
            found = IsClickMove(r, c);
    return found;
}

void MoveFinder::MergeMoves()
{
    // Cell sets stand in for searches of the cell lists. They are exact
    // because a move never holds a cell twice: a pattern's source lies
    // outside its group, and merging appends only cells not yet held.
    const size_t n = moves.size();
    m_cellSets.resize(n);
    for (size_t i = 0; i < n; ++i) {
        CellSet cells;
        for (const CellPos& p : moves[i].cells)
            cells.Set(FieldGrid::IndexOf(p.row, p.column));
        m_cellSets[i] = cells;
    }

    // One move per chip brought to one place, holding every group it
    // completes: the later moves of the same source and partner are merged
    // into the first, from the last one back, and dropped. Only moves of the
    // same partner can merge, so each move looks at those alone: a list per
    // partner cell, linked from its last move back.
    m_lastWithPartner.fill(-1);
    m_previousWithPartner.resize(n);
    for (size_t i = 0; i < n; ++i) {
        int32_t& last = m_lastWithPartner[PartnerBucket(moves[i])];
        m_previousWithPartner[i] = last;
        last = int32_t(i);
    }
    m_dropped.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (m_dropped[i])
            continue;
        CandidateMove& a = moves[i];
        CellSet& held = m_cellSets[i];
        for (int32_t j = m_lastWithPartner[PartnerBucket(a)]; j > int32_t(i); j = m_previousWithPartner[size_t(j)]) {
            const CandidateMove& b = moves[size_t(j)];
            if (m_dropped[size_t(j)] || a.Partner() != b.Partner() || a.Source() != b.Source())
                continue;
            // The common source goes and comes back last with b's cells.
            held.Reset(FieldGrid::IndexOf(a.cells.back().row, a.cells.back().column));
            a.cells.pop_back();
            for (const CellPos& p : b.cells) {
                const size_t ip = FieldGrid::IndexOf(p.row, p.column);
                if (!held.Test(ip)) {
                    a.cells.push_back(p);
                    held.Set(ip);
                }
            }
            m_dropped[size_t(j)] = 1;
        }
    }
    KeepUndropped();

    // A move whose cells another move holds entirely adds nothing: of two
    // moves i < j, j goes when i holds all of j's cells and is not smaller
    // (ContainsAllCells (moves[j], moves[i])), else i goes when j holds all
    // of i's cells and is not smaller. A move can only lie within one that
    // holds its source, so each move is compared with those alone, found
    // through lists of the moves holding each cell.
    const size_t kept = moves.size();
    m_sizes.resize(kept);
    m_sources.resize(kept);
    m_lastWithCell.fill(-1);
    m_cellEntries.clear();
    for (size_t i = 0; i < kept; ++i) {
        m_sizes[i] = moves[i].cells.size();
        m_sources[i] = FieldGrid::IndexOf(moves[i].Source().row, moves[i].Source().column);
        for (const CellPos& p : moves[i].cells) {
            int32_t& last = m_lastWithCell[FieldGrid::IndexOf(p.row, p.column)];
            m_cellEntries.push_back({int32_t(i), last});
            last = int32_t(m_cellEntries.size() - 1);
        }
    }
    auto within = [this](size_t a, size_t b) { // a lies within b
        return m_sizes[b] >= m_sizes[a] && m_cellSets[a].IsSubsetOf(m_cellSets[b]);
    };
    m_dropped.assign(kept, 0);
    for (size_t x = 0; x < kept; ++x) {
        for (int32_t e = m_lastWithCell[m_sources[x]]; e >= 0; e = m_cellEntries[size_t(e)].previous) {
            const size_t y = size_t(m_cellEntries[size_t(e)].move);
            if (y == x || !within(x, y))
                continue;
            // y listed before x: x goes. y after x: x goes unless y lies
            // within x too, in which case y goes instead (at y's turn).
            if (y < x || !within(y, x))
                m_dropped[x] = 1;
        }
    }
    KeepUndropped();
}

size_t MoveFinder::PartnerBucket(const CandidateMove& move)
{
    // Every listed partner is on the board; any other would share the last
    // bucket, where the full comparison still tells the moves apart.
    const CellPos p = move.Partner();
    return FieldGrid::Contains(p) ? FieldGrid::IndexOf(p.row, p.column) : size_t(kFieldCells);
}

void MoveFinder::KeepUndropped()
{
    // The kept moves close up in their order (with their cell sets), the
    // dropped ones end up behind them and give their cell lists back.
    size_t kept = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (m_dropped[i])
            continue;
        if (kept != i) {
            std::swap(moves[kept], moves[i]);
            std::swap(m_cellSets[kept], m_cellSets[i]);
        }
        ++kept;
    }
    TruncateMoves(kept);
}

void MoveFinder::FindMoves()
{
    TakeCells();
    TruncateMoves(0);
    // The pairs, then the triples, each completed by its class's patterns
    // as it is found.
    VisitPairs(true, [this](const Group& g) { ApplyPatterns(g, ClassifyPair(g)); });
    VisitTriples([this](const Group& g) { ApplyPatterns(g, ClassifyPair(g)); });
    AddClickMoves();
    MergeMoves();
    m_field.ScoreMoves(moves);
    state = kReady;
}

bool MoveFinder::HasMove()
{
    TakeCells();
    CollectPairs(false);
    for (const Group& g : m_pairs) {
        const int k = ClassifyPair(g);
        if (k >= kNoPattern)
            continue;
        for (const auto& entry : m_patterns[size_t(k)])
            if (m_field.AcceptsMove(Offset(g.cells[0], entry.first), Offset(g.cells[0], entry.second)))
                return true;
    }
    return false;
}

void MoveFinder::GetMove(int index, CandidateMove& out) const
{
    if (index < 0 || size_t(index) >= moves.size()) {
        out.cells.clear();
        return;
    }
    out = moves[size_t(index)];
}

int MoveFinder::PickMove()
{
    const int n = int(moves.size());
    if (n <= 1) {
        selected = n - 1;
    } else {
        // A negative percentage would divide by zero below.
        const int pct = std::clamp(goodHintsPctg, 0, 100);
        selected = crt::rand() % ((pct * n) / 100 + 1);
    }
    return selected;
}

void MoveFinder::MakeMove()
{
    TakeCells();
    CollectPairs(true);
    std::vector<CellPos> used;
    int i = 0;
    for (const Group& g : m_pairs) {
        if (i >= kFieldCells)
            break;
        const int k = ClassifyPair(g);
        if (k >= kNoPattern)
            continue;
        const CellPos& first = g.cells[0];
        const int kind = m_field.At(first.row, first.column).kind;
        for (const auto& entry : m_patterns[size_t(k)]) {
            const CellPos a = Offset(first, entry.first);
            const CellPos b = Offset(first, entry.second);
            if (!a.IsValid() || m_field.At(a.row, a.column).fixed || !m_field.CanSwap(a, b) || Holds(used, a))
                continue;
            // Bring a chip of the pair's colour to the source cell; the pair
            // is done with its first usable entry, found or not.
            while (i < kFieldCells) {
                FieldCell& c = m_field.At(i / kFieldColumns, i % kFieldColumns);
                ++i;
                if (c.kind == CellKind::EmptySlot || c.IsVoid() || c.obstacle || c.IsDrop() || c.fixed ||
                    c.kind != kind)
                    continue;
                m_field.At(a.row, a.column).SwapContent(c);
                used.insert(used.end(), g.cells.begin(), g.cells.begin() + g.size);
                break;
            }
            break;
        }
    }
}
