#pragma once
// The game's effects whose landing moves the game on: bonus births, goal
// chips flying to the goal panel, boomerangs, colour bombs and hammers. Each
// remembers the board that spawned it and lands only on that board.
#include "FX/BezierSplineFX.h"
#include "FX/FX.h"
#include "FX/TextFX.h"
#include "BoardMedia.h"
#include "field/FieldTypes.h"
#include "SpineAnimation/SpineHandle.h"

#include <string>

class SpineAnimation;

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

// A floating text of the board: the text effect drawn with font 0's style,
// its outline fading with the text.
class FieldTextFX : public TextFX {
public:
    void Render() override;

    ColorF outlineColor;
    float outlinePercent = 5.0f;
};

// A diamond flying to the diamonds indicator of the HUD; the diamond counts
// when it lands. Counted in flight from its start until it lands or, never
// landing, is deleted.
class DiamondFlyFX : public FX {
public:
    ~DiamondFlyFX() override;
    void Start() override;
    void OnFinished() override;

private:
    bool m_inFlight = false;
};

// The level-end reward star; GrantLevelReward runs when it lands.
class LevelEndRewardFX : public FX {
public:
    void OnFinished() override;
};

// The looping light behind the level-end popup's star (24 hours long): a type
// of its own so the dialog can end it when it is left.
class StarLightFX : public AnimationFX { };

// Deletes the level-end dialog's effects (star lights and reward flights,
// active or delayed) without their landing; their skeletons go back to the
// pool. The dialog calls it when it is left.
int EndLevelEndEffects();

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

// The looks and flyers the board's cells start (chip, tile and obstacle
// breaks, the field texts, drops, field objects and diamonds) are declared in
// BoardMedia.h (board_media::) and defined in GameEffects.cpp.
void SpawnScoreFly(int board, int score, const float cellRect[4]);
void SpawnMapUpgradeFX(PointF point);
void SpawnStarLight(float delayMs, PointF point);
void SpawnRewardStarFly(float lifetimeMs, PointF from, PointF to);
void SpawnActionReadyFX(float scale, PointF point);

// Every active BoomerangFX, in list order.
void CollectBoomerangFX(std::vector<BoomerangFX*>& out);
// The game creates no plain bonus effect, so this is always false.
bool IsBonusFXActive();

// The rectangles of the goal icons on screen, set by the in-level scene
// (empty without one).
extern std::vector<std::array<float, 4>> g_goalIconRects;

// The drop, field-object and diamond flyers aim at the HUD points of
// HudTargets.h (installed by the in-level scene).

// The diamonds counter of the HUD while diamonds fly to it (empty until the
// resource indicators exist), and how many are on their way.
extern SpineHandle g_diamondsIndicator;
extern int g_diamondsInFlight;
// Starts the resource indicator animation at a point and returns it; the
// resource indicators install it (until then it creates nothing, so a
// diamond flight takes no time and lands at the next update).
using ResourceIndicatorsHook = SpineAnimation* (*)(const std::string& animation, const std::string& skin, PointF at);
extern ResourceIndicatorsHook g_playResourceIndicators;

// The level-end reward star has landed: runs the hook the level-end dialog
// installs (nothing without one).
void GrantLevelReward();
using LevelRewardHook = void (*)();
void SetLevelRewardHook(LevelRewardHook hook);
