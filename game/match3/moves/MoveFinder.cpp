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
    m_triples.reserve(4 * kFieldCells);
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

bool MoveFinder::IsPairCell(const CellPos& p) const
{
    const FieldCell* cell = m_field.GetCell(p);
    return cell && cell->kind != CellKind::EmptySlot && !cell->IsVoid() && !cell->obstacle && !cell->IsDrop();
}

void MoveFinder::CollectPairs(bool sameColour)
{
    m_pairs.clear();
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            const CellPos a {r, c};
            if (!IsPairCell(a))
                continue;
            const int ka = m_field.At(r, c).kind;
            // Only chip colours line up into matches: diamonds, bonus chips
            // and drops never pair up for a move.
            if (sameColour && !CellKind::IsColour(ka))
                continue;
            const CellPos others[4] = {{r + 1, c}, {r + 2, c}, {r, c + 1}, {r, c + 2}};
            for (const CellPos& b : others) {
                if (!IsPairCell(b))
                    continue;
                if (sameColour && m_field.At(b.row, b.column).kind != ka)
                    continue;
                Group g;
                g.cells = {a, b, CellPos()};
                g.size = 2;
                m_pairs.push_back(g);
            }
        }
    }
}

void MoveFinder::CollectTriples()
{
    m_triples.clear();
    auto consider = [this](const CellPos& a, const CellPos& b, const CellPos& t) {
        if (!IsPairCell(a) || !IsPairCell(b))
            return;
        const FieldCell& ft = m_field.At(t.row, t.column);
        if (!ft.IsMovable())
            return;
        const int k = m_field.At(a.row, a.column).kind;
        if (!CellKind::IsColour(k) || k != m_field.At(b.row, b.column).kind || k != ft.kind)
            return;
        Group g;
        g.cells = {a, b, t};
        g.size = 3;
        m_triples.push_back(g);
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

void MoveFinder::ApplyPatterns(const Group& group, int groupClass)
{
    if (groupClass < 0 || groupClass >= kNoPattern)
        return;
    const CellPos& first = group.cells[0];
    const int kind = m_field.At(first.row, first.column).kind;
    for (const auto& entry : m_patterns[size_t(groupClass)]) {
        const CellPos a = Offset(first, entry.first);
        const CellPos b = Offset(first, entry.second);
        if (!a.IsValid() || m_field.At(a.row, a.column).kind != kind || !m_field.AcceptsMove(a, b))
            continue;
        CandidateMove move;
        move.cells.reserve(size_t(group.size) + 1);
        move.cells.assign(group.cells.begin(), group.cells.begin() + group.size);
        move.cells.push_back(a);
        move.partnerRow = b.row;
        move.partnerColumn = b.column;
        moves.push_back(std::move(move));
    }
}

void MoveFinder::AddClickMoves()
{
    // Coloured chips with a bonus are not click moves.
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (m_field.At(r, c).IsBonusChip() && m_field.AcceptsMove({r, c}, {r, c})) {
                CandidateMove move;
                move.cells = {{r, c}};
                move.partnerRow = r;
                move.partnerColumn = c;
                moves.push_back(std::move(move));
            }
}

void MoveFinder::MergeMoves()
{
    // One move per chip brought to one place, holding every group it completes.
    for (size_t i = 0; i < moves.size(); ++i) {
        for (size_t j = moves.size() - 1; j > i; --j) {
            CandidateMove& a = moves[i];
            const CandidateMove& b = moves[j];
            if (a.Partner() != b.Partner() || a.Source() != b.Source())
                continue;
            a.cells.pop_back();
            for (const CellPos& p : b.cells)
                if (!Holds(a.cells, p))
                    a.cells.push_back(p);
            moves.erase(moves.begin() + long(j));
        }
    }
    // A move whose cells another move holds entirely adds nothing.
    std::vector<bool> drop(moves.size(), false);
    for (size_t i = 0; i < moves.size(); ++i)
        for (size_t j = i + 1; j < moves.size(); ++j) {
            if (ContainsAllCells(moves[j], moves[i]))
                drop[j] = true;
            else if (ContainsAllCells(moves[i], moves[j]))
                drop[i] = true;
        }
    size_t kept = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (drop[i])
            continue;
        if (kept != i)
            moves[kept] = std::move(moves[i]);
        ++kept;
    }
    moves.resize(kept);
}

void MoveFinder::FindMoves()
{
    CollectPairs(true);
    CollectTriples();
    moves.clear();
    for (const Group& g : m_pairs)
        ApplyPatterns(g, ClassifyPair(g));
    for (const Group& g : m_triples)
        ApplyPatterns(g, ClassifyPair(g));
    AddClickMoves();
    MergeMoves();
    m_field.ScoreMoves(moves);
    state = kReady;
}

bool MoveFinder::HasMove()
{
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
