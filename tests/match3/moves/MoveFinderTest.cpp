// The move finder, the hint pick and move scoring.
#include "BoardFixture.h"
#include "CRuntime.h"
#include "match3/levels/LevelRules.h"
#include "TestBoards.h"
#include "records/GameConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Colour kind 2 (code "3") at (4,4) and (4,5), one more at (3,3): moving
// (3,3) down into (4,3) makes a row of three.
std::vector<std::string> ExampleBoard(std::initializer_list<CellCode> extra = {})
{
    std::vector<CellCode> puts {{{4, 4}, "3"}, {{4, 5}, "3"}, {{3, 3}, "3"}};
    puts.insert(puts.end(), extra.begin(), extra.end());
    std::vector<std::string> rows = TiledBoard();
    ApplyCodes(rows, puts);
    return rows;
}

std::vector<CandidateMove> Moves(BoardFixture& f, const std::vector<std::string>& rows)
{
    ReloadRows(f, rows);
    f.Board().Finder().FindMoves();
    return f.Board().Finder().moves;
}

bool HasMove(const std::vector<CandidateMove>& moves, std::vector<CellPos> cells, CellPos partner)
{
    return std::any_of(moves.begin(), moves.end(),
                       [&](const CandidateMove& m) { return m.cells == cells && m.Partner() == partner; });
}

TEST(MoveFinder, FindsTheSwapThatCompletesARow)
{
    BoardFixture f(ExampleBoard());
    g_gameConfig.scorePerTile = {10, 20, 30};
    const auto moves = Moves(f, ExampleBoard());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].cells, (std::vector<CellPos> {{4, 4}, {4, 5}, {3, 3}}));
    EXPECT_EQ(moves[0].Partner(), CellPos(4, 3));
    EXPECT_EQ(moves[0].score, 60);
    EXPECT_EQ(f.Board().Finder().state, MoveFinder::kReady);
}

TEST(MoveFinder, WhatStandsOnTheCellsDecidesTheMove)
{
    // The example with one cell changed: the swap target, the moved chip or
    // a cell of the pair.
    struct Case {
        const char* what;
        CellCode change;
        size_t moves;
    } cases[] = {
        {"target is no cell", {{4, 3}, "-"}, 0},
        {"target is a wall", {{4, 3}, "+"}, 0},
        {"target is an empty slot", {{4, 3}, "b"}, 0},
        {"target chip under a rope", {{4, 3}, "1e"}, 0},
        {"target chip under a box", {{4, 3}, "1f"}, 0},
        {"moved chip under a rope", {{3, 3}, "3e"}, 0},
        {"pair cell under a box", {{4, 5}, "3f"}, 0},
        {"pair cell is a drop", {{4, 5}, "d"}, 0},
        {"target is a diamond", {{4, 3}, "a"}, 1},
        {"target is a drop", {{4, 3}, "d"}, 1},
        // The swap into a bonus chip, and the chip's own click.
        {"target is a colourless bonus chip", {{4, 3}, "bk5"}, 2},
    };
    BoardFixture f(ExampleBoard());
    for (const Case& c : cases) {
        const auto moves = Moves(f, ExampleBoard({c.change}));
        EXPECT_EQ(moves.size(), c.moves) << c.what;
        if (c.moves > 0) {
            EXPECT_TRUE(HasMove(moves, {{4, 4}, {4, 5}, {3, 3}}, {4, 3})) << c.what;
        }
    }
}

TEST(MoveFinder, OnlyChipColoursLineUp)
{
    // Diamonds, drops and colourless bonus chips in the shape of a move make
    // no match when swapped, so they are not moves.
    for (const char* code : {"a", "d", "bk0"}) {
        const auto rows = TiledBoard({{{4, 4}, code}, {{4, 5}, code}, {{3, 3}, code}});
        BoardFixture f(rows);
        const auto moves = Moves(f, rows);
        EXPECT_TRUE(moves.empty()) << code;
    }
    // A board whose only look-alike moves are diamonds is shuffled.
    BoardFixture f(TiledBoard({{{4, 4}, "a"}, {{4, 5}, "a"}, {{3, 3}, "a"}}));
    EXPECT_EQ(f.Board().State(), FieldState::Shuffle);
}

TEST(MoveFinder, OneMovePerChipAndTarget)
{
    // (3,4) moved down into (4,4) completes a row ((4,5), (4,6)) and a column
    // ((5,4), (6,4)): one move holding both, with the moved chip last. The
    // move of (4,5) into (4,4) makes only part of it and is dropped.
    const auto rows = TiledBoard({{{4, 5}, "3"}, {{4, 6}, "3"}, {{5, 4}, "3"}, {{6, 4}, "3"}, {{3, 4}, "3"}});
    BoardFixture f(rows);
    const auto moves = Moves(f, rows);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].cells, (std::vector<CellPos> {{4, 5}, {4, 6}, {5, 4}, {6, 4}, {3, 4}}));
    EXPECT_EQ(moves[0].Partner(), CellPos(4, 4));
}

