/*
 * Builds a skeleton instance over shared skeleton data and keeps its bones' local, applied and
 * world transforms, its slots' attachments and its constraints. The constructor copies the setup
 * pose, resets the constraints and builds updateCache, the ordered list of bone updates and
 * constraint runs. Timelines write local or constraint values, and spSkeleton_updateWorldTransform
 * then walks updateCache. Constraints write world matrices directly and may clear appliedValid, so
 * IK reads applied values back through spBone_updateAppliedTransform. Skins and slot setters
 * choose attachments, with the active skin looked up before the data's default skin.
 */
#include "Skeleton.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
} // namespace

// Only the local pose is copied. The applied values and the world matrix stay as they were until
// the next world update.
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

// Computes the world transform from the local pose. The applied copy of that pose is stored by
// updateWorldTransformWith.
void spBone_updateWorldTransform(spBone* self)
{
    spBone_updateWorldTransformWith(self, self->x, self->y, self->rotation, self->scaleX, self->scaleY, self->shearX,
                                    self->shearY);
}

// The basis is the 2x2 matrix (a b / c d) that carries the bone's local matrix into world space.
// It is chosen by the inherit flags. Example: a parent with a=2, b=0, c=0, d=3 and a child that
// inherits only rotation gives the identity, because each axis is divided by its length of 2 and
// 3.
void spBone_getBasis(const spBone* self, float basis[4])
{
    const spSkeleton* skeleton = self->skeleton;
    const spBone* parent = self->parent;
    const bool inheritRotation = self->data->inheritRotation;
    const bool inheritScale = self->data->inheritScale;
    if (!parent || (!inheritRotation && !inheritScale)) {
        // Only the skeleton's flips.
        basis[0] = skeleton->flipX ? -1.0f : 1.0f;
        basis[1] = 0.0f;
        basis[2] = 0.0f;
        basis[3] = skeleton->flipY ? -1.0f : 1.0f;
        return;
    }
    const float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    if (inheritRotation && inheritScale) {
        basis[0] = pa;
        basis[1] = pb;
        basis[2] = pc;
        basis[3] = pd;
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
        // For a zero-length parent y axis, the fallback is the x axis turned +90 degrees, (-nc,
        // na).
        float nb = -nc, nd = na;
        if (parentScaleY > 1e-6f) {
            nb = pb / parentScaleY;
            nd = pd / parentScaleY;
        }
        basis[0] = na;
        basis[1] = nb;
        basis[2] = nc;
        basis[3] = nd;
        return;
    }
    // The parent's scale along the world axes, without its rotation; a
    // reflected parent reflects the y axis.
    basis[0] = parentScaleX;
    basis[1] = 0.0f;
    basis[2] = 0.0f;
    // Scale only: the y scale takes the sign of the parent's determinant. A parent with det < 0
    // therefore gives a negative basis[3].
    basis[3] = pa * pd - pb * pc < 0.0f ? -parentScaleY : parentScaleY;
}

