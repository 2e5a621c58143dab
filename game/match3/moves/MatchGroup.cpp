/*
 * Overlap logic for match groups: Contains scans the cells one by one, and Absorb, which
 * MergeMatchGroups calls, joins an overlapping group into this one, keeping the cells sorted and
 * unique.
 */
#include "MatchGroup.h"

#include <algorithm>

bool MatchGroup::Contains(const CellPos& p) const
{
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}

bool MatchGroup::Absorb(const MatchGroup& other)
{
    const bool shared = std::any_of(cells.begin(), cells.end(), [&](const CellPos& c) { return other.Contains(c); });
    if (!shared)
        return false;
    cells.insert(cells.end(), other.cells.begin(), other.cells.end());
    // std::unique drops only adjacent repeats, so sorting first removes every shared cell.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    // For example, a line of three that shares two cells with a square gives 3 + 4 - 2 = 5 cells.
    if (cells.size() == 5 && other.cells.size() == 4 && other.type == MatchGroupType::Square)
        type = MatchGroupType::Square;
    return true;
}
