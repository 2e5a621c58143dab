#pragma once
// The shared, read-only description of a skeleton: bones, slots, skins,
// events and animations, as read from a skeleton file. Every skeleton
// instance made from one file points at the same data.
#include "Attachment.h"
#include "ConstraintData.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct spAnimation;

struct spBoneData {
    int index = 0;
    std::string name;
    spBoneData* parent = nullptr;
    float length = 0.0f;
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, shearX = 0.0f, shearY = 0.0f;
    // Whether the parent's rotation (and reflection) and scale carry over.
    bool inheritRotation = true;
    bool inheritScale = true;
};

enum spBlendMode { SP_BLEND_MODE_NORMAL,
                   SP_BLEND_MODE_ADDITIVE,
                   SP_BLEND_MODE_MULTIPLY,
                   SP_BLEND_MODE_SCREEN };

struct spSlotData {
    int index = 0;
    std::string name;
    const spBoneData* boneData = nullptr;
    // Setup-pose attachment; empty when the slot shows nothing.
    std::string attachmentName;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    spBlendMode blendMode = SP_BLEND_MODE_NORMAL;
};

// Attachments by (slot index, name). A skeleton looks in its own skin first
// and then in the data's default skin.
struct spSkin {
    explicit spSkin(std::string skinName) : name(std::move(skinName)) { }
    std::string name;
    std::map<std::pair<int, std::string>, std::unique_ptr<spAttachment>> attachments;
};

// Takes ownership of the attachment; an older one of that key is replaced.
void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment);
spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name);

struct spEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct spSkeletonData {
    spSkeletonData();
    ~spSkeletonData();
    spSkeletonData(const spSkeletonData&) = delete;
    spSkeletonData& operator=(const spSkeletonData&) = delete;

    std::string version;
    std::string hash;
    float width = 0.0f;
    float height = 0.0f;
    // Parents always come before their children.
    std::vector<std::unique_ptr<spBoneData>> bones;
    std::vector<std::unique_ptr<spSlotData>> slots;
    std::vector<std::unique_ptr<spSkin>> skins;
    spSkin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<spEventData>> events;
    std::vector<std::unique_ptr<spAnimation>> animations;
    // Constraints as read (bad ones dropped); timelines refer to them by index.
    std::vector<std::unique_ptr<spIkConstraintData>> ikConstraints;
    std::vector<std::unique_ptr<spTransformConstraintData>> transformConstraints;
    std::vector<std::unique_ptr<spPathConstraintData>> pathConstraints;
};

void spSkeletonData_dispose(spSkeletonData* self);
spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName);
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName);
spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName);
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName);
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName);
spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* eventName);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName);
// Index of the constraint of that name, -1 when none.
int spSkeletonData_findIkConstraintIndex(const spSkeletonData* self, const char* constraintName);
int spSkeletonData_findTransformConstraintIndex(const spSkeletonData* self, const char* constraintName);
int spSkeletonData_findPathConstraintIndex(const spSkeletonData* self, const char* constraintName);
