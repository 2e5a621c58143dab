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

// A group of the window's cells, row by row.
void AddWindow(int firstRow, int lastRow, int firstColumn, int lastColumn, MatchGroupType type,
               std::vector<MatchGroup>& groups)
{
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
    // A window matches when its cells share a colour that is not -1.
    const MatchColours colours = TakeMatchColours(cells);
    auto at = [&colours](int r, int c) { return colours[FieldGrid::IndexOf(r, c)]; };
    std::vector<MatchGroup> groups;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c + 2 < kFieldColumns; ++c) {
            const int k = at(r, c);
            if (k >= 0 && at(r, c + 1) == k && at(r, c + 2) == k)
                AddWindow(r, r, c, c + 2, MatchGroupType::Line, groups);
        }
    for (int r = 0; r + 2 < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            const int k = at(r, c);
            if (k >= 0 && at(r + 1, c) == k && at(r + 2, c) == k)
                AddWindow(r, r + 2, c, c, MatchGroupType::Line, groups);
        }
    for (int r = 0; r + 1 < kFieldRows; ++r)
        for (int c = 0; c + 1 < kFieldColumns; ++c) {
            const int k = at(r, c);
            if (k >= 0 && at(r, c + 1) == k && at(r + 1, c) == k && at(r + 1, c + 1) == k)
                AddWindow(r, r + 1, c, c + 1, MatchGroupType::Square, groups);
        }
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
