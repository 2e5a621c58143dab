// The board's side of move scoring: the moves are rated on a copy of the grid
// (MoveScoring) and sorted best first.
#include "Match3Field.h"

#include "levels/LevelRules.h"
#include "moves/MoveScoring.h"

#include <algorithm>

ScoringBoard Match3Field::TakeScoringBoard(const std::vector<CellPos>& drops) const
{
    std::vector<const FieldObject*> active;
    for (const auto& object : m_fieldObjects)
        if (object->active)
            active.push_back(object.get());
    return ::TakeScoringBoard(m_cells, drops, active);
}

int Match3Field::ScoreMove(const std::vector<CellPos>& cells, const std::vector<CellPos>& drops)
{
    const int score = ScoreMoveOn(TakeScoringBoard(drops), cells);
    ClearCellStates();
    return score;
}

void Match3Field::ScoreMoves(std::vector<CandidateMove>& moves)
{
    if (moves.empty())
        return;
    // Every move is rated against a board without marks.
    ClearCellStates();
    const ScoringBoard board =
        TakeScoringBoard(g_levelRules.dropsToFall.empty() ? std::vector<CellPos>() : ListDrops());
    for (CandidateMove& move : moves)
        move.score = ScoreMoveOn(board, move.cells);
    std::stable_sort(moves.begin(), moves.end(), MoveFinder::CompareScore);
}