// The inputs become the applied pose and appliedValid is set. IK can then start from these values
// without reading them back from the world matrix.
void spBone_updateWorldTransformWith(spBone* self, float x, float y, float rotation, float scaleX, float scaleY,
                                     float shearX, float shearY)
{
    self->ax = x;
    self->ay = y;
    self->arotation = rotation;
    self->ascaleX = scaleX;
    self->ascaleY = scaleY;
    self->ashearX = shearX;
    self->ashearY = shearY;
    self->appliedValid = true;

    // The local matrix: the x axis turned by rotation + shearX, the y axis by
    // rotation + 90 + shearY, each scaled.
    const float rx = (rotation + shearX) * kDegRad;
    // Example: rotation 90, shears 0 and scales 1 give la=0, lc=1, lb=-1, ld=0. The x axis points
    // along world y.
    const float ry = (rotation + 90.0f + shearY) * kDegRad;
    const float la = std::cos(rx) * scaleX;
    const float lb = std::cos(ry) * scaleY;
    const float lc = std::sin(rx) * scaleX;
    const float ld = std::sin(ry) * scaleY;
    const spBone* parent = self->parent;
    // This gives the same result as the general path, because with both inherit flags set getBasis
    // returns the parent's matrix.
    if (parent && self->data->inheritRotation && self->data->inheritScale) {
        // The common case, spelled out: the parent's world matrix is the basis.
        const float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
        self->a = pa * la + pb * lc;
        self->b = pa * lb + pb * ld;
        self->c = pc * la + pd * lc;
        self->d = pc * lb + pd * ld;
        self->worldX = pa * x + pb * y + parent->worldX;
        self->worldY = pc * x + pd * y + parent->worldY;
        return;
    }
    float m[4];
    spBone_getBasis(self, m);
    self->a = m[0] * la + m[1] * lc;
    self->b = m[0] * lb + m[1] * ld;
    self->c = m[2] * la + m[3] * lc;
    self->d = m[2] * lb + m[3] * ld;
    // Translation always goes through the parent's full matrix, whatever the inherit flags say.
    if (parent) {
        self->worldX = parent->a * x + parent->b * y + parent->worldX;
        self->worldY = parent->c * x + parent->d * y + parent->worldY;
    } else {
        // The root's position is flipped with the skeleton.
        self->worldX = m[0] * x;
        self->worldY = m[3] * y;
    }
}

// The inverse of updateWorldTransformWith. It recovers the applied pose from the world matrix,
// which constraints may have changed directly. shearX always reads back as 0, so a pose that had
// shearX returns with that shear folded into rotation and shearY.
void spBone_updateAppliedTransform(spBone* self)
{
    self->appliedValid = true;
    // Position: the world origin in the parent's space.
    if (const spBone* parent = self->parent) {
        const float det = parent->a * parent->d - parent->b * parent->c;
        // With a singular parent matrix, ax and ay keep their previous values.
        if (std::fabs(det) > 1e-12f) {
            const float dx = self->worldX - parent->worldX, dy = self->worldY - parent->worldY;
            self->ax = (dx * parent->d - dy * parent->b) / det;
            self->ay = (dy * parent->a - dx * parent->c) / det;
        }
    } else {
        // For the root the basis is the flip diagonal of +1 or -1, so undoing it is a sign change
        // per flipped axis.
        self->ax = self->skeleton->flipX ? -self->worldX : self->worldX;
        self->ay = self->skeleton->flipY ? -self->worldY : self->worldY;
    }
    // Axes: the local matrix basis^-1 x world, read back as rotation, scale
    // and a shear of the y axis (shearX 0).
    float m[4];
    spBone_getBasis(self, m);
    const float det = m[0] * m[3] - m[1] * m[2];
    if (!(std::fabs(det) > 1e-12f))
        return; // a degenerate parent: keep the last applied pose
    // The inverse of the basis, used to strip the basis from the world matrix: local = basis^-1 *
    // world.
    const float ia = m[3] / det, ib = -m[1] / det, ic = -m[2] / det, id = m[0] / det;
    const float la = ia * self->a + ib * self->c;
    const float lb = ia * self->b + ib * self->d;
    const float lc = ic * self->a + id * self->c;
    const float ld = ic * self->b + id * self->d;
    const float scaleX = std::sqrt(la * la + lc * lc);
    float scaleY = std::sqrt(lb * lb + ld * ld);
    const float rotation = std::atan2(lc, la) / kDegRad;
    float yAngle = std::atan2(ld, lb) / kDegRad;
    if (la * ld - lb * lc < 0.0f) {
        // A reflected y axis reads as a negative scale, not a half-turn shear.
        scaleY = -scaleY;
        yAngle += 180.0f;
    }
    float shearY = yAngle - rotation - 90.0f;
    // Wraps shearY into [-180, 180). Example: lb=0, ld=1 and rotation 0 give yAngle 90 and shearY
    // 0.
    shearY -= 360.0f * std::floor((shearY + 180.0f) / 360.0f);
    self->arotation = rotation;
    self->ascaleX = scaleX;
    self->ascaleY = scaleY;
    self->ashearX = 0.0f;
    self->ashearY = shearY;
}

