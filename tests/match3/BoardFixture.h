#pragma once
// The board test fixture: builds a board from rows of cell codes, steps it
// with a fixed frame time and a fixed seed, and prints the grid back as cell
// codes. Every board test starts from it.
//
//   BoardFixture f({"1 1 2 1",
//                   "3 4 1 3"});
//   f.Move({0, 2}, {1, 2});      // the player's swap
//   f.RunUntilIdle();
//   EXPECT_EQ(f.Row(0), "...");
#include "BoardProbe.h"
#include "match3/field/Match3Field.h"
#include "records/GameSettings.h"

#include <functional>
#include <string>
#include <vector>

struct BoardOptions {
    // Colours of the level (Subset); the count is what matters for play.
    std::vector<std::string> colours {"1", "2", "3", "4", "5"};
    int moves = 30; // FullMoves
    GameMode mode = GameMode::Moves;
    unsigned seed = 1;     // crt::srand
    float frameMs = 10.0f; // g_frameTime of every step
    bool fast = false;     // the board's fast mode
    bool autoPlay = false; // an AutoPlayField: the board plays itself
    // Run the real start (intro, goal panel, start-board preparation) instead
    // of placing the board straight in Idle.
    bool realStart = false;
    // Applied to g_levelRules after the defaults and before the board is built.
    std::function<void()> configure;
};

class BoardFixture {
public:
    explicit BoardFixture(std::vector<std::string> rows, BoardOptions options = {});
    ~BoardFixture();

    Match3Field& Board() { return *m_board; }
    // The board's insides, for the tests that look at them.
    BoardProbe Probe() { return BoardProbe(*m_board); }
    FieldCell& Cell(int row, int column) { return Probe().At(row, column); }

    // One frame: the level rules (clock and board), the skeletons, the effect
    // host, the sound manager.
    void Step(int frames = 1);
    // Steps until ms of frame time have passed.
    void StepFor(float ms);
    // Steps until the predicate holds; false when maxMs ran out first.
    bool RunUntil(const std::function<bool()>& done, float maxMs = 20000.0f);
    // Until the board is Idle with no effect of it in flight.
    bool RunUntilIdle(float maxMs = 20000.0f);
    // Until the board is no longer running (won or lost).
    bool RunUntilOver(float maxMs = 60000.0f);
    // The player's swap of a and b (a == b: a bonus-chip click), then the
    // frames until the board is idle again. False when the board refused it.
    bool Move(CellPos a, CellPos b);
    // A press at the centre of a cell.
    void Press(CellPos p);

    // The grid as cell codes: one string per row, codes separated by blanks.
    std::vector<std::string> Grid() const;
    std::string Row(int row) const;
    static std::string CellCode(const FieldCell& cell);

    float elapsedMs = 0.0f;
    float frameMs;

private:
    Match3Field* m_board;
};

// A full board of four fixed colours without a match and with one move:
// (1, 2) up into (0, 2) makes a row of three in row 0.
std::vector<std::string> QuietBoard();
// A board that never matches by itself, however its columns fall: even
// columns alternate colours 3 and 4, odd columns 5 and 6. Colour 1 is free
// for the test's pattern; colour 2 keeps one move in the bottom-right corner
// ((7, 11) down into (8, 11)) so the board never needs a shuffle.
struct Put {
    int row;
    int column;
    const char* code;
};
std::vector<std::string> Striped(std::initializer_list<Put> puts);
// Six colours; no refill (destroyed chips leave empty slots at the top).
BoardOptions Puzzle();
// Six colours; the refill brings only colours 3..6, so colours 1 and 2 are
// never made by the refill.
BoardOptions RefillWithoutColoursOneAndTwo();
// The options with chip goals (counts and colour kinds) and a move limit added
// to whatever they configure already.
BoardOptions WithGoals(BoardOptions o, std::vector<int> chips, std::vector<int> colours, int moves);

// Registers the six obstacle kinds the level codes name, with test sounds.
void RegisterTestObstacles();
// The test's own temporary data folder with the file system pointed at it.
std::string MakeTestDataDir(const std::string& tag);
// Writes a text file into a folder, scrambled like the game's data files.
void WriteScrambled(const std::string& dir, const std::string& name, const std::string& text);
