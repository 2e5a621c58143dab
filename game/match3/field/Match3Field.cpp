// The board object: construction, reset, level loading, layout, cell access
// and counts.
#include "Match3Field.h"

#include "media/BoardResources.h"
#include "Core/FrameGlobals.h"
#include "Files/StringTable.h"
#include "levels/LevelRules.h"
#include "levels/LevelTutorials.h"

#include <cmath>

namespace {

// Serial source for boards: each construction and each Reset takes the next value, starting at 1,
// so no two boards or levels share an Id.
int g_nextFieldId = 1;

} // namespace

// Splits only at single spaces, so runs of spaces yield empty pieces that are then dropped; tabs
// do not split. Example: "a  b\t" gives the pieces "a", "" and "b\t", and the result ["a", "b"],
// while "a\tb" stays one code. An empty line gives an empty list.
std::vector<std::string> SplitFieldLine(const std::string& line)
{
    std::vector<std::string> codes;
    size_t pos = 0;
    // The <= lets the piece after the last space be read; once end reaches the line's size, pos
    // becomes size + 1 and the loop stops.
    while (pos <= line.size()) {
        size_t end = line.find(' ', pos);
        if (end == std::string::npos)
            end = line.size();
        std::string piece = line.substr(pos, end - pos);
        const size_t first = piece.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) {
            const size_t last = piece.find_last_not_of(" \t\r\n");
            codes.push_back(piece.substr(first, last - first + 1));
        }
        pos = end + 1;
    }
    return codes;
}

// The move finder keeps a reference to this board. Each board gets its own copy of the state
// durations, so Start can shorten them for one board only.
Match3Field::Match3Field() : m_moveFinder(std::make_unique<MoveFinder>(*this)),
                             m_id(g_nextFieldId++)
{
    for (int s = 0; s < kFieldStateCount; ++s)
        m_durations[size_t(s)] = kFieldStateDurations[s];
    // Every cell reports obstacle moves and arrivals back to this board through its owner.
    for (FieldCell& cell : m_cells)
        cell.owner = this;
    // The shuffle's working copy is never shown.
    for (FieldCell& cell : m_scratch)
        cell.view.SetHeadless(true);
}

Match3Field::~Match3Field() = default;

void Match3Field::Reset()
{
    // Bookkeeping starts over: the next frame visits every cell for motion, obstacles and timers,
    // and then narrows the sets again.
    WatchAllCells();
    m_obstacleCells = CellSet::All();
    m_timerCells = CellSet::All();
    for (FieldCell& cell : m_cells) {
        cell.kind = CellKind::NoCell;
        cell.view.kind = CellKind::NoCell;
        cell.SetBonus(BonusKind::None);
        cell.obstacle.reset();
        cell.state = CellState::Idle;
        cell.timer = kNoTimer;
        cell.fixed = false;
        cell.view.Release();
    }
    m_shuffle.lostByShuffle = false;
    m_fast = false;
    m_bonusTimeStep = 0;
    m_matchSoundCounter = 0;
    m_actions.charges.fill(0);
    ClearFieldObjects();
    m_pendingHits.clear();
    m_pendingActionHits = false;
    m_pendingFall = false;
    // Effects still in flight belong to the level that was left: a new serial
    // makes them land nowhere.
    m_id = g_nextFieldId++;
}

// Codes past the last column are ignored; a short row leaves its remaining cells NoCell, as Reset
// left them.
void Match3Field::ParseRow(int row, const std::vector<std::string>& codes)
{
    const size_t count = std::min<size_t>(codes.size(), kFieldColumns);
    for (size_t i = 0; i < count; ++i)
        At(row, int(i)).Parse(codes[i]);
}

// Order matters: the grid must be parsed before the used area can be centred, and the row strips
// must be shifted before PlaceCells reads them. Rows past kFieldRows are ignored, and missing rows
// stay void.
void Match3Field::LoadLevel()
{
    Reset();
    const std::vector<std::string>& rows = g_levelRules.field;
    for (int r = 0; r < kFieldRows && size_t(r) < rows.size(); ++r)
        ParseRow(r, SplitFieldLine(rows[size_t(r)]));
    FitToUsedArea();
    PlaceCells();
    MarkDropExits();
}

