/*
 * Lists the moves that would make a match. Same-colour pairs in a row or column and L-shaped
 * triples are classed by shape, and each class's offset patterns name a chip of that colour that a
 * swap would bring into line; bonus chips become one-cell moves. Duplicate and contained moves are
 * removed before the board scores and sorts the list, and PickMove chooses from that list. HasMove
 * and MakeMove reuse the pairs and patterns for the shuffle.
 */
#include "MoveFinder.h"

#include "CRuntime.h"
#include "Match3Field.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<CellPos>& cells, const CellPos& p)
{
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}

} // namespace

bool ContainsAllCells(const CandidateMove& a, const CandidateMove& b)
{
    // Partners are not compared, so moves with the same cells but different swaps count as
    // contained.
    if (b.cells.size() < a.cells.size())
        return false;
    for (const CellPos& p : a.cells)
        if (!Holds(b.cells, p))
            return false;
    return true;
}

MoveFinder::MoveFinder(Match3Field& field) : m_field(field)
{
    // Pairs of (source offset, target offset) per group class.
    auto set = [this](int k, std::initializer_list<int> v) {
        std::vector<CellPos>& list = m_patterns[size_t(k)];
        // Each pattern is four ints: the source offset, then the target offset, both from the
        // group's first cell.
        for (auto it = v.begin(); it != v.end(); it += 2)
            list.emplace_back(*it, *(it + 1));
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

// Patterns offset from the first cell, so this relies on the collectors listing the top or left
// cell first; shapes not matched here give class 8, which has no patterns.
int MoveFinder::ClassifyGroup(const std::vector<CellPos>& g)
{
    if (g.size() == 2) {
        const CellPos& a = g[0];
        const CellPos& b = g[1];
        if (a.row == b.row && std::abs(a.column - b.column) == 1) return 0;
        if (a.row == b.row && std::abs(a.column - b.column) == 2) return 1;
        if (a.column == b.column && std::abs(a.row - b.row) == 1) return 2;
        if (a.column == b.column && std::abs(a.row - b.row) == 2) return 3;
        return 8;
    }
    if (g.size() == 3) {
        const CellPos& a = g[0];
        const CellPos& b = g[1];
        const CellPos& c = g[2];
        if (a.row == b.row) {
            if (c.column == a.column) return 7;
            if (c.column == b.column) return 6;
            return 8;
        }
        if (b.row == c.row) {
            if (a.column == b.column) return 5;
            if (c.column == a.column) return 4;
            return 8;
        }
    }
    return 8;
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
            const CellPos a{r, c};
            // Partners lie only below or to the right, one or two steps away, so each pair is
            // listed once, top or left first: three reds at (0, 0) to (0, 2) give three pairs.
            const CellPos others[4] = {{r + 1, c}, {r + 2, c}, {r, c + 1}, {r, c + 2}};
            for (const CellPos& b : others) {
                if (!b.IsValid() || !IsPairCell(a) || !IsPairCell(b))
                    continue;
                if (sameColour) {
                    // Only chip colours line up into matches.
                    const int ka = m_field.At(a.row, a.column).kind;
                    if (!CellKind::IsColour(ka) || ka != m_field.At(b.row, b.column).kind)
                        continue;
                }
                m_pairs.push_back({a, b});
            }
        }
    }
}

void MoveFinder::CollectTriples()
{
    m_triples.clear();
    for (int r = 0; r + 1 < kFieldRows; ++r) {
        for (int c = 0; c + 1 < kFieldColumns; ++c) {
            const CellPos shapes[4][3] = {{{r, c}, {r, c + 1}, {r + 1, c}},
                                          {{r, c}, {r + 1, c}, {r + 1, c + 1}},
                                          {{r, c - 1}, {r, c}, {r + 1, c}},
                                          {{r, c}, {r + 1, c - 1}, {r + 1, c}}};
            // Shapes 2 and 3 reach column c - 1, so they are tried only from column 1.
            const int count = c > 0 ? 4 : 2;
            for (int i = 0; i < count; ++i) {
                // The last cell of each shape is the one a swap would bring in.
                const CellPos& x = shapes[i][0];
                const CellPos& y = shapes[i][1];
                const CellPos& z = shapes[i][2];
                if (!IsPairCell(x) || !IsPairCell(y))
                    continue;
                const FieldCell& fz = m_field.At(z.row, z.column);
                if (!fz.IsMovable())
                    continue;
                const int k = m_field.At(x.row, x.column).kind;
                if (!CellKind::IsColour(k) || k != m_field.At(y.row, y.column).kind || k != fz.kind)
                    continue;
                m_triples.push_back({x, y, z});
            }
        }
    }
}

void MoveFinder::ApplyPatterns(const std::vector<CellPos>& group, int groupClass)
{
    if (groupClass < 0 || groupClass >= 8)
        return;
    const CellPos& first = group[0];
    const int kind = m_field.At(first.row, first.column).kind;
    const std::vector<CellPos>& list = m_patterns[size_t(groupClass)];
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        const CellPos a{first.row + list[i].row, first.column + list[i].column};
        const CellPos b{first.row + list[i + 1].row, first.column + list[i + 1].column};
        if (!a.IsValid() || m_field.At(a.row, a.column).kind != kind || !m_field.CanSwap(a, b))
            continue;
        CandidateMove move;
        move.cells = group;
        move.cells.push_back(a);
        // The last cell is the chip brought in and the partner is where it goes: a class 1 pair at
        // (2, 4), (2, 6) with the same colour at (1, 5) gives cells (2, 4), (2, 6), (1, 5) and
        // partner (2, 5).
        move.partnerRow = b.row;
        move.partnerColumn = b.column;
        moves.push_back(std::move(move));
    }
}

