// Gravity, refill and diagonal slides: decided at once at Fall entry, then
// played as paths during the Fall state.
#include "Match3Field.h"

#include "Core/FrameGlobals.h"
#include "levels/LevelRules.h"
#include "Platform/CRuntime.h"
#include "ShuffleList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Example: (0,0)→(3,4)→(3,10) gives 5 + 6 = 11. A path with fewer than two points has length 0.
float PathLength(const std::vector<PointF>& points)
{
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = double(points[i].x) - double(points[i - 1].x);
        const double dy = double(points[i].y) - double(points[i - 1].y);
        total += float(std::sqrt(dx * dx + dy * dy));
    }
    return total;
}

bool Survives(const FieldCell& cell)
{
    // A chip survives when it is neither marked for destruction nor already an empty slot.
    return !IsToDestroyState(cell.state) && cell.kind != CellKind::EmptySlot;
}

} // namespace

// Each column is walked from the bottom up. Obstacles and walls close a segment, and those lower
// segments are never refilled. No-cells and birth slots are stepped over, so chips fall through
// them into one segment. Only the top segment gets the refill flag. The spawns then draw from the
// new cells in order: drop, diamond, coloured bonus.
void Match3Field::ApplyGravity(bool refill)
{
    std::vector<CellPos> newCells;
    // One list for every segment of every column (its storage reused).
    std::vector<CellPos> segment;
    segment.reserve(kFieldRows);
    for (int c = 0; c < kFieldColumns; ++c) {
        segment.clear();
        for (int r = kFieldRows - 1; r >= 0; --r) {
            const FieldCell& cell = At(r, c);
            if (cell.obstacle || CellKind::IsWall(cell.kind)) {
                FallSegment(segment, false, newCells);
                segment.clear();
            } else if (cell.kind == CellKind::NoCell || cell.kind == CellKind::BirthSlot) {
                continue;
            } else {
                segment.emplace_back(r, c);
            }
        }
        FallSegment(segment, refill, newCells);
    }
    if (!g_levelRules.dropsToFall.empty())
        SpawnDrop(newCells);
    const auto& diamonds = g_levelRules.diamondsToFall;
    // A diamond is spawned only on the moves listed for diamonds to fall.
    if (std::find(diamonds.begin(), diamonds.end(), g_levelRules.movesMade) != diamonds.end())
        SpawnDiamond(newCells);
    if (g_levelRules.CanDropColoredBonus())
        SpawnColoredBonus(newCells);
}

void Match3Field::FallSegment(const std::vector<CellPos>& segment, bool refill, std::vector<CellPos>& newCells)
{
    WatchAllCells(); // falls start here
    // A segment is part of one column: at most kFieldRows cells.
    const size_t n = segment.size();
    // Survivors keep their bottom-up order. The k-th survivor settles into the k-th lowest slot,
    // segment[k].
    std::array<CellPos, kFieldRows> survivors;
    size_t m = 0;
    for (const CellPos& p : segment)
        if (Survives(At(p.row, p.column)))
            survivors[m++] = p;
    // A segment where nothing is destroyed is left untouched, paths included.
    if (m == n)
        return;
    for (size_t k = 0; k < m; ++k) {
        if (survivors[k] == segment[k])
            continue;
        // A survivor lies above its new cell, and no cell filled here is
        // read again as a survivor: the target's path may be written first.
        FieldCell& from = At(survivors[k].row, survivors[k].column);
        FieldCell& to = At(segment[k].row, segment[k].column);
        to.fallPath.points = from.fallPath.points;
        to.fallPath.points.push_back(from.Centre());
        to.SetChip(from.bonus, from.kind);
        to.slideFlag = from.slideFlag;
        to.state = from.state;
    }
    // Vacated slots above the survivors start off-screen, stacked with a growing gap. Example:
    // n=5, m=3, tile 80 puts j=0 at 160 above and j=1 at 176 above. A slot reserved for a bonus is
    // turned into a birth slot with no path.
    for (size_t k = m; k < n; ++k) {
        const int j = int(k - m);
        FieldCell& cell = At(segment[k].row, segment[k].column);
        if (AwaitsBornBonus(segment[k])) {
            cell.SetKind(CellKind::BirthSlot);
            cell.SetBonus(BonusKind::None);
        } else {
            cell.SetKind(refill ? g_levelRules.DrawChipColour() : CellKind::EmptySlot);
            cell.SetBonus(BonusKind::None);
            const float up = float(n - m) * g_tileSize * std::pow(1.1f, float(j));
            cell.fallPath.points.push_back({cell.x, cell.y - up});
        }
        // With refill on, birth slots are also listed as new cells. This is why the later spawns
        // check for a colour.
        if (refill)
            newCells.push_back(segment[k]);
    }
}

