#pragma once
// The board of one level: a 9 x 12 grid of cells, the selection, the state
// machine that sequences swaps, matches, destruction, falls and the level's
// end, and the bookkeeping of bonuses, goal chips and effects in flight.
#include "BaseField.h"
#include "FieldCell.h"
#include "FieldObject.h"
#include "moves/CellSet.h"
#include "moves/MatchGroup.h"
#include "moves/MoveFinder.h"
#include "moves/MoveScoring.h"
#include "Render/RenderState.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A fired bonus whose own cell is not destroyed yet (its sound plays then).
struct BonusEffect {
    int row = 0;
    int column = 0;
    BonusKind kind = BonusKind::None;
};

// A destroyed chip that will fly to a goal icon.
struct PendingGoalChip {
    int row = 0;
    int column = 0;
    int kindIndex = 0;
    int iconIndex = 0;
};

struct PendingScore {
    int row = 0;
    int column = 0;
    int score = 0;
};

// A bonus a match group gives birth to: planned when a Destroy begins, its
// effect in flight once its cell is destroyed, landed when the bonus chip is
// placed (or lost).
enum class BirthStatus {
    Planned,
    InFlight,
    Landed,
};

struct BonusBirth {
    CellPos cell;
    BonusKind kind = BonusKind::None;
    BirthStatus status = BirthStatus::Planned;
};

// The swap the player is making: the first and second cell, and whether the
// pointer still drags from the first.
struct SwapState {
    CellPos selected;
    CellPos partner;
    bool dragging = false;
};

// What the last check for a shuffle found.
struct ShuffleState {
    bool hasThreeOfAColour = true;
    bool hasMove = true;
    bool lostByShuffle = false;
};

// The in-game actions: the charge of each, the one chosen and its target.
struct ActionState {
    std::array<int, kInGameActionCount> charges {};
    int selected = kNoInGameAction;
    CellPos target;
};

// Larger footprint first (the order field objects are placed in).
bool CompareFieldObjectArea(const FieldObject* a, const FieldObject* b);

// Splits a board row at blanks into trimmed, non-empty cell codes.
std::vector<std::string> SplitFieldLine(const std::string& line);

// The public front is what the level loader, the level rules, the scenes,
// the automatic play and the game effects call; the rest is the board's own.
class Match3Field : public BaseField, public CellOwner {
public:
    Match3Field();
    ~Match3Field() override;

    // ---- driven by the in-level scene (BaseField)
    void LoadLevel() override;
    void Reset() override;
    void Start() override;
    void Update() override;
    void MouseDown(float x, float y) override;
    void MouseUp(float x, float y) override;
    void MouseMove(float x, float y) override;
    void MouseCancel() override;
    bool IsRunning() const override;
    bool IsStarting() const override { return m_state == FieldState::Intro; }
    Match3Field* AsMatch3Field() override { return this; }
    bool IsWon() const override { return m_state == FieldState::Won; }
    bool IsShowingGoals() const override { return m_state == FieldState::Goals; }
    bool IsLosing() const override { return m_state == FieldState::Losing; }
    void UpdateLayout() override;
    void OnQuit() override { MouseCancel(); }
    bool CanPause() const override;
    float GetStateProgress() const override;
    float GetStateTime() const override { return m_stateTimer; }
    bool CanApplyInGameAction() const override;
    void ApplyInGameAction() override;
    void CancelInGameAction() override;
    void SelectInGameAction(int action) override;
    int GetSelectedInGameAction() const override { return m_actions.selected; }
    void SetCenter(PointF point) override;
    void Render() override;
    // 0.3 x tile size: the scene's margin around the cells.
    float GetCellMargin() const override;
    std::string GetTutorialKey() const override;
    std::u16string GetTutorialText() const override;
    float GetTutorialAlpha() const override;
    void CancelSpeedUp() override;

    // ---- set up by the level loader and the level rules
    void SetFast(bool fast) { m_fast = fast; }
    bool IsFast() const { return m_fast; }
    void ClearFieldObjects();
    void AddFieldObject(const std::string& itemList);

