#include "BonusShapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

void Add(BonusShape& s, int dr, int dc, int phase)
{
    s.offsets.emplace_back(dr, dc);
    s.phases.push_back(phase);
}

// Ring d, row by row from the top and left to right within a row, leaving out
// the cells whose distance from the nearest corner (along the ring) is below
// cornerCut: 0 keeps the whole ring.
void AddRing(BonusShape& s, int d, int cornerCut)
{
    for (int dr = -d; dr <= d; ++dr) {
        for (int dc = -d; dc <= d; ++dc) {
            if (std::max(std::abs(dr), std::abs(dc)) != d)
                continue;
            // Distance along the ring from the nearest corner (0 at a corner).
            const int fromCorner = std::max(d - std::abs(dr), d - std::abs(dc));
            if (fromCorner < cornerCut)
                continue;
            Add(s, dr, dc, d);
        }
    }
}

std::array<BonusShape, kBonusKindCount> BuildBonusShapes()
{
    std::array<BonusShape, kBonusKindCount> shapes;
    auto shape = [&shapes](BonusKind k) -> BonusShape& { return shapes[size_t(BonusIndex(k))]; };
    for (int k = 1; k <= 11; ++k) {
        Add(shape(BonusKind::RowLine), 0, -k, k);
        Add(shape(BonusKind::RowLine), 0, k, k);
    }
    for (int k = 1; k <= 8; ++k) {
        Add(shape(BonusKind::ColumnLine), -k, 0, k);
        Add(shape(BonusKind::ColumnLine), k, 0, k);
        Add(shape(BonusKind::Diagonal), -k, -k, k);
        Add(shape(BonusKind::Diagonal), k, k, k);
        Add(shape(BonusKind::OtherDiagonal), -k, k, k);
        Add(shape(BonusKind::OtherDiagonal), k, -k, k);
    }
    Add(shape(BonusKind::Cross), -1, 0, 1);
    Add(shape(BonusKind::Cross), 0, -1, 1);
    Add(shape(BonusKind::Cross), 0, 1, 1);
    Add(shape(BonusKind::Cross), 1, 0, 1);
    Add(shape(BonusKind::DiagonalNeighbours), -1, -1, 1);
    Add(shape(BonusKind::DiagonalNeighbours), -1, 1, 1);
    Add(shape(BonusKind::DiagonalNeighbours), 1, -1, 1);
    Add(shape(BonusKind::DiagonalNeighbours), 1, 1, 1);

    // Blasts: the outer ring loses its corner cell (5 x 5) or the three cells
    // at each corner (7 x 7, 9 x 9); inner rings are complete.
    AddRing(shape(BonusKind::Blast20), 2, 1);
    AddRing(shape(BonusKind::Blast20), 1, 0);
    AddRing(shape(BonusKind::Blast36), 3, 2);
    AddRing(shape(BonusKind::Blast36), 2, 0);
    AddRing(shape(BonusKind::Blast36), 1, 0);
    AddRing(shape(BonusKind::Blast68), 4, 2);
    AddRing(shape(BonusKind::Blast68), 3, 0);
    AddRing(shape(BonusKind::Blast68), 2, 0);
    AddRing(shape(BonusKind::Blast68), 1, 0);
    return shapes;
}

} // namespace

const BonusShape& GetBonusShape(BonusKind bonusKind)
{
    static const std::array<BonusShape, kBonusKindCount> shapes = BuildBonusShapes();
    static const BonusShape none;
    const int index = BonusIndex(bonusKind);
    if (index < 0 || index >= kBonusKindCount)
        return none;
    return shapes[size_t(index)];
}
