// Drops, moving obstacles and generators, and field objects on the board.
#include "Match3Field.h"

#include "media/BoardMedia.h"
#include "media/BoardResources.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "levels/LevelRules.h"
#include "Platform/CRuntime.h"
#include "ShuffleList.h"
#include "Text/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Every cell is counted, void ones included, whenever IsDrop holds.
int Match3Field::CountDrops() const
{
    int n = 0;
    for (const FieldCell& cell : m_cells)
        if (cell.IsDrop())
            ++n;
    return n;
}

// Drops are listed in row-major order, from row 0 downwards.
std::vector<CellPos> Match3Field::ListDrops() const
{
    std::vector<CellPos> drops;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (At(r, c).IsDrop())
                drops.emplace_back(r, c);
    return drops;
}

// Only the lowest non-void cell of each column, its exit, is checked. For example, if rows 8 and 7
// are void and row 6 holds a drop, (6,3) is listed for column 3. A drop higher up is never listed.
std::vector<CellPos> Match3Field::CollectDropsAtExit() const
{
    std::vector<CellPos> exits;
    for (int c = 0; c < kFieldColumns; ++c) {
        for (int r = kFieldRows - 1; r >= 0; --r) {
            const FieldCell& cell = At(r, c);
            if (cell.IsVoid())
                continue;
            // A drop under an obstacle is held there until the obstacle is
            // gone; collecting it would leave the obstacle with nothing under
            // it and the fall would find it at the exit again, forever.
            if (cell.IsDrop() && !cell.obstacle)
                exits.emplace_back(r, c);
            break;
        }
    }
    return exits;
}

// Each collected drop is marked Matched with a zero timer. It also advances at most one goal
// entry.
void Match3Field::CollectDrops()
{
    for (const CellPos& p : CollectDropsAtExit()) {
        FieldCell& cell = At(p.row, p.column);
        cell.state = CellState::Matched;
        cell.timer = 0.0f;
        WatchTimer(p);
        auto& drops = g_levelRules.dropsToFall;
        for (int& drop : drops) {
            // An entry in 100 to 199 whose value plus 200 equals the cell kind gains 100. For
            // example, entry 105 and kind 305 turn the entry into 205, which no later drop can
            // match again.
            if (drop >= 100 && drop < 200 && cell.kind == drop + 200) {
                drop += 100;
                break;
            }
        }
        board_media::SpawnDropFlyToGoal(cell.kind, cell.Centre());
        PlayEffectSound(EffectSound::DropFly);
        m_dropCollected = true;
    }
}

// The countdowns advance once per move made. Further calls before the move count changes return at
// once. Obstacles that are already moving or generating are skipped.
void Match3Field::TickObstacles()
{
    if (g_levelRules.movesMade == m_movesAtLastObstacleTick)
        return;
    for (FieldCell& cell : m_cells) {
        if (!cell.obstacle)
            continue;
        Obstacle& o = *cell.obstacle;
        if (o.moveState != ObstacleMoveState::Idle)
            continue;
        // Moving types that are not timed only lose one from their countdown here. Generators that
        // are not timed also switch to ReadyToGenerate once their countdown reaches zero or less.
        if (ObstacleType::IsMoving(o.desc->type) && !o.moveTimed) {
            o.moveCountdown -= 1.0f;
        } else if (o.desc->type == ObstacleType::Generator && !o.genTimed) {
            o.genCountdown -= 1.0f;
            if (o.genCountdown <= 0.0f)
                o.moveState = ObstacleMoveState::ReadyToGenerate;
        }
    }
    m_movesAtLastObstacleTick = g_levelRules.movesMade;
}

// A cell already chosen as some obstacle's destination is found by scanning the whole board.
bool Match3Field::IsObstacleTarget(const FieldCell& target) const
{
    for (const FieldCell& cell : m_cells)
        if (cell.obstacle && cell.obstacle->targetCell == &target)
            return true;
    return false;
}