void Match3Field::SpawnDrop(std::vector<CellPos>& newCells)
{
    const int d = CountDrops();
    // A drop spawns only below the field limit and only when a queued drop value under 100
    // remains. It is held back while drops are on the field and one was just collected.
    if (d >= g_levelRules.maxDropsOnField)
        return;
    const auto& drops = g_levelRules.dropsToFall;
    if (std::none_of(drops.begin(), drops.end(), [](int e) { return e < 100; }))
        return;
    if (d > 0 && m_dropCollected)
        return;
    std::vector<size_t> topRow;
    for (size_t i = 0; i < newCells.size(); ++i)
        if (newCells[i].row == 0)
            topRow.push_back(i);
    if (topRow.empty())
        return;
    // The drop goes on a random new top-row cell. It is removed from the list so that no diamond
    // or bonus lands on the same cell.
    const size_t index = topRow[size_t(crt::rand()) % topRow.size()];
    const CellPos p = newCells[index];
    FieldCell& cell = At(p.row, p.column);
    cell.SetKind(CellKind::FirstDrop + g_levelRules.SpawnNextDrop());
    cell.SetBonus(BonusKind::None);
    newCells.erase(newCells.begin() + long(index));
}

void Match3Field::SpawnDiamond(std::vector<CellPos>& newCells)
{
    // At least two new cells are needed. After the shuffle only the last one is tried, and if it
    // is not a colour there is no diamond this time.
    if (newCells.size() < 2)
        return;
    ShuffleList(newCells);
    FieldCell& cell = At(newCells.back().row, newCells.back().column);
    // Only a fresh chip turns into a diamond: a reserved birth slot keeps its
    // reservation for the bonus on its way.
    if (!CellKind::IsColour(cell.kind))
        return;
    cell.SetKind(CellKind::Diamond);
    newCells.pop_back();
}

void Match3Field::SpawnColoredBonus(std::vector<CellPos>& newCells)
{
    if (newCells.empty())
        return;
    ShuffleList(newCells);
    FieldCell& cell = At(newCells.back().row, newCells.back().column);
    if (!CellKind::IsColour(cell.kind))
        return;
    // rand() % 4 + 1 gives bonus values 1 through 4.
    cell.SetBonus(BonusKind(crt::rand() % 4 + 1));
    newCells.pop_back();
    g_levelRules.lastColoredBonusMove = g_levelRules.movesMade;
}

CellPos Match3Field::FindSlideSource(const CellPos& p) const
{
    const FieldCell& cell = At(p.row, p.column);
    if (cell.kind != CellKind::EmptySlot || cell.obstacle)
        return CellPos::None();
    // Up-left is tried before up-right. The source must be a real, non-empty cell without an
    // obstacle.
    for (int dc : {-1, 1}) {
        const FieldCell* s = GetCell(p.row - 1, p.column + dc);
        if (s && s->kind != CellKind::EmptySlot && !s->IsVoid() && !s->obstacle)
            return {p.row - 1, p.column + dc};
    }
    return CellPos::None();
}

bool Match3Field::NeedsSlide() const
{
    // Row 0 is never a target, since it has no row above to slide from.
    for (int r = kFieldRows - 1; r >= 1; --r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (FindSlideSource({r, c}).IsValid())
                return true;
    return false;
}

// Pairs are gathered on the board as it was before any move and applied afterwards. A column used
// as a source can be neither a source nor a target again in this pass. Example: after (4,2)→(5,3),
// a target in column 2 is skipped.
void Match3Field::SlideDiagonally()
{
    std::vector<std::pair<CellPos, CellPos>> pairs;
    std::vector<int> sourceColumns;
    for (int r = kFieldRows - 1; r >= 1; --r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            const CellPos source = FindSlideSource({r, c});
            if (!source.IsValid())
                continue;
            const bool used = std::find(sourceColumns.begin(), sourceColumns.end(), source.column) != sourceColumns.end() ||
                              std::find(sourceColumns.begin(), sourceColumns.end(), c) != sourceColumns.end();
            if (used)
                continue;
            pairs.emplace_back(source, CellPos(r, c));
            sourceColumns.push_back(source.column);
        }
    }
    for (const auto& pr : pairs)
        MoveCellContent(pr.first, pr.second);
}

void Match3Field::MoveCellContent(const CellPos& fromPos, const CellPos& toPos)
{
    WatchAllCells(); // a fall path starts here
    FieldCell& from = At(fromPos.row, fromPos.column);
    FieldCell& to = At(toPos.row, toPos.column);
    // The path is copied out before the target is overwritten, then extended by the source centre
    // so the chip starts from where it stood.
    std::vector<PointF> path = from.fallPath.points;
    path.push_back(from.Centre());
    to.SetChip(from.bonus, from.kind);
    to.fallPath.points = std::move(path);
    to.slideFlag = from.slideFlag;
    to.state = from.state;
    // A column change marks the chip as sliding. This gives its column a fixed speed factor and
    // gives a drop a fixed duration when the fall starts.
    if (fromPos.column != toPos.column)
        to.slideFlag = true;
    from.SetChip(BonusKind::None, CellKind::EmptySlot);
}

