// Rating of candidate moves by simulating them on the grid.
#include "Match3Field.h"

#include "GameConfig.h"
#include "LevelRules.h"

#include <algorithm>
#include <cstdlib>

namespace {

int ScorePerTile(int i)
{
    const std::vector<int>& s = g_gameConfig.scorePerTile;
    if (s.empty())
        return 0;
    return s[size_t(std::min<size_t>(size_t(std::max(i, 0)), s.size() - 1))];
}

} // namespace

void Match3Field::ScoreMoves(std::vector<CandidateMove>& moves)
{
    const std::vector<CellPos> drops = g_levelRules.dropsToFall.empty() ? std::vector<CellPos>() : ListDrops();
    const int s0 = ScorePerTile(0);
    for (CandidateMove& move : moves) {
        const int n = int(move.cells.size());
        for (const CellPos& p : move.cells) {
            FieldCell* cell = GetCell(p);
            if (cell && !cell->IsVoid())
                cell->state = CellState::Simulated;
        }
        FireBonusChain(true);
        std::vector<CellPos> reached;
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns; ++c)
                if (At(r, c).state == CellState::Simulated)
                    reached.emplace_back(r, c);
        const int d = int(reached.size());
        int score = 0;
        for (int i = 0; i < n; ++i)
            score += ScorePerTile(i);
        score += (d - n) * s0;
        if (!g_levelRules.chipsToCut.empty())
            score += 5000 * g_levelRules.CountNeededChips(CountKinds(reached));
        for (const CellPos& x : reached)
            for (const CellPos& y : drops)
                if (std::abs(x.column - y.column) <= 1)
                    score += x.row == y.row + 1 ? 5000 : 500;
        for (const auto& object : fieldObjects) {
            if (!object->active)
                continue;
            for (const CellPos& x : reached)
                if (object->Contains(x))
                    score += 5000;
        }
        // Obstacle and diamond terms: the counting marks look at destroyed
        // and matched neighbours only, so a settled board adds nothing here.
        MarkObstacleHits(false);
        int o = 0, g = 0;
        for (int i = 0; i < kFieldCells; ++i) {
            if (!obstacleHitMarks[size_t(i)])
                continue;
            if (m_cells[size_t(i)].obstacle)
                ++o;
            else
                ++g;
        }
        score += o * (s0 + ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3)) +
                 g * (ScorePerTile(1) + ScorePerTile(2) + ScorePerTile(3) + ScorePerTile(4));
        if (g_levelRules.destroyObstaclesRequired)
            score += 5000 * o;
        move.score = score;
        ClearCellStates();
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const CandidateMove& a, const CandidateMove& b) { return a.score > b.score; });
}
