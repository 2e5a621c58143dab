#include "FX/AnimationFX.h"

// The instance side (play, stop, pose, draw) is wired to the Spine animation
// layer once it is part of the engine; until then an effect without an
// instance behaves as the rules for "no instance" say.

AnimationFX::~AnimationFX() = default;

bool AnimationFX::IsFinished()
{
    return FXBase::IsFinished();
}

void AnimationFX::Render() {}

void AnimationFX::Start() {}

float AnimationFX::Ease(float x)
{
    return x;
}

void AnimationFX::Setup(SpineAnimation* animationInstance, const std::string& skinName,
                        const std::string& animationName, PointF position, bool looping)
{
    instance = animationInstance;
    skin = skinName;
    animation = animationName;
    loop = looping;
    PlaceInstance(position);
}

void AnimationFX::PlaceInstance(PointF) {}
