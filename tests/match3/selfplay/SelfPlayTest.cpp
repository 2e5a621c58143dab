// Long random play through the board's own move list, under the sanitizers:
// no crash, no hole that no chip can fill, every cell consistent at rest, and
// after every frame every moving cell, obstacle, timer and hit mark watched
// by the frame's updates.
#include "BoardFixture.h"
#include "CRuntime.h"
#include "match3/media/GameEffects.h"
#include "match3/levels/LevelRules.h"

#include <gtest/gtest.h>

namespace {

// One test board layout: code maps a row and column to that cell's code, which the loop below
// joins into space-separated field rows, and configure is handed to the fixture as o.configure to
// set the rule fields this layout needs.
struct LevelShape {
    const char* name;
    std::function<std::string(int r, int c)> code;
    std::function<void()> configure;
};

// Checks the board at rest; returns a description of the first fault.
std::string CheckAtRest(BoardFixture& f)
{
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    // Colour chips use kinds 0 to n-1, so with four colours a cell of kind 4 that is none of the
    // special kinds fails the check below.
    const int n = g_levelRules.ColourCount();
    // Counted here and compared after the scan with the bonus-birth effects still running on this
    // board.
    int birthSlots = 0;
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = f.Cell(r, c);
            const std::string where = " at " + std::to_string(r) + "," + std::to_string(c) + " " +
                                      BoardFixture::CellCode(cell);
            const int k = cell.kind;
            const bool valid = (k >= 0 && k < n) || k == CellKind::ColourlessBonus || k == CellKind::EmptySlot ||
                               CellKind::IsVoid(k) || k == CellKind::Diamond || CellKind::IsDrop(k);
            if (!valid)
                return "bad kind" + where;
            if (BonusIndex(cell.bonus) < 0 || BonusIndex(cell.bonus) >= kBonusKindCount)
                return "bad bonus" + where;
            if (k == CellKind::ColourlessBonus && cell.bonus == BonusKind::None)
                return "bonus chip without bonus" + where;
            if (k == CellKind::BirthSlot)
                ++birthSlots;
            // Void cells still had kind and bonus checked above, but they are exempt from the
            // idle, path, slide and hole checks below.
            if (cell.IsVoid())
                continue;
            if (cell.state != CellState::Idle || HasTimer(cell.timer))
                return "state left" + where;
            if (cell.HasFallPath())
                return "path left" + where;
            if (cell.slideFlag)
                return "slide flag left" + where;
            // Slots holding an obstacle and all slots in puzzle levels are exempt from the hole
            // check.
            if (k == CellKind::EmptySlot && !cell.obstacle && !g_levelRules.puzzle) {
                // An empty slot that the refill reaches must have been filled.
                bool open = true;
                // Walks up the column from the row above; any obstacle or wall on the way blocks
                // the refill and excuses the hole, but reaching row 0 with nothing in the way
                // makes it a fault.
                for (int up = r - 1; up >= 0 && open; --up) {
                    const FieldCell& above = f.Cell(up, c);
                    if (above.obstacle || CellKind::IsWall(above.kind))
                        open = false;
                }
                if (open)
                    return "unfilled hole" + where;
            }
        }
    }
    // Each reserved slot needs a bonus-birth effect on this board; more slots than effects means a
    // slot is left reserved with nothing coming to fill it.
    if (birthSlots > CountBoardEffects(b.Id(), BoardBoundFX::kBonusBirth))
        return "reserved slot without a bonus on its way";
    if (probe.NeedsSlide())
        return "a slide was left undone";
    // An empty string means no fault, which is what the caller's ASSERT_EQ against "" expects.
    return {};
}

