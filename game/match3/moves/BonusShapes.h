#pragma once
// The cells each bonus kind hits around the cell where it fires, and the ring
// (distance from that cell) of each, which delays the hit by ring x 100 ms.
#include "field/FieldTypes.h"

#include <vector>

struct BonusShape {
    std::vector<CellPos> offsets; // {row step, column step}; row +1 is down
    std::vector<int> phases;      // ring of each offset
};

// The 13 shapes, indexed by bonus kind (0..12). Built once, read-only.
const BonusShape& GetBonusShape(BonusKind bonusKind);
