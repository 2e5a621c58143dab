#pragma once
// Rating of candidate moves: each move is tried on the board's copy without
// changing it (the cells it would destroy marked in a set of its own, bonuses
// among them spreading the marks) and rated by what it reaches; the board
// itself is never marked.
#include "field/BoardGrid.h"
#include "field/FieldCell.h"
#include "MatchGroup.h"

#include <cstdint>
#include <vector>

class FieldObject;

// What a rating reads of one cell.
struct ScoreCell {
    int kind = CellKind::NoCell;
    BonusKind bonus = BonusKind::None;
    CellState state = CellState::Idle;
    int8_t obstacleType = -1;  // -1: no obstacle
    bool moveTarget = false;   // a moving obstacle drives into the cell
    bool hitCandidate = false; // an obstacle or a diamond: a hit can mark it

    bool IsVoid() const { return CellKind::IsVoid(kind); }
    bool HasObstacle() const { return obstacleType >= 0; }
    bool IsToDestroy() const { return IsToDestroyState(state); }
};
using ScoreGrid = BoardGrid<ScoreCell>;

// The board as move scoring sees it, taken once per search, with the working
// storage of the ratings (so that rating a move allocates nothing).
struct ScoringBoard {
    ScoreGrid grid;
    // Cells already in state Simulated (none on a board whose marks were
    // cleared): simulated for every move.
    std::vector<CellPos> simulated;
    // Cells holding a bonus, row by row: the only ones a chain can fire.
    std::vector<CellPos> bonusCells;
    // The drops on the board, when the level has drops.
    std::vector<CellPos> drops;
    // The field objects still to collect.
    std::vector<const FieldObject*> activeObjects;

    // Working storage of one rating: the cells the tried move reaches, and
    // their kind counts.
    std::vector<CellPos> reached;
    std::vector<int> kindCounts;
};

// Fills board from the cells (its storage kept).
void TakeScoringBoard(ScoringBoard& board, const FieldGrid& cells, const std::vector<CellPos>& drops,
                      const std::vector<const FieldObject*>& activeObjects);

// The rating of the move that destroys cells (the match, the moved chip
// last), tried on the board's copy (only its working storage changes).
int ScoreMoveOn(ScoringBoard& board, const std::vector<CellPos>& cells);
