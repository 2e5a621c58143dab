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

    explicit MoveFinder(Match3Field& field);

    void FindMoves();
    // Quick structural test for the shuffle: two chips in line with a swap
    // that could complete them (colours not compared).
    bool HasMove();
    // A copy of move index; out of range gives a move without cells.
    void GetMove(int index, CandidateMove& out) const;
    // Rearranges chips so that same-colour pairs get a move.
    void MakeMove();
    // The pick of a hint or an automatic move: one of the best moves.
    int PickMove() const;
    void MarkStale() { state = kStale; }
    bool IsReady() const { return state == kReady; }

    std::vector<CandidateMove> moves;
    int selected = -1;
    int state = kReady;
    int goodHintsPctg = 33;

private:
    void CollectPairs(bool sameColour);
    void CollectTriples();
    void ApplyPatterns(const std::vector<CellPos>& group, int groupClass);
    static int ClassifyGroup(const std::vector<CellPos>& group);
    bool IsPairCell(const CellPos& p) const;

    Match3Field& m_field;
    std::vector<std::vector<CellPos>> m_pairs;
    std::vector<std::vector<CellPos>> m_triples;
    std::array<std::vector<CellPos>, 8> m_patterns;
};

// b has at least as many cells as a and holds every cell of a.
bool ContainsAllCells(const CandidateMove& a, const CandidateMove& b);
