#pragma once
// Where a boomerang flies: the first rule of an ordered list that still finds
// a cell no other boomerang or pending hit has claimed.
#include "field/FieldCell.h"

#include <memory>
#include <vector>

class FieldObject;
class LevelRules;

struct BoomerangScene {
    const FieldGrid& cells;
    const std::vector<std::unique_ptr<FieldObject>>& fieldObjects;
    const LevelRules& rules;
    CellPos firing;
};

// The candidates of the first rule that has unclaimed ones, in its scan
// order; empty when every rule comes up empty.
std::vector<CellPos> FindBoomerangTargets(const BoomerangScene& scene, const std::vector<CellPos>& claimed);