TEST(MoveFinder, SquaresAndClicks)
{
    // Three of a 2 x 2 square and a fourth chip beside the gap.
    // (The wall keeps (5,6) from completing the row instead.)
    auto rows = TiledBoard({{{4, 4}, "3"}, {{4, 5}, "3"}, {{5, 4}, "3"}, {{5, 6}, "3"}, {{4, 6}, "+"}});
    BoardFixture f(rows);
    auto moves = Moves(f, rows);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source(), CellPos(5, 6));
    EXPECT_EQ(moves[0].Partner(), CellPos(5, 5));
    EXPECT_EQ(moves[0].cells.size(), 4u);

    // A colourless bonus chip is clicked; a coloured chip with a bonus is not.
    rows = TiledBoard({{{2, 2}, "bk7"}, {{6, 6}, "1k1"}});
    moves = Moves(f, rows);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].cells, std::vector<CellPos> {CellPos(2, 2)});
    EXPECT_EQ(moves[0].Partner(), CellPos(2, 2));
}

TEST(MoveFinder, NoMoveOnATiledBoardButTheQuickTestPasses)
{
    const auto rows = TiledBoard();
    BoardFixture f(rows);
    EXPECT_TRUE(Moves(f, rows).empty());
    // Any two pieces in line with a free swap pass the structural test.
    EXPECT_TRUE(f.Board().Finder().HasMove());
    // Chips alone between walls do not.
    std::vector<std::string> walled(kFieldRows, "+ + + + + + + + + + + +");
    walled[4] = "+ 1 + 2 + 1 + 2 + 1 + 2";
    ReloadRows(f, walled);
    EXPECT_FALSE(f.Board().Finder().HasMove());
}

// Every listed move, played on the grid, makes a match and is one the board
// accepts: on random boards with holes, walls, obstacles, diamonds, bonus
// chips (also under obstacles) and drops (also under obstacles).
TEST(MoveFinder, EveryListedMoveMatches)
{
    const char* const extras[] = {"-", "+", "0e", "0f", "0g", "a", "bk3", "0k1", "b", "d", "de", "df", "bk5e"};
    int checkedBoards = 0;
    size_t checkedMoves = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        crt::srand(seed);
        std::vector<std::string> rows;
        for (int r = 0; r < kFieldRows; ++r) {
            std::string row;
            for (int c = 0; c < kFieldColumns; ++c) {
                const int x = crt::rand() % 44;
                row += (c ? " " : "") + std::string(x < int(std::size(extras)) ? extras[x] : "0");
            }
            rows.push_back(row);
        }
        BoardOptions o;
        o.seed = seed;
        o.configure = [] { g_levelRules.dropsToFall = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; };
        BoardFixture f(rows, o);
        Match3Field& b = f.Board();
        BoardProbe probe = f.Probe();
        ReloadRows(f, rows);
        probe.PrepareStartBoard();
        probe.FindMatches();
        if (!probe.Groups().empty())
            continue; // not settled: nothing to check against
        ++checkedBoards;
        b.Finder().FindMoves();
        const auto moves = b.Finder().moves;
        checkedMoves += moves.size();
        for (const CandidateMove& m : moves) {
            const CellPos s = m.Source();
            const CellPos p = m.Partner();
            EXPECT_TRUE(b.AcceptsMove(s, p)) << "seed " << seed << " move " << s.row << "," << s.column << " -> "
                                             << p.row << "," << p.column;
            if (s == p) {
                EXPECT_TRUE(probe.At(s.row, s.column).IsBonusChip());
                continue;
            }
            probe.At(s.row, s.column).SwapContent(probe.At(p.row, p.column));
            probe.FindMatches();
            EXPECT_FALSE(probe.Groups().empty()) << "seed " << seed << " move " << s.row << "," << s.column << " -> "
                                                 << p.row << "," << p.column;
            probe.At(s.row, s.column).SwapContent(probe.At(p.row, p.column));
        }
        // Sorted best first.
        EXPECT_TRUE(std::is_sorted(moves.begin(), moves.end(), MoveFinder::CompareScore));
    }
    // Unsettled boards are passed over: enough must remain to mean something.
    EXPECT_GE(checkedBoards, 15);
    EXPECT_GE(checkedMoves, 100u);
}

