// Field objects, drops, trucks and box generators on the board.
#include "BoardFixture.h"
#include "CRuntime.h"
#include "match3/levels/LevelRules.h"
#include "TestBoards.h"
#include "TestDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool IsNeighbour(const CellPos& a, const CellPos& b, bool diagonal)
{
    const int dr = std::abs(a.row - b.row);
    const int dc = std::abs(a.column - b.column);
    if (dr == 0 && dc == 0)
        return false;
    return diagonal ? dr <= 1 && dc <= 1 : dr + dc == 1;
}

std::vector<CellPos> ObstaclesNamed(BoardFixture& f, const std::string& name)
{
    std::vector<CellPos> cells;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            if (f.Cell(r, c).obstacle && f.Cell(r, c).obstacle->desc->name == name)
                cells.emplace_back(r, c);
    return cells;
}

// ---- field objects

TEST(FieldObjects, BuiltFromALevelEntry)
{
    auto idol = FieldObject::Create({"idol", " 2", " 3", " 2", " 3", " 0"});
    ASSERT_TRUE(idol);
    EXPECT_EQ(idol->name, "idol");
    EXPECT_TRUE(idol->active);
    std::vector<CellPos> cells {{0, 0}};
    idol->GetCells(cells); // appends
    EXPECT_EQ(cells, (std::vector<CellPos> {{0, 0}, {2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}}));
    EXPECT_TRUE(idol->Overlaps({{9, 9}, {4, 4}}));
    EXPECT_FALSE(idol->Overlaps({{5, 3}, {2, 5}}));

    auto flat = FieldObject::Create({"mask", "1", "1", "0", "2", "90.5"});
    ASSERT_TRUE(flat);
    EXPECT_FLOAT_EQ(flat->angle, 90.5f);
    EXPECT_TRUE(flat->GetCells().empty());
    EXPECT_FALSE(flat->Overlaps({{1, 1}}));

    EXPECT_FALSE(FieldObject::Create({"vase", "1", "2", "3", "4"}));
    BoardFixture f(QuietBoard());
    f.Board().AddFieldObject("vase, 1, 2, 3, 4");
    f.Board().AddFieldObject("chest, 2, 1, 3, 2, 0");
    ASSERT_EQ(f.Probe().FieldObjects().size(), 1u);
    EXPECT_EQ(f.Probe().FieldObjects()[0]->name, "chest");
}

// An object must fit the 12 x 9 board one way or the other (placing may
// turn it); one that cannot (a 3000 x 3000 one once hung the placing) is
// refused with a word, as are sizes below one cell.
TEST(FieldObjects, ObjectsThatCannotFitAreRefused)
{
    struct Case {
        const char* entry;
        bool kept;
    } cases[] = {
        {"wide, 0, 0, 12, 9, 0", true},
        {"turned, 0, 0, 9, 12, 0", true},
        {"line, 0, 0, 1, 12, 0", true},
        {"huge, 0, 0, 3000, 3000, 0", false},
        {"long, 0, 0, 13, 1, 0", false},
        {"square, 0, 0, 10, 10, 0", false},
        {"flat, 0, 0, 0, 2, 0", false},
        {"negative, 0, 0, -2147483648, 2, 0", false},
    };
    for (const Case& c : cases) {
        BoardFixture f(QuietBoard());
        const std::string errors = testing_support::CaptureReports([&] { f.Board().AddFieldObject(c.entry); });
        EXPECT_EQ(f.Probe().FieldObjects().size(), c.kept ? 1u : 0u) << c.entry;
        EXPECT_EQ(errors.empty(), c.kept) << c.entry << ": " << errors;
    }
    // Areas of any size compare without overflow.
    FieldObject a, b;
    a.width = b.width = 2147483647;
    a.height = 2;
    b.height = 1;
    EXPECT_TRUE(CompareFieldObjectArea(&a, &b));
    EXPECT_FALSE(CompareFieldObjectArea(&b, &a));
}

