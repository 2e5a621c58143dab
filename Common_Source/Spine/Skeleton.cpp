#include "Skeleton.h"

#include <cmath>

namespace {
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
} // namespace

void spBone_setToSetupPose(spBone* self)
{
    const spBoneData* d = self->data;
    self->x = d->x;
    self->y = d->y;
    self->rotation = d->rotation;
    self->scaleX = d->scaleX;
    self->scaleY = d->scaleY;
    self->shearX = d->shearX;
    self->shearY = d->shearY;
}

void spBone_updateWorldTransform(spBone* self)
{
    spBone_updateWorldTransformWith(self, self->x, self->y, self->rotation, self->scaleX, self->scaleY, self->shearX,
                                    self->shearY);
}

void spBone_updateWorldTransformWith(spBone* self, float x, float y, float rotation, float scaleX, float scaleY,
                                     float shearX, float shearY)
{
    // The local matrix: the x axis turned by rotation + shearX, the y axis by
    // rotation + 90 + shearY, each scaled.
    const float rx = (rotation + shearX) * kDegRad;
    const float ry = (rotation + 90.0f + shearY) * kDegRad;
    float la = std::cos(rx) * scaleX;
    float lb = std::cos(ry) * scaleY;
    float lc = std::sin(rx) * scaleX;
    float ld = std::sin(ry) * scaleY;
    const spSkeleton* skeleton = self->skeleton;
    const spBone* parent = self->parent;

    auto applyFlips = [&](bool flipPosition) {
        if (skeleton->flipX) {
            if (flipPosition)
                x = -x;
            la = -la;
            lb = -lb;
        }
        if (skeleton->flipY) {
            if (flipPosition)
                y = -y;
            lc = -lc;
            ld = -ld;
        }
    };

    if (!parent) {
        applyFlips(true);
        self->a = la;
        self->b = lb;
        self->c = lc;
        self->d = ld;
        self->worldX = x;
        self->worldY = y;
        return;
    }

    const float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    self->worldX = pa * x + pb * y + parent->worldX;
    self->worldY = pc * x + pd * y + parent->worldY;
    const bool inheritRotation = self->data->inheritRotation;
    const bool inheritScale = self->data->inheritScale;

    if (inheritRotation && inheritScale) {
        self->a = pa * la + pb * lc;
        self->b = pa * lb + pb * ld;
        self->c = pc * la + pd * lc;
        self->d = pc * lb + pd * ld;
        return;
    }
    const float parentScaleX = std::sqrt(pa * pa + pc * pc);
    const float parentScaleY = std::sqrt(pb * pb + pd * pd);
    if (inheritRotation) {
        // The parent's axes without their lengths: rotation, shear and
        // reflection carry over, scale does not.
        float na = 1.0f, nc = 0.0f;
        if (parentScaleX > 1e-6f) {
            na = pa / parentScaleX;
            nc = pc / parentScaleX;
        }
        float nb = -nc, nd = na;
        if (parentScaleY > 1e-6f) {
            nb = pb / parentScaleY;
            nd = pd / parentScaleY;
        }
        self->a = na * la + nb * lc;
        self->b = na * lb + nb * ld;
        self->c = nc * la + nd * lc;
        self->d = nc * lb + nd * ld;
        return;
    }
    if (inheritScale) {
        // The parent's scale along the world axes, without its rotation; a
        // reflected parent reflects the y axis.
        const float sy = pa * pd - pb * pc < 0.0f ? -parentScaleY : parentScaleY;
        self->a = parentScaleX * la;
        self->b = parentScaleX * lb;
        self->c = sy * lc;
        self->d = sy * ld;
        return;
    }
    // Only the position follows the parent.
    applyFlips(false);
    self->a = la;
    self->b = lb;
    self->c = lc;
    self->d = ld;
}

void spSlot_setAttachment(spSlot* self, spAttachment* attachment)
{
    if (self->attachment == attachment)
        return;
    self->attachment = attachment;
    self->attachmentVertices.clear();
}

void spSlot_setToSetupPose(spSlot* self)
{
    const spSlotData* d = self->data;
    self->r = d->r;
    self->g = d->g;
    self->b = d->b;
    self->a = d->a;
    if (d->attachmentName.empty()) {
        spSlot_setAttachment(self, nullptr);
        return;
    }
    self->attachment = nullptr;
    spSlot_setAttachment(self, spSkeleton_getAttachmentForSlotIndex(self->bone->skeleton, d->index,
                                                                    d->attachmentName.c_str()));
}