// The start-board passes ask only whether the full search would list a
// move: on a moveless board changed in a few random cells (chips, bonus
// chips, obstacles, holes), the answer must match the full search's list.
TEST(MoveFinder, TheQuickAnswerAgreesWithTheFullSearch)
{
    const char* const codes[] = {"1", "2", "3", "4", "3", "3", "bk3", "0k1", "a", "0e", "3f", "-", "d"};
    const auto tiled = TiledBoard();
    BoardFixture f(tiled);
    MoveFinder& finder = f.Board().Finder();
    int withMove = 0, without = 0;
    for (unsigned seed = 1; seed <= 80; ++seed) {
        crt::srand(seed);
        std::vector<CellCode> puts;
        for (unsigned k = 0; k < seed % 9; ++k)
            puts.push_back({{crt::rand() % kFieldRows, crt::rand() % kFieldColumns},
                            codes[size_t(crt::rand()) % std::size(codes)]});
        std::vector<std::string> rows = tiled;
        ApplyCodes(rows, puts);
        const bool listed = !Moves(f, rows).empty();
        EXPECT_EQ(finder.HasAnyMove(), listed) << "seed " << seed;
        ++(listed ? withMove : without);
    }
    EXPECT_GT(withMove, 10);
    EXPECT_GT(without, 10);
}

TEST(MoveFinder, MakeMoveBringsAChipOfThePairsColour)
{
    const auto rows = TiledBoard({{{4, 4}, "3"}, {{4, 5}, "3"}, {{0, 11}, "3"}});
    BoardFixture f(rows);
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    // Fixed chips are never moved.
    ReloadRows(f, rows);
    b.Finder().MakeMove();
    EXPECT_EQ(f.Grid(), rows);
    // Loose chips are.
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            probe.At(r, c).fixed = false;
    b.Finder().MakeMove();
    b.Finder().FindMoves();
    EXPECT_FALSE(b.Finder().moves.empty());
}

TEST(MoveFinder, HintPickAmongTheBestMoves)
{
    BoardFixture f(QuietBoard());
    MoveFinder& finder = f.Board().Finder();
    struct Case {
        int pctg;
        int moves;
        int modulus; // 0: no draw
        int fixed;
    } cases[] = {
        {33, 10, 4, 0},
        {0, 10, 1, 0},
        {100, 10, 11, 0},
        {-10, 10, 1, 0},  // taken as 0
        {250, 10, 11, 0}, // taken as 100
        {33, 1, 0, 0},
        {33, 0, 0, -1},
    };
    for (const Case& c : cases) {
        finder.moves.assign(size_t(c.moves), CandidateMove {{{1, 1}}, 1, 1, 0});
        finder.goodHintsPctg = c.pctg;
        for (unsigned seed = 1; seed <= 5; ++seed) {
            crt::srand(seed);
            const int expected = c.modulus ? crt::rand() % c.modulus : c.fixed;
            crt::srand(seed);
            EXPECT_EQ(finder.PickMove(), expected) << c.pctg << " of " << c.moves;
            EXPECT_EQ(finder.selected, expected);
        }
    }
    CandidateMove out {{{2, 2}}, 2, 2, 5};
    finder.GetMove(10, out);
    EXPECT_TRUE(out.cells.empty());
    // The hint with a negative percentage (-10 of 10 moves once divided by
    // zero) shows the best move, whatever the generator draws.
    finder.moves.assign(10, CandidateMove {{{1, 1}}, 1, 1, 0});
    finder.goodHintsPctg = -10;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        crt::srand(seed);
        finder.selected = 7;
        f.Probe().ShowHint();
        EXPECT_EQ(finder.selected, 0);
    }
}

// ---- scoring

struct ScoreCase {
    const char* what;
    std::vector<CellCode> puts;
    std::vector<CellPos> cells;
    int score;
    std::function<void()> configure;
};

