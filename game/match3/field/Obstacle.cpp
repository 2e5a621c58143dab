/*
 * Keeps a registry of obstacle descriptions, sorted by name and filled from <DescObstacle>
 * sections of a config text, and drives each obstacle's timers. A timed generator counts down
 * while idle and then waits, marked ready to generate. A moving obstacle, once more than half its
 * move time has passed, hands its ownership to the target cell through MoveToTarget, which can
 * leave a child obstacle behind and tells the board. PositionX and PositionY blend the two cells'
 * positions while a move runs.
 */
#include "Obstacle.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "FieldCell.h"
#include "Files/FileSystem.h"

#include <algorithm>

namespace {

// Sorted by name (byte-wise); the first description of a name wins.
std::vector<std::unique_ptr<DescObstacle>>& Registry()
{
    // A function-local static, built on first use and shared by all lookups.
    static std::vector<std::unique_ptr<DescObstacle>> registry;
    return registry;
}

} // namespace

// lower_bound keeps the list sorted. A name already present returns false and keeps the earlier
// description; otherwise a copy of desc is inserted.
bool AddDescObstacle(const DescObstacle& desc)
{
    auto& reg = Registry();
    auto it = std::lower_bound(reg.begin(), reg.end(), desc.name,
                               [](const std::unique_ptr<DescObstacle>& d, const std::string& n) { return d->name < n; });
    if (it != reg.end() && (*it)->name == desc.name)
        return false;
    reg.insert(it, std::make_unique<DescObstacle>(desc));
    return true;
}

// An empty name returns null without a search; any other name is found by binary search.
const DescObstacle* FindDescObstacle(const std::string& name)
{
    if (name.empty())
        return nullptr;
    const auto& reg = Registry();
    auto it = std::lower_bound(reg.begin(), reg.end(), name,
                               [](const std::unique_ptr<DescObstacle>& d, const std::string& n) { return d->name < n; });
    if (it != reg.end() && (*it)->name == name)
        return it->get();
    return nullptr;
}

void ClearDescObstacles()
{
    // Every pointer FindDescObstacle returned stops referring to a description.
    Registry().clear();
}

void Obstacle::Update(float dt)
{
    const int type = desc->type;
    // The countdown runs only while the generator is idle and timed. Reaching zero only sets
    // ReadyToGenerate; nothing here refills the countdown.
    if (type == ObstacleType::Generator && moveState == ObstacleMoveState::Idle && genTimed) {
        genCountdown -= dt;
        if (genCountdown <= 0.0f)
            moveState = ObstacleMoveState::ReadyToGenerate;
    }
    if (ObstacleType::IsMoving(type)) {
        if (moveState == ObstacleMoveState::Moving) {
            moveTimer -= dt;
            // Clamped to at least 1 so the ratio below never divides by zero.
            const float moveTime = float(std::max(1, desc->moveTime));
            FieldCell* holder = ownCell;
            // The handover happens once under half the move time remains, and only while this
            // obstacle is still in its own cell and the target is empty. Example: with a move time
            // of 400, that is the first update with moveTimer below 200.
            if (moveTimer / moveTime < 0.5f && ownCell && ownCell->obstacle.get() == this && targetCell &&
                !targetCell->obstacle) {
                holder = targetCell;
                MoveToTarget(); // the owning pointer moves to the target cell
            } else if (ownCell && ownCell->obstacle.get() != this && targetCell && targetCell->obstacle.get() == this) {
                holder = targetCell;
            }
            // At the end, ownCell becomes whichever cell holds the obstacle. When the target
            // stayed occupied, this is the cell the obstacle started in. The timer reloads from
            // the unclamped moveTime.
            if (moveTimer <= 0.0f) {
                moveCountdown = float(movePeriod);
                ownCell = holder;
                targetCell = nullptr;
                moveState = ObstacleMoveState::Idle;
                moveTimer = float(desc->moveTime);
            }
        } else if (moveState == ObstacleMoveState::Idle && moveTimed) {
            // A timed idle mover only counts down here; starting the move is left to the caller.
            moveCountdown -= dt;
        }
    }
    // Runs on every update for every type and is not clamped at zero.
    cooldown -= dt;
}

