// Rating of candidate moves by simulating them on the grid: the cells a move
// would destroy are marked (state 3), rated, and unmarked again.
#include "Match3Field.h"

#include "LevelRules.h"
#include "records/GameConfig.h"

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

// What the obstacle terms look at, gathered once per search.
struct ObstacleScan {
    // Cells holding an obstacle or a diamond: the only ones a hit can mark.
    std::vector<CellPos> candidates;
    // Cells a moving obstacle is heading for.
    std::vector<CellPos> targets;
};

ObstacleScan ScanObstacles(const Match3Field& field)
{
    ObstacleScan scan;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = field.At(r, c);
            if (cell.obstacle || cell.kind == CellKind::Diamond)
                scan.candidates.emplace_back(r, c);
            if (cell.obstacle && cell.obstacle->targetCell) {
                for (int tr = 0; tr < kFieldRows; ++tr)
                    for (int tc = 0; tc < kFieldColumns; ++tc)
                        if (&field.At(tr, tc) == cell.obstacle->targetCell)
                            scan.targets.emplace_back(tr, tc);
            }
        }
    return scan;
}

bool Contains(const std::vector<CellPos>& list, const CellPos& p)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

// The obstacle hits a simulated move would make, counted the way the board
// marks them when the move is played: an obstacle or diamond whose own cell
// is reached, and a neighbour-hit obstacle or a diamond beside a matched chip
// or a firing bonus. Returns {obstacle cells, other cells}.
std::pair<int, int> CountSimulatedHits(const Match3Field& field, const ObstacleScan& scan,
                                       const std::vector<CellPos>& matched)
{
    int o = 0, g = 0;
    for (const CellPos& p : scan.candidates) {
        const FieldCell& cell = field.At(p.row, p.column);
        bool hit = cell.state == CellState::Simulated;
        const bool diamond = cell.kind == CellKind::Diamond;
        const bool byNeighbour = diamond || (cell.obstacle && cell.obstacle->desc->type != ObstacleType::OverChip &&
                                             cell.obstacle->desc->type != ObstacleType::OverChipSolid);
        if (!hit && byNeighbour) {
            const int steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
            for (const auto& s : steps) {
                const CellPos q {p.row + s[0], p.column + s[1]};
                const FieldCell* n = field.GetCell(q);
                if (!n || n->IsVoid() || n->kind == CellKind::EmptySlot || n->obstacle || Contains(scan.targets, q))
                    continue;
                if (n->state == CellState::Simulated && (n->bonus != 0 || Contains(matched, q))) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit)
            ++(cell.obstacle ? o : g);
    }
    return {o, g};
}

int ScoreOneMove(Match3Field& field, const ObstacleScan& scan, const std::vector<CellPos>& cells,
                 const std::vector<CellPos>& drops)
{
    const int n = int(cells.size());
    // 1-3. Mark the move's cells; bonuses among them spread the marks.
    std::vector<CellPos> reached;
    bool bonus = false;
    for (const CellPos& p : cells) {
        FieldCell* cell = field.GetCell(p);
        if (!cell || cell->IsVoid())
            continue;
        if (cell->state != CellState::Simulated)
            reached.push_back(p);
        cell->state = CellState::Simulated;
        bonus = bonus || cell->bonus != 0;
    }
    if (bonus) {
        field.FireBonusChain(true);
        reached.clear();
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns; ++c)
                if (field.At(r, c).state == CellState::Simulated)
                    reached.emplace_back(r, c);
    }
    const int d = int(reached.size());

    // 4. The match scores by position, every further cell S(0).
    int score = 0;
    for (int i = 0; i < n; ++i)
        score += ScorePerTile(i);
    score += (d - n) * ScorePerTile(0);

    // 5. Chips still needed by the goals.
    const LevelRules& rules = g_levelRules;
    if (!rules.chipsToCut.empty())
        score += kGoalWeight * rules.CountNeededChips(field.CountKinds(reached));

    // 6. Cells cleared under or beside a drop let it fall.
    for (const CellPos& x : reached)
        for (const CellPos& y : drops)
            if (std::abs(x.column - y.column) <= 1)
                score += x.row == y.row + 1 ? kGoalWeight : kNearDropWeight;

    // 7. Cells freed over field objects.
    for (const auto& object : field.fieldObjects) {
        if (!object->active)
            continue;
        for (const CellPos& x : reached)
            if (object->Contains(x))
                score += kGoalWeight;
    }

    // 8. Obstacles and diamonds the move would hit.
    const auto [o, g] = CountSimulatedHits(field, scan, cells);
    score += o * (ScorePerTile(0) + ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3)) +
             g * (ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3) + ScorePerTile(4));
    if (rules.destroyObstaclesRequired)
        score += kGoalWeight * o;

    // The marks go again: the grid is left as it was.
    for (const CellPos& p : reached) {
        FieldCell& cell = field.At(p.row, p.column);
        cell.state = CellState::Idle;
        cell.timer = kNoTimer;
    }
    return score;
}

} // namespace

int Match3Field::ScoreMove(const std::vector<CellPos>& cells, const std::vector<CellPos>& drops)
{
    const int score = ScoreOneMove(*this, ScanObstacles(*this), cells, drops);
    ClearCellStates();
    return score;
}

void Match3Field::ScoreMoves(std::vector<CandidateMove>& moves)
{
    if (moves.empty())
        return;
    const std::vector<CellPos> drops = g_levelRules.dropsToFall.empty() ? std::vector<CellPos>() : ListDrops();
    const ObstacleScan scan = ScanObstacles(*this);
    // Every move starts from a board without marks; each move removes its
    // own marks, so the board is cleared once here rather than per move.
    ClearCellStates();
    for (CandidateMove& move : moves)
        move.score = ScoreOneMove(*this, scan, move.cells, drops);
    std::stable_sort(moves.begin(), moves.end(), MoveFinder::CompareScore);
}
