#pragma once
// A posable instance of skeleton data: bones with local and world
// transforms, slots with colour, attachment and deform.
#include "Constraint.h"
#include "SkeletonData.h"

#include <vector>

struct spSkeleton;

struct spBone {
    const spBoneData* data = nullptr;
    spSkeleton* skeleton = nullptr;
    spBone* parent = nullptr;
    // Local pose.
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f, shearX = 0.0f, shearY = 0.0f;
    // World transform (skeleton space, y up): [a b; c d] and the origin.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f;
    // The local pose the world transform was last made from, which an IK
    // constraint starts from. A constraint that changes the world transform
    // directly clears appliedValid; spBone_updateAppliedTransform then works
    // the applied pose out of the world transform.
    float ax = 0.0f, ay = 0.0f, arotation = 0.0f, ascaleX = 1.0f, ascaleY = 1.0f, ashearX = 0.0f, ashearY = 0.0f;
    bool appliedValid = true;
};

void spBone_setToSetupPose(spBone* self);
void spBone_updateWorldTransform(spBone* self);
void spBone_updateWorldTransformWith(spBone* self, float x, float y, float rotation, float scaleX, float scaleY,
                                     float shearX, float shearY);
// The matrix that takes the bone's local axes to world axes (the parent's
// world matrix as far as the bone inherits it, flips for the root): world
// [a b; c d] = basis x local. False when it cannot be inverted.
void spBone_getBasis(const spBone* self, float basis[4]);
// Sets the applied pose from the world transform (see appliedValid).
void spBone_updateAppliedTransform(spBone* self);

struct spSlot {
    const spSlotData* data = nullptr;
    spBone* bone = nullptr;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    spAttachment* attachment = nullptr;
    // Deform of a mesh attachment: absolute vertex positions of an unweighted
    // mesh, offsets per influence of a weighted one; empty when none.
    std::vector<float> attachmentVertices;
};

void spSlot_setToSetupPose(spSlot* self);
// Changing the attachment drops the deform.
void spSlot_setAttachment(spSlot* self, spAttachment* attachment);

// One step of spSkeleton_updateWorldTransform: a bone's world transform
// from its local pose, or a constraint applied.
struct spUpdateStep {
    enum Kind { BONE,
                IK,
                TRANSFORM,
                PATH } kind;
    int index;
};

struct spSkeleton {
    explicit spSkeleton(spSkeletonData* skeletonData);
    spSkeleton(const spSkeleton&) = delete;
    spSkeleton& operator=(const spSkeleton&) = delete;

    spSkeletonData* data;
    std::vector<spBone> bones; // in data order; never resized
    spBone* root = nullptr;    // null when the data has no bones
    std::vector<spSlot> slots; // in data order; never resized
    std::vector<spSlot*> drawOrder;
    // In data order; never resized.
    std::vector<spIkConstraint> ikConstraints;
    std::vector<spTransformConstraint> transformConstraints;
    std::vector<spPathConstraint> pathConstraints;
    // Bones and constraints in update order: every constraint after what it
    // reads, and the descendants of constrained bones again after it.
    std::vector<spUpdateStep> updateCache;
    const spSkin* skin = nullptr;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float time = 0.0f;
    bool flipX = false;
    bool flipY = false;
    float x = 0.0f, y = 0.0f;
};

spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* self);
void spSkeleton_updateWorldTransform(spSkeleton* self);
void spSkeleton_setToSetupPose(spSkeleton* self);
// Bones and constraints back to their setup values.
void spSkeleton_setBonesToSetupPose(spSkeleton* self);
void spSkeleton_setSlotsToSetupPose(spSkeleton* self);
spBone* spSkeleton_findBone(spSkeleton* self, const char* boneName);
int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName);
spSlot* spSkeleton_findSlot(spSkeleton* self, const char* slotName);
int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName);
spIkConstraint* spSkeleton_findIkConstraint(spSkeleton* self, const char* constraintName);
spTransformConstraint* spSkeleton_findTransformConstraint(spSkeleton* self, const char* constraintName);
spPathConstraint* spSkeleton_findPathConstraint(spSkeleton* self, const char* constraintName);
// Null keeps only the default skin. Slots showing an attachment of the old
// skin switch to the new skin's attachment of that name; without an old skin
// the new skin's setup attachments are shown.
void spSkeleton_setSkin(spSkeleton* self, const spSkin* skin);
// False when no skin of that name exists (the skin is then unchanged).
int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName);
spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName, const char* attachmentName);
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* attachmentName);
// False when the slot does not exist or the attachment is not found.
int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName);
void spSkeleton_update(spSkeleton* self, float deltaTime);
