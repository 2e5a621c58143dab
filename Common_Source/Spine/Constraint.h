#pragma once
// The constraints of one skeleton instance: their current values (which
// constraint timelines animate) and how each changes the bones' world
// transforms. spSkeleton_updateWorldTransform runs them in order.
#include "ConstraintData.h"

#include <vector>

struct spBone;
struct spSlot;

struct spIkConstraint {
    const spIkConstraintData* data = nullptr;
    std::vector<spBone*> bones;
    spBone* target = nullptr;
    int bendDirection = 1;
    float mix = 1.0f;
};

void spIkConstraint_apply(spIkConstraint* self);
// Turns the bone so its x axis points at the target (world coordinates);
// alpha mixes from the bone's own rotation (0) to the aimed one (1).
void spIkConstraint_apply1(spBone* bone, float targetX, float targetY, float alpha);
// Turns parent and child so the end of the child (its length along its x
// axis) reaches the target, or points at it when out of reach.
void spIkConstraint_apply2(spBone* parent, spBone* child, float targetX, float targetY, int bendDirection, float alpha);

struct spTransformConstraint {
    const spTransformConstraintData* data = nullptr;
    std::vector<spBone*> bones;
    spBone* target = nullptr;
    float rotateMix = 1.0f, translateMix = 1.0f, scaleMix = 1.0f, shearMix = 1.0f;
};

void spTransformConstraint_apply(spTransformConstraint* self);

struct spPathConstraint {
    const spPathConstraintData* data = nullptr;
    std::vector<spBone*> bones;
    spSlot* target = nullptr;
    float position = 0.0f, spacing = 0.0f, rotateMix = 1.0f, translateMix = 1.0f;
    // Scratch of the last apply, kept to spare allocations.
    std::vector<float> spaces;     // per bone: the distance to the next one
    std::vector<float> positions;  // x, y, tangent angle per bone and one past the last
    std::vector<float> world;      // the path's world vertices
    std::vector<float> curveEnds;  // cumulative world length at the end of each curve
    std::vector<float> curveTable; // per curve: cumulative lengths of its samples
};

// Does nothing while the target slot shows no path attachment.
void spPathConstraint_apply(spPathConstraint* self);
