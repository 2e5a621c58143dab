#include "MoveScoring.h"

#include "BonusShapes.h"
#include "CellSet.h"
#include "field/FieldObject.h"
#include "records/GameConfig.h"
#include "GridRules.h"
#include "levels/LevelRules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// S(i): the score of the i-th cell of a match, the list's last entry
// standing for every later one. An empty list scores 0.
int ScorePerTile(int i)
{
    const std::vector<int>& s = g_gameConfig.scorePerTile;
    if (s.empty())
        return 0;
    return s[std::min<size_t>(size_t(std::max(i, 0)), s.size() - 1)];
}

constexpr int kGoalWeight = 5000;
constexpr int kNearDropWeight = 500;

// The cells a tried move marks (state 3, Simulated, in the play), kept apart
// from the board's copy so that no move needs a copy of the grid.
using Marks = CellSet;

size_t IndexOf(const CellPos& p)
{
    return ScoreGrid::IndexOf(p.row, p.column);
}

// A cell's state once the tried move has marked it.
bool IsSimulated(const ScoreGrid& grid, const Marks& marks, size_t i)
{
    return marks.Test(i) || grid[i].state == CellState::Simulated;
}

// A bonus reached by the tried move marks its shape; boomerangs fly only in
// play and mark nothing here.
void MarkBonusShape(const ScoreGrid& grid, Marks& marks, const CellPos& p)
{
    const BonusKind k = grid.At(p).bonus;
    if (k == BonusKind::Boomerang || k == BonusKind::TwoBoomerangs)
        return;
    const BonusShape& shape = GetBonusShape(k);
    for (const CellPos& offset : shape.offsets) {
        const CellPos q {p.row + offset.row, p.column + offset.column};
        if (!ScoreGrid::Contains(q))
            continue;
        const size_t i = IndexOf(q);
        // The copy's state is the cell's own while the move has not marked it.
        const ScoreCell& target = grid[i];
        if (!target.IsVoid() && !IsSimulated(grid, marks, i) && !target.IsToDestroy())
            marks.Set(i);
    }
}

// Every marked bonus fires once; a bonus its shape marks fires in the next
// pass, until a pass marks no new one (RunBonusChain on the marks, the scan
// limited to the cells that hold a bonus).
void RunMarkedBonusChain(const ScoringBoard& board, Marks& marks)
{
    std::array<CellPos, kFieldCells> found;
    size_t foundCount = 0, firedCount = 0;
    Marks isFound, isFired;
    do {
        for (size_t k = 0; k < foundCount; ++k) {
            const size_t i = IndexOf(found[k]);
            if (!isFired.Test(i)) {
                MarkBonusShape(board.grid, marks, found[k]);
                isFired.Set(i);
                ++firedCount;
            }
        }
        for (const CellPos& p : board.bonusCells) {
            const size_t i = IndexOf(p);
            if (IsSimulated(board.grid, marks, i) && !isFound.Test(i)) {
                found[foundCount++] = p;
                isFound.Set(i);
            }
        }
    } while (foundCount != firedCount);
}

// An obstacle a match beside it hits (not one of the types chips sit under),
// or a diamond.
bool HitByNeighbour(const ScoreCell& cell)
{
    return cell.kind == CellKind::Diamond || (cell.HasObstacle() && cell.obstacleType != ObstacleType::OverChip &&
                                              cell.obstacleType != ObstacleType::OverChipSolid);
}

// The obstacle hits the tried move would make, counted the way the board
// marks them when the move is played: an obstacle or diamond whose own cell
// is reached, and a neighbour-hit obstacle or a diamond beside a matched chip
// or a firing bonus. Looked for around the simulated cells (the reached ones
// and those simulated before), each hit cell counted once. Returns
// {obstacle cells, other cells}.
std::pair<int, int> CountHits(const ScoringBoard& board, const Marks& matched)
{
    const ScoreGrid& grid = board.grid;
    Marks hit;
    int o = 0, g = 0;
    auto count = [&](size_t i) {
        if (hit.Test(i))
            return;
        hit.Set(i);
        ++(grid[i].HasObstacle() ? o : g);
    };
    auto around = [&](const CellPos& q) {
        const size_t iq = IndexOf(q);
        const ScoreCell& n = grid[iq];
        if (n.hitCandidate)
            count(iq);
        // A matched chip or a firing bonus hits its neighbours, unless
        // something stands on it or drives into it.
        if (n.IsVoid() || n.kind == CellKind::EmptySlot || n.HasObstacle() || n.moveTarget)
            return;
        if (n.bonus == BonusKind::None && !matched.Test(iq))
            return;
        const int steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
        for (const auto& s : steps) {
            const CellPos p {q.row + s[0], q.column + s[1]};
            if (!ScoreGrid::Contains(p))
                continue;
            const size_t ip = IndexOf(p);
            if (grid[ip].hitCandidate && HitByNeighbour(grid[ip]))
                count(ip);
        }
    };
    for (const CellPos& q : board.reached)
        around(q);
    for (const CellPos& q : board.simulated)
        around(q);
    return {o, g};
}

} // namespace

