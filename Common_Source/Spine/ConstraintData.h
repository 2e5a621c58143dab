#pragma once
// Setup values of the three constraint kinds, shared by every skeleton made
// from one file. Constraints run in ascending `order`, interleaved with the
// bone world-transform update (spSkeleton_updateWorldTransform).
#include <string>
#include <vector>

struct spBoneData;
struct spSlotData;

// Turns one bone, or a parent and its child, so the end of the last bone
// reaches the target bone.
struct spIkConstraintData {
    std::string name;
    int order = 0;
    std::vector<const spBoneData*> bones; // one bone, or a parent then its child
    const spBoneData* target = nullptr;
    // 1: the child turns the positive way relative to the parent, -1: the other.
    int bendDirection = 1;
    float mix = 1.0f;
};

// Moves the bones' world transforms towards the target's, plus offsets.
struct spTransformConstraintData {
    std::string name;
    int order = 0;
    std::vector<const spBoneData*> bones;
    const spBoneData* target = nullptr;
    float offsetRotation = 0.0f, offsetX = 0.0f, offsetY = 0.0f;
    float offsetScaleX = 0.0f, offsetScaleY = 0.0f, offsetShearY = 0.0f;
    float rotateMix = 1.0f, translateMix = 1.0f, scaleMix = 1.0f, shearMix = 1.0f;
};

enum spPositionMode { SP_POSITION_MODE_FIXED,
                      SP_POSITION_MODE_PERCENT };
enum spSpacingMode { SP_SPACING_MODE_LENGTH,
                     SP_SPACING_MODE_FIXED,
                     SP_SPACING_MODE_PERCENT };
enum spRotateMode { SP_ROTATE_MODE_TANGENT,
                    SP_ROTATE_MODE_CHAIN,
                    SP_ROTATE_MODE_CHAIN_SCALE };

// Places the bones one after the other along the path attachment that the
// target slot shows.
struct spPathConstraintData {
    std::string name;
    int order = 0;
    std::vector<const spBoneData*> bones;
    const spSlotData* target = nullptr;
    spPositionMode positionMode = SP_POSITION_MODE_PERCENT;
    spSpacingMode spacingMode = SP_SPACING_MODE_LENGTH;
    spRotateMode rotateMode = SP_ROTATE_MODE_TANGENT;
    float offsetRotation = 0.0f;
    // Where the first bone goes: a distance along the path (fixed) or a
    // fraction of its length (percent).
    float position = 0.0f;
    // Between bones: added to each bone's length (length), a distance
    // (fixed) or a fraction of the path's length (percent).
    float spacing = 0.0f;
    float rotateMix = 1.0f, translateMix = 1.0f;
};