// The target is drawn at random from all eight neighbours, diagonals included. Void cells,
// obstacles, bonus chips, drops and cells another obstacle is heading for are left out. With no
// candidate the obstacle does not move.
void Match3Field::StartObstacleMove(const CellPos& p)
{
    std::vector<CellPos> candidates;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0)
                continue;
            const FieldCell* n = GetCell(p.row + dr, p.column + dc);
            if (!n || n->IsVoid() || n->obstacle || IsObstacleTarget(*n) || n->bonus != BonusKind::None || n->IsDrop())
                continue;
            candidates.emplace_back(p.row + dr, p.column + dc);
        }
    if (candidates.empty())
        return;
    const CellPos t = candidates[size_t(crt::rand()) % candidates.size()];
    At(p.row, p.column).StartObstacleMove(At(t.row, t.column), t.row - p.row, t.column - p.column);
}

// A breadth-first walk starts at the generator and spreads through neighbouring cells that hold
// its child obstacle. Free neighbours of each walked cell become targets, and bonus chips, drops
// and voids are passed over.
void Match3Field::GenerateObstacle(const CellPos& p)
{
    FieldCell& generator = At(p.row, p.column);
    if (!generator.obstacle)
        return;
    const std::string child = generator.obstacle->desc->child;
    std::vector<CellPos> targets;
    std::vector<CellPos> walk {p};
    std::vector<CellPos> seen {p};
    // The limit of four is checked per walked cell, and one cell can add up to four targets, so
    // the list can pass four. A free cell next to two walked cells is listed twice, which doubles
    // its chance.
    for (size_t w = 0; w < walk.size() && targets.size() < 4; ++w) {
        const int steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
        for (const auto& s : steps) {
            const CellPos q {walk[w].row + s[0], walk[w].column + s[1]};
            const FieldCell* n = GetCell(q);
            if (!n || n->IsVoid() || n->bonus != BonusKind::None || n->IsDrop())
                continue;
            if (n->obstacle) {
                if (n->obstacle->desc->name == child && std::find(seen.begin(), seen.end(), q) == seen.end()) {
                    seen.push_back(q);
                    walk.push_back(q);
                }
            } else {
                targets.push_back(q);
            }
        }
    }
    // With no free target, the generator keeps ReadyToGenerate and its countdown, so it tries
    // again on a later call.
    if (targets.empty())
        return;
    const CellPos t = targets[size_t(crt::rand()) % targets.size()];
    const DescObstacle* desc = generator.obstacle->desc;
    At(t.row, t.column).SetObstacle(child, desc->childHP, true);
    board_media::PlaySample(desc->generateSound);
    generator.obstacle->moveState = ObstacleMoveState::Idle;
    // The countdown restarts from the full period only after a child has been placed.
    generator.obstacle->genCountdown = float(generator.obstacle->genPeriod);
    generator.view.PlayObstacle(5, false, 0.0f);
    // The new obstacle changes the board, so found moves are marked stale and the change is
    // flagged.
    m_moveFinder->MarkStale();
    m_boardChanged = true;
}

void Match3Field::OnObstacleRelocated()
{
    m_moveFinder->MarkStale();
    m_boardChanged = true;
}

void Match3Field::OnObstacleArrived(const FieldCell& cell)
{
    // Only the board's own cells name it as their owner (not the shuffle's
    // copy).
    m_obstacleCells.Set(m_cells.IndexOfCell(cell));
}

void Match3Field::ClearFieldObjects()
{
    m_fieldObjects.clear();
}

// The entry is refused, with a warning, when it has fewer than six items or cannot fit the board
// in either orientation.
void Match3Field::AddFieldObject(const std::string& itemList)
{
    std::vector<std::string> items;
    SplitCommaList(itemList, items);
    std::unique_ptr<FieldObject> object = FieldObject::Create(items);
    if (!object) {
        Report(Severity::Warning, "Level", "Level: field object \"%s\" needs six items; left out\n", itemList.c_str());
        return;
    }
    // Placing may turn the object, so it must fit the board one way or the
    // other; a larger one could never be placed and its cell lists would
    // grow without bound.
    const int longSide = std::max(object->width, object->height);
    const int shortSide = std::min(object->width, object->height);
    // The long side is checked against the columns and the short side against the rows. For
    // example, a 3 by 2 object needs at least 3 columns and 2 rows. A side below 1 is refused as
    // well.
    if (shortSide < 1 || longSide > kFieldColumns || shortSide > kFieldRows) {
        Report(Severity::Warning, "Level",
               "Level: field object \"%s\" of %d x %d cells cannot fit the %d x %d board; left out\n",
               itemList.c_str(), object->width, object->height, kFieldColumns, kFieldRows);
        return;
    }
    m_fieldObjects.push_back(std::move(object));
}

