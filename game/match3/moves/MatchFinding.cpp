#include "MatchFinding.h"

#include <array>

namespace {

// The colour each cell lines up with: its chip colour when the cell can be
// part of a run (no obstacle, or one of the type chips sit under and still
// match), else -1. A window matches when all its cells share a colour here.
using MatchColours = std::array<int, kFieldCells>;

MatchColours TakeMatchColours(const FieldGrid& cells)
{
    MatchColours colours;
    for (size_t i = 0; i < FieldGrid::size(); ++i) {
        const FieldCell& cell = cells[i];
        const bool free = !cell.obstacle || cell.obstacle->desc->type == ObstacleType::OverChip;
        colours[i] = CellKind::IsColour(cell.kind) && free ? cell.kind : -1;
    }
    return colours;
}

void TryWindow(const MatchColours& colours, int firstRow, int lastRow, int firstColumn, int lastColumn,
               MatchGroupType type, std::vector<MatchGroup>& groups)
{
    const int colour = colours[FieldGrid::IndexOf(firstRow, firstColumn)];
    if (colour < 0)
        return;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            if (colours[FieldGrid::IndexOf(r, c)] != colour)
                return;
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
    const MatchColours colours = TakeMatchColours(cells);
    std::vector<MatchGroup> groups;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c + 2 < kFieldColumns; ++c)
            TryWindow(colours, r, r, c, c + 2, MatchGroupType::Line, groups);
    for (int r = 0; r + 2 < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            TryWindow(colours, r, r + 2, c, c, MatchGroupType::Line, groups);
    for (int r = 0; r + 1 < kFieldRows; ++r)
        for (int c = 0; c + 1 < kFieldColumns; ++c)
            TryWindow(colours, r, r + 1, c, c + 1, MatchGroupType::Square, groups);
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
