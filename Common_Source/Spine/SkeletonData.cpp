/*
 * Looks up bones, slots, skins, events, animations and constraints by name, and adds or fetches
 * skin attachments keyed by slot index and attachment name. Every name lookup is a linear scan in
 * list order that returns the first match. A null data pointer or a null name gives null, or -1
 * for index lookups.
 */
#include "SkeletonData.h"

#include "Animation.h"

spSkeletonData::spSkeletonData() = default;
spSkeletonData::~spSkeletonData() = default;

// Assigning into the map deletes any attachment already stored under the same slot and name, and
// the skin owns the new one from here on.
void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment)
{
    self->attachments[{slotIndex, name}] = std::unique_ptr<spAttachment>(attachment);
}

spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name)
{
    // A null skin gives null, so a caller can pass a skin pointer that may be unset, such as
    // defaultSkin, without checking it first.
    if (!self || !name)
        return nullptr;
    auto it = self->attachments.find({slotIndex, name});
    return it == self->attachments.end() ? nullptr : it->second.get();
}

void spSkeletonData_dispose(spSkeletonData* self)
{
    delete self;
}

namespace {
// Scans in list order, so when two items share a name the later one can never be found.
template <typename T>
T* FindByName(const std::vector<std::unique_ptr<T>>& items, const char* name)
{
    if (!name)
        return nullptr;
    for (const auto& item : items)
        if (item->name == name)
            return item.get();
    return nullptr;
}

// Returns the position in the list. For constraints this position is the index that animation
// timelines store.
template <typename T>
int IndexByName(const std::vector<std::unique_ptr<T>>& items, const char* name)
{
    if (!name)
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->name == name)
            return static_cast<int>(i);
    return -1;
}
} // namespace

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName)
{
    return self ? FindByName(self->bones, boneName) : nullptr;
}

int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName)
{
    // Returns the bone's stored index field rather than its list position; the JSON reader sets
    // the two equal when it adds each bone.
    spBoneData* bone = spSkeletonData_findBone(self, boneName);
    return bone ? bone->index : -1;
}

spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName)
{
    return self ? FindByName(self->slots, slotName) : nullptr;
}

int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName)
{
    spSlotData* slot = spSkeletonData_findSlot(self, slotName);
    return slot ? slot->index : -1;
}

spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName)
{
    return self ? FindByName(self->skins, skinName) : nullptr;
}

spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* eventName)
{
    return self ? FindByName(self->events, eventName) : nullptr;
}

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName)
{
    return self ? FindByName(self->animations, animationName) : nullptr;
}

int spSkeletonData_findIkConstraintIndex(const spSkeletonData* self, const char* constraintName)
{
    return self ? IndexByName(self->ikConstraints, constraintName) : -1;
}

int spSkeletonData_findTransformConstraintIndex(const spSkeletonData* self, const char* constraintName)
{
    return self ? IndexByName(self->transformConstraints, constraintName) : -1;
}

int spSkeletonData_findPathConstraintIndex(const spSkeletonData* self, const char* constraintName)
{
    return self ? IndexByName(self->pathConstraints, constraintName) : -1;
}