void spSlot_setAttachment(spSlot* self, spAttachment* attachment)
{
    // Setting the same attachment keeps attachmentVertices. Any change clears them.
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
    // An empty setup name means the slot shows nothing.
    if (d->attachmentName.empty()) {
        spSlot_setAttachment(self, nullptr);
        return;
    }
    // Clearing the slot first makes the call below count as a change, and so clears the vertices
    // whenever the lookup finds an attachment.
    self->attachment = nullptr;
    spSlot_setAttachment(self, spSkeleton_getAttachmentForSlotIndex(self->bone->skeleton, d->index,
                                                                    d->attachmentName.c_str()));
}

namespace {

// Restores each constraint's animated values from its data. Bones and slots are not touched.
void ResetConstraints(spSkeleton& skeleton)
{
    for (spIkConstraint& constraint : skeleton.ikConstraints) {
        constraint.bendDirection = constraint.data->bendDirection;
        constraint.mix = constraint.data->mix;
    }
    for (spTransformConstraint& constraint : skeleton.transformConstraints) {
        const spTransformConstraintData& data = *constraint.data;
        constraint.rotateMix = data.rotateMix;
        constraint.translateMix = data.translateMix;
        constraint.scaleMix = data.scaleMix;
        constraint.shearMix = data.shearMix;
    }
    for (spPathConstraint& constraint : skeleton.pathConstraints) {
        const spPathConstraintData& data = *constraint.data;
        constraint.position = data.position;
        constraint.spacing = data.spacing;
        constraint.rotateMix = data.rotateMix;
        constraint.translateMix = data.translateMix;
    }
}

// Orders the world-transform update. A constraint needs the world transforms
// of what it reads (its target, the bones that place a path) and of the bones
// it constrains, so those come before it; once it has changed the constrained
// bones, their descendants must be worked out again, so they come (again)
// after it. A bone that a later constraint recomputes loses what an earlier
// one did to it, which is how the editor orders constraints too.
class UpdateCacheBuilder {
public:
    // m_children lists each bone's child indices, found from the parent links. m_sorted starts at
    // 0 for every bone.
    explicit UpdateCacheBuilder(spSkeleton& skeleton) : m_skeleton(skeleton),
                                                        m_sorted(skeleton.bones.size(), 0),
                                                        m_children(skeleton.bones.size())
    {
        for (const spBone& bone : skeleton.bones)
            if (bone.parent)
                m_children[static_cast<size_t>(bone.parent->data->index)].push_back(bone.data->index);
    }

