#pragma once
// Obstacles: ropes and boxes that take several hits, moving trucks and box
// generators. Their kinds are data ("obstacles.desc"); an Obstacle object
// stands on one board cell.
#include <memory>
#include <string>
#include <vector>

class FieldCell;

// One <DescObstacle> section of "obstacles.desc".
struct DescObstacle {
    std::string name;
    int type = 0;      // 0/2 stand over a chip, 1 hit by neighbours, 3/4 trucks, 5 generator
    std::string child; // left behind (trucks) or placed (generator)
    int childHP = 0;
    int moveTime = 1000; // ms of one truck move
    int idleNum = 0;
    int breakNum = 1;
    std::string hitSound;
    std::string dieSound;
    std::string moveSound;
    std::string generateSound;
};

namespace ObstacleType {
constexpr int OverChip = 0;
constexpr int NeighbourHit = 1;
constexpr int OverChipSolid = 2;
constexpr int Truck = 3;
constexpr int Truck2 = 4;
constexpr int Generator = 5;
constexpr bool IsMoving(int t) { return t == Truck || t == Truck2; }
constexpr bool OccupiesCell(int t) { return t == Truck || t == Truck2 || t == Generator; }
} // namespace ObstacleType

// The registry, sorted by name; the first description of a name wins.
// Reads the file through the file system, descrambled. A missing or empty
// file registers nothing. Returns the number of descriptions added.
int LoadDescObstacles(const std::string& fileName);
// Registers the <DescObstacle> sections of a document's text.
int AddDescObstaclesFromText(const std::string& text);
// Registers one description; false (and discarded) when the name is taken.
bool AddDescObstacle(const DescObstacle& desc);
// Null when the name is empty or unknown.
const DescObstacle* FindDescObstacle(const std::string& name);
void ClearDescObstacles();

namespace ObstacleMoveState {
constexpr int Idle = 0;
constexpr int Moving = 1;
constexpr int ReadyToGenerate = 2;
} // namespace ObstacleMoveState

// An obstacle standing on a cell (owned by that cell).
class Obstacle {
public:
    explicit Obstacle(const DescObstacle* d) : desc(d),
                                               moveTimer(float(d->moveTime)) { }

    // Per-frame timers while play runs (dt in ms).
    void Update(float dt);
    // The half-way point of a move: the obstacle changes cells.
    void MoveToTarget();
    // Position of the obstacle: its cell's centre, or between its cell and the
    // target while moving.
    float PositionX() const;
    float PositionY() const;

    const DescObstacle* desc;
    int hitPoints = 1;
    int moveState = ObstacleMoveState::Idle;
    bool moveTimed = false;
    int movePeriod = 1;
    float moveCountdown = 1000.0f;
    float moveTimer;
    bool genTimed = false;
    int genPeriod = 1;
    float genCountdown = 1000.0f;
    float cooldown = 0.0f;
    FieldCell* ownCell = nullptr;
    FieldCell* targetCell = nullptr;
};

// The obstacle animation index of a one-cell move (8..15), 0 ("stand") for
// anything else.
int DirectionAnimationIndex(int rowStep, int columnStep);
