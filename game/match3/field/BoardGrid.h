#pragma once
// The 9 x 12 grid of one board, over any cell type: the live cells of the
// board, or a light copy that a move is tried on. Positions outside the board
// give no cell; scans run row by row from row 0 (columns left to right) unless
// they ask for columns first.
#include "FieldTypes.h"

#include <array>
#include <cstddef>
#include <vector>

enum class ScanOrder {
    RowsFirst,    // row 0 left to right, then row 1 ...
    ColumnsFirst, // column 0 top to bottom, then column 1 ...
};

template <typename Cell>
class BoardGrid {
public:
    static constexpr bool Contains(int row, int column)
    {
        return row >= 0 && row < kFieldRows && column >= 0 && column < kFieldColumns;
    }
    static constexpr bool Contains(const CellPos& p) { return Contains(p.row, p.column); }
    static constexpr size_t IndexOf(int row, int column) { return size_t(row * kFieldColumns + column); }
    static constexpr CellPos PosAt(size_t index) { return {int(index) / kFieldColumns, int(index) % kFieldColumns}; }

    // Unchecked access: the position must be on the board.
    Cell& At(int row, int column) { return m_cells[IndexOf(row, column)]; }
    const Cell& At(int row, int column) const { return m_cells[IndexOf(row, column)]; }
    Cell& At(const CellPos& p) { return At(p.row, p.column); }
    const Cell& At(const CellPos& p) const { return At(p.row, p.column); }

    // Checked access: null off the board.
    Cell* Find(int row, int column) { return Contains(row, column) ? &At(row, column) : nullptr; }
    const Cell* Find(int row, int column) const { return Contains(row, column) ? &At(row, column) : nullptr; }
    Cell* Find(const CellPos& p) { return Find(p.row, p.column); }
    const Cell* Find(const CellPos& p) const { return Find(p.row, p.column); }

    // By row-major index 0 .. kFieldCells - 1.
    static constexpr size_t size() { return kFieldCells; }
    Cell& operator[](size_t index) { return m_cells[index]; }
    const Cell& operator[](size_t index) const { return m_cells[index]; }

    // The index and position of a cell of this grid.
    size_t IndexOfCell(const Cell& cell) const { return size_t(&cell - m_cells.data()); }
    CellPos PosOf(const Cell& cell) const { return PosAt(IndexOfCell(cell)); }

    // Every cell, row by row.
    auto begin() { return m_cells.begin(); }
    auto end() { return m_cells.end(); }
    auto begin() const { return m_cells.begin(); }
    auto end() const { return m_cells.end(); }

    // The positions whose cell satisfies pred(cell, position), in scan order.
    template <typename Pred>
    std::vector<CellPos> Where(Pred pred, ScanOrder order = ScanOrder::RowsFirst) const
    {
        std::vector<CellPos> found;
        if (order == ScanOrder::RowsFirst) {
            for (int r = 0; r < kFieldRows; ++r)
                for (int c = 0; c < kFieldColumns; ++c)
                    if (pred(At(r, c), CellPos(r, c)))
                        found.emplace_back(r, c);
        } else {
            for (int c = 0; c < kFieldColumns; ++c)
                for (int r = 0; r < kFieldRows; ++r)
                    if (pred(At(r, c), CellPos(r, c)))
                        found.emplace_back(r, c);
        }
        return found;
    }

    template <typename Pred>
    int Count(Pred pred) const
    {
        int n = 0;
        for (const Cell& cell : m_cells)
            n += pred(cell) ? 1 : 0;
        return n;
    }

private:
    std::array<Cell, kFieldCells> m_cells {};
};