void TakeScoringBoard(ScoringBoard& board, const FieldGrid& cells, const std::vector<CellPos>& drops,
                      const std::vector<const FieldObject*>& activeObjects)
{
    board.simulated.clear();
    board.bonusCells.clear();
    for (size_t i = 0; i < FieldGrid::size(); ++i) {
        const FieldCell& cell = cells[i];
        ScoreCell& copy = board.grid[i];
        copy.kind = cell.kind;
        copy.bonus = cell.bonus;
        copy.state = cell.state;
        copy.obstacleType = int8_t(cell.ObstacleType());
        copy.moveTarget = false;
        copy.hitCandidate = cell.obstacle || cell.kind == CellKind::Diamond;
        if (cell.state == CellState::Simulated)
            board.simulated.push_back(FieldGrid::PosAt(i));
        if (cell.bonus != BonusKind::None)
            board.bonusCells.push_back(FieldGrid::PosAt(i));
    }
    for (const FieldCell& cell : cells)
        if (cell.obstacle && cell.obstacle->targetCell)
            board.grid[cells.IndexOfCell(*cell.obstacle->targetCell)].moveTarget = true;
    board.drops.assign(drops.begin(), drops.end());
    board.activeObjects.assign(activeObjects.begin(), activeObjects.end());
}

int ScoreMoveOn(ScoringBoard& board, const std::vector<CellPos>& cells)
{
    const ScoreGrid& grid = board.grid;
    Marks marks;
    const int n = int(cells.size());
    // The move's cells are marked; bonuses among them spread the marks.
    std::vector<CellPos>& reached = board.reached;
    reached.clear();
    bool bonus = false;
    for (const CellPos& p : cells) {
        if (!ScoreGrid::Contains(p))
            continue;
        const size_t i = IndexOf(p);
        const ScoreCell& cell = grid[i];
        if (cell.IsVoid())
            continue;
        if (!IsSimulated(grid, marks, i))
            reached.push_back(p);
        marks.Set(i);
        bonus = bonus || cell.bonus != BonusKind::None;
    }
    if (bonus) {
        RunMarkedBonusChain(board, marks);
        // Every simulated cell, row by row: the marked ones and those
        // simulated before.
        Marks simulated = marks;
        for (const CellPos& p : board.simulated)
            simulated.Set(IndexOf(p));
        reached.clear();
        simulated.ForEach([&reached](size_t i) { reached.push_back(ScoreGrid::PosAt(i)); });
    }
    const int d = int(reached.size());

    // The match scores by position, every further cell S(0).
    int score = 0;
    for (int i = 0; i < n; ++i)
        score += ScorePerTile(i);
    score += (d - n) * ScorePerTile(0);

    // Chips still needed by the goals.
    const LevelRules& rules = g_levelRules;
    if (!rules.chipsToCut.empty()) {
        CountKinds(grid, reached, rules.ColourCount(), board.kindCounts);
        score += kGoalWeight * rules.CountNeededChips(board.kindCounts);
    }

    // Cells cleared under or beside a drop let it fall.
    for (const CellPos& x : reached)
        for (const CellPos& y : board.drops)
            if (std::abs(x.column - y.column) <= 1)
                score += x.row == y.row + 1 ? kGoalWeight : kNearDropWeight;

    // Cells freed over field objects.
    for (const FieldObject* object : board.activeObjects)
        for (const CellPos& x : reached)
            if (object->Contains(x))
                score += kGoalWeight;

    // Obstacles and diamonds the move would hit.
    Marks matched;
    for (const CellPos& p : cells)
        if (ScoreGrid::Contains(p))
            matched.Set(IndexOf(p));
    const auto [o, g] = CountHits(board, matched);
    score += o * (ScorePerTile(0) + ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3)) +
             g * (ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3) + ScorePerTile(4));
    if (rules.destroyObstaclesRequired)
        score += kGoalWeight * o;
    return score;
}