    // Rebuilds updateCache from scratch. Example: with bones root, arm (child of root), hand
    // (child of arm), t (child of root) and one IK on arm targeting t, the cache becomes root, t,
    // arm, IK, hand.
    void Build()
    {
        spSkeleton& s = m_skeleton;
        s.updateCache.clear();
        struct Entry {
            int order;
            spUpdateStep step;
        };
        // Constraints run by their order; ties keep IK, transform, path and
        // file order.
        std::vector<Entry> entries;
        for (size_t i = 0; i < s.ikConstraints.size(); ++i)
            entries.push_back({s.ikConstraints[i].data->order, {spUpdateStep::IK, static_cast<int>(i)}});
        for (size_t i = 0; i < s.transformConstraints.size(); ++i)
            entries.push_back(
                {s.transformConstraints[i].data->order, {spUpdateStep::TRANSFORM, static_cast<int>(i)}});
        for (size_t i = 0; i < s.pathConstraints.size(); ++i)
            entries.push_back({s.pathConstraints[i].data->order, {spUpdateStep::PATH, static_cast<int>(i)}});
        // A stable sort, so equal orders keep the push order above.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
        for (const Entry& entry : entries) {
            const std::vector<spBone*>* constrained = nullptr;
            switch (entry.step.kind) {
            case spUpdateStep::IK: {
                const spIkConstraint& c = s.ikConstraints[static_cast<size_t>(entry.step.index)];
                SortBone(c.target);
                constrained = &c.bones;
                break;
            }
            case spUpdateStep::TRANSFORM: {
                const spTransformConstraint& c = s.transformConstraints[static_cast<size_t>(entry.step.index)];
                SortBone(c.target);
                constrained = &c.bones;
                break;
            }
            case spUpdateStep::PATH: {
                const spPathConstraint& c = s.pathConstraints[static_cast<size_t>(entry.step.index)];
                SortPathBones(*c.target);
                constrained = &c.bones;
                break;
            }
            // The entries hold only constraint kinds, so this case is never taken and constrained
            // is set in every case that is.
            case spUpdateStep::BONE:
                break;
            }
            // The constrained bones must be current before the constraint reads and changes their
            // world transforms.
            for (spBone* bone : *constrained)
                SortBone(bone);
            s.updateCache.push_back(entry.step);
            // Their descendants are marked stale, so a later SortBone or the final loop adds them
            // again after this step.
            for (spBone* bone : *constrained)
                ResetDescendants(bone->data->index);
            // The constraint has set the constrained bones themselves.
            for (spBone* bone : *constrained)
                m_sorted[static_cast<size_t>(bone->data->index)] = 1;
        }
        // Appends every bone that is not current yet, so each bone's last update in the cache
        // comes after every constraint that changes one of its ancestors.
        for (spBone& bone : s.bones)
            SortBone(&bone);
    }

private:
    // The bone after its parents that are not up to date yet. Loops, not
    // recursion: a file may chain bones as deep as it likes.
    void SortBone(const spBone* bone)
    {
        // Walks up until it reaches an up-to-date ancestor or the root. A null bone adds nothing.
        m_pending.clear();
        for (; bone && !m_sorted[static_cast<size_t>(bone->data->index)]; bone = bone->parent)
            m_pending.push_back(bone->data->index);
        // The walk collected the bone first and its ancestors after it. Reversed, parents are
        // updated before children.
        for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
            m_skeleton.updateCache.push_back({spUpdateStep::BONE, *it});
            m_sorted[static_cast<size_t>(*it)] = 1;
        }
    }

    // The bones that place any path attachment the slot may show: its own
    // bone, and the weighting bones of weighted paths in every skin.
    void SortPathBones(const spSlot& slot)
    {
        // The slot's own bone places an unweighted path.
        SortBone(slot.bone);
        for (const auto& skin : m_skeleton.data->skins)
            for (const auto& entry : skin->attachments) {
                // Skin entries are keyed by slot index and attachment name. Only path attachments
                // for this slot count.
                if (entry.first.first != slot.data->index || entry.second->type != SP_ATTACHMENT_PATH)
                    continue;
                const auto& path = static_cast<const spPathAttachment&>(*entry.second);
                // path.bones holds groups of a count followed by that many bone indices. For
                // example, {2, 4, 7, 1, 3} names bones 4 and 7, then bone 3. The i < size test
                // ends a group that is cut short.
                for (size_t i = 0; i < path.bones.size();) {
                    const size_t n = static_cast<size_t>(path.bones[i++]);
                    for (size_t k = 0; k < n && i < path.bones.size(); ++k, ++i)
                        SortBone(&m_skeleton.bones[static_cast<size_t>(path.bones[i])]);
                }
            }
    }

