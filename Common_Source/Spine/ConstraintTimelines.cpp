/*
 * Timelines that key the animated values of IK, transform and path constraints and write them into
 * a skeleton's constraint instances. Each timeline keeps its keys in one flat float array with a
 * fixed stride per frame: the time, then that kind's values. apply finds the constraint by index
 * and reads the values at the given time through sp_keys::ValuesAt. It then blends them into the
 * instance with Blend, starting from the setup value or from the current one. When ValuesAt gives
 * no value, only setupPose changes anything, and it restores the setup values from the
 * constraint's data.
 */
#include "Animation.h"

#include "Skeleton.h"
#include "TimelineKeys.h"

#include <initializer_list>

namespace {

// Each value goes from the setup value (setupPose) or the current value
// towards the keyed one by alpha.
void Blend(std::initializer_list<float*> targets, std::initializer_list<float> setups, const float* values,
           float alpha, bool setupPose)
{
    // Targets, setups and values are walked in step, so setups and values need at least as many
    // entries as targets. Example: base 0.2, keyed 1.0, alpha 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    const float* setup = setups.begin();
    for (float* target : targets) {
        const float base = setupPose ? *setup : *target;
        *target = base + (*values - base) * alpha;
        ++setup;
        ++values;
    }
}

// A negative or too large index gives null, so apply skips a timeline whose index names no
// constraint of this skeleton.
template <typename Constraint>
Constraint* ConstraintAt(std::vector<Constraint>& constraints, int index)
{
    return index >= 0 && static_cast<size_t>(index) < constraints.size() ? &constraints[static_cast<size_t>(index)]
                                                                         : nullptr;
}

} // namespace

// IK --------------------------------------------------------------------------

spIkConstraintTimeline::spIkConstraintTimeline(int framesCount)
    : spCurveTimeline(SP_TIMELINE_IKCONSTRAINT, framesCount),
      frames(static_cast<size_t>(framesCount) * 3, 0.0f) { }

// frameIndex must lie in 0..framesCount-1. The stride is 3 (time, mix, bend), and the bend
// direction is stored as a float.
void spIkConstraintTimeline::setFrame(int frameIndex, float time, float mix, int bendDirection)
{
    const size_t i = static_cast<size_t>(frameIndex) * 3;
    frames[i] = time;
    frames[i + 1] = mix;
    frames[i + 2] = static_cast<float>(bendDirection);
}

int spIkConstraintTimeline::getPropertyId() const
{
    // The timeline kind sits in the bits from 24 up and the constraint index below them. This
    // keeps ids distinct per kind and constraint while the index stays below 1 << 24.
    return (SP_TIMELINE_IKCONSTRAINT << 24) + ikConstraintIndex;
}

float spIkConstraintTimeline::getDuration() const
{
    return sp_keys::LastKeyTime(frames, 3);
}

// Only the mix is blended. The bend direction is discrete and is taken from a key, not
// interpolated.
void spIkConstraintTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose,
                                   bool mixingOut) const
{
    spIkConstraint* constraint = ConstraintAt(skeleton->ikConstraints, ikConstraintIndex);
    if (!constraint)
        return;
    const spIkConstraintData& data = *constraint->data;
    float values[2] = {};
    int key = 0;
    // values receives the mix, and key receives the frame that ValuesAt picks for the discrete
    // bend direction.
    if (!sp_keys::ValuesAt(*this, frames, 3, time, values, &key)) {
        if (setupPose) {
            constraint->mix = data.mix;
            constraint->bendDirection = data.bendDirection;
        }
        return;
    }
    Blend({&constraint->mix}, {data.mix}, values, alpha, setupPose);
    // Only the sign of the stored bend matters: a negative value gives -1, and anything else,
    // including 0, gives 1.
    const int bend = frames[static_cast<size_t>(key) * 3 + 2] < 0.0f ? -1 : 1;
    // While mixing out, the keyed bend is never applied. With setupPose the setup direction comes
    // back, and otherwise the current one stays.
    if (!mixingOut)
        constraint->bendDirection = bend;
    else if (setupPose)
        constraint->bendDirection = data.bendDirection;
}

// Transform -------------------------------------------------------------------

spTransformConstraintTimeline::spTransformConstraintTimeline(int framesCount)
    : spCurveTimeline(SP_TIMELINE_TRANSFORMCONSTRAINT, framesCount),
      frames(static_cast<size_t>(framesCount) * 5, 0.0f) { }

// Stride 5. The order rotate, translate, scale, shear is the order apply hands to Blend.
void spTransformConstraintTimeline::setFrame(int frameIndex, float time, float rotateMix, float translateMix,
                                             float scaleMix, float shearMix)
{
    const size_t i = static_cast<size_t>(frameIndex) * 5;
    frames[i] = time;
    frames[i + 1] = rotateMix;
    frames[i + 2] = translateMix;
    frames[i + 3] = scaleMix;
    frames[i + 4] = shearMix;
}

