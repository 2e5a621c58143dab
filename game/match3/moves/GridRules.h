#pragma once
// Board rules that read any grid whose cells know their kind, bonus, state
// and obstacle: the live cells, or the light copy a move is scored on.
#include "field/BoardGrid.h"

#include <algorithm>
#include <vector>

inline bool ListHolds(const std::vector<CellPos>& list, const CellPos& p)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Fires every marked bonus once; a bonus its shape marks fires in the next
// pass, until a pass marks no new one. fire(p) marks through its own access.
template <typename Cell, typename IsMarked, typename Fire>
void RunBonusChain(const BoardGrid<Cell>& grid, IsMarked isMarked, Fire fire)
{
    std::vector<CellPos> found;
    std::vector<CellPos> fired;
    do {
        for (const CellPos& p : found) {
            if (!ListHolds(fired, p)) {
                fire(p);
                fired.push_back(p);
            }
        }
        for (int r = 0; r < kFieldRows; ++r) {
            for (int c = 0; c < kFieldColumns; ++c) {
                const Cell& cell = grid.At(r, c);
                if (isMarked(cell) && cell.bonus != BonusKind::None && !ListHolds(found, {r, c}))
                    found.emplace_back(r, c);
            }
        }
    } while (found.size() != fired.size());
}

// n + 13 counts for a level of n colours: colour kinds, then bonus kinds (any
// bonus also at n + 12). Cells under an obstacle count nothing. Written into
// counts, whose storage is reused.
template <typename Cell>
void CountKinds(const BoardGrid<Cell>& grid, const std::vector<CellPos>& cells, int colourCount,
                std::vector<int>& counts)
{
    const int n = colourCount;
    counts.assign(size_t(n + kBonusKindCount), 0);
    for (const CellPos& p : cells) {
        const Cell* cell = grid.Find(p);
        if (!cell || cell->HasObstacle())
            continue;
        if (cell->kind >= 0 && cell->kind < n)
            counts[size_t(cell->kind)] += 1;
        const int bonus = BonusIndex(cell->bonus);
        if (bonus > 0 && bonus < kBonusKindCount) {
            counts[size_t(n + bonus)] += 1;
            if (cell->bonus != BonusKind::Shapeless)
                counts[size_t(n + BonusIndex(BonusKind::Shapeless))] += 1;
        }
    }
}

template <typename Cell>
std::vector<int> CountKinds(const BoardGrid<Cell>& grid, const std::vector<CellPos>& cells, int colourCount)
{
    std::vector<int> counts;
    CountKinds(grid, cells, colourCount, counts);
    return counts;
}
