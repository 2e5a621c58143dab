#include "MoveScoring.h"

#include "BonusShapes.h"
#include "field/FieldObject.h"
#include "records/GameConfig.h"
#include "GridRules.h"
#include "levels/LevelRules.h"

#include <algorithm>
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

bool IsSimulated(const ScoreCell& cell)
{
    return cell.state == CellState::Simulated;
}

// A bonus reached by the tried move marks its shape; boomerangs fly only in
// play and mark nothing here.
void MarkBonusShape(ScoreGrid& grid, const CellPos& p)
{
    const BonusKind k = grid.At(p).bonus;
    if (k == BonusKind::Boomerang || k == BonusKind::TwoBoomerangs)
        return;
    const BonusShape& shape = GetBonusShape(k);
    for (const CellPos& offset : shape.offsets) {
        ScoreCell* target = grid.Find(p.row + offset.row, p.column + offset.column);
        if (target && !target->IsVoid() && !target->IsToDestroy() && !IsSimulated(*target))
            target->state = CellState::Simulated;
    }
}

// The obstacle hits the tried move would make, counted the way the board
// marks them when the move is played: an obstacle or diamond whose own cell
// is reached, and a neighbour-hit obstacle or a diamond beside a matched chip
// or a firing bonus. Returns {obstacle cells, other cells}.
std::pair<int, int> CountHits(const ScoringBoard& board, const ScoreGrid& tried, const std::vector<CellPos>& matched)
{
    int o = 0, g = 0;
    for (const CellPos& p : board.hitCandidates) {
        const ScoreCell& cell = tried.At(p);
        bool hit = IsSimulated(cell);
        const bool diamond = cell.kind == CellKind::Diamond;
        const bool byNeighbour = diamond || (cell.HasObstacle() && cell.obstacleType != ObstacleType::OverChip &&
                                             cell.obstacleType != ObstacleType::OverChipSolid);
        if (!hit && byNeighbour) {
            const int steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
            for (const auto& s : steps) {
                const CellPos q {p.row + s[0], p.column + s[1]};
                const ScoreCell* n = tried.Find(q);
                if (!n || n->IsVoid() || n->kind == CellKind::EmptySlot || n->HasObstacle() || n->moveTarget)
                    continue;
                if (IsSimulated(*n) && (n->bonus != BonusKind::None || ListHolds(matched, q))) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit)
            ++(cell.HasObstacle() ? o : g);
    }
    return {o, g};
}

} // namespace

ScoringBoard TakeScoringBoard(const FieldGrid& cells, const std::vector<CellPos>& drops,
                              const std::vector<const FieldObject*>& activeObjects)
{
    ScoringBoard board;
    for (size_t i = 0; i < FieldGrid::size(); ++i) {
        const FieldCell& cell = cells[i];
        ScoreCell& copy = board.grid[i];
        copy.kind = cell.kind;
        copy.bonus = cell.bonus;
        copy.state = cell.state;
        copy.obstacleType = int8_t(cell.ObstacleType());
        if (cell.obstacle || cell.kind == CellKind::Diamond)
            board.hitCandidates.push_back(FieldGrid::PosAt(i));
    }
    for (const FieldCell& cell : cells)
        if (cell.obstacle && cell.obstacle->targetCell)
            board.grid[cells.IndexOfCell(*cell.obstacle->targetCell)].moveTarget = true;
    board.drops = drops;
    board.activeObjects = activeObjects;
    return board;
}

int ScoreMoveOn(const ScoringBoard& board, const std::vector<CellPos>& cells)
{
    ScoreGrid tried = board.grid;
    const int n = int(cells.size());
    // The move's cells are marked; bonuses among them spread the marks.
    std::vector<CellPos> reached;
    bool bonus = false;
    for (const CellPos& p : cells) {
        ScoreCell* cell = tried.Find(p);
        if (!cell || cell->IsVoid())
            continue;
        if (!IsSimulated(*cell))
            reached.push_back(p);
        cell->state = CellState::Simulated;
        bonus = bonus || cell->bonus != BonusKind::None;
    }
    if (bonus) {
        RunBonusChain(tried, IsSimulated, [&tried](const CellPos& p) { MarkBonusShape(tried, p); });
        reached = tried.Where([](const ScoreCell& cell, CellPos) { return IsSimulated(cell); });
    }
    const int d = int(reached.size());

    // The match scores by position, every further cell S(0).
    int score = 0;
    for (int i = 0; i < n; ++i)
        score += ScorePerTile(i);
    score += (d - n) * ScorePerTile(0);

    // Chips still needed by the goals.
    const LevelRules& rules = g_levelRules;
    if (!rules.chipsToCut.empty())
        score += kGoalWeight * rules.CountNeededChips(CountKinds(tried, reached, rules.ColourCount()));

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
    const auto [o, g] = CountHits(board, tried, cells);
    score += o * (ScorePerTile(0) + ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3)) +
             g * (ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3) + ScorePerTile(4));
    if (rules.destroyObstaclesRequired)
        score += kGoalWeight * o;
    return score;
}
