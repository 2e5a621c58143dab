#pragma once
// A picture of several cells hidden under tile layers; collected when every
// layer over it is broken.
#include "FieldTypes.h"

#include <string>
#include <vector>

class FieldObject {
public:
    std::string name;
    int row = -1;
    int column = -1;
    int width = 1;
    int height = 1;
    int angle = 0;
    bool active = true;

    bool Contains(const CellPos& p) const
    {
        return p.row >= row && p.row < row + height && p.column >= column && p.column < column + width;
    }
    std::vector<CellPos> GetCells() const
    {
        std::vector<CellPos> cells;
        for (int r = row; r < row + height; ++r)
            for (int c = column; c < column + width; ++c)
                cells.emplace_back(r, c);
        return cells;
    }
};
