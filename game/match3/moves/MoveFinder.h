#pragma once
// Finds the swaps (and bonus-chip clicks) that would make a match, has the
// board score them and keeps them best first.
#include "MatchGroup.h"

#include <array>
#include <vector>

class Match3Field;

class MoveFinder {
public:
    static constexpr int kStale = 0;
    static constexpr int kReady = 2;
    // The class of a group that no pattern completes.
    static constexpr int kNoPattern = 8;

    // Two or three cells in the order they were collected.
    struct Group {
        std::array<CellPos, 3> cells;
        int size = 0;
    };

    explicit MoveFinder(Match3Field& field);

    // Full search: every swap of a chip colour (and every bonus-chip click)
    // that makes a match, merged, scored by the board and sorted best first.
    void FindMoves();
    // Quick structural test for the shuffle: two pieces in line with a swap
    // that could complete them (colours not compared).
    bool HasMove();
    // A copy of move index; out of range gives a move without cells.
    void GetMove(int index, CandidateMove& out) const;
    // Rearranges chips so that same-colour pairs get a move.
    void MakeMove();
    // The pick of a hint or an automatic move, kept in selected: one of the
    // best goodHintsPctg percent (taken within 0..100) of the moves, or n - 1
    // for n <= 1. The answer can be n, which GetMove answers with no cells.
    int PickMove();
    void MarkStale() { state = kStale; }
    bool IsReady() const { return state == kReady; }

    // Groups sorted by class: 0..3 pairs in a row or column 1 or 2 apart,
    // 4..7 three cells of a 2 x 2 square, kNoPattern otherwise.
    static int ClassifyPair(const Group& group);
    // a goes before b (a stable sort keeps the order of equal scores).
    static bool CompareScore(const CandidateMove& a, const CandidateMove& b) { return a.score > b.score; }

    std::vector<CandidateMove> moves;
    int selected = -1;
    int state = kReady;
    int goodHintsPctg = 33;

private:
    void BuildPatterns();
    void CollectPairs(bool sameColour);
    void CollectTriples();
    void ApplyPatterns(const Group& group, int groupClass);
    void AddClickMoves();
    void MergeMoves();
    bool IsPairCell(const CellPos& p) const;

    Match3Field& m_field;
    std::vector<Group> m_pairs;
    std::vector<Group> m_triples;
    // Per class: (source offset, target offset) entries.
    std::array<std::vector<std::pair<CellPos, CellPos>>, 8> m_patterns;
};

// b has at least as many cells as a and holds every cell of a.
bool ContainsAllCells(const CandidateMove& a, const CandidateMove& b);