    // An iterative walk over all descendants. Each one is marked stale, but the bone itself keeps
    // its mark.
    void ResetDescendants(int boneIndex)
    {
        m_pending.assign(1, boneIndex);
        while (!m_pending.empty()) {
            const int parent = m_pending.back();
            m_pending.pop_back();
            for (int child : m_children[static_cast<size_t>(parent)]) {
                m_sorted[static_cast<size_t>(child)] = 0;
                m_pending.push_back(child);
            }
        }
    }

    spSkeleton& m_skeleton;
    // Shared as scratch by SortBone and ResetDescendants, which never run nested.
    std::vector<int> m_pending; // scratch of SortBone and ResetDescendants
    // Set to 1 once a bone's world transform is current at the present end of the cache.
    std::vector<char> m_sorted;
    std::vector<std::vector<int>> m_children;
};

void BuildUpdateCache(spSkeleton& skeleton)
{
    UpdateCacheBuilder(skeleton).Build();
}

} // namespace

spSkeleton::spSkeleton(spSkeletonData* skeletonData) : data(skeletonData)
{
    // The bones are sized once before any pointer into them is taken, so parent pointers stay
    // valid whatever the parents' order.
    bones.resize(data->bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        spBone& bone = bones[i];
        bone.data = data->bones[i].get();
        bone.skeleton = this;
        if (bone.data->parent)
            bone.parent = &bones[static_cast<size_t>(bone.data->parent->index)];
        spBone_setToSetupPose(&bone);
    }
    // Bone 0 is taken as the root.
    root = bones.empty() ? nullptr : &bones[0];
    slots.resize(data->slots.size());
    drawOrder.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        spSlot& slot = slots[i];
        slot.data = data->slots[i].get();
        slot.bone = &bones[static_cast<size_t>(slot.data->boneData->index)];
        drawOrder[i] = &slot;
    }
    // This runs only after every slot has its bone, because the setup-pose lookup reaches the
    // skeleton through slot.bone.
    for (spSlot& slot : slots)
        spSlot_setToSetupPose(&slot);

    // Each constraint instance over its data, with the bones it names.
    auto instantiate = [this](auto& constraints, const auto& dataList) {
        constraints.resize(dataList.size());
        for (size_t i = 0; i < constraints.size(); ++i) {
            constraints[i].data = dataList[i].get();
            for (const spBoneData* boneData : dataList[i]->bones)
                constraints[i].bones.push_back(&bones[static_cast<size_t>(boneData->index)]);
        }
    };
    instantiate(ikConstraints, data->ikConstraints);
    instantiate(transformConstraints, data->transformConstraints);
    instantiate(pathConstraints, data->pathConstraints);
    for (spIkConstraint& constraint : ikConstraints)
        constraint.target = &bones[static_cast<size_t>(constraint.data->target->index)];
    for (spTransformConstraint& constraint : transformConstraints)
        constraint.target = &bones[static_cast<size_t>(constraint.data->target->index)];
    for (spPathConstraint& constraint : pathConstraints)
        constraint.target = &slots[static_cast<size_t>(constraint.data->target->index)];
    // The cache is built last, because it reads the targets and bone lists set above.
    ResetConstraints(*this);
    BuildUpdateCache(*this);
}

spSkeleton* spSkeleton_create(spSkeletonData* data)
{
    // Null data gives a null skeleton.
    return data ? new spSkeleton(data) : nullptr;
}

void spSkeleton_dispose(spSkeleton* self)
{
    delete self;
}

// A null skeleton is ignored.
void spSkeleton_updateWorldTransform(spSkeleton* self)
{
    if (!self)
        return;
    if (self->ikConstraints.empty() && self->transformConstraints.empty() && self->pathConstraints.empty()) {
        // No constraints: the bones in data order (parents first) are the cache.
        for (spBone& bone : self->bones)
            spBone_updateWorldTransform(&bone);
        return;
    }
    // Each step indexes its own array. Bone steps use the recomputed local pose, and constraint
    // steps apply on top of it.
    for (const spUpdateStep& step : self->updateCache) {
        const size_t index = static_cast<size_t>(step.index);
        switch (step.kind) {
        case spUpdateStep::BONE:
            spBone_updateWorldTransform(&self->bones[index]);
            break;
        case spUpdateStep::IK:
            spIkConstraint_apply(&self->ikConstraints[index]);
            break;
        case spUpdateStep::TRANSFORM:
            spTransformConstraint_apply(&self->transformConstraints[index]);
            break;
        case spUpdateStep::PATH:
            spPathConstraint_apply(&self->pathConstraints[index]);
            break;
        }
    }
}