TEST(FieldObjects, PlacedUnderTilesTurnedWhenOnlyThatFits)
{
    // Tiles over a block of 2 rows x 3 columns only: an object 2 wide and
    // 3 high fits only turned.
    std::vector<CellCode> tiles;
    for (int r = 4; r <= 5; ++r)
        for (int c = 3; c <= 5; ++c)
            tiles.push_back({{r, c}, "0y"});
    for (unsigned seed = 1; seed <= 8; ++seed) {
        BoardOptions o;
        o.seed = seed;
        std::vector<std::string> rows = QuietBoard();
        ApplyCodes(rows, tiles);
        BoardFixture f(rows, o);
        Match3Field& b = f.Board();
        BoardProbe probe = f.Probe();
        b.AddFieldObject("idol, -1, -1, 2, 3, 0");
        probe.ArrangeFieldObjects();
        const FieldObject& idol = *probe.FieldObjects()[0];
        EXPECT_EQ(idol.width, 3);
        EXPECT_EQ(idol.height, 2);
        EXPECT_EQ(CellPos(idol.row, idol.column), CellPos(4, 3));
        EXPECT_TRUE(idol.angle == 90.0f || idol.angle == 270.0f) << idol.angle;
    }
}

TEST(FieldObjects, PlacedObjectsKeepTheirPlaceAndOthersAvoidThem)
{
    std::vector<CellCode> tiles;
    for (int c = 0; c < kFieldColumns; ++c)
        tiles.push_back({{2, c}, "0y"});
    std::vector<std::string> rows = QuietBoard();
    ApplyCodes(rows, tiles);
    BoardFixture f(rows);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    b.AddFieldObject("chest, 2, 0, 10, 1, 0"); // the level's own place
    b.AddFieldObject("vase, -1, 0, 2, 1, 0");
    probe.ArrangeFieldObjects();
    EXPECT_EQ(CellPos(probe.FieldObjects()[0]->row, probe.FieldObjects()[0]->column), CellPos(2, 0));
    // The only free stretch of tiles: columns 10 and 11.
    EXPECT_EQ(CellPos(probe.FieldObjects()[1]->row, probe.FieldObjects()[1]->column), CellPos(2, 10));
}

TEST(FieldObjects, CollectedWhenTheLastTileOverThemBreaks)
{
    // Colour 1 at (4,4) and (4,5) under the vase; (3,3) down into (4,3)
    // makes the row.
    for (const char* second : {"1y", "1x"}) {
        BoardOptions o = RefillWithoutColoursOneAndTwo();
        const auto rows = Striped({{4, 4, "1y"}, {4, 5, second}, {3, 3, "1"}});
        BoardFixture f(rows, o);
        Match3Field& b = f.Board();
        BoardProbe probe = f.Probe();
        b.AddFieldObject("vase, 4, 4, 2, 1, 0");
        g_levelRules.BuildGoalIcons();
        EXPECT_FALSE(g_levelRules.IsComplete());
        ASSERT_TRUE(b.PlayMove({3, 3}, {4, 3}));
        f.RunUntilIdle();
        if (std::string(second) == "1y") {
            // Both layers gone in one match: collected, the level won.
            EXPECT_FALSE(probe.FieldObjects()[0]->active);
            EXPECT_TRUE(f.RunUntilOver());
            EXPECT_TRUE(b.IsWon());
        } else {
            // One layer left over (4,5): the vase stays; breaking it collects.
            EXPECT_EQ(f.Cell(4, 5).tileLayers, 1);
            EXPECT_TRUE(probe.FieldObjects()[0]->active);
            f.Cell(4, 5).state = CellState::Matched;
            probe.DestroyCell({4, 5});
            EXPECT_FALSE(probe.FieldObjects()[0]->active);
            EXPECT_EQ(g_levelRules.GetObjectsProgress(), 1.0f);
        }
    }
}

// ---- drops

TEST(Drops, ExitsAreTheLowestRealCellOfEachColumn)
{
    BoardOptions o;
    o.configure = [] { g_levelRules.dropsToFall = {1, 1, 1, 1}; };
    const auto rows = TiledBoard({{{8, 0}, "d"}, // on the bottom row
                                  {{7, 1}, "d"},
                                  {{8, 1}, "-"}, // above a hole
                                  {{6, 2}, "d"},
                                  {{7, 2}, "+"},
                                  {{8, 2}, "=1"}, // above walls
                                  {{6, 3}, "d"},
                                  {{7, 3}, "b"}}); // above an empty slot
    BoardFixture f(rows, o);
    EXPECT_EQ(f.Probe().CollectDropsAtExit(), (std::vector<CellPos> {{8, 0}, {7, 1}, {6, 2}}));
    EXPECT_EQ(f.Probe().CountDrops(), 4);
    EXPECT_TRUE(f.Probe().HasDropAtExit());
}