void MoveFinder::FindMoves()
{
    CollectPairs(true);
    CollectTriples();
    moves.clear();
    for (const auto& g : m_pairs)
        ApplyPatterns(g, ClassifyGroup(g));
    for (const auto& g : m_triples)
        ApplyPatterns(g, ClassifyGroup(g));
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (m_field.At(r, c).IsBonusChip()) {
                CandidateMove move;
                move.cells = {{r, c}};
                move.partnerRow = r;
                move.partnerColumn = c;
                moves.push_back(std::move(move));
            }

    // Merge moves that bring the same chip to the same place.
    for (size_t i = 0; i < moves.size(); ++i) {
        for (size_t j = moves.size() - 1; j > i; --j) {
            CandidateMove& a = moves[i];
            const CandidateMove& b = moves[j];
            if (a.Partner() != b.Partner() || a.Source() != b.Source())
                continue;
            // The source stays last so it still marks the chip brought in: a pair left of the
            // target and a pair below it, filled by the same chip, become one move of five cells.
            const CellPos source = a.cells.back();
            a.cells.pop_back();
            for (const CellPos& p : b.cells)
                if (!Holds(a.cells, p) && p != source)
                    a.cells.push_back(p);
            a.cells.push_back(source);
            moves.erase(moves.begin() + long(j));
        }
    }
    // Drop moves whose cells another move holds entirely.
    std::vector<bool> drop(moves.size(), false);
    // A move held entirely by another is dropped; of two moves with the same cells the later one
    // goes, since the first test catches it.
    for (size_t i = 0; i < moves.size(); ++i)
        for (size_t j = i + 1; j < moves.size(); ++j) {
            if (ContainsAllCells(moves[j], moves[i]))
                drop[j] = true;
            else if (ContainsAllCells(moves[i], moves[j]))
                drop[i] = true;
        }
    std::vector<CandidateMove> kept;
    for (size_t i = 0; i < moves.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(moves[i]));
    moves = std::move(kept);

    m_field.ScoreMoves(moves);
    state = kReady;
}

bool MoveFinder::HasMove()
{
    CollectPairs(false);
    for (const auto& g : m_pairs) {
        const int k = ClassifyGroup(g);
        if (k >= 8)
            continue;
        const std::vector<CellPos>& list = m_patterns[size_t(k)];
        for (size_t i = 0; i + 1 < list.size(); i += 2) {
            const CellPos a{g[0].row + list[i].row, g[0].column + list[i].column};
            const CellPos b{g[0].row + list[i + 1].row, g[0].column + list[i + 1].column};
            if (m_field.CanSwap(a, b))
                return true;
        }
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

int MoveFinder::PickMove() const
{
    const int n = int(moves.size());
    if (n <= 1)
        return n - 1;
    const int pct = std::clamp(goodHintsPctg, 0, 100);
    // Picks uniformly among the first pct * n / 100 + 1 moves of the sorted list: 10 moves at 33
    // percent give 330 / 100 + 1 = 4, one of the four best; 0 percent always picks the best.
    return crt::rand() % ((pct * n) / 100 + 1);
}

void MoveFinder::MakeMove()
{
    CollectPairs(true);
    std::vector<CellPos> used;
    // i is a board scan position shared by every pair and never rewound, so each cell is a donor
    // at most once; once it passes the last cell no further swap happens.
    int i = 0;
    for (const auto& g : m_pairs) {
        const int k = ClassifyGroup(g);
        if (k >= 8)
            continue;
        const int kind = m_field.At(g[0].row, g[0].column).kind;
        const std::vector<CellPos>& list = m_patterns[size_t(k)];
        for (size_t e = 0; e + 1 < list.size(); e += 2) {
            const CellPos a{g[0].row + list[e].row, g[0].column + list[e].column};
            const CellPos b{g[0].row + list[e + 1].row, g[0].column + list[e + 1].column};
            if (!a.IsValid() || m_field.At(a.row, a.column).fixed || !m_field.CanSwap(a, b) || Holds(used, a))
                continue;
            bool swapped = false;
            while (i < kFieldCells) {
                FieldCell& c = m_field.At(i / kFieldColumns, i % kFieldColumns);
                ++i;
                if (c.kind == CellKind::EmptySlot || c.IsVoid() || c.obstacle || c.IsDrop() || c.fixed ||
                    c.kind != kind)
                    continue;
                m_field.At(a.row, a.column).SwapContent(c);
                used.insert(used.end(), g.begin(), g.end());
                swapped = true;
                break;
            }
            // A pair is done after its first pattern that passes the checks, whether or not a
            // donor was found.
            if (swapped || i >= kFieldCells)
                break;
        }
    }
}
