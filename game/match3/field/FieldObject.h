#pragma once
// A picture of several cells hidden under tile layers; collected when every
// layer over it is broken. The board keeps, places and collects them.
#include "FieldTypes.h"
#include "SpineAnimation/SpineHandle.h"

#include <memory>
#include <string>
#include <vector>

class FieldObject {
public:
    FieldObject() = default;
    // Hands its skeleton back to the pool.
    ~FieldObject();
    FieldObject(const FieldObject&) = delete;
    FieldObject& operator=(const FieldObject&) = delete;

    // One entry of a level's <FieldObjects> section, split at commas: name,
    // row, column, width, height, angle. Null when an item is missing. The
    // object shows a "totems" skeleton with its name as skin, looping
    // "stand" at scale 1 (none when "totems" was never loaded).
    static std::unique_ptr<FieldObject> Create(const std::vector<std::string>& items);

    // Appends the footprint row by row (cells off the board included).
    void GetCells(std::vector<CellPos>& list) const;
    std::vector<CellPos> GetCells() const
    {
        std::vector<CellPos> cells;
        GetCells(cells);
        return cells;
    }
    // Some footprint cell is in the list.
    bool Overlaps(const std::vector<CellPos>& list) const;
    bool Contains(const CellPos& p) const
    {
        return p.row >= row && p.row < row + height && p.column >= column && p.column < column + width;
    }

    std::string name; // also the skin of its skeleton
    int row = -1;
    int column = -1;
    int width = 1;
    int height = 1;
    float angle = 0.0f;
    bool active = true;
    SpineHandle animation;
};
