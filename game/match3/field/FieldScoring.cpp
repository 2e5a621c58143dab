// The board's side of move scoring: the moves are rated on a copy of the grid
// (MoveScoring) and sorted best first.
#include "Match3Field.h"

#include "levels/LevelRules.h"
#include "moves/MoveScoring.h"

#include <algorithm>

namespace {

// Best first, equal scores in list order (a stable sort). Short lists, the
// usual case, by insertion, which needs no buffer; longer ones by
// stable_sort. Both give the one order a stable sort can give.
void SortBestFirst(std::vector<CandidateMove>& moves)
{
    constexpr size_t kShortList = 16;
    if (moves.size() > kShortList) {
        std::stable_sort(moves.begin(), moves.end(), MoveFinder::CompareScore);
        return;
    }
    for (size_t i = 1; i < moves.size(); ++i) {
        if (!MoveFinder::CompareScore(moves[i], moves[i - 1]))
            continue;
        CandidateMove move = std::move(moves[i]);
        size_t j = i;
        for (; j > 0 && MoveFinder::CompareScore(move, moves[j - 1]); --j)
            moves[j] = std::move(moves[j - 1]);
        moves[j] = std::move(move);
    }
}

} // namespace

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
    SortBestFirst(moves);
}