TEST(MoveScoring, ScoresOfSimulatedMoves)
{
    const std::vector<CellPos> row3 {{4, 3}, {4, 4}, {4, 5}};
    const ScoreCase cases[] = {
        {"run of three", {}, row3, 60, nullptr},
        {"run of five", {}, {{4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}, 120, nullptr},
        {"row bonus in a run of three", {{{4, 4}, "1k1"}}, row3, 60 + 9 * 10, nullptr},
        {"row bonus in a row with gaps", {{{4, 4}, "1k1"}, {{4, 0}, "-"}, {{4, 11}, "+"}}, row3, 60 + 7 * 10, nullptr},
        {"cross bonus firing a row bonus", {{{4, 4}, "1k5"}, {{3, 4}, "2k1"}}, row3, 60 + 2 * 10 + 11 * 10, nullptr},
        // Colour 1 (kind 0) still needed twice: three of it count 2, one 1.
        {"goal chips, three of them", {{{4, 3}, "1"}, {{4, 4}, "1"}, {{4, 5}, "1"}}, row3, 60 + 2 * 5000, [] {
             g_levelRules.chipsToCut = {5};
             g_levelRules.colorsToCut = {0};
         }},
        {"goal chips, one of them", {{{4, 3}, "1"}, {{4, 4}, "2"}, {{4, 5}, "2"}}, row3, 60 + 5000, [] {
             g_levelRules.chipsToCut = {5};
             g_levelRules.colorsToCut = {0};
         }},
        // A drop at (3,4): the cells below it and beside below it, and the
        // cells within a column of it elsewhere.
        {"drop above the run", {{{3, 4}, "d"}}, row3, 60 + 3 * 5000, [] { g_levelRules.dropsToFall = {1}; }},
        {"drop beside, two rows up", {{{2, 6}, "d"}}, row3, 60 + 500, [] { g_levelRules.dropsToFall = {1}; }},
        // Boxes are hit by a match beside them, ropes and metal only on
        // their own cell; each hit adds S(0) + ... + S(3).
        {"box beside", {{{3, 4}, "1f"}}, row3, 60 + 90, nullptr},
        {"two boxes beside, obstacles required", {{{3, 4}, "1f"}, {{5, 5}, "1f2"}}, row3, 60 + 2 * 90 + 2 * 5000, [] { g_levelRules.destroyObstaclesRequired = true; }},
        {"rope beside", {{{3, 4}, "1e"}}, row3, 60, nullptr},
        // A diamond beside adds S(1) + ... + S(4).
        {"diamond beside", {{{5, 3}, "a"}}, row3, 60 + 110, nullptr},
        {"diamond beside a cell a bonus reaches", {{{4, 4}, "1k2"}, {{0, 3}, "a"}}, row3, 60 + 8 * 10, nullptr},
    };
    for (const ScoreCase& c : cases) {
        BoardOptions o;
        o.configure = c.configure;
        std::vector<std::string> rows = TiledBoard();
        ApplyCodes(rows, c.puts);
        BoardFixture f(rows, o);
        ReloadRows(f, rows);
        g_gameConfig.scorePerTile = {10, 20, 30};
        g_levelRules.chipsCut.assign(g_levelRules.chipsToCut.size(), 3);
        BoardProbe probe = f.Probe();
        EXPECT_EQ(probe.ScoreMove(c.cells, probe.ListDrops()), c.score) << c.what;
        for (int r = 0; r < kFieldRows; ++r)
            for (int col = 0; col < kFieldColumns; ++col)
                ASSERT_EQ(probe.At(r, col).state, CellState::Idle) << c.what; // marks removed
    }
}

TEST(MoveScoring, FieldObjectCellsAndTheOrderOfEqualScores)
{
    BoardFixture f(TiledBoard());
    Match3Field& b = f.Board();
    BoardProbe probe = f.Probe();
    g_gameConfig.scorePerTile = {10, 20, 30};
    b.AddFieldObject("idol, 3, 4, 2, 2, 0");
    EXPECT_EQ(probe.ScoreMove({{4, 3}, {4, 4}, {4, 5}}, {}), 60 + 2 * 5000);
    probe.FieldObjects()[0]->active = false;
    EXPECT_EQ(probe.ScoreMove({{4, 3}, {4, 4}, {4, 5}}, {}), 60);

    // Equal scores keep the finder's order; a better move goes first.
    std::vector<CandidateMove> moves {{{{0, 0}, {0, 1}, {0, 2}}, 0, 3, 0},
                                      {{{2, 0}, {2, 1}, {2, 2}}, 2, 3, 0},
                                      {{{6, 0}, {6, 1}, {6, 2}, {6, 3}}, 6, 4, 0},
                                      {{{8, 0}, {8, 1}, {8, 2}}, 8, 3, 0}};
    b.ScoreMoves(moves);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[0].Source(), CellPos(6, 3));
    EXPECT_EQ(moves[1].Source(), CellPos(0, 2));
    EXPECT_EQ(moves[2].Source(), CellPos(2, 2));
    EXPECT_EQ(moves[3].Source(), CellPos(8, 2));
    EXPECT_EQ(moves[1].score, 60);
}

TEST(MoveScoring, AnEmptyScoreListScoresNothingButGoals)
{
    BoardOptions o;
    o.configure = [] {
        g_levelRules.chipsToCut = {5};
        g_levelRules.colorsToCut = {0};
    };
    const auto rows = TiledBoard({{{4, 3}, "1"}});
    BoardFixture f(rows, o);
    ReloadRows(f, rows);
    g_gameConfig.scorePerTile.clear();
    // Two of colour 1 among the cells.
    EXPECT_EQ(f.Probe().ScoreMove({{4, 3}, {4, 4}, {4, 5}}, {}), 2 * 5000);
}

} // namespace
