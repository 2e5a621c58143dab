/*
 * Builds a board object from one parsed level entry, with a pooled skeleton that the destructor
 * hands back. The footprint helpers list or test the width by height cells that start at the
 * object's row and column.
 */
#include "FieldObject.h"

#include "media/ChipGraphics.h"
#include "SpineAnimation/SpineAnimation.h"

#include "Text/NumberText.h"
#include "Text/TextUtils.h"

#include <algorithm>

std::unique_ptr<FieldObject> FieldObject::Create(const std::vector<std::string>& items)
{
    // Level files always give six items; a shorter entry is not an object.
    if (items.size() < 6)
        return nullptr;
    auto object = std::make_unique<FieldObject>();
    object->name = items[0];
    Trim(object->name);
    // The numbers are taken as ReadInt and ReadFloat give them. Size checks happen when the board
    // adds the object.
    object->row = ReadInt(items[1]);
    object->column = ReadInt(items[2]);
    object->width = ReadInt(items[3]);
    object->height = ReadInt(items[4]);
    object->angle = ReadFloat(items[5]);
    object->active = true;
    // Without a skeleton the object is still made, with an empty animation handle.
    if (SpineAnimation* a = TakeSkeleton(SkeletonName::Totems)) {
        object->animation = a;
        a->SetScale(1.0f, 1.0f);
        a->Play(object->name, SkeletonName::Stand, true);
    }
    return object;
}

FieldObject::~FieldObject()
{
    HandBackSkeleton(animation);
}

void FieldObject::GetCells(std::vector<CellPos>& list) const
{
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            list.emplace_back(row + i, column + j);
}

// This is a linear search of the list for each footprint cell, so the cost is width times height
// times the list length.
bool FieldObject::Overlaps(const std::vector<CellPos>& list) const
{
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            if (std::find(list.begin(), list.end(), CellPos(row + i, column + j)) != list.end())
                return true;
    return false;
}
