#pragma once
// The board of one level: a 9 x 12 grid of cells, the selection, the state
// machine that sequences swaps, matches, destruction, falls and the level's
// end, and the bookkeeping of bonuses, goal chips and effects in flight.
#include "BaseField.h"
#include "FieldCell.h"
#include "FieldObject.h"
#include "MatchGroup.h"
#include "MoveFinder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A fired bonus whose own cell is not destroyed yet (its sound plays then).
struct BonusEffect {
    int row = 0;
    int column = 0;
    int kind = 0;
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

// Where a planned bonus birth stands: planned at Destroy entry, its effect in
// flight once its cell is destroyed, landed when the bonus chip is placed.
namespace BirthStatus {
constexpr int Planned = 0;
constexpr int InFlight = 1;
constexpr int Landed = 2;
} // namespace BirthStatus

// Larger footprint first (the order field objects are placed in).
bool CompareFieldObjectArea(const FieldObject* a, const FieldObject* b);

// Splits a board row at blanks into trimmed, non-empty cell codes.
std::vector<std::string> SplitFieldLine(const std::string& line);

class Match3Field : public BaseField, public CellOwner {
public:
    Match3Field();
    ~Match3Field() override;

    // ---- BaseField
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
    int GetSelectedInGameAction() const override { return selectedAction; }
    void SetCenter(PointF point) override;
    std::string GetTutorialKey() const override;
    std::u16string GetTutorialText() const override;
    float GetTutorialAlpha() const override;
    void CancelSpeedUp() override;
    virtual void OnEnterState();

    // ---- cells and layout
    FieldCell* GetCell(int row, int column);
    const FieldCell* GetCell(int row, int column) const;
    FieldCell* GetCell(const CellPos& p) { return GetCell(p.row, p.column); }
    const FieldCell* GetCell(const CellPos& p) const { return GetCell(p.row, p.column); }
    FieldCell& At(int row, int column) { return m_cells[size_t(row * kFieldColumns + column)]; }
    const FieldCell& At(int row, int column) const { return m_cells[size_t(row * kFieldColumns + column)]; }
    void ParseRow(int row, const std::vector<std::string>& codes);
    void FitToUsedArea();
    // First and last used row (column), or (-1, -1) when none is used.
    std::pair<int, int> UsedRowSpan() const;
    std::pair<int, int> UsedColumnSpan() const;
    void PlaceCells();
    void MarkDropExits();
    CellPos CellAtPoint(float x, float y) const;

    // ---- state machine
    FieldState State() const { return m_state; }
    float StateTimer() const { return m_stateTimer; }
    float StateDuration(FieldState s) const { return m_durations[size_t(s)]; }
    void SetStateDuration(FieldState s, float ms) { m_durations[size_t(s)] = ms; }
    void SetState(FieldState s);
    void NextState();
    bool IsClockRunning() const;
    // The level is decided: the win wave or the loss has begun.
    bool IsDecided() const;
    void SetFast(bool fast) { m_fast = fast; }
    bool IsFast() const { return m_fast; }
    void ShowHint();
    void PlayRandomIdleAnimation();
    void AdvanceTutorial();

    // ---- input and swapping
    void ClickCell(float x, float y);
    void DragToCell(float x, float y);
    bool CanSwap(const CellPos& a, const CellPos& b) const;
    void StartSwapAnimation();
    void EndSwapAnimation();
    void SwapSelectedContents();
    void ClearSelection();
    void ClearCellStates();
    // Selects a and swaps it with b as a player would (a == b fires a bonus
    // chip); false when the board refuses the move.
    bool PlayMove(const CellPos& a, const CellPos& b);

    // ---- matching and bonus birth
    void FindMatches();
    void TryMatchWindow(int firstRow, int lastRow, int firstColumn, int lastColumn, int type);
    void AddSelectedBonusGroup();
    void PlanBonusBirths();
    void ChooseBirthCell(MatchGroup& group);