// The break leaves a row at its first used cell; first is set once, and last moves to every later
// used row.
std::pair<int, int> Match3Field::UsedRowSpan() const
{
    int first = -1, last = -1;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (!At(r, c).IsVoid()) {
                if (first < 0)
                    first = r;
                last = r;
                break;
            }
    return {first, last};
}

std::pair<int, int> Match3Field::UsedColumnSpan() const
{
    int first = -1, last = -1;
    for (int c = 0; c < kFieldColumns; ++c)
        for (int r = 0; r < kFieldRows; ++r)
            if (!At(r, c).IsVoid()) {
                if (first < 0)
                    first = c;
                last = c;
                break;
            }
    return {first, last};
}

// Shifts the board rectangle and every row strip by half the unused width and height. Example:
// with two columns unused, dx is one tile. Nothing moves when no cell is used or the whole grid is
// used.
void Match3Field::FitToUsedArea()
{
    const auto rows = UsedRowSpan();
    const auto columns = UsedColumnSpan();
    const int R = rows.first < 0 ? 0 : rows.second - rows.first + 1;
    const int C = columns.first < 0 ? 0 : columns.second - columns.first + 1;
    if (R <= 0 || C <= 0 || (R == kFieldRows && C == kFieldColumns))
        return;
    const float dx = float(kFieldColumns - C) / 2.0f * g_tileSize;
    const float dy = float(kFieldRows - R) / 2.0f * g_tileSize;
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    // Strips hold {left, top, right, bottom}: entries 0 and 2 are x, entries 1 and 3 are y.
    for (auto& strip : m_rowStrips) {
        strip[0] += dx;
        strip[2] += dx;
        strip[1] += dy;
        strip[3] += dy;
    }
}

void Match3Field::SetCenter(PointF point)
{
    BaseField::SetCenter(point);
    for (int r = 0; r < kFieldRows; ++r) {
        // Each row gets a strip one tile high across the full board width, stacked downward from
        // top.
        m_rowStrips[size_t(r)] = {left, top + float(r) * g_tileSize, right, top + float(r + 1) * g_tileSize};
    }
    FitToUsedArea();
}

// Cells are squares as tall as their row strip: the centre x is the strip's left edge plus half a
// cell plus one cell per column, and the centre y is half a cell above the strip's bottom edge.
// fabs keeps h positive whichever edge is larger.
void Match3Field::PlaceCells()
{
    for (int r = 0; r < kFieldRows; ++r) {
        const auto& strip = m_rowStrips[size_t(r)];
        const float h = std::fabs(strip[1] - strip[3]);
        for (int c = 0; c < kFieldColumns; ++c) {
            FieldCell& cell = At(r, c);
            cell.x = strip[0] + h / 2.0f + float(c) * h;
            cell.y = strip[3] - h / 2.0f;
            if (cell.HasFallPath()) {
                cell.fallPath.points.clear();
                cell.slideFlag = false;
                // The view takes the cell's current scale before the loop below resets every cell
                // to 1.
                cell.view.scale = cell.scale;
                cell.view.Play(2, false, 0.0f);
            }
        }
    }
    for (FieldCell& cell : m_cells)
        cell.scale = 1.0f;
    // Borders depend on cell positions, so they are rebuilt after every placement.
    BuildAllBorders();
}

void Match3Field::UpdateLayout()
{
    PlaceCells();
    // A tutorial step during play takes the focus to the board's centre; otherwise only the intro
    // starts its drop.
    if (!g_levelTutorials.HasCurrentStep() || IsStarting() || IsShowingGoals() || m_state == FieldState::Ready) {
        if (IsStarting())
            StartIntroDrop();
    } else {
        g_levelTutorials.SetFocus((left + right) / 2.0f, (top + bottom) / 2.0f);
    }
}

