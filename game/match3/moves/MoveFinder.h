#pragma once
// Finds the swaps (and bonus-chip clicks) that would make a match, has the
// board score them and keeps them best first.
#include "CellSet.h"
#include "MatchGroup.h"

#include <array>
#include <cstdint>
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
    // Whether FindMoves would list a move, found without listing, merging
    // or scoring the moves (the start-board passes ask only this).
    bool HasAnyMove();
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
    // A pattern entry as steps on the search's grid (see m_kinds) from a
    // group's first cell, with its offsets.
    struct PaddedStep {
        int source = 0;
        int target = 0;
        CellPos sourceOffset;
        CellPos targetOffset;
    };

    void BuildPatterns();
    // What the searches read of the cells, taken once per search (see
    // m_kinds and the arrays beside it).
    void TakeCells();
    // Calls visit (group) for every pair (CollectPairs) or triple, in the
    // order the search takes them.
    template <typename Visit>
    void VisitPairs(bool sameColour, Visit visit) const;
    template <typename Visit>
    void VisitTriples(Visit visit) const;
    void CollectPairs(bool sameColour);
    void ApplyPatterns(const Group& group, int groupClass);
    void AddClickMoves();
    // The pattern entry makes a move of the group (TakeCells first).
    bool Completes(const Group& group, const PaddedStep& step) const;
    // A click on the cell is a move (a colourless bonus chip).
    bool IsClickMove(int row, int column) const;
    void MergeMoves();
    // The list of moves sharing the move's partner cell (kFieldCells for a
    // partner off the board).
    static size_t PartnerBucket(const CandidateMove& move);
    // Closes up the moves not marked in m_dropped.
    void KeepUndropped();
    // A move appended to the list, its cell list taken from the spares.
    CandidateMove& NewMove();
    // The moves from index on go; their cell lists become spares.
    void TruncateMoves(size_t size);

    Match3Field& m_field;
    std::vector<Group> m_pairs;
    // Per class: (source offset, target offset) entries.
    std::array<std::vector<std::pair<CellPos, CellPos>>, 8> m_patterns;

    // The cells as the search sees them (TakeCells), on a grid with a margin
    // of kMargin cells on every side: the patterns reach 3 cells from a
    // group's first cell, and the margin (no kind, no colour, nothing to
    // move) spares every bounds check.
    static constexpr int kMargin = 3;
    static constexpr int kPaddedColumns = kFieldColumns + 2 * kMargin;
    static constexpr int kPaddedCells = (kFieldRows + 2 * kMargin) * kPaddedColumns;
    static constexpr int Padded(int row, int column) { return (row + kMargin) * kPaddedColumns + column + kMargin; }
    // The kind of each cell (-1 in the margin).
    std::array<int, kPaddedCells> m_kinds {};
    // The kind of a cell that can be part of a group and holds a chip
    // colour, else -1: two cells pair up for a move when these are equal
    // and not -1.
    std::array<int8_t, kPaddedCells> m_colours {};
    // The cell can be part of a group (FieldCell::IsMovable).
    std::array<bool, kPaddedCells> m_movable {};
    // The board would swap the cell's content with a neighbour's.
    std::array<bool, kPaddedCells> m_swappable {};
    // Per class, the pattern entries as steps on that grid from the group's
    // first cell.
    std::array<std::vector<PaddedStep>, 8> m_steps;

    // Working storage kept between searches, so that a search allocates
    // nothing once the lists have grown: the cell lists of dropped moves
    // and, parallel to the moves while they are merged, their cell sets and
    // whether they go (m_dropped: merged into an earlier move, or lying
    // within another).
    std::vector<std::vector<CellPos>> m_spareCells;
    std::vector<CellSet> m_cellSets;
    // Per move while they are compared: its size and its source's index;
    // and per cell the moves that hold it, linked from the last one back.
    std::vector<size_t> m_sizes;
    std::vector<size_t> m_sources;
    struct CellEntry {
        int32_t move = 0;
        int32_t previous = -1;
    };
    std::vector<CellEntry> m_cellEntries;
    std::array<int32_t, kFieldCells> m_lastWithCell {};
    std::vector<uint8_t> m_dropped;
    // The moves by partner cell (one list per cell and one for off the
    // board): the last move of each, and each move's previous one (-1: none).
    std::array<int32_t, kFieldCells + 1> m_lastWithPartner {};
    std::vector<int32_t> m_previousWithPartner;
};

// b has at least as many cells as a and holds every cell of a.
bool ContainsAllCells(const CandidateMove& a, const CandidateMove& b);
