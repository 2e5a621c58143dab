#pragma once
// The game's effects whose landing moves the game on: bonus births, goal
// chips flying to the goal panel, boomerangs, colour bombs and hammers. Each
// remembers the board that spawned it and lands only on that board.
#include "FX/BezierSplineFX.h"
#include "FX/FX.h"
#include "FieldTypes.h"

#include <array>
#include <vector>

// Ties an effect to the board (by serial) that spawned it.
class BoardBoundFX {
public:
    enum Kind { kBonusBirth,
                kChipFly,
                kScoreFly,
                kBoomerang,
                kColorBomb };

    BoardBoundFX(Kind k, int board) : fxKind(k),
                                      boardId(board) { }
    virtual ~BoardBoundFX() = default;

    // The board this effect lands on, or null when it no longer exists.
    class Match3Field* LandingBoard() const;

    Kind fxKind;
    int boardId;
};

class BonusBirthFX : public FX, public BoardBoundFX {
public:
    BonusBirthFX(int board, CellPos c, BonusKind kind) : BoardBoundFX(kBonusBirth, board),
                                                         cell(c),
                                                         bonusKind(kind) { }
    void OnFinished() override;

    CellPos cell;
    BonusKind bonusKind;
};

class ChipFlyFX : public BezierSplineFX, public BoardBoundFX {
public:
    ChipFlyFX(int board, int kind) : BoardBoundFX(kChipFly, board),
                                     goalKind(kind) { }
    void OnFinished() override;

    int goalKind;
};

class ScoreFlyFX : public BezierSplineFX, public BoardBoundFX {
public:
    ScoreFlyFX(int board, int value) : BoardBoundFX(kScoreFly, board),
                                       score(value) { }
    void OnFinished() override;

    int score;
};

class BoomerangFX : public FX, public BoardBoundFX {
public:
    BoomerangFX(int board, CellPos target) : BoardBoundFX(kBoomerang, board),
                                             targetCell(target) { }
    void OnFinished() override;

    CellPos targetCell;
};

class ColorBombFX : public FX, public BoardBoundFX {
public:
    ColorBombFX(int board, std::vector<CellPos> targets)
        : BoardBoundFX(kColorBomb, board),
          targetCells(std::move(targets))
    {
    }
    void OnFinished() override;

    std::vector<CellPos> targetCells;
};

// Spawners (lifetimes in ms; points in screen pixels).
void SpawnBonusBirthFX(int board, PointF point, CellPos cell, BonusKind bonusKind);
void SpawnBoomerangFX(int board, float delayMs, CellPos target, const std::vector<PointF>& path);
// Flies from the cell's square to goal icon goalIndex of the goal panel;
// goalKind is the index the landing counts (colour kind, or n + bonus kind).
void SpawnChipFlyToGoal(int board, int chipKind, BonusKind bonusKind, const float cellRect[4], int goalKind, int goalIndex);
void SpawnColorBombFX(int board, float lifetimeMs, const std::vector<CellPos>& cells,
                      const std::vector<PointF>& hitPoints);
void SpawnHammerFX(int board, float lifetimeMs, const std::vector<CellPos>& cells, PointF point);

// Effects in flight of one board, by kind (active and delayed).
int CountBoardEffects(int board, BoardBoundFX::Kind kind);
// Target cells of the boomerangs of one board still in flight.
std::vector<CellPos> GetBoomerangTargets(int board);

// The rectangles of the goal icons on screen, set by the in-level scene
// (empty without one).
extern std::vector<std::array<float, 4>> g_goalIconRects;