    // ---- destruction
    void MarkMatchGroups();
    void MarkGroup(const MatchGroup& group);
    void FireBonusChain(bool simulated);
    void FireBonus(const CellPos& cell, bool simulated);
    void ApplyBonusShape(const CellPos& cell, int bonusKind, bool simulated);
    // counting: marks only (no timers).
    void MarkObstacleHits(bool real);
    int CountMarkedHits() const;
    void ClearDropStates();
    void RecordDestroyStatistics();
    void PlanGoalChips();
    // n + 13 counts: colour kinds, then bonus kinds (any bonus also at n + 12).
    std::vector<int> CountKinds(const std::vector<CellPos>& cells) const;
    void UpdateCellTimers(float dt);
    void DestroyCell(const CellPos& p);
    void HitMarkedCell(const CellPos& p);
    void EndBonusEffect(const CellPos& p);
    void PlayMatchSound(const CellPos& p);
    void LaunchGoalChips(const CellPos& p);
    void LaunchBoomerangs(const CellPos& cell, int count);
    std::vector<CellPos> FindBoomerangTargets(const CellPos& firingCell) const;
    // Landing of effects: hits wait until the board is at rest, are ignored
    // once the level is decided.
    void OnBoomerangHit(const CellPos& cell);
    void OnColorBombHit(const std::vector<CellPos>& cells);
    void PlaceBornBonus(const CellPos& cell, int bonusKind);
    // Effects of this board still on their way (hits, births, goal chips).
    int CountHitEffectsInFlight() const;
    int CountGoalChipsInFlight() const;
    bool HasPendingHits() const { return !m_pendingHits.empty(); }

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
    void OnObstacleRelocated() override;
    void ClearFieldObjects();
    void AddFieldObject(const std::string& itemList);
    void ArrangeFieldObjects();
    // Every cell of the object is on the board under tiles and in neither list.
    bool CanPlaceFieldObject(const FieldObject& object, const std::vector<CellPos>& occupied,
                             const std::vector<CellPos>& placed) const;
    void CollectFieldObject(const CellPos& cell);
    int CountActiveFieldObjects() const;

    // ---- in-game actions
    void SetActionTarget(const CellPos& p);
    void ResumeActionTarget();
    void PerformInGameAction();

    // ---- moves and scoring
    // Scores every move and sorts the list best first (equal scores keep
    // their order); the grid is left unmarked.
    void ScoreMoves(std::vector<CandidateMove>& moves);
    // The rating of one move: its cells, and the drops on the board.
    int ScoreMove(const std::vector<CellPos>& cells, const std::vector<CellPos>& drops);
    MoveFinder& Finder() { return *m_moveFinder; }
    const MoveFinder& Finder() const { return *m_moveFinder; }

    // ---- counts
    int CountChips() const;
    int CountObstacles() const;
    bool HasNoObstacles() const { return CountObstacles() == 0; }
    int CountMatchedCells() const;

    // The serial of this board: effects remember it and land only on it.
    int Id() const { return m_id; }

    // ---- members read by the scene, the rules and the tests
    bool speedUp = false;
    float speedFactor = 5.0f;
    CellPos selected;
    CellPos partner;
    std::vector<CellPos> movedCells;
    bool dragging = false;
    std::array<uint8_t, kFieldCells> obstacleHitMarks {};
    float hintTimer = 0.0f;
    float idleAnimationTimer = 0.0f;
    std::vector<int> bornBonusKinds;
    std::vector<CellPos> birthCells;
    std::vector<int> birthStatus;
    std::array<int, kInGameActionCount> actionCharges {};
    int selectedAction = kNoInGameAction;
    CellPos actionTarget;
    std::vector<BonusEffect> bonusEffects;
    bool hasThreeOfAColour = true;
    bool hasMove = true;
    bool lostByShuffle = false;
    bool boardChanged = false;
    int movesAtLastObstacleTick = 0;
    bool dropCollected = false;
    int bonusTimeStep = 0;
    std::array<std::array<float, 4>, kFieldRows> rowStrips {};
    bool cascade = false;
    int matchSoundCounter = 0;
    std::vector<MatchGroup> groups;
    std::vector<PendingGoalChip> pendingGoalChips;
    std::vector<PendingScore> pendingScores;
    std::vector<std::unique_ptr<FieldObject>> fieldObjects;

private:
    void RestartStateTimer();
    void OnLeaveState();
    void EndOfFall();
    bool StartPendingHits();
    int BirthIndex(const CellPos& p, bool pendingOnly) const;
    void UpdateObstacles(float dt, bool playRuns);

    std::array<FieldCell, kFieldCells> m_cells;
    std::array<FieldCell, kFieldCells> m_scratch;
    FieldState m_state = FieldState::Idle;
    float m_stateTimer = -1.0f;
    std::array<float, kFieldStateCount> m_durations {};
    std::unique_ptr<MoveFinder> m_moveFinder;
    bool m_fast = false;
    bool m_pendingFall = false;
    bool m_matchSoundPlayed = false;
    std::vector<std::vector<CellPos>> m_pendingHits;
    int m_id;
};
