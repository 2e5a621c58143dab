#pragma once
#include "FX/FXBase.h"
#include "Render/PointF.h"
#include "SpineAnimation/SpineHandle.h"

#include <string>

// An effect that plays one pooled Spine animation instance. The instance is
// borrowed from the pool and kept out of it (not reusable) from Setup until
// the effect is deleted, which stops it and hands it back; it is never
// deleted by the effect. The handle empties itself if the pool is
// deleted first, and the effect then behaves as one without animation.
class AnimationFX : public virtual FXBase {
public:
    AnimationFX() = default;
    ~AnimationFX() override;

    bool IsFinished() override;
    void Render() override;
    void Start() override;

    // Maps progress (0..1) to the factor of the rotation and scale ranges.
    virtual float Ease(float x);

    // Stores the instance and what to play; places the instance at the
    // position, unmirrored, and updates its pose.
    void Setup(SpineAnimation* animation, const std::string& skinName,
               const std::string& animationName, PointF position, bool looping);

    // Moves the instance's origin to a screen point.
    void PlaceInstance(PointF point);

    SpineHandle instance;
    std::string skin;
    std::string animation;
    bool loop = false;
    float rotationStart = 0.0f; // degrees
    float rotationEnd = 0.0f;
    float scaleStart = 1.0f;
    float scaleEnd = 1.0f;
};
