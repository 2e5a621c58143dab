#pragma once
// Hand-made boards for the move, shuffle and piece tests.
#include "match3/field/FieldTypes.h"

#include <string>
#include <utility>
#include <vector>

class BoardFixture;

struct CellCode {
    CellPos at;
    const char* code;
};

// A full board of the fixed colours 1, 2, 4 and 5 in 2 x 2 tiles: no match
// and no move anywhere; colour 3 is left free for the test's pattern. The
// puts replace single cells.
std::vector<std::string> TiledBoard(std::initializer_list<CellCode> puts = {});

// Replaces single cells of rows of cell codes.
void ApplyCodes(std::vector<std::string>& rows, const std::vector<CellCode>& puts);

// Reads the rows into the board again (the fixture's start may have
// shuffled a board without moves) and clears every cell's state.
void ReloadRows(BoardFixture& f, const std::vector<std::string>& rows);