TEST(Drops, TwoDropsLeaveThroughTheirExitsInOneFall)
{
    // Columns 3 to 5 end at row 6. The row (6,3)..(6,5) is matched by (5,5)
    // moving down; the drops above (6,3) and (6,4) fall into the exits.
    BoardOptions o = RefillWithoutColoursOneAndTwo();
    o.configure = [base = o.configure] {
        base();
        g_levelRules.dropsToFall = {1, 1};
    };
    const auto rows = Striped({{7, 3, "-"}, {7, 4, "-"}, {7, 5, "-"}, {8, 3, "-"}, {8, 4, "-"}, {8, 5, "-"}, {6, 3, "1"}, {6, 4, "1"}, {5, 5, "1"}, {5, 3, "d"}, {5, 4, "d"}});
    BoardFixture f(rows, o);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ASSERT_EQ(probe.CountDrops(), 2);
    ASSERT_TRUE(b.PlayMove({5, 5}, {6, 5}));
    int dropsStates = 0;
    FieldState last = b.State();
    ASSERT_TRUE(f.RunUntil([&] {
        if (b.State() != last && b.State() == FieldState::Drops) {
            ++dropsStates;
            EXPECT_EQ(f.Cell(6, 3).state, CellState::Matched);
            EXPECT_EQ(f.Cell(6, 4).state, CellState::Matched);
            EXPECT_EQ(g_levelRules.dropsToFall, (std::vector<int> {201, 201}));
            EXPECT_TRUE(probe.DropCollected());
        }
        last = b.State();
        return !b.IsRunning();
    }));
    EXPECT_EQ(dropsStates, 1);
    EXPECT_EQ(probe.CountDrops(), 0);
    EXPECT_TRUE(b.IsWon());
}

// A drop under an obstacle in its column's exit is held there: the board
// comes to rest after a move (it once cycled between Fall and Drops for
// good) and the drop leaves through the exit once the obstacle is gone.
TEST(Drops, ADropHeldByAnObstacleWaitsForIt)
{
    BoardOptions o = RefillWithoutColoursOneAndTwo();
    o.configure = [base = o.configure] {
        base();
        g_levelRules.dropsToFall = {1};
    };
    const auto rows = Striped({{8, 1, "de"}, {0, 0, "1"}, {0, 1, "1"}, {1, 2, "1"}});
    BoardFixture f(rows, o);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    EXPECT_TRUE(probe.CollectDropsAtExit().empty());
    EXPECT_FALSE(probe.HasDropAtExit());

    ASSERT_TRUE(b.PlayMove({1, 2}, {0, 2}));
    ASSERT_TRUE(f.RunUntilIdle());
    EXPECT_TRUE(f.Cell(8, 1).IsDrop());
    EXPECT_TRUE(f.Cell(8, 1).obstacle);
    EXPECT_EQ(g_levelRules.dropsToFall, (std::vector<int> {101}));

    // The rope is gone: the next fall takes the drop out.
    f.Cell(8, 1).obstacle.reset();
    ASSERT_TRUE(b.PlayMove({7, 11}, {8, 11}));
    ASSERT_TRUE(f.RunUntil([&] { return !b.IsRunning() || (b.State() == FieldState::Idle && probe.CountDrops() == 0); }));
    EXPECT_EQ(g_levelRules.dropsToFall, (std::vector<int> {201}));
}

// ---- trucks and generators

TEST(MovingObstacles, TrucksAndGeneratorsActAfterAMove)
{
    // A truck leaving ropes and a box generator, both on a period of one
    // move; (3,3) down into (4,3) is the move. A goal keeps the level going.
    BoardOptions o = RefillWithoutColoursOneAndTwo();
    o.configure = [base = o.configure] {
        base();
        g_levelRules.chipsToCut = {100};
        g_levelRules.colorsToCut = {0};
    };
    const auto rows = Striped({{4, 4, "1"}, {4, 5, "1"}, {3, 3, "1"}, {7, 2, "bi1m1"}, {1, 9, "bj2m1"}});
    BoardFixture f(rows, o);
    Match3Field& b = f.Board();
    const Obstacle* truck = f.Cell(7, 2).obstacle.get();
    ASSERT_TRUE(truck);
    EXPECT_FLOAT_EQ(truck->moveCountdown, 1.0f);
    f.StepFor(2000); // nothing moves before a move is made
    EXPECT_EQ(f.Cell(7, 2).obstacle.get(), truck);
    EXPECT_TRUE(ObstaclesNamed(f, "wooden_box").empty());

    ASSERT_TRUE(b.PlayMove({3, 3}, {4, 3}));
    ASSERT_TRUE(f.RunUntil([&] {
        return b.State() == FieldState::Idle && truck->moveState == ObstacleMoveState::Idle &&
               !ObstaclesNamed(f, "rope").empty();
    }));
    // The generator put one box beside itself and waits a move again.
    const auto boxes = ObstaclesNamed(f, "wooden_box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsNeighbour(boxes[0], {1, 9}, false));
    EXPECT_EQ(f.Cell(1, 9).obstacle->moveState, ObstacleMoveState::Idle);
    EXPECT_FLOAT_EQ(f.Cell(1, 9).obstacle->genCountdown, 1.0f);
    // The truck drove to a neighbour and left a rope behind.
    const auto trucks = ObstaclesNamed(f, "truck2");
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_TRUE(IsNeighbour(trucks[0], {7, 2}, true));
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(7, 2)), "be1");
    EXPECT_EQ(f.Cell(trucks[0].row, trucks[0].column).kind, CellKind::EmptySlot);
    EXPECT_EQ(g_levelRules.movesMade, 1);
}