    // ---- state and counts
    FieldState State() const { return m_state; }
    bool IsClockRunning() const;
    // The level is decided: the win wave or the loss has begun.
    bool IsDecided() const;
    // The cell at (row, column), or null off the board.
    const FieldCell* GetCell(int row, int column) const { return m_cells.Find(row, column); }
    const FieldCell* GetCell(const CellPos& p) const { return m_cells.Find(p); }
    const FieldGrid& Cells() const { return m_cells; }
    int CountChips() const;
    int CountObstacles() const;
    bool HasNoObstacles() const { return CountObstacles() == 0; }
    int CountMatchedCells() const;
    int CountActiveFieldObjects() const;
    const std::vector<std::unique_ptr<FieldObject>>& FieldObjects() const { return m_fieldObjects; }
    int ActionCharge(int action) const { return m_actions.charges[size_t(action)]; }

    // ---- moves: the move finder and automatic play
    // Selects a and swaps it with b as a player would (a == b fires a bonus
    // chip); false when the board refuses the move.
    bool PlayMove(const CellPos& a, const CellPos& b);
    // Whether PlayMove would start this move on an idle board: the move
    // finder lists no other moves.
    bool AcceptsMove(const CellPos& a, const CellPos& b) const;
    bool CanSwap(const CellPos& a, const CellPos& b) const;
    // Scores every move and sorts the list best first (equal scores keep
    // their order); the grid is left unmarked.
    void ScoreMoves(std::vector<CandidateMove>& moves);
    MoveFinder& Finder() { return *m_moveFinder; }
    const MoveFinder& Finder() const { return *m_moveFinder; }

    // ---- landing of the game effects
    // The serial of this board: effects remember it and land only on it.
    int Id() const { return m_id; }
    // Hits wait until the board is at rest, are ignored once the level is
    // decided.
    void OnBoomerangHit(const CellPos& cell);
    void OnColorBombHit(const std::vector<CellPos>& cells);
    void PlaceBornBonus(const CellPos& cell, BonusKind bonusKind);

protected:
    // The automatic play adds to the entry of a state and shortens states.
    virtual void OnEnterState();
    float StateDuration(FieldState s) const { return m_durations[size_t(s)]; }
    void SetStateDuration(FieldState s, float ms) { m_durations[size_t(s)] = ms; }
    // Leaves the intro at once (its leave actions) for Ready: no intro drop
    // and no goal panel.
    void SkipIntro();

private:
    // The tests' look inside; the move finder reads and rearranges the grid.
    friend class BoardProbe;
    friend class MoveFinder;

    void OnObstacleRelocated() override;
    void OnObstacleArrived(const FieldCell& cell) override;

    // ---- cells and layout
    FieldCell* GetCell(int row, int column) { return m_cells.Find(row, column); }
    FieldCell* GetCell(const CellPos& p) { return m_cells.Find(p); }
    FieldCell& At(int row, int column) { return m_cells.At(row, column); }
    const FieldCell& At(int row, int column) const { return m_cells.At(row, column); }
    void ParseRow(int row, const std::vector<std::string>& codes);
    void FitToUsedArea();
    // First and last used row (column), or (-1, -1) when none is used.
    std::pair<int, int> UsedRowSpan() const;
    std::pair<int, int> UsedColumnSpan() const;
    void PlaceCells();
    void MarkDropExits();
    CellPos CellAtPoint(float x, float y) const;

    // ---- drawing (FieldDrawing.cpp)
    void DrawBoardBase();
    void DrawBorders();
    void DrawWaterBorders();
    void DrawTiles();
    void DrawFieldObjects(float alpha);
    void DrawTileLayers();
    // One pass of chips: resting or moving; bonusOnly draws only the bonus
    // chips without obstacle. Bonus chips come after the plain ones.
    void DrawChips(bool moving, bool bonusOnly);
    void DrawActionTarget();
    static bool IsHighlighted(const FieldCell& cell);
    // The frame around the playable area (and around water), as quads of
    // one tile centred on cell corners; rebuilt whenever the cells are placed.
    void BuildBorders(std::vector<TexturedRect>& inner, std::vector<TexturedRect>& outer, bool water);
    void BuildWaterBorders();
    void BuildAllBorders();
    // Bits 1 top, 2 bottom, 4 left, 8 right (that neighbour is outside),
    // 16/32/64/128 the top-left/top-right/bottom-left/bottom-right corner.
    int GetInsideBorderMask(int row, int column, bool water) const;
    // 16/32/64/128: both neighbours towards that corner are inside.
    int GetOutsideBorderMask(int row, int column, bool water) const;
    bool IsBorderInside(int row, int column, bool water) const;
    struct BorderQuads {
        std::vector<TexturedRect> inner;
        std::vector<TexturedRect> outer;
        std::vector<TexturedRect> waterInner;
        std::vector<TexturedRect> waterOuter;
    };
    const BorderQuads& Borders() const { return m_borders; }

