#pragma once
// One board position: what stands there (kind, bonus, tile layers, obstacle),
// its play state and timer, its place on screen, the paths its chip moves
// along and the view that shows it.
#include "BoardGrid.h"
#include "media/ChipView.h"
#include "FieldTypes.h"
#include "FX/BezierSpline.h"
#include "media/Interpolation.h"
#include "Obstacle.h"
#include "Render/RenderState.h"

#include <memory>
#include <string>

class FieldCell;

// Told when an obstacle changes cells by itself (a truck's half-way point),
// so the board can search its moves again and let chips fall; and whenever
// a cell receives an obstacle, so the board knows which cells to look at.
class CellOwner {
public:
    virtual void OnObstacleRelocated() = 0;
    virtual void OnObstacleArrived(const FieldCell& cell) = 0;

protected:
    ~CellOwner() = default;
};

class FieldCell {
public:
    FieldCell() = default;
    FieldCell(const FieldCell&) = delete;
    FieldCell& operator=(const FieldCell&) = delete;

    // Fills the cell from one cell code of a level's board rows.
    void Parse(const std::string& code);

    bool IsVoid() const { return CellKind::IsVoid(kind); }
    bool HasChip() const { return !obstacle && kind != CellKind::EmptySlot; }
    bool HasObstacle() const { return obstacle != nullptr; }
    bool IsMovable() const
    {
        return kind != CellKind::EmptySlot && !IsVoid() && !obstacle && !CellKind::IsDrop(kind);
    }
    bool IsDrop() const { return CellKind::IsDrop(kind); }
    // A colourless bonus chip that carries a bonus.
    bool IsBonusChip() const { return kind == CellKind::ColourlessBonus && bonus != BonusKind::None; }
    bool IsToDestroy() const { return IsToDestroyState(state); }

    // Kind and bonus, written through to the view.
    void SetKind(int k);
    void SetBonus(BonusKind b);
    void SetChip(BonusKind b, int k);
    void MakeBonusChip(BonusKind b) { SetChip(b, CellKind::ColourlessBonus); }
    // Exchanges kind, bonus and scale only (not Fixed, tiles or obstacle).
    void SwapContent(FieldCell& other);
    // The same without touching the views: for runs of exchanges that end
    // with RefreshChipView on every cell they changed.
    void SwapContentOnly(FieldCell& other);
    // The chip view shows the cell's kind, bonus and scale afresh.
    void RefreshChipView();
    void SetTileLayers(int layers);
    void ClearTimer() { timer = kNoTimer; }

    // Obstacles on the cell.
    void SetObstacle(const std::string& name, int hitPoints, bool show);
    void AttachObstacle(std::unique_ptr<Obstacle> o, bool show);
    void TransferObstacle(FieldCell& target);
    void HitObstacle();
    void StartObstacleMove(FieldCell& target, int rowStep, int columnStep);
    void DeleteObstacle() { obstacle.reset(); }
    std::string GetObstacleName() const;
    std::string GetObstacleChildName() const;
    int ObstacleType() const { return obstacle ? obstacle->desc->type : -1; }

    // Per frame: dt in ms, r the remaining fraction of the board state's time.
    // Runs for many cells every frame and most of them rest: the test is
    // inline, the work out of line.
    void Update(float dt, float r)
    {
        if (HasMotion())
            UpdateMotion(dt, r);
    }
    // A fall, a slide or a delayed animation is running: Update has work.
    bool HasMotion() const { return HasFallPath() || HasSlide() || delayedAnimationTimer >= 0.0f; }
    void FinishSlide();
    void UpdateRect(float r);
    bool HasFallPath() const { return !fallPath.points.empty(); }
    bool HasSlide() const { return !slide.controlPoints.empty(); }
    bool IsMoving() const { return HasFallPath() || HasSlide(); }
    PointF Centre() const { return {x, y}; }

    // The look of the cell (the views).
    void SyncView();
    void PlayIdle();
    void PlayBreak();

    // Drawing, called by the board's render (FieldCellDrawing.cpp). The base
    // tile is the left (odd false) or right half of element texture 0.
    void DrawBase(bool odd, QuadBatch& batch) const;
    // Only when movingPass equals IsMoving(); keeps the Spine batch.
    void DrawChip(float fade, bool movingPass, bool highlighted) const;
    void DrawObstacle() const;
    void DrawDropArrow() const;

    int kind = CellKind::NoCell;
    BonusKind bonus = BonusKind::None;
    int tileLayers = 0;
    CellState state = CellState::Idle;
    float timer = kNoTimer;
    // What the board reads of every cell in every frame comes first, in as
    // few cache lines as it fits: the fields above, the obstacle and what
    // Update tests for (the delayed animation, the fall path's and the
    // slide's points). The view and the rest follow.
    std::unique_ptr<Obstacle> obstacle;
    float delayedAnimationTimer = -1.0f;
    int delayedAnimation = -1;
    SquareInterpolation fallPath;
    BezierSpline slide;
    bool slideFlag = false;
    float slideTimer = 0.0f;
    float slideDuration = 1.0f;
    bool slideLandingSound = false;
    bool fixed = false;
    ChipView view;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float rect[4] = {0, 0, 0, 0};
    int points = 0;
    CellOwner* owner = nullptr;

private:
    // The fall, the slide and the delayed animation of Update.
    void UpdateMotion(float dt, float r);
};

// The live cells of a board.
using FieldGrid = BoardGrid<FieldCell>;

// Cell-code numbers: the decimal number right after the first occurrence of
// a letter (0 without digits), or -1 when the letter is absent.
int CellCodeNumber(const std::string& code, char letter);
