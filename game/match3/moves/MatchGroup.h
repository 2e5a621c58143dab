#pragma once
// A match or hit group of cells with its birth cell and type, and a possible
// move the move finder found.
#include "field/FieldTypes.h"

#include <vector>

// A line or square of one colour, or cells hit by an effect or an action.
enum class MatchGroupType : int32_t {
    Line = 0,
    Square = 1,
    Hit = 3,
};

struct MatchGroup {
    std::vector<CellPos> cells;
    int birthRow = -1;
    int birthColumn = -1;
    MatchGroupType type = MatchGroupType::Line;
    bool sounded = false;

    bool Contains(const CellPos& p) const;
    // Takes B's cells when the two share one (sorted, without duplicates); a
    // square of four merged into exactly five cells makes a square group.
    bool Absorb(const MatchGroup& other);
    CellPos BirthCell() const { return {birthRow, birthColumn}; }
};

struct CandidateMove {
    std::vector<CellPos> cells; // the match, ending with the moved chip
    int partnerRow = -1;
    int partnerColumn = -1;
    int score = 0;

    CellPos Source() const { return cells.empty() ? CellPos() : cells.back(); }
    CellPos Partner() const { return {partnerRow, partnerColumn}; }
};
