#pragma once
// Match detection on a grid: windows of one chip colour, then merged groups.
#include "field/FieldCell.h"
#include "MatchGroup.h"

#include <vector>

// Every line of three in a row, then in a column, then every 2 x 2 square, of
// one chip colour (a chip under a rope still matches), each scan row by row.
std::vector<MatchGroup> FindMatchWindows(const FieldGrid& cells);

// Each group takes in every later group it shares a cell with.
void MergeMatchGroups(std::vector<MatchGroup>& groups);