void Obstacle::MoveToTarget()
{
    FieldCell* from = ownCell;
    FieldCell* to = targetCell;
    // desc is read before the transfer, since this object then belongs to the target cell; ownCell
    // still names the old cell until Update finishes the move.
    const DescObstacle* d = desc;
    from->TransferObstacle(*to);
    // From here on this object belongs to the target cell.
    if (!d->child.empty())
        from->SetObstacle(d->child, d->childHP, true);
    if (from->owner)
        from->owner->OnObstacleRelocated();
}

// p runs from 0 at the start of the move to 1 at its end. Example: a move time of 400 and a
// moveTimer of 100 give p = 0.75, so x lies three quarters of the way to the target. With no own
// cell the position is 0.
float Obstacle::PositionX() const
{
    if (!ownCell)
        return 0.0f;
    if (moveState == ObstacleMoveState::Moving && targetCell) {
        const float p = 1.0f - moveTimer / float(std::max(1, desc->moveTime));
        return targetCell->x * p + ownCell->x * (1.0f - p);
    }
    return ownCell->x;
}

float Obstacle::PositionY() const
{
    if (!ownCell)
        return 0.0f;
    if (moveState == ObstacleMoveState::Moving && targetCell) {
        const float p = 1.0f - moveTimer / float(std::max(1, desc->moveTime));
        return targetCell->y * p + ownCell->y * (1.0f - p);
    }
    return ownCell->y;
}

// The eight neighbour steps map to 8 through 15, in order around the cell starting at (-1, -1).
// (0, 0) and any step outside -1..1 give 0.
int DirectionAnimationIndex(int rowStep, int columnStep)
{
    if (rowStep == -1 && columnStep == -1)
        return 8;
    if (rowStep == -1 && columnStep == 0)
        return 9;
    if (rowStep == -1 && columnStep == 1)
        return 10;
    if (rowStep == 0 && columnStep == 1)
        return 11;
    if (rowStep == 1 && columnStep == 1)
        return 12;
    if (rowStep == 1 && columnStep == 0)
        return 13;
    if (rowStep == 1 && columnStep == -1)
        return 14;
    if (rowStep == 0 && columnStep == -1)
        return 15;
    return 0;
}

// Counts only descriptions with new names. A repeated name in the text, or one already in the
// registry, is skipped.
int AddDescObstaclesFromText(const std::string& text)
{
    ConfigFile doc(text);
    ConfigFile body;
    int added = 0;
    while (doc.NextSection("<DescObstacle>", body)) {
        DescObstacle d;
        body.GetString("Name", d.name);
        body.GetInt("Type", d.type);
        body.GetString("Child", d.child);
        body.GetInt("ChildHP", d.childHP);
        body.GetInt("MoveTime", d.moveTime);
        body.GetInt("IdleNum", d.idleNum);
        body.GetInt("BreakNum", d.breakNum);
        body.GetString("HitSound", d.hitSound);
        body.GetString("DieSound", d.dieSound);
        body.GetString("MoveSound", d.moveSound);
        body.GetString("GenerateSound", d.generateSound);
        if (AddDescObstacle(d))
            ++added;
    }
    return added;
}

int LoadDescObstacles(const std::string& fileName)
{
    std::string text;
    // An unreadable or empty file reports an error, leaves the registry as it was, and returns 0.
    if (!g_fileSystem.ReadTextFile(fileName, text, true)) {
        Report(Severity::Error, "Obstacles",
               "Obstacles: '%s' is missing or empty; levels play without obstacles\n", fileName.c_str());
        return 0;
    }
    const int added = AddDescObstaclesFromText(text);
    // A file that reads but adds nothing new is reported as well.
    if (added == 0)
        Report(Severity::Error, "Obstacles",
               "Obstacles: no <DescObstacle> section with a new name in '%s'; levels play without obstacles\n",
               fileName.c_str());
    return added;
}