// Larger areas sort first. The 64-bit product keeps large sizes from overflowing int.
bool CompareFieldObjectArea(const FieldObject* a, const FieldObject* b)
{
    return int64_t(a->width) * a->height > int64_t(b->width) * b->height;
}

// Every footprint cell must be on the board and still under at least one tile layer. The footprint
// must also avoid the fixed objects' cells and the cells of objects placed earlier in this pass.
bool Match3Field::CanPlaceFieldObject(const FieldObject& object, const std::vector<CellPos>& occupied,
                                      const std::vector<CellPos>& placed) const
{
    for (int i = 0; i < object.height; ++i)
        for (int j = 0; j < object.width; ++j) {
            const CellPos p {object.row + i, object.column + j};
            const FieldCell* cell = GetCell(p);
            if (!cell || cell->tileLayers <= 0)
                return false;
        }
    return !object.Overlaps(occupied) && !object.Overlaps(placed);
}

// Objects with a valid position stay put and mark their cells occupied. The rest are placed
// largest first, with equal areas in level order, at shuffled tiled cells that are not occupied.
void Match3Field::ArrangeFieldObjects()
{
    // Objects the level placed keep their place; the others go under tiles.
    std::vector<CellPos> occupied;
    std::vector<FieldObject*> toPlace;
    for (auto& object : m_fieldObjects) {
        if (CellPos(object->row, object->column).IsValid())
            object->GetCells(occupied);
        else
            toPlace.push_back(object.get());
    }
    if (toPlace.empty())
        return;
    std::stable_sort(toPlace.begin(), toPlace.end(), CompareFieldObjectArea);

    std::vector<CellPos> anchors;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (At(r, c).tileLayers > 0 && std::find(occupied.begin(), occupied.end(), CellPos(r, c)) == occupied.end())
                anchors.emplace_back(r, c);
    ShuffleList(anchors);

    std::vector<CellPos> placed;
    for (FieldObject* object : toPlace) {
        for (const CellPos& anchor : anchors) {
            object->row = anchor.row;
            object->column = anchor.column;
            if (CanPlaceFieldObject(*object, occupied, placed))
                break;
            // Turned a quarter either way, the turn kept for the next anchor.
            std::swap(object->width, object->height);
            object->angle = std::fmod(object->angle + (crt::rand() % 2 == 0 ? 270.0f : 90.0f), 360.0f);
            if (CanPlaceFieldObject(*object, occupied, placed))
                break;
        }
        // This runs whether or not any anchor fitted. An object that fits nowhere keeps the last
        // anchor and orientation tried, and its footprint still blocks later objects.
        object->GetCells(placed);
    }
}

// Only the first active object over the cell is considered. If any of its footprint cells still
// has tile layers, nothing happens and later objects are not checked.
void Match3Field::CollectFieldObject(const CellPos& cell)
{
    for (auto& object : m_fieldObjects) {
        if (!object->active || !object->Contains(cell))
            continue;
        // The first object over the cell decides.
        for (const CellPos& p : object->GetCells()) {
            const FieldCell* c = GetCell(p);
            if (c && c->tileLayers > 0)
                return;
        }
        const FieldCell* first = GetCell(object->row, object->column);
        const float half = g_tileSize * 0.5f;
        // The flight rectangle starts half a tile above and left of the top-left cell's centre, or
        // at 0,0 when that cell is off the board. It spans width by height tiles.
        const float x = first ? first->x - half : 0.0f;
        const float y = first ? first->y - half : 0.0f;
        const float rect[4] = {x, y, x + float(object->width) * g_tileSize, y + float(object->height) * g_tileSize};
        board_media::SpawnTotemFlyToGoal(rect, object->name, object->angle);
        PlayEffectSound(EffectSound::TotemFly);
        // Marking the object inactive keeps it from being collected or counted again.
        object->active = false;
        return;
    }
}

int Match3Field::CountActiveFieldObjects() const
{
    int n = 0;
    for (const auto& object : m_fieldObjects)
        if (object->active)
            ++n;
    return n;
}
