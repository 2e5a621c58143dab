#include "BoomerangTargets.h"

#include "field/FieldObject.h"
#include "GridRules.h"
#include "levels/LevelRules.h"

#include <algorithm>

namespace {

// The first chip goal of the colour is not complete yet (a colour without a
// chip goal has none open).
bool GoalOpen(const LevelRules& rules, int kind)
{
    for (size_t i = 0; i < rules.colorsToCut.size() && i < rules.chipsToCut.size(); ++i) {
        if (rules.colorsToCut[i] == kind)
            return i < rules.chipsCut.size() && rules.chipsCut[i] < rules.chipsToCut[i];
    }
    return false;
}

bool DropAbove(const FieldGrid& cells, const CellPos& p)
{
    for (int r = 0; r < p.row; ++r)
        if (cells.At(r, p.column).IsDrop())
            return true;
    return false;
}

bool HasActiveObject(const BoomerangScene& s)
{
    for (const auto& object : s.fieldObjects)
        if (object->active)
            return true;
    return false;
}

// The cells of the scene whose cell and position satisfy pred, in order.
template <typename Pred>
std::vector<CellPos> Scan(const BoomerangScene& s, ScanOrder order, Pred pred)
{
    return s.cells.Where([&](const FieldCell& cell, const CellPos& p) { return pred(s, cell, p); }, order);
}

struct BoomerangRule {
    bool (*applies)(const BoomerangScene&);
    std::vector<CellPos> (*collect)(const BoomerangScene&);
};

// The rules, tried in this order.
const BoomerangRule kBoomerangRules[] = {
    // Chips of the level's boomerang colours whose goal is still open.
    {[](const BoomerangScene& s) { return !s.rules.boomerangColors.empty(); },
     [](const BoomerangScene& s) {
         return Scan(s, ScanOrder::RowsFirst, [](const BoomerangScene& t, const FieldCell& cell, const CellPos&) {
             const auto& colours = t.rules.boomerangColors;
             return cell.kind != CellKind::EmptySlot && !cell.IsVoid() &&
                    std::find(colours.begin(), colours.end(), cell.kind) != colours.end() &&
                    GoalOpen(t.rules, cell.kind);
         });
     }},
    // Drops held by an obstacle.
    {[](const BoomerangScene& s) { return !s.rules.dropsToFall.empty(); },
     [](const BoomerangScene& s) {
         return Scan(s, ScanOrder::RowsFirst, [](const BoomerangScene&, const FieldCell& cell, const CellPos&) {
             return cell.IsDrop() && cell.obstacle;
         });
     }},
    // Obstacles under a drop of their column.
    {[](const BoomerangScene& s) { return !s.rules.dropsToFall.empty(); },
     [](const BoomerangScene& s) {
         return Scan(s, ScanOrder::ColumnsFirst, [](const BoomerangScene& t, const FieldCell& cell, const CellPos& p) {
             return !cell.IsDrop() && cell.obstacle && DropAbove(t.cells, p);
         });
     }},
    // Any cell under a drop of its column (walls in between do not stop it).
    {[](const BoomerangScene& s) { return !s.rules.dropsToFall.empty(); },
     [](const BoomerangScene& s) {
         return Scan(s, ScanOrder::ColumnsFirst, [](const BoomerangScene& t, const FieldCell& cell, const CellPos& p) {
             return !cell.IsVoid() && !cell.IsDrop() && DropAbove(t.cells, p);
         });
     }},
    // Tiled cells over the field objects still to collect, object by object.
    {HasActiveObject,
     [](const BoomerangScene& s) {
         std::vector<CellPos> list;
         for (const auto& object : s.fieldObjects) {
             if (!object->active)
                 continue;
             for (const CellPos& p : object->GetCells()) {
                 const FieldCell* cell = s.cells.Find(p);
                 if (cell && cell->tileLayers > 0)
                     list.push_back(p);
             }
         }
         return list;
     }},
    // Every obstacle.
    {[](const BoomerangScene&) { return true; },
     [](const BoomerangScene& s) {
         return Scan(s, ScanOrder::RowsFirst,
                     [](const BoomerangScene&, const FieldCell& cell, const CellPos&) { return bool(cell.obstacle); });
     }},
    // Chips whose colour goal is still open.
    {[](const BoomerangScene& s) { return !s.rules.chipsToCut.empty(); },
     [](const BoomerangScene& s) {
         return Scan(s, ScanOrder::RowsFirst, [](const BoomerangScene& t, const FieldCell& cell, const CellPos&) {
             return !cell.IsVoid() && GoalOpen(t.rules, cell.kind);
         });
     }},
    // Any piece but the firing one.
    {[](const BoomerangScene&) { return true; },
     [](const BoomerangScene& s) {
         return Scan(s, ScanOrder::RowsFirst, [](const BoomerangScene& t, const FieldCell& cell, const CellPos& p) {
             return cell.kind != CellKind::EmptySlot && !cell.IsVoid() && p != t.firing;
         });
     }},
};

} // namespace

std::vector<CellPos> FindBoomerangTargets(const BoomerangScene& scene, const std::vector<CellPos>& claimed)
{
    for (const BoomerangRule& rule : kBoomerangRules) {
        if (!rule.applies(scene))
            continue;
        std::vector<CellPos> list = rule.collect(scene);
        list.erase(std::remove_if(list.begin(), list.end(), [&](const CellPos& p) { return ListHolds(claimed, p); }),
                   list.end());
        if (!list.empty())
            return list;
    }
    return {};
}
