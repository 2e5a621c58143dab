#include "Constraint.h"

#include "Skeleton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadDeg = 180.0f / 3.14159265358979323846f;

float Wrap180(float degrees)
{
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

// A world vector in the space of a bone's local axes (see spBone_getBasis);
// false when the basis is degenerate.
bool ToBasis(const spBone* bone, float x, float y, float& outX, float& outY)
{
    float m[4];
    spBone_getBasis(bone, m);
    const float det = m[0] * m[3] - m[1] * m[2];
    if (!(std::fabs(det) > 1e-12f))
        return false;
    outX = (m[3] * x - m[1] * y) / det;
    outY = (m[0] * y - m[2] * x) / det;
    return true;
}

// The local rotation that points the bone's x axis along a direction given
// in its basis space.
float AimRotation(const spBone* bone, float x, float y)
{
    float rotation = std::atan2(y, x) * kRadDeg - bone->ashearX;
    if (bone->ascaleX < 0.0f)
        rotation += 180.0f;
    return rotation;
}

void UpdateWithRotation(spBone* bone, float rotation)
{
    spBone_updateWorldTransformWith(bone, bone->ax, bone->ay, rotation, bone->ascaleX, bone->ascaleY, bone->ashearX,
                                    bone->ashearY);
}

} // namespace

void spIkConstraint_apply(spIkConstraint* self)
{
    if (!self || self->bones.empty() || !self->target)
        return;
    const float x = self->target->worldX, y = self->target->worldY;
    if (self->bones.size() == 1)
        spIkConstraint_apply1(self->bones[0], x, y, self->mix);
    else
        spIkConstraint_apply2(self->bones[0], self->bones[1], x, y, self->bendDirection, self->mix);
}

void spIkConstraint_apply1(spBone* bone, float targetX, float targetY, float alpha)
{
    if (!bone || alpha == 0.0f)
        return;
    if (!bone->appliedValid)
        spBone_updateAppliedTransform(bone);
    float x, y;
    if (!ToBasis(bone, targetX - bone->worldX, targetY - bone->worldY, x, y) || (x == 0.0f && y == 0.0f))
        return; // no direction to aim at
    const float rotation = bone->arotation + Wrap180(AimRotation(bone, x, y) - bone->arotation) * alpha;
    UpdateWithRotation(bone, rotation);
}

// The triangle parent origin, child origin, target is solved in the space of
// the parent's basis (where turning the parent by some angle turns the child's
// origin and end by that angle too). Each bone's solved rotation is then mixed
// with its own by alpha.
void spIkConstraint_apply2(spBone* parent, spBone* child, float targetX, float targetY, int bendDirection,
                           float alpha)
{
    if (!parent || !child || alpha == 0.0f)
        return;
    if (!parent->appliedValid)
        spBone_updateAppliedTransform(parent);
    if (!child->appliedValid)
        spBone_updateAppliedTransform(child);
    float tx, ty, cx, cy, ex, ey;
    const float length = child->data->length;
    if (!ToBasis(parent, targetX - parent->worldX, targetY - parent->worldY, tx, ty) ||
        !ToBasis(parent, child->worldX - parent->worldX, child->worldY - parent->worldY, cx, cy) ||
        !ToBasis(parent, child->a * length, child->c * length, ex, ey))
        return;
    const float l1 = std::sqrt(cx * cx + cy * cy);
    const float l2 = std::sqrt(ex * ex + ey * ey);
    const float d = std::sqrt(tx * tx + ty * ty);
    // The angle at the parent between the target and the child's origin
    // (law of cosines); out of reach it is 0 and the bones lie straight.
    float angle = 0.0f;
    if (l1 > 1e-4f && d > 1e-4f) {
        const float cosine = (l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d);
        angle = std::acos(std::min(1.0f, std::max(-1.0f, cosine)));
    }
    // A reflected parent turns its child the other way in this space.
    const float side = (parent->ascaleX * parent->ascaleY < 0.0f ? -1.0f : 1.0f) * (bendDirection < 0 ? -1.0f : 1.0f);
    const float elbow = std::atan2(ty, tx) - side * angle;
    const float parentTurn = Wrap180((elbow - std::atan2(cy, cx)) * kRadDeg);
    const float parentRotation = parent->arotation;

    // The child aims at the target from where the fully solved parent puts it.
    UpdateWithRotation(parent, parentRotation + parentTurn);
    const float childX = parent->a * child->ax + parent->b * child->ay + parent->worldX;
    const float childY = parent->c * child->ax + parent->d * child->ay + parent->worldY;
    float childRotation = child->arotation;
    float ux, uy;
    if (ToBasis(child, targetX - childX, targetY - childY, ux, uy) && (ux != 0.0f || uy != 0.0f))
        childRotation = AimRotation(child, ux, uy);

    UpdateWithRotation(parent, parentRotation + parentTurn * alpha);
    UpdateWithRotation(child, child->arotation + Wrap180(childRotation - child->arotation) * alpha);
}