int spTransformConstraintTimeline::getPropertyId() const
{
    return (SP_TIMELINE_TRANSFORMCONSTRAINT << 24) + transformConstraintIndex;
}

float spTransformConstraintTimeline::getDuration() const
{
    return sp_keys::LastKeyTime(frames, 5);
}

// The mixingOut flag is unused here, because every value is blended.
void spTransformConstraintTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool) const
{
    spTransformConstraint* constraint = ConstraintAt(skeleton->transformConstraints, transformConstraintIndex);
    if (!constraint)
        return;
    const spTransformConstraintData& data = *constraint->data;
    float values[4] = {};
    if (!sp_keys::ValuesAt(*this, frames, 5, time, values)) {
        if (setupPose) {
            constraint->rotateMix = data.rotateMix;
            constraint->translateMix = data.translateMix;
            constraint->scaleMix = data.scaleMix;
            constraint->shearMix = data.shearMix;
        }
        return;
    }
    // The four targets must stay in frame order, because Blend pairs them with values[0..3] by
    // position.
    Blend({&constraint->rotateMix, &constraint->translateMix, &constraint->scaleMix, &constraint->shearMix},
          {data.rotateMix, data.translateMix, data.scaleMix, data.shearMix}, values, alpha, setupPose);
}

// Path position and spacing -----------------------------------------------------

spPathConstraintPositionTimeline::spPathConstraintPositionTimeline(spTimelineType timelineType, int framesCount)
    : spCurveTimeline(timelineType, framesCount),
      frames(static_cast<size_t>(framesCount) * 2, 0.0f) { }

// Stride 2: time, then one value.
void spPathConstraintPositionTimeline::setFrame(int frameIndex, float time, float value)
{
    frames[static_cast<size_t>(frameIndex) * 2] = time;
    frames[static_cast<size_t>(frameIndex) * 2 + 1] = value;
}

int spPathConstraintPositionTimeline::getPropertyId() const
{
    // The timeline's own type is used, so a position timeline and a spacing timeline on the same
    // constraint get different ids.
    return (type << 24) + pathConstraintIndex;
}

float spPathConstraintPositionTimeline::getDuration() const
{
    return sp_keys::LastKeyTime(frames, 2);
}

void spPathConstraintPositionTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose,
                                             bool) const
{
    spPathConstraint* constraint = ConstraintAt(skeleton->pathConstraints, pathConstraintIndex);
    if (!constraint)
        return;
    // One class serves two properties. The spacing type writes spacing, and every other type
    // writes position.
    const bool spacing = type == SP_TIMELINE_PATHCONSTRAINTSPACING;
    float* target = spacing ? &constraint->spacing : &constraint->position;
    const float setup = spacing ? constraint->data->spacing : constraint->data->position;
    float value = 0.0f;
    if (!sp_keys::ValuesAt(*this, frames, 2, time, &value)) {
        if (setupPose)
            *target = setup;
        return;
    }
    // A single value, with the same blend as the other timelines.
    Blend({target}, {setup}, &value, alpha, setupPose);
}

// Path mixes --------------------------------------------------------------------

spPathConstraintMixTimeline::spPathConstraintMixTimeline(int framesCount)
    : spCurveTimeline(SP_TIMELINE_PATHCONSTRAINTMIX, framesCount),
      frames(static_cast<size_t>(framesCount) * 3, 0.0f) { }

// Stride 3: time, rotate mix, translate mix.
void spPathConstraintMixTimeline::setFrame(int frameIndex, float time, float rotateMix, float translateMix)
{
    const size_t i = static_cast<size_t>(frameIndex) * 3;
    frames[i] = time;
    frames[i + 1] = rotateMix;
    frames[i + 2] = translateMix;
}

int spPathConstraintMixTimeline::getPropertyId() const
{
    return (SP_TIMELINE_PATHCONSTRAINTMIX << 24) + pathConstraintIndex;
}

float spPathConstraintMixTimeline::getDuration() const
{
    return sp_keys::LastKeyTime(frames, 3);
}

// The mixingOut flag is ignored, and both mixes are blended like the transform mixes.
void spPathConstraintMixTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool) const
{
    spPathConstraint* constraint = ConstraintAt(skeleton->pathConstraints, pathConstraintIndex);
    if (!constraint)
        return;
    const spPathConstraintData& data = *constraint->data;
    float values[2] = {};
    if (!sp_keys::ValuesAt(*this, frames, 3, time, values)) {
        if (setupPose) {
            constraint->rotateMix = data.rotateMix;
            constraint->translateMix = data.translateMix;
        }
        return;
    }
    Blend({&constraint->rotateMix, &constraint->translateMix}, {data.rotateMix, data.translateMix}, values, alpha,
          setupPose);
}