spSkeleton::spSkeleton(spSkeletonData* skeletonData) : data(skeletonData)
{
    bones.resize(data->bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        spBone& bone = bones[i];
        bone.data = data->bones[i].get();
        bone.skeleton = this;
        if (bone.data->parent)
            bone.parent = &bones[static_cast<size_t>(bone.data->parent->index)];
        spBone_setToSetupPose(&bone);
    }
    root = bones.empty() ? nullptr : &bones[0];
    slots.resize(data->slots.size());
    drawOrder.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        spSlot& slot = slots[i];
        slot.data = data->slots[i].get();
        slot.bone = &bones[static_cast<size_t>(slot.data->boneData->index)];
        drawOrder[i] = &slot;
    }
    for (spSlot& slot : slots)
        spSlot_setToSetupPose(&slot);
}

spSkeleton* spSkeleton_create(spSkeletonData* data)
{
    return data ? new spSkeleton(data) : nullptr;
}

void spSkeleton_dispose(spSkeleton* self)
{
    delete self;
}

void spSkeleton_updateWorldTransform(spSkeleton* self)
{
    if (!self)
        return;
    for (spBone& bone : self->bones)
        spBone_updateWorldTransform(&bone);
}

void spSkeleton_setToSetupPose(spSkeleton* self)
{
    spSkeleton_setBonesToSetupPose(self);
    spSkeleton_setSlotsToSetupPose(self);
}

void spSkeleton_setBonesToSetupPose(spSkeleton* self)
{
    if (!self)
        return;
    for (spBone& bone : self->bones)
        spBone_setToSetupPose(&bone);
}

void spSkeleton_setSlotsToSetupPose(spSkeleton* self)
{
    if (!self)
        return;
    for (size_t i = 0; i < self->slots.size(); ++i) {
        self->drawOrder[i] = &self->slots[i];
        spSlot_setToSetupPose(&self->slots[i]);
    }
}

spBone* spSkeleton_findBone(spSkeleton* self, const char* boneName)
{
    int index = spSkeleton_findBoneIndex(self, boneName);
    return index < 0 ? nullptr : &self->bones[static_cast<size_t>(index)];
}

int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName)
{
    return self ? spSkeletonData_findBoneIndex(self->data, boneName) : -1;
}

spSlot* spSkeleton_findSlot(spSkeleton* self, const char* slotName)
{
    int index = spSkeleton_findSlotIndex(self, slotName);
    return index < 0 ? nullptr : &self->slots[static_cast<size_t>(index)];
}

int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName)
{
    return self ? spSkeletonData_findSlotIndex(self->data, slotName) : -1;
}

void spSkeleton_setSkin(spSkeleton* self, const spSkin* skin)
{
    if (!self)
        return;
    if (skin) {
        if (self->skin) {
            // Slots showing an attachment of the old skin take the new skin's
            // attachment of the same name.
            for (const auto& entry : self->skin->attachments) {
                spSlot& slot = self->slots[static_cast<size_t>(entry.first.first)];
                if (slot.attachment != entry.second.get())
                    continue;
                if (spAttachment* replacement = spSkin_getAttachment(skin, entry.first.first, entry.first.second.c_str()))
                    spSlot_setAttachment(&slot, replacement);
            }
        } else {
            for (spSlot& slot : self->slots) {
                if (slot.data->attachmentName.empty())
                    continue;
                if (spAttachment* attachment =
                        spSkin_getAttachment(skin, slot.data->index, slot.data->attachmentName.c_str()))
                    spSlot_setAttachment(&slot, attachment);
            }
        }
    }
    self->skin = skin;
}

int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName)
{
    if (!self)
        return 0;
    if (!skinName) {
        spSkeleton_setSkin(self, nullptr);
        return 1;
    }
    spSkin* skin = spSkeletonData_findSkin(self->data, skinName);
    if (!skin)
        return 0;
    spSkeleton_setSkin(self, skin);
    return 1;
}

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName,
                                                  const char* attachmentName)
{
    return spSkeleton_getAttachmentForSlotIndex(self, spSkeleton_findSlotIndex(self, slotName), attachmentName);
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* attachmentName)
{
    if (!self || slotIndex < 0 || !attachmentName)
        return nullptr;
    if (self->skin)
        if (spAttachment* attachment = spSkin_getAttachment(self->skin, slotIndex, attachmentName))
            return attachment;
    return spSkin_getAttachment(self->data->defaultSkin, slotIndex, attachmentName);
}

int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName)
{
    spSlot* slot = spSkeleton_findSlot(self, slotName);
    if (!slot)
        return 0;
    if (!attachmentName) {
        spSlot_setAttachment(slot, nullptr);
        return 1;
    }
    spAttachment* attachment = spSkeleton_getAttachmentForSlotIndex(self, slot->data->index, attachmentName);
    if (!attachment)
        return 0;
    spSlot_setAttachment(slot, attachment);
    return 1;
}

void spSkeleton_update(spSkeleton* self, float deltaTime)
{
    if (self)
        self->time += deltaTime;
}