// Bones come first, and that also resets the constraints. Slots follow.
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
    // The constraints' animated values also go back to their data.
    ResetConstraints(*self);
}

void spSkeleton_setSlotsToSetupPose(spSkeleton* self)
{
    if (!self)
        return;
    for (size_t i = 0; i < self->slots.size(); ++i) {
        // Draw order goes back to slot order.
        self->drawOrder[i] = &self->slots[i];
        spSlot_setToSetupPose(&self->slots[i]);
    }
}

spBone* spSkeleton_findBone(spSkeleton* self, const char* boneName)
{
    int index = spSkeleton_findBoneIndex(self, boneName);
    // A missing name or a null skeleton gives index -1 and so null.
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

namespace {
template <typename Constraint>
Constraint* FindConstraint(std::vector<Constraint>& constraints, const char* name)
{
    if (!name)
        return nullptr;
    // A linear search by name. The first match wins, and a null name gives null.
    for (Constraint& constraint : constraints)
        if (constraint.data->name == name)
            return &constraint;
    return nullptr;
}
} // namespace

spIkConstraint* spSkeleton_findIkConstraint(spSkeleton* self, const char* constraintName)
{
    return self ? FindConstraint(self->ikConstraints, constraintName) : nullptr;
}

spTransformConstraint* spSkeleton_findTransformConstraint(spSkeleton* self, const char* constraintName)
{
    return self ? FindConstraint(self->transformConstraints, constraintName) : nullptr;
}

spPathConstraint* spSkeleton_findPathConstraint(spSkeleton* self, const char* constraintName)
{
    return self ? FindConstraint(self->pathConstraints, constraintName) : nullptr;
}

void spSkeleton_setSkin(spSkeleton* self, const spSkin* skin)
{
    if (!self)
        return;
    // A null skin leaves every attachment as it is and only clears the skin.
    if (skin) {
        if (self->skin) {
            // Slots showing an attachment of the old skin take the new skin's
            // attachment of the same name.
            for (const auto& entry : self->skin->attachments) {
                // Only slots still showing the old skin's attachment switch. If the new skin has
                // no attachment of that name, the old one stays.
                spSlot& slot = self->slots[static_cast<size_t>(entry.first.first)];
                if (slot.attachment != entry.second.get())
                    continue;
                if (spAttachment* replacement = spSkin_getAttachment(skin, entry.first.first, entry.first.second.c_str()))
                    spSlot_setAttachment(&slot, replacement);
            }
        } else {
            // With no previous skin, each slot that has a setup attachment name takes the new
            // skin's attachment of that name, if there is one.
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
    // Returns 1 on success and 0 for a null skeleton or an unknown name. A null name removes the
    // skin.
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
    // The active skin is searched first, then the data's default skin.
    if (!self || slotIndex < 0 || !attachmentName)
        return nullptr;
    if (self->skin)
        if (spAttachment* attachment = spSkin_getAttachment(self->skin, slotIndex, attachmentName))
            return attachment;
    return spSkin_getAttachment(self->data->defaultSkin, slotIndex, attachmentName);
}

int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName)
{
    // Returns 0 when the slot or the named attachment is missing, and the slot is then left
    // unchanged. A null name clears the slot.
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
    // Only the accumulated time changes. No pose is touched.
    if (self)
        self->time += deltaTime;
}
