#include "MatchFinding.h"

namespace {

void TryWindow(const FieldGrid& cells, int firstRow, int lastRow, int firstColumn, int lastColumn, MatchGroupType type,
               std::vector<MatchGroup>& groups)
{
    const int colour = cells.At(firstRow, firstColumn).kind;
    if (!CellKind::IsColour(colour))
        return;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const FieldCell& cell = cells.At(r, c);
            if (cell.kind != colour)
                return;
            if (cell.obstacle && cell.obstacle->desc->type != ObstacleType::OverChip)
                return;
        }
    }
    MatchGroup g;
    g.cells.reserve(size_t((lastRow - firstRow + 1) * (lastColumn - firstColumn + 1)));
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            g.cells.emplace_back(r, c);
    g.type = type;
    groups.push_back(std::move(g));
}

} // namespace

std::vector<MatchGroup> FindMatchWindows(const FieldGrid& cells)
{
    std::vector<MatchGroup> groups;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c + 2 < kFieldColumns; ++c)
            TryWindow(cells, r, r, c, c + 2, MatchGroupType::Line, groups);
    for (int r = 0; r + 2 < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            TryWindow(cells, r, r + 2, c, c, MatchGroupType::Line, groups);
    for (int r = 0; r + 1 < kFieldRows; ++r)
        for (int c = 0; c + 1 < kFieldColumns; ++c)
            TryWindow(cells, r, r + 1, c, c + 1, MatchGroupType::Square, groups);
    return groups;
}

void MergeMatchGroups(std::vector<MatchGroup>& groups)
{
    for (size_t i = 0; i < groups.size(); ++i) {
        for (size_t k = groups.size() - 1; k > i; --k) {
            if (groups[i].Absorb(groups[k]))
                groups.erase(groups.begin() + long(k));
        }
    }
}