// The frame's cell, obstacle and timer updates visit only the cells they
// watch: a cell that moves (a fall, a slide, a delayed animation), holds an
// obstacle, or has a timer or a hit mark must be one of them.
std::string CheckCellsWatched(BoardFixture& f)
{
    const BoardProbe probe = f.Probe();
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            const FieldCell& cell = f.Cell(r, c);
            // Timers and hit marks are both checked against the same timer watch.
            const bool timed = HasTimer(cell.timer) || probe.HasHitMark(r, c);
            // Only the first failing category is reported, tried in the order motion, obstacle,
            // then timer.
            const char* fault = cell.HasMotion() && !probe.WatchesMotion(r, c)  ? "moving cell"
                                : cell.obstacle && !probe.WatchesObstacle(r, c) ? "obstacle"
                                : timed && !probe.WatchesTimer(r, c)            ? "timer or hit mark"
                                                                                : nullptr;
            if (fault)
                return std::string(fault) + " not watched at " + std::to_string(r) + "," + std::to_string(c) +
                       " in state " + std::to_string(int(f.Board().State()));
        }
    return {};
}

TEST(SelfPlay, ThousandsOfRandomMovesKeepTheBoardConsistent)
{
    const std::vector<LevelShape> shapes = {
        {"plain", [](int, int) { return std::string("0"); },
         [] {
             g_levelRules.chipsToCut = {40, 40};
             g_levelRules.colorsToCut = {0, 2};
         }},
        {"holes and walls",
         [](int r, int c) {
             if ((r == 3 && c % 4 == 1) || (r == 6 && c == 6))
                 return std::string("=1");
             if (r == 8 && (c == 0 || c == 11))
                 return std::string("-");
             if (r == 4 && c == 5)
                 return std::string("-");
             return std::string("0");
         },
         [] {}},
        {"obstacles and movers",
         [](int r, int c) {
             // Scatters the three obstacle codes over cells whose running index r*12+c leaves 3, 7
             // or 11 modulo 17; for example cell 0,3 gets "0e2" and cell 0,7 gets "0f1".
             const int k = (r * 12 + c) % 17;
             if (k == 3)
                 return std::string("0e2");
             if (k == 7)
                 return std::string("0f1");
             if (k == 11)
                 return std::string("0g2");
             if (r == 2 && c == 2)
                 return std::string("bh2m2");
             if (r == 6 && c == 9)
                 return std::string("bi1t3");
             if (r == 7 && c == 3)
                 return std::string("bj3m3");
             return std::string("0");
         },
         [] { g_levelRules.destroyObstaclesRequired = true; }},
        {"drops, diamonds and coloured bonuses",
         [](int r, int c) { return (r == 0 && c == 4) ? std::string("d") : std::string("0"); },
         [] {
             g_levelRules.dropsToFall = {1, 2, 1, 3};
             g_levelRules.maxDropsOnField = 2;
             g_levelRules.diamondsToFall = {1, 3, 5, 8, 13};
             g_levelRules.maxColoredBonusesOnField = 3;
             g_levelRules.coloredBonusDropDelay = 1;
         }},
        {"tiles, bonus chips and goals",
         [](int r, int c) {
             if (r == 4 && c == 4)
                 return std::string("bk9");
             if (r == 2 && c == 8)
                 return std::string("bk11");
             if (r == 6 && c == 1)
                 return std::string("3k1");
             // Cells whose r+c is a multiple of 3 get "0x" and the rest "0y"; cell 0,0 gets "0x"
             // and cell 0,1 gets "0y".
             return std::string((r + c) % 3 ? "0y" : "0x");
         },
         [] {
             g_levelRules.chipsToCut = {15, 10, 5};
             g_levelRules.colorsToCut = {0, 1, 107};
             g_levelRules.boomerangColors = {2};
         }},
        {"puzzle", [](int r, int) { return r < 3 ? std::string("-") : std::string("0"); },
         [] { g_levelRules.puzzle = true; }},
        // Drops held by obstacles: in a column's exit row (under a rope, a
        // box and a metal box) and higher up, where a move must not be
        // offered that the board then refuses.
        {"drops under obstacles",
         [](int r, int c) {
             // The exit-row drops sit in columns 1, 5 and 9: "de" in column 1, "df" in column 5
             // and "dg" in column 9.
             if (r == 8 && c % 4 == 1)
                 return std::string(c == 1 ? "de" : c == 5 ? "df"
                                                           : "dg");
             if ((r == 4 && c == 6) || (r == 2 && c == 10))
                 return std::string("df2");
             if (r == 8 && c == 7)
                 return std::string("-");
             if (r == 7 && c == 7)
                 return std::string("dg");
             return std::string("0");
         },
         [] {
             g_levelRules.dropsToFall = {1};
             g_levelRules.maxDropsOnField = 3;
         }},
    };

    int totalMoves = 0;
    int levels = 0;
    // The loop stops at 2000 moves, or after seed 399 if fewer moves were played; the checks after
    // the loop catch that shortfall.
    for (unsigned seed = 1; totalMoves < 2000 && seed < 400; ++seed) {
        // Seed 1 takes "holes and walls" and seed 7 wraps round to "plain", so seeds 1 to 7 cover
        // all seven shapes.
        const LevelShape& shape = shapes[seed % shapes.size()];
        std::vector<std::string> rows;
        for (int r = 0; r < kFieldRows; ++r) {
            std::string row;
            for (int c = 0; c < kFieldColumns; ++c)
                row += (c ? " " : "") + shape.code(r, c);
            rows.push_back(row);
        }
        BoardOptions o;
        o.seed = seed;
        o.moves = 40;
        o.frameMs = 16.0f;
        o.fast = seed % 2 == 0;
        o.realStart = true;
        // Seeds that are multiples of 3 play with four colours, all others with five.
        o.colours = seed % 3 ? std::vector<std::string> {"1", "2", "3", "4", "5"}
                             : std::vector<std::string> {"1", "2", "3", "4"};
        o.configure = shape.configure;
        BoardFixture f(rows, o);
        Match3Field& b = f.Board();
        SCOPED_TRACE(std::string(shape.name) + ", seed " + std::to_string(seed));
        ++levels;
        // Declared outside the move loop and filled only once, so the first unwatched cell of the
        // level is kept and CheckCellsWatched stops running after it.
        std::string unwatched;
        while (b.IsRunning()) {
            // The predicate runs during the frames RunUntil steps, so the watch check covers every
            // one of them; waiting stops once the board is Idle or the level has ended, and fails
            // after the 60000 limit.
            ASSERT_TRUE(f.RunUntil(
                [&] {
                    if (unwatched.empty())
                        unwatched = CheckCellsWatched(f);
                    return b.State() == FieldState::Idle || !b.IsRunning();
                },
                60000))
                << "stuck in state " << int(b.State());
            // Checked only after the wait, so the failure names the number of moves played so far.
            ASSERT_EQ(unwatched, "") << "after move " << totalMoves;
            // A level that ended during the frames is not checked at rest.
            if (!b.IsRunning())
                break;
            const std::string fault = CheckAtRest(f);
            ASSERT_EQ(fault, "") << "after move " << totalMoves;
            const auto& moves = b.Finder().moves;
            // A running board at rest must always offer at least one move.
            ASSERT_FALSE(moves.empty());
            // Picks from the finder's list using crt::rand modulo the list size.
            const CandidateMove& m = moves[size_t(crt::rand()) % moves.size()];
            // The board must accept any move its own finder lists.
            ASSERT_TRUE(b.PlayMove(m.Source(), m.Partner()));
            ++totalMoves;
            // Every move must start something: a swap that goes somewhere.
            ASSERT_EQ(b.State(), FieldState::Swap);
            f.Step();
        }
    }
    // Fails if the seed cap ended the loop before 2000 moves were played.
    EXPECT_GE(totalMoves, 2000);
    // More than six levels means seeds 1 to 7 were all played, so every shape ran at least once.
    EXPECT_GT(levels, 6);
}

} // namespace