// Only levels with drops to fall get arrows. Each column marks its used cell with the highest row
// number; a column with no used cell gets none.
void Match3Field::MarkDropExits()
{
    if (g_levelRules.dropsToFall.empty())
        return;
    for (int c = 0; c < kFieldColumns; ++c) {
        for (int r = kFieldRows - 1; r >= 0; --r) {
            if (!At(r, c).IsVoid()) {
                At(r, c).view.ShowDropArrow();
                break;
            }
        }
    }
}

// Views are synced before any motion starts. In fast mode, the intro, shuffle, win wave and losing
// states last 100 each. The obstacle tick counts moves from the moves made so far.
void Match3Field::Start()
{
    WatchAllCells();
    for (FieldCell& cell : m_cells)
        cell.SyncView();
    if (m_fast) {
        for (FieldState s : {FieldState::Intro, FieldState::Shuffle, FieldState::WinWave, FieldState::Losing})
            m_durations[size_t(s)] = 100.0f;
    }
    ArrangeFieldObjects();
    m_movesAtLastObstacleTick = g_levelRules.movesMade;
    SetState(FieldState::Intro);
}

// Losing and WinWave still count as running; only Won and Lost stop it.
bool Match3Field::IsRunning() const
{
    return m_state != FieldState::Won && m_state != FieldState::Lost;
}

bool Match3Field::CanPause() const
{
    switch (m_state) {
    case FieldState::Hold:
    case FieldState::Intro:
    case FieldState::Losing:
    case FieldState::Lost:
    case FieldState::WinWave:
    case FieldState::Won:
        return false;
    default:
        return true;
    }
}

// The clock stops in the intro, the goals panel, Ready, and whenever a tutorial step is showing.
bool Match3Field::IsClockRunning() const
{
    return IsRunning() && !IsStarting() && !IsShowingGoals() && m_state != FieldState::Ready &&
           !g_levelTutorials.HasCurrentStep();
}

// Unlike IsRunning, this is also true in WinWave and Losing.
bool Match3Field::IsDecided() const
{
    return m_state == FieldState::WinWave || m_state == FieldState::Won || m_state == FieldState::Losing ||
           m_state == FieldState::Lost;
}

// Counts every cell that is neither void nor an empty slot.
int Match3Field::CountChips() const
{
    int n = 0;
    for (const FieldCell& cell : m_cells)
        if (cell.kind != CellKind::EmptySlot && !cell.IsVoid())
            ++n;
    return n;
}

int Match3Field::CountObstacles() const
{
    // Every frame (the obstacle goal): only the cells that may hold one.
    int n = 0;
    // Correct only while m_obstacleCells covers every cell that holds an obstacle.
    m_obstacleCells.ForEach([this, &n](size_t i) { n += m_cells[i].obstacle ? 1 : 0; });
    return n;
}

int Match3Field::CountMatchedCells() const
{
    int n = 0;
    for (const FieldCell& cell : m_cells)
        if (cell.state == CellState::Matched || cell.state == CellState::Firing)
            ++n;
    return n;
}

std::string Match3Field::GetTutorialKey() const
{
    if (!g_levelTutorials.HasCurrentStep())
        return {};
    // The step index is shown 1-based: step 0 gives the level key followed by "_tutorial1".
    return GetLevelKey(GetPlayedLevel()) + "_tutorial" + std::to_string(g_levelTutorials.CurrentIndex() + 1);
}

std::u16string Match3Field::GetTutorialText() const
{
    const std::string key = GetTutorialKey();
    // An empty key skips the string table and gives empty text.
    return key.empty() ? std::u16string() : g_stringTable.GetPreferPc(key);
}

// Three cases. With no step, alpha is t / d while t > 0, for example 0.5 at half the fade, and 0
// after that. During the intro, goals or Ready, alpha is 1 - t / d while t > 0, and 0 after that.
// During play it is always 1 - t / d.
float Match3Field::GetTutorialAlpha() const
{
    const float t = tutorialFadeTimer;
    const float d = fadeDuration;
    if (!g_levelTutorials.HasCurrentStep())
        return t > 0.0f ? t / d : 0.0f;
    if (IsStarting() || IsShowingGoals() || m_state == FieldState::Ready)
        return t > 0.0f ? 1.0f - t / d : 0.0f;
    return 1.0f - t / d;
}
