#pragma once
// Shared codes of the board: cell positions, cell kinds, bonus kinds, cell
// states and the board states. The numbers are fixed: level files, the goal
// list and the in-level scene compare them directly.
#include <cstdint>

// A board position: row 0 (top) to 8 (bottom), column 0 (left) to 11 (right).
// (-1, -1) is "none". Positions order by row * 16 + column.
struct CellPos {
    int32_t row = -1;
    int32_t column = -1;

    constexpr CellPos() = default;
    constexpr CellPos(int r, int c) : row(r),
                                      column(c) { }

    static constexpr CellPos None() { return CellPos(); }
    constexpr bool IsValid() const { return row >= 0 && row <= 8 && column >= 0 && column <= 11; }
    constexpr bool IsNone() const { return row == -1 && column == -1; }
    // Orthogonal neighbours only; the other position must be on the board.
    constexpr bool IsAdjacent(const CellPos& o) const
    {
        if (!o.IsValid())
            return false;
        if (row == o.row)
            return column - o.column == 1 || o.column - column == 1;
        if (column == o.column)
            return row - o.row == 1 || o.row - row == 1;
        return false;
    }
    constexpr bool Equals(const CellPos& o) const { return row == o.row && column == o.column; }
    constexpr int OrderKey() const { return row * 16 + column; }
    constexpr bool Less(const CellPos& o) const { return OrderKey() < o.OrderKey(); }
    constexpr bool operator==(const CellPos& o) const { return Equals(o); }
    constexpr bool operator!=(const CellPos& o) const { return !Equals(o); }
    constexpr bool operator<(const CellPos& o) const { return Less(o); }
};

constexpr int kFieldRows = 9;
constexpr int kFieldColumns = 12;
constexpr int kFieldCells = kFieldRows * kFieldColumns;

// What stands on a position.
namespace CellKind {
constexpr int kMaxColour = 6; // 0..6 are chip colours
constexpr int ColourlessBonus = 50;
constexpr int EmptySlot = 150;
constexpr int NoCell = 200;
constexpr int Wall = 201; // 201..204
constexpr int LastWall = 204;
constexpr int BirthSlot = 205;
constexpr int Diamond = 250;
constexpr int FirstDrop = 300; // 300 + drop id
constexpr int LastDrop = 399;

constexpr bool IsColour(int k) { return k >= 0 && k <= kMaxColour; }
constexpr bool IsVoid(int k) { return k >= NoCell && k <= BirthSlot; }
constexpr bool IsWall(int k) { return k >= Wall && k <= LastWall; }
constexpr bool IsDrop(int k) { return k >= FirstDrop && k <= LastDrop; }
} // namespace CellKind

// Bonus kinds: None, then twelve bonuses (Shapeless has no shape of its
// own). Level files, statistics and goal kinds use the numbers.
enum class BonusKind : int32_t {
    None = 0,
    RowLine = 1,
    ColumnLine = 2,
    Diagonal = 3,
    OtherDiagonal = 4,
    Cross = 5,
    DiagonalNeighbours = 6,
    Blast20 = 7,
    Blast36 = 8,
    Blast68 = 9,
    Boomerang = 10,
    TwoBoomerangs = 11,
    Shapeless = 12,
};
constexpr int kBonusKindCount = 13;
constexpr int BonusIndex(BonusKind k) { return int(k); }

// The play state of a cell. Simulated marks a cell reached by a tried move.
enum class CellState : int8_t {
    Idle = 0,
    Matched = 1,
    Hit = 2,
    Simulated = 3,
    Firing = 4,
    ActionTarget = 5,
};

// Matched, hit or firing: the cell goes in the running Destroy.
constexpr bool IsToDestroyState(CellState s)
{
    return s == CellState::Matched || s == CellState::Hit || s == CellState::Firing;
}

// The exact value that means "no timer" on a cell. It is negative, so every
// comparison of a cell timer must test for it first (HasTimer).
constexpr float kNoTimer = -519519.0f;
constexpr bool HasTimer(float t) { return t != kNoTimer; }

// The board states; the in-level scene compares with ActionTarget (12).
enum class FieldState : int32_t {
    Intro = 0,
    Idle = 1,
    Goals = 2,
    Ready = 3,
    Settle = 4,
    Swap = 5,
    SwapBack = 6,
    Destroy = 7,
    Fall = 8,
    Drops = 9,
    Shuffle = 10,
    FireAll = 11,
    ActionTarget = 12,
    BonusWait = 13,
    BonusTime = 14,
    Judge = 15,
    Hold = 16,
    WinWave = 17,
    Won = 18,
    Losing = 19,
    Lost = 20,
};
constexpr int kFieldStateCount = 21;

// Durations of the states in ms; -1 waits for an event.
extern const float kFieldStateDurations[kFieldStateCount];

// The four in-game actions; 4 is "none".
constexpr int kInGameActionCount = 4;
constexpr int kNoInGameAction = 4;