TEST(MovingObstacles, BlockedTrucksStayAndGeneratorsFillAroundTheirBoxes)
{
    // A truck in the corner with a wall, a box and a bonus chip around it.
    auto rows = TiledBoard({{{0, 0}, "bh1"}, {{0, 1}, "+"}, {{1, 0}, "1f"}, {{1, 1}, "1k1"},
                            // A generator whose four neighbours hold its boxes.
                            {{4, 4}, "bj1"},
                            {{3, 4}, "1f"},
                            {{4, 3}, "1f"},
                            {{4, 5}, "1f"},
                            {{5, 4}, "1f"},
                            // A generator walled in.
                            {{8, 10}, "bj1"},
                            {{7, 10}, "+"},
                            {{8, 9}, "-"},
                            {{8, 11}, "=1"}});
    BoardFixture f(rows);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    ReloadRows(f, rows);
    probe.StartObstacleMove({0, 0});
    EXPECT_EQ(f.Cell(0, 0).obstacle->moveState, ObstacleMoveState::Idle);
    EXPECT_EQ(f.Cell(0, 0).obstacle->targetCell, nullptr);

    const std::vector<CellPos> around {{3, 4}, {4, 3}, {4, 5}, {5, 4}};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        ReloadRows(f, rows);
        crt::srand(seed);
        probe.GenerateObstacle({4, 4});
        const auto boxes = ObstaclesNamed(f, "wooden_box");
        ASSERT_EQ(boxes.size(), 6u);
        for (const CellPos& p : boxes) {
            if (p == CellPos(1, 0) || std::find(around.begin(), around.end(), p) != around.end())
                continue;
            EXPECT_TRUE(std::any_of(around.begin(), around.end(), [&](const CellPos& a) { return IsNeighbour(a, p, false); }))
                << p.row << "," << p.column;
        }
    }
    const int before = b.CountObstacles();
    probe.GenerateObstacle({8, 10});
    EXPECT_EQ(b.CountObstacles(), before);
}

// The truck the board keeps: found by name, since it changes cells.
const Obstacle* TheTruck(BoardFixture& f)
{
    const auto cells = ObstaclesNamed(f, "truck1");
    return cells.size() == 1 ? f.Cell(cells[0].row, cells[0].column).obstacle.get() : nullptr;
}

TEST(MovingObstacles, ATimedTruckCountsItsPeriodOnlyWhilePlayRuns)
{
    // A timed truck (9 hit points, so no match breaks it) with a period of
    // 2 s whose first move comes after 1 s, on a level started for real: the
    // intro's drop (1 s) and the goal panel (3 s) do not count.
    BoardOptions o = WithGoals(Puzzle(), {100}, {0}, 30);
    o.realStart = true;
    auto rows = QuietBoard();
    ApplyCodes(rows, {{{8, 0}, "bh9t2s1000"}});
    BoardFixture f(rows, o);
    Match3Field& b = f.Board();
    float settleAt = -1.0f;
    std::vector<float> starts;
    bool wasMoving = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            const Obstacle* truck = TheTruck(f);
            if (!truck)
                return true;
            if (settleAt < 0.0f && b.State() == FieldState::Settle) {
                settleAt = f.elapsedMs;
                // Only the frame that entered the settling has counted.
                EXPECT_FLOAT_EQ(truck->moveCountdown, 1000.0f - f.frameMs);
            }
            const bool moving = truck->moveState == ObstacleMoveState::Moving;
            if (moving && !wasMoving)
                starts.push_back(f.elapsedMs);
            wasMoving = moving;
            return starts.size() == 2;
        },
        15000.0f));
    ASSERT_NE(TheTruck(f), nullptr);
    EXPECT_NEAR(settleAt, 4000.0f, f.frameMs);
    ASSERT_EQ(starts.size(), 2u);
    // 1 s of play, then the move (1 s) and the period (2 s).
    EXPECT_NEAR(starts[0] - settleAt, 1000.0f, f.frameMs);
    EXPECT_NEAR(starts[1] - starts[0], 3000.0f, f.frameMs);
    EXPECT_EQ(g_levelRules.movesMade, 0);
}