CellPos Match3Field::FindDropSlideTarget(const CellPos& drop) const
{
    auto toDestroy = [](const FieldCell* c) { return c && c->IsToDestroy() && !c->obstacle; };
    CellPos lowest = CellPos::None();
    // A straight run of cells being destroyed directly below wins, and the lowest one of the run
    // is the target. Only if there is none are below-left and then below-right tried.
    for (int r = drop.row + 1; r < kFieldRows && toDestroy(GetCell(r, drop.column)); ++r)
        lowest = {r, drop.column};
    if (lowest.IsValid())
        return lowest;
    for (int dc : {-1, 1}) {
        if (toDestroy(GetCell(drop.row + 1, drop.column + dc)))
            return {drop.row + 1, drop.column + dc};
    }
    return CellPos::None();
}

void Match3Field::SlideBlockedDrops()
{
    // The bottom row is skipped since it has no cell below. Only drops resting on an obstacle or a
    // wall are moved.
    for (int r = kFieldRows - 2; r >= 0; --r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = At(r, c);
            if (!cell.IsDrop() || cell.obstacle)
                continue;
            const FieldCell& below = At(r + 1, c);
            if (!below.obstacle && !CellKind::IsWall(below.kind))
                continue;
            const CellPos target = FindDropSlideTarget({r, c});
            if (target.IsValid())
                MoveCellContent({r, c}, target);
        }
    }
}

float Match3Field::GetLongestFallPath() const
{
    float longest = 0.0f;
    for (const FieldCell& cell : m_cells)
        longest = std::max(longest, PathLength(cell.fallPath.points));
    return longest;
}

void Match3Field::StartFallAnimation()
{
    // Each moving cell gets its own centre as the final point and is recorded as moved. The list
    // of moved cells is appended to, not cleared.
    WatchAllCells();
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            FieldCell& cell = At(r, c);
            if (!cell.HasFallPath())
                continue;
            cell.fallPath.points.push_back(cell.Centre());
            m_movedCells.emplace_back(r, c);
        }
    const float L = GetLongestFallPath();
    if (L > 0.0f) {
        for (int c = 0; c < kFieldColumns; ++c) {
            bool slid = false;
            for (int r = 0; r < kFieldRows; ++r)
                slid = slid || At(r, c).slideFlag;
            // Columns without a slide share one random factor from 0.8 to 1.0, so each column
            // lands a little out of step with the others.
            const float factor = slid ? 1.0f : 0.8f + float(crt::rand()) * 0.2f / float(crt::kRandMax);
            for (int r = 0; r < kFieldRows; ++r) {
                FieldCell& cell = At(r, c);
                if (!cell.HasFallPath())
                    continue;
                // Durations are scaled by the square root of the path's share of the longest path.
                // Example: L=400, a path of 100 and a factor of 0.9 give √0.25 × 0.9 = 0.45. The
                // result is clamped to [0.001, 1].
                float d = std::min(1.0f, std::sqrt(PathLength(cell.fallPath.points) / L) * factor);
                d = std::max(d, 0.001f);
                if (cell.IsDrop() && cell.slideFlag)
                    d = 0.45f;
                cell.fallPath.duration = d;
            }
        }
    }
    // A zero tile size is treated as 1 so the division below stays finite.
    const float tile = g_tileSize > 0.0f ? g_tileSize : 1.0f;
    // Example: tile 80 and L=400 give (5 − 1) × 50 + 350 = 550. Fast mode cuts this to 82.5. Falls
    // of one tile or less take the base 350.
    float duration = std::max(0.0f, L / tile - 1.0f) * 50.0f + 350.0f;
    if (m_fast)
        duration *= 0.15f;
    m_durations[size_t(FieldState::Fall)] = duration;
    m_stateTimer = duration;
}

void Match3Field::EndFallAnimation()
{
    for (FieldCell& cell : m_cells) {
        // A chip whose own fall ended early lost its path but not its flag;
        // a stale flag would mark its column as sliding in the next fall.
        cell.slideFlag = false;
        if (!cell.HasFallPath())
            continue;
        cell.fallPath.points.clear();
        // Each cell whose fall just ended gets its view scale restored and view animation 2 played
        // once.
        cell.view.scale = cell.scale;
        cell.view.Play(2, false, 0.0f);
    }
}