    // ---- state machine
    float StateTimer() const { return m_stateTimer; }
    void SetState(FieldState s);
    void NextState();
    void RestartStateTimer();
    void OnLeaveState();
    void EndOfFall();
    bool StartPendingHits();
    void QueueHit(const std::vector<CellPos>& cells, bool byAction);
    bool HasPendingHits() const { return !m_pendingHits.empty(); }
    void UpdateObstacles(float dt, bool playRuns);
    void ShowHint();
    void PlayRandomIdleAnimation();
    void AdvanceTutorial();

    // ---- input and swapping
    void ClickCell(float x, float y);
    void DragToCell(float x, float y);
    void StartSwapAnimation();
    void EndSwapAnimation();
    void SwapSelectedContents();
    void ClearSelection();
    void ClearCellStates();

    // ---- matching and bonus birth
    void FindMatches();
    void AddSelectedBonusGroup();
    void PlanBonusBirths();
    void ChooseBirthCell(MatchGroup& group);

    // ---- destruction
    void MarkMatchGroups();
    void MarkGroup(const MatchGroup& group);
    // Every bonus among the cells to destroy fires, and those its shape
    // reaches in turn.
    void FireBonusChain();
    void FireBonus(const CellPos& cell);
    void ApplyBonusShape(const CellPos& cell, BonusKind bonusKind);
    // real: obstacle timers follow their matched neighbours; otherwise
    // counting: marks only (no timers).
    void MarkObstacleHits(bool real);
    int CountMarkedHits() const;
    void ClearDropStates();
    void RecordDestroyStatistics();
    void PlanGoalChips();
    void UpdateCellTimers(float dt);
    void DestroyCell(const CellPos& p);
    void HitMarkedCell(const CellPos& p);
    void EndBonusEffect(const CellPos& p);
    void PlayMatchSound(const CellPos& p);
    void LaunchGoalChips(const CellPos& p);
    // A bonus born at the cell has not landed yet: the cell stays reserved.
    bool AwaitsBornBonus(const CellPos& p) const;
    void LaunchBoomerangs(const CellPos& cell, int count);
    std::vector<CellPos> FindBoomerangTargets(const CellPos& firingCell) const;
    // Effects of this board still on their way (hits, births, goal chips).
    int CountHitEffectsInFlight() const;
    int CountGoalChipsInFlight() const;

    // ---- gravity
    void ApplyGravity(bool refill);
    void FallSegment(const std::vector<CellPos>& segment, bool refill, std::vector<CellPos>& newCells);
    void SpawnDrop(std::vector<CellPos>& newCells);
    void SpawnDiamond(std::vector<CellPos>& newCells);
    void SpawnColoredBonus(std::vector<CellPos>& newCells);
    bool NeedsSlide() const;
    // A chip stands over an empty slot of its column, or a slide is due.
    bool NeedsSettling() const;
    // Cells changed outside a fall: fall now when idle, else once the current
    // swap, destruction or fall is over (a decided move finishes first).
    void SettleWhenAtRest();
    void SlideDiagonally();
    CellPos FindSlideSource(const CellPos& p) const;
    void MoveCellContent(const CellPos& from, const CellPos& to);
    void SlideBlockedDrops();
    CellPos FindDropSlideTarget(const CellPos& drop) const;
    void StartFallAnimation();
    float GetLongestFallPath() const;
    void EndFallAnimation();

    // ---- shuffle and start board
    void Shuffle();
    bool ShuffleIfNoMoves();
    void ShuffleIntoScratch();
    bool HasThreeOfAColour() const;
    void CopyScratchBack();
    void AnimateShuffle();
    std::vector<PointF> BuildShufflePath(PointF from, PointF to) const;
    void PrepareStartBoard();
    void BreakInitialMatches();

    // ---- start and end sequences
    void StartIntroDrop();
    void EndAppearAnimation();
    float StartWinWave();
    void BonusTimeStep();
    void AwardBonusTimeScore(const CellPos& cell);
    void QueueScores(const std::vector<CellPos>& cells, int score);
    void LaunchScore(const CellPos& cell);