TEST(MovingObstacles, ATruckWhoseTargetIsTakenBeforeHalfTimeStaysAndMovesLater)
{
    // A truck in the corner whose one free neighbour is (1, 0): a wall on
    // its right, a bonus chip below it on the right.
    BoardFixture f(Striped({{0, 0, "bh1"}, {0, 1, "+"}, {1, 1, "1k1"}}), WithGoals(Puzzle(), {100}, {0}, 30));
    BoardProbe probe = f.Probe();
    const Obstacle* truck = f.Cell(0, 0).obstacle.get();
    ASSERT_NE(truck, nullptr);
    probe.StartObstacleMove({0, 0});
    ASSERT_EQ(truck->moveState, ObstacleMoveState::Moving);
    ASSERT_EQ(truck->targetCell, &f.Cell(1, 0));

    f.StepFor(400); // 40 % of its 1 s move
    f.Cell(1, 0).SetObstacle("rope", 1, true);
    f.StepFor(700); // past the end of the move
    EXPECT_EQ(f.Cell(0, 0).obstacle.get(), truck);
    EXPECT_EQ(truck->moveState, ObstacleMoveState::Idle);
    EXPECT_EQ(truck->ownCell, &f.Cell(0, 0));
    EXPECT_EQ(truck->targetCell, nullptr);
    EXPECT_FLOAT_EQ(truck->moveCountdown, 1.0f);            // its period: one move
    EXPECT_EQ(BoardFixture::CellCode(f.Cell(1, 0)), "4e1"); // the chip stays under the rope

    // The rope broken, the next move takes the cell at half time.
    f.Cell(1, 0).HitObstacle();
    probe.StartObstacleMove({0, 0});
    ASSERT_EQ(truck->targetCell, &f.Cell(1, 0));
    f.StepFor(490);
    EXPECT_EQ(f.Cell(0, 0).obstacle.get(), truck);
    f.StepFor(20);
    EXPECT_EQ(f.Cell(1, 0).obstacle.get(), truck);
    EXPECT_EQ(f.Cell(0, 0).obstacle.get(), nullptr);
}

TEST(MovingObstacles, ATruckArrivingOnADecidedLevelChangesNothing)
{
    // A slow truck starts at once; its half-way point falls inside the win
    // wave of a level won by the first move. The board must not fall again.
    BoardOptions o;
    o.configure = [] {
        ClearDescObstacles();
        DescObstacle truck;
        truck.name = "truck1";
        truck.type = 3;
        truck.moveTime = 5000;
        AddDescObstacle(truck);
    };
    auto rows = QuietBoard();
    ApplyCodes(rows, {{{8, 0}, "bht9s0"}});
    BoardFixture f(rows, o);
    Match3Field& b = f.Board();
    f.Step();
    const Obstacle* truck = f.Cell(8, 0).obstacle.get();
    ASSERT_EQ(truck->moveState, ObstacleMoveState::Moving);
    ASSERT_TRUE(b.PlayMove({1, 2}, {0, 2}));
    ASSERT_TRUE(f.RunUntil([&] { return b.State() == FieldState::WinWave; }));
    std::vector<FieldState> seen {b.State()};
    ASSERT_TRUE(f.RunUntil([&] {
        if (seen.back() != b.State())
            seen.push_back(b.State());
        return !b.IsRunning();
    }));
    EXPECT_EQ(seen, (std::vector<FieldState> {FieldState::WinWave, FieldState::Won}));
    EXPECT_NE(f.Cell(8, 0).obstacle.get(), truck); // it did change cells
    EXPECT_TRUE(b.IsWon());
}

} // namespace
