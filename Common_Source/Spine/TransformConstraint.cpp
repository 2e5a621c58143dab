#include "Constraint.h"

#include "Skeleton.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegRad = kPi / 180.0f;

float WrapPi(float radians)
{
    return radians - 2.0f * kPi * std::floor((radians + kPi) / (2.0f * kPi));
}

} // namespace

// World space: each mix moves the bone's world rotation, position, axis
// lengths and the angle between its axes that far towards the target's (with
// the offsets added to the target's values). The bones' descendants are
// updated after this by the skeleton's update order.
void spTransformConstraint_apply(spTransformConstraint* self)
{
    if (!self || !self->target)
        return;
    const spTransformConstraintData& data = *self->data;
    const spBone& target = *self->target;
    const float ta = target.a, tb = target.b, tc = target.c, td = target.d;
    // In a reflected target a positive offset turns the other way.
    const float reflect = ta * td - tb * tc > 0.0f ? 1.0f : -1.0f;
    const float offsetRotation = data.offsetRotation * kDegRad * reflect;
    const float offsetShearY = data.offsetShearY * kDegRad * reflect;
    for (spBone* bone : self->bones) {
        bool changed = false;
        if (self->rotateMix != 0.0f) {
            const float r = WrapPi(std::atan2(tc, ta) - std::atan2(bone->c, bone->a) + offsetRotation) * self->rotateMix;
            const float cosine = std::cos(r), sine = std::sin(r);
            const float a = bone->a, b = bone->b, c = bone->c, d = bone->d;
            bone->a = cosine * a - sine * c;
            bone->b = cosine * b - sine * d;
            bone->c = sine * a + cosine * c;
            bone->d = sine * b + cosine * d;
            changed = true;
        }
        if (self->translateMix != 0.0f) {
            const float x = ta * data.offsetX + tb * data.offsetY + target.worldX;
            const float y = tc * data.offsetX + td * data.offsetY + target.worldY;
            bone->worldX += (x - bone->worldX) * self->translateMix;
            bone->worldY += (y - bone->worldY) * self->translateMix;
            changed = true;
        }
        if (self->scaleMix != 0.0f) {
            const float sx = std::sqrt(bone->a * bone->a + bone->c * bone->c);
            if (sx > 1e-5f) {
                const float targetScale = std::sqrt(ta * ta + tc * tc) + data.offsetScaleX;
                const float factor = (sx + (targetScale - sx) * self->scaleMix) / sx;
                bone->a *= factor;
                bone->c *= factor;
            }
            const float sy = std::sqrt(bone->b * bone->b + bone->d * bone->d);
            if (sy > 1e-5f) {
                const float targetScale = std::sqrt(tb * tb + td * td) + data.offsetScaleY;
                const float factor = (sy + (targetScale - sy) * self->scaleMix) / sy;
                bone->b *= factor;
                bone->d *= factor;
            }
            changed = true;
        }
        if (self->shearMix != 0.0f) {
            // The angle from the x axis to the y axis, the target's and the bone's.
            const float boneY = std::atan2(bone->d, bone->b);
            const float r = WrapPi(std::atan2(td, tb) - std::atan2(tc, ta) - (boneY - std::atan2(bone->c, bone->a)));
            const float angle = boneY + (r + offsetShearY) * self->shearMix;
            const float length = std::sqrt(bone->b * bone->b + bone->d * bone->d);
            bone->b = std::cos(angle) * length;
            bone->d = std::sin(angle) * length;
            changed = true;
        }
        if (changed)
            bone->appliedValid = false;
    }
}