    // ---- drops, moving obstacles, field objects
    int CountDrops() const;
    std::vector<CellPos> ListDrops() const;
    std::vector<CellPos> CollectDropsAtExit() const;
    bool HasDropAtExit() const { return !CollectDropsAtExit().empty(); }
    void CollectDrops();
    void TickObstacles();
    void StartObstacleMove(const CellPos& cell);
    void GenerateObstacle(const CellPos& cell);
    bool IsObstacleTarget(const FieldCell& cell) const;
    void ArrangeFieldObjects();
    // Every cell of the object is on the board under tiles and in neither list.
    bool CanPlaceFieldObject(const FieldObject& object, const std::vector<CellPos>& occupied,
                             const std::vector<CellPos>& placed) const;
    void CollectFieldObject(const CellPos& cell);

    // ---- in-game actions
    void SetActionTarget(const CellPos& p);
    void ResumeActionTarget();
    void PerformInGameAction();

    // ---- move scoring
    // Fills board: the board as move scoring sees it, with the drops given.
    void TakeScoringBoard(ScoringBoard& board, const std::vector<CellPos>& drops);
    // The rating of one move: its cells, and the drops on the board.
    int ScoreMove(const std::vector<CellPos>& cells, const std::vector<CellPos>& drops);

    FieldGrid m_cells;
    FieldGrid m_scratch;
    FieldState m_state = FieldState::Idle;
    float m_stateTimer = -1.0f;
    std::array<float, kFieldStateCount> m_durations {};
    std::unique_ptr<MoveFinder> m_moveFinder;
    bool m_fast = false;
    bool m_speedUp = false;
    float m_speedFactor = 5.0f;
    SwapState m_swap;
    // The cells that moved in the last fall, with the swapped pair appended
    // when a Destroy begins.
    std::vector<CellPos> m_movedCells;
    std::array<uint8_t, kFieldCells> m_obstacleHitMarks {};
    float m_hintTimer = 0.0f;
    float m_idleAnimationTimer = 0.0f;
    std::vector<BonusBirth> m_births;
    ActionState m_actions;
    std::vector<BonusEffect> m_bonusEffects;
    ShuffleState m_shuffle;
    bool m_boardChanged = false;
    int m_movesAtLastObstacleTick = 0;
    bool m_dropCollected = false;
    int m_bonusTimeStep = 0;
    std::array<std::array<float, 4>, kFieldRows> m_rowStrips {};
    bool m_cascade = false;
    // Cascades since the last swap, action or bonus step; kMaxCascades ends
    // the level.
    int m_cascadeCount = 0;
    static constexpr int kMaxCascades = 500;
    int m_matchSoundCounter = 0;
    std::vector<MatchGroup> m_groups;
    std::vector<PendingGoalChip> m_pendingGoalChips;
    std::vector<PendingScore> m_pendingScores;
    std::vector<std::unique_ptr<FieldObject>> m_fieldObjects;
    bool m_pendingFall = false;
    bool m_matchSoundPlayed = false;
    std::vector<std::vector<CellPos>> m_pendingHits;
    // Some pending hits are an in-game action's (hammer, colour bomb).
    bool m_pendingActionHits = false;
    BorderQuads m_borders;
    int m_id;
    // The board as move scoring sees it, kept for its storage between
    // searches.
    ScoringBoard m_scoringBoard;
    std::vector<const FieldObject*> m_activeObjects;
    // The obstacles of one frame's update (UpdateObstacles).
    std::vector<Obstacle*> m_updatedObstacles;
    // The cells whose fall, slide or delayed animation may be running: the
    // frame's cell update visits only these. Every function that starts
    // such a motion (falls, diagonal slides, swaps, the shuffle, the intro
    // drop, the win wave), a reset, a start and the Idle frames in which
    // trucks and generators start watch every cell again (WatchAllCells);
    // the next update then keeps only the cells still moving.
    CellSet m_motionCells = CellSet::All();
    void WatchAllCells() { m_motionCells = CellSet::All(); }
    // The cells that may hold an obstacle: every cell after a reset, then
    // those found holding one and every cell that receives one
    // (OnObstacleArrived). The per-frame obstacle update and count visit
    // only these.
    CellSet m_obstacleCells = CellSet::All();
    // The cells that may have a cell timer running or an obstacle-hit mark:
    // every cell after a reset, then each cell whose timer or mark is set
    // (WatchTimer); the Destroy frames' timer pass visits only these and
    // lets go of the cells with neither.
    CellSet m_timerCells = CellSet::All();
    void WatchTimer(const CellPos& p) { m_timerCells.Set(FieldGrid::IndexOf(p.row, p.column)); }
};
