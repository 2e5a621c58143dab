/*
 * Exposes a Match3Field's private steps, records and counters to tests through one reference. A
 * probe holds no state besides that reference, and every method forwards straight to the board, so
 * any number of probes made for the same board see and change the same data. BoardFixture::Probe
 * builds a new probe on each call. The probe's methods return references into the board's own
 * containers and records, so a test can change them in place. A probe must not be used after its
 * board is gone.
 */
#pragma once
// The tests' one look inside a board: its own steps, records and counters,
// which the board keeps private. Header-only, so the board benchmark can use
// it too.
#include "match3/field/Match3Field.h"

class BoardProbe {
public:
    // The probe stores the reference only and copies nothing from the board.
    explicit BoardProbe(Match3Field& board) : m_board(board) { }

    // ---- cells and layout
    FieldCell& At(int row, int column) { return m_board.At(row, column); }
    FieldCell* GetCell(const CellPos& p) { return m_board.GetCell(p); }
    void ParseRow(int row, const std::vector<std::string>& codes) { m_board.ParseRow(row, codes); }
    void PlaceCells() { m_board.PlaceCells(); }
    CellPos CellAtPoint(float x, float y) const { return m_board.CellAtPoint(x, y); }
    // The strips are returned by mutable reference, so a test can change the board's layout data
    // directly.
    std::array<std::array<float, 4>, kFieldRows>& RowStrips() { return m_board.m_rowStrips; }

    // ---- drawing
    void DrawTiles() { m_board.DrawTiles(); }
    const Match3Field::BorderQuads& Borders() const { return m_board.Borders(); }

    // ---- state machine
    void SetState(FieldState s) { m_board.SetState(s); }
    float StateTimer() const { return m_board.StateTimer(); }
    float StateDuration(FieldState s) const { return m_board.StateDuration(s); }
    void ShowHint() { m_board.ShowHint(); }
    bool HasPendingHits() const { return m_board.HasPendingHits(); }
    int CountHitEffectsInFlight() const { return m_board.CountHitEffectsInFlight(); }
    int CountGoalChipsInFlight() const { return m_board.CountGoalChipsInFlight(); }
    // The frame's cell update will visit the cell (its motion is watched).
    bool WatchesMotion(int row, int column) const
    {
        // Each of the three watch sets is a bit set over cells, indexed by FieldGrid::IndexOf.
        return m_board.m_motionCells.Test(FieldGrid::IndexOf(row, column));
    }
    // The obstacle update and count will visit the cell.
    bool WatchesObstacle(int row, int column) const
    {
        return m_board.m_obstacleCells.Test(FieldGrid::IndexOf(row, column));
    }
    // The Destroy frames' timer pass will visit the cell.
    bool WatchesTimer(int row, int column) const
    {
        return m_board.m_timerCells.Test(FieldGrid::IndexOf(row, column));
    }
    bool HasHitMark(int row, int column) const
    {
        // Any nonzero entry counts as a hit mark.
        return m_board.m_obstacleHitMarks[FieldGrid::IndexOf(row, column)] != 0;
    }

    // ---- records
    SwapState& Swap() { return m_board.m_swap; }
    ShuffleState& ShuffleResult() { return m_board.m_shuffle; }
    ActionState& Actions() { return m_board.m_actions; }
    std::vector<MatchGroup>& Groups() { return m_board.m_groups; }
    std::vector<BonusBirth>& Births() { return m_board.m_births; }
    // The cells are copied in the order of the birth list, so they line up with BornBonusKinds.
    std::vector<CellPos> BirthCells() const
    {
        std::vector<CellPos> cells;
        for (const BonusBirth& birth : m_board.m_births)
            cells.push_back(birth.cell);
        return cells;
    }
    // Kinds are copied in the same order as BirthCells, so index i of each list describes the same
    // birth.
    std::vector<BonusKind> BornBonusKinds() const
    {
        std::vector<BonusKind> kinds;
        for (const BonusBirth& birth : m_board.m_births)
            kinds.push_back(birth.kind);
        return kinds;
    }
    std::vector<std::unique_ptr<FieldObject>>& FieldObjects() { return m_board.m_fieldObjects; }
    // The count is returned by mutable reference because the fixture writes it when it skips the
    // real start.
    int& MovesAtLastObstacleTick() { return m_board.m_movesAtLastObstacleTick; }
    int BonusTimeStep() const { return m_board.m_bonusTimeStep; }
    bool DropCollected() const { return m_board.m_dropCollected; }

    // ---- the board's own steps
    void FindMatches() { m_board.FindMatches(); }
    void PlanBonusBirths() { m_board.PlanBonusBirths(); }
    void DestroyCell(const CellPos& p) { m_board.DestroyCell(p); }
    // One Destroy frame of the cell timers.
    void UpdateCellTimers(float dt) { m_board.UpdateCellTimers(dt); }
    void ClearCellStates() { m_board.ClearCellStates(); }
    bool NeedsSlide() const { return m_board.NeedsSlide(); }
    float GetLongestFallPath() const { return m_board.GetLongestFallPath(); }
    void Shuffle() { m_board.Shuffle(); }
    void PrepareStartBoard() { m_board.PrepareStartBoard(); }
    std::vector<PointF> BuildShufflePath(PointF from, PointF to) const { return m_board.BuildShufflePath(from, to); }
    int CountDrops() const { return m_board.CountDrops(); }
    std::vector<CellPos> ListDrops() const { return m_board.ListDrops(); }
    std::vector<CellPos> CollectDropsAtExit() const { return m_board.CollectDropsAtExit(); }
    bool HasDropAtExit() const { return m_board.HasDropAtExit(); }
    void GenerateObstacle(const CellPos& p) { m_board.GenerateObstacle(p); }
    void StartObstacleMove(const CellPos& p) { m_board.StartObstacleMove(p); }
    void ArrangeFieldObjects() { m_board.ArrangeFieldObjects(); }
    void SetActionTarget(const CellPos& p) { m_board.SetActionTarget(p); }
    // The board's score for the given cells and drops is passed back unchanged.
    int ScoreMove(const std::vector<CellPos>& cells, const std::vector<CellPos>& drops)
    {
        return m_board.ScoreMove(cells, drops);
    }

private:
    // Because this member is a reference, a probe cannot be re-pointed or assigned.
    Match3Field& m_board;
};
