// The board's side of move scoring: the moves are rated on a copy of the grid
// (MoveScoring) and sorted best first.
#include "Match3Field.h"

#include "levels/LevelRules.h"
#include "moves/MoveScoring.h"

#include <algorithm>

void Match3Field::TakeScoringBoard(ScoringBoard& board, const std::vector<CellPos>& drops)
{
    m_activeObjects.clear();
    for (const auto& object : m_fieldObjects)
        if (object->active)
            m_activeObjects.push_back(object.get());
    ::TakeScoringBoard(board, m_cells, drops, m_activeObjects);
}

int Match3Field::ScoreMove(const std::vector<CellPos>& cells, const std::vector<CellPos>& drops)
{
    ScoringBoard board;
    TakeScoringBoard(board, drops);
    const int score = ScoreMoveOn(board, cells);
    ClearCellStates();
    return score;
}

void Match3Field::ScoreMoves(std::vector<CandidateMove>& moves)
{
    if (moves.empty())
        return;
    // Every move is rated against a board without marks. The board copy is
    // kept between searches for its storage.
    ClearCellStates();
    TakeScoringBoard(m_scoringBoard, g_levelRules.dropsToFall.empty() ? std::vector<CellPos>() : ListDrops());
    for (CandidateMove& move : moves)
        move.score = ScoreMoveOn(m_scoringBoard, move.cells);
    std::stable_sort(moves.begin(), moves.end(), MoveFinder::CompareScore);
}
