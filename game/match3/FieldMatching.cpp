// Match detection and the planning of bonus births.
#include "Match3Field.h"

#include "LevelRules.h"
#include "Platform/CRuntime.h"

#include <algorithm>

namespace {

// Four offsets around a birth cell: L shapes, T shapes and centred lines of five.
const int kBirthPatterns[10][4][2] = {
    {{-2, 0}, {-1, 0}, {0, -1}, {0, -2}},
    {{-2, 0}, {-1, 0}, {0, 1}, {0, 2}},
    {{2, 0}, {1, 0}, {0, -1}, {0, -2}},
    {{2, 0}, {1, 0}, {0, 1}, {0, 2}},
    {{-2, 0}, {-1, 0}, {0, -1}, {0, 1}},
    {{0, -2}, {0, -1}, {-1, 0}, {1, 0}},
    {{0, 2}, {0, 1}, {-1, 0}, {1, 0}},
    {{2, 0}, {1, 0}, {0, -1}, {0, 1}},
    {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}},
    {{0, -2}, {0, -1}, {0, 1}, {0, 2}},
};

} // namespace

void Match3Field::TryMatchWindow(int firstRow, int lastRow, int firstColumn, int lastColumn, int type)
{
    const int colour = At(firstRow, firstColumn).kind;
    if (colour > CellKind::kMaxColour || colour < 0)
        return;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const FieldCell& cell = At(r, c);
            if (cell.kind != colour)
                return;
            if (cell.obstacle && cell.obstacle->desc->type != ObstacleType::OverChip)
                return;
        }
    }
    // Cells are listed row by row, so a row window at row 2 starting at column 4 gives (2,4),
    // (2,5), (2,6).
    MatchGroup g;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            g.cells.emplace_back(r, c);
    g.type = type;
    groups.push_back(std::move(g));
}

// Groups the swapped pair when either one is a bonus chip, so swapping bonuses fires them even
// without a colour match. The partner is skipped when it is the same cell as the selection, and
// two boomerangs turn the partner into TwoBoomerangs.
void Match3Field::AddSelectedBonusGroup()
{
    MatchGroup g;
    FieldCell* a = GetCell(selected);
    FieldCell* b = GetCell(partner);
    if (a && a->IsBonusChip())
        g.cells.push_back(selected);
    if (b && b != a && b->IsBonusChip()) {
        if (a && a->IsBonusChip() && a->bonus == BonusKind::Boomerang && b->bonus == BonusKind::Boomerang)
            b->MakeBonusChip(BonusKind::TwoBoomerangs);
        g.cells.push_back(partner);
    }
    if (!g.cells.empty()) {
        g.type = MatchGroupType::Line;
        groups.push_back(std::move(g));
    }
}

// Tries every window of three in a row, every window of three in a column and every 2x2 square,
// overlapping windows included, then merges the groups that overlap.
void Match3Field::FindMatches()
{
    groups.clear();
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c + 2 < kFieldColumns; ++c)
            TryMatchWindow(r, r, c, c + 2, MatchGroupType::Line);
    for (int r = 0; r + 2 < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            TryMatchWindow(r, r + 2, c, c, MatchGroupType::Line);
    for (int r = 0; r + 1 < kFieldRows; ++r)
        for (int c = 0; c + 1 < kFieldColumns; ++c)
            TryMatchWindow(r, r + 1, c, c + 1, MatchGroupType::Square);
    AddSelectedBonusGroup();

    for (size_t i = 0; i < groups.size(); ++i) {
        // The loop walks k down from the end, so erasing groups[k] never shifts an index that is
        // still to be visited.
        for (size_t k = groups.size() - 1; k > i; --k) {
            if (groups[i].Absorb(groups[k]))
                groups.erase(groups.begin() + long(k));
        }
    }
}

// For a line group of five or more, takes the first cell that is the centre of an L, a T or a
// five-long line pattern. Other groups of four or more take a cell the player moved. Any group of
// four or more that still has no birth cell, except hit groups, gets a random member.
void Match3Field::ChooseBirthCell(MatchGroup& g)
{
    const size_t n = g.cells.size();
    g.birthRow = -1;
    g.birthColumn = -1;
    if (n > 4 && g.type == MatchGroupType::Line) {
        for (const CellPos& cell : g.cells) {
            for (const auto& pattern : kBirthPatterns) {
                bool all = true;
                for (const auto& o : pattern)
                    if (!g.Contains({cell.row + o[0], cell.column + o[1]})) {
                        all = false;
                        break;
                    }
                if (all) {
                    g.birthRow = cell.row;
                    g.birthColumn = cell.column;
                    return;
                }
            }
        }
    } else if (n > 3) {
        for (const CellPos& cell : g.cells) {
            if (std::find(movedCells.begin(), movedCells.end(), cell) != movedCells.end()) {
                g.birthRow = cell.row;
                g.birthColumn = cell.column;
                break;
            }
        }
    }
    if (n >= 4 && g.type != MatchGroupType::Hit && !g.BirthCell().IsValid()) {
        const CellPos& cell = g.cells[size_t(crt::rand()) % n];
        g.birthRow = cell.row;
        g.birthColumn = cell.column;
    }
}

// Fills three parallel lists with one entry per planned bonus; when field bonuses are disabled all
// three stay empty.
void Match3Field::PlanBonusBirths()
{
    bornBonusKinds.clear();
    birthCells.clear();
    birthStatus.clear();
    if (!g_levelRules.bonusesOnFieldEnabled)
        return;
    for (MatchGroup& g : groups) {
        // ChooseBirthCell runs before the size check, so even small groups and hit groups have
        // their birth cell reset.
        ChooseBirthCell(g);
        const size_t n = g.cells.size();
        if (n < 4 || g.type == MatchGroupType::Hit)
            continue;
        int kind;
        // The kind follows group size: 7 or more gives Blast68, 6 gives Blast36, a square gives
        // Boomerang, 5 gives Blast20 and 4 gives Cross. A line of four therefore gives Cross and a
        // 2x2 square gives Boomerang.
        if (n >= 7)
            kind = BonusKind::Blast68;
        else if (n == 6)
            kind = BonusKind::Blast36;
        else if (g.type == MatchGroupType::Square)
            kind = BonusKind::Boomerang;
        else if (n == 5)
            kind = BonusKind::Blast20;
        else
            kind = BonusKind::Cross;
        bornBonusKinds.push_back(kind);
        birthCells.push_back(g.BirthCell());
        birthStatus.push_back(BirthStatus::Planned);
    }
}
