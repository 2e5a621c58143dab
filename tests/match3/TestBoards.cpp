/*
 * Builds and edits rows of cell codes for hand-made boards. ApplyCodes splits each row into codes,
 * overwrites single cells and joins the rows back with blanks. TiledBoard builds its base pattern
 * and then applies the puts. ReloadRows parses rows into a fixture's existing board.
 */
#include "TestBoards.h"

#include "BoardFixture.h"

void ApplyCodes(std::vector<std::string>& rows, const std::vector<CellCode>& puts)
{
    std::vector<std::vector<std::string>> codes;
    for (const std::string& row : rows)
        codes.push_back(SplitFieldLine(row));
    for (const CellCode& p : puts)
        codes[size_t(p.at.row)][size_t(p.at.column)] = p.code;
    rows.clear();
    for (const auto& row : codes) {
        std::string text;
        for (size_t c = 0; c < row.size(); ++c)
            text += (c ? " " : "") + row[c];
        rows.push_back(text);
    }
}

std::vector<std::string> TiledBoard(std::initializer_list<CellCode> puts)
{
    // Row 0 reads 1 2 1 2 ... and row 1 reads 4 5 4 5 ..., repeating in 2 x 2 blocks.
    static const char* const tile[2][2] = {{"1", "2"}, {"4", "5"}};
    std::vector<std::string> rows;
    for (int r = 0; r < kFieldRows; ++r) {
        std::string text;
        for (int c = 0; c < kFieldColumns; ++c)
            text += std::string(c ? " " : "") + tile[r % 2][c % 2];
        rows.push_back(text);
    }
    ApplyCodes(rows, puts);
    return rows;
}

void ReloadRows(BoardFixture& f, const std::vector<std::string>& rows)
{
    BoardProbe b = f.Probe();
    for (int r = 0; r < kFieldRows; ++r)
        b.ParseRow(r, SplitFieldLine(rows[size_t(r)]));
    b.ClearCellStates();
}
