// Match detection and the planning of bonus births.
#include "Match3Field.h"

#include "levels/LevelRules.h"
#include "moves/MatchFinding.h"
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

// Bonus chips among the two swapped cells go into one extra Line group, so they fire even when no
// match forms. When both are boomerangs, the partner becomes a TwoBoomerangs chip before it is
// added.
void Match3Field::AddSelectedBonusGroup()
{
    MatchGroup g;
    FieldCell* a = GetCell(m_swap.selected);
    FieldCell* b = GetCell(m_swap.partner);
    if (a && a->IsBonusChip())
        g.cells.push_back(m_swap.selected);
    // The b != a test keeps a swap in place from adding the same cell twice.
    if (b && b != a && b->IsBonusChip()) {
        if (a && a->IsBonusChip() && a->bonus == BonusKind::Boomerang && b->bonus == BonusKind::Boomerang)
            b->MakeBonusChip(BonusKind::TwoBoomerangs);
        g.cells.push_back(m_swap.partner);
    }
    if (!g.cells.empty()) {
        g.type = MatchGroupType::Line;
        m_groups.push_back(std::move(g));
    }
}

void Match3Field::FindMatches()
{
    m_groups = FindMatchWindows(m_cells);
    // The bonus group is appended before merging, so it takes part in MergeMatchGroups along with
    // the found windows.
    AddSelectedBonusGroup();
    MergeMatchGroups(m_groups);
}

// The birth cell starts unset at -1,-1. A Line group of five or more takes the first cell, in
// group order, that completes one of kBirthPatterns. For example, row 3, columns 2 to 6, gives
// (3,4) through the centred-five pattern. Other groups of four or more take the first cell that
// was moved this turn.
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
            if (std::find(m_movedCells.begin(), m_movedCells.end(), cell) != m_movedCells.end()) {
                g.birthRow = cell.row;
                g.birthColumn = cell.column;
                break;
            }
        }
    }
    // A group of four or more that is not a Hit and still has no birth cell gets a random member,
    // so every such group ends with a valid birth cell.
    if (n >= 4 && g.type != MatchGroupType::Hit && !g.BirthCell().IsValid()) {
        const CellPos& cell = g.cells[size_t(crt::rand()) % n];
        g.birthRow = cell.row;
        g.birthColumn = cell.column;
    }
}

// The plan is rebuilt from scratch on each call and stays empty while field bonuses are off.
// ChooseBirthCell also runs for groups that are skipped afterwards, resetting their birth cell.
void Match3Field::PlanBonusBirths()
{
    m_births.clear();
    if (!g_levelRules.bonusesOnFieldEnabled)
        return;
    for (MatchGroup& g : m_groups) {
        ChooseBirthCell(g);
        const size_t n = g.cells.size();
        if (n < 4 || g.type == MatchGroupType::Hit)
            continue;
        BonusKind kind;
        // The kind depends on size first: seven or more gives Blast68, six gives Blast36. A square
        // of four or five gives Boomerang. Otherwise five gives Blast20 and four gives Cross.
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
        m_births.push_back({g.BirthCell(), kind, BirthStatus::Planned});
    }
}
