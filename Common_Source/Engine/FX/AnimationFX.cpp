#include "FX/AnimationFX.h"

#include "Render/RenderTypes.h"
#include "Spine/Skeleton.h"
#include "SpineAnimation/SpineAnimation.h"

AnimationFX::~AnimationFX()
{
    // Back to the pool, to be handed out again.
    if (SpineAnimation* a = instance.Get()) {
        a->SetCompletionCallback(nullptr, nullptr);
        a->Stop();
        a->reusable = true;
    }
}

bool AnimationFX::IsFinished()
{
    SpineAnimation* a = instance.Get();
    if (!a || loop) {
        return FXBase::IsFinished();
    }
    // The instance stops itself when its animation completes, so a one-shot
    // effect ends with its animation whatever time it has left.
    return !a->IsPlaying();
}

void AnimationFX::Render()
{
    SpineAnimation* a = instance.Get();
    if (!a || !a->IsPlaying()) {
        return;
    }
    const float e = Ease(Progress());
    if (rotationStart != rotationEnd) {
        a->SetRotation(rotationStart + (rotationEnd - rotationStart) * e);
    }
    if (scaleStart != scaleEnd) {
        const float s = scaleStart + (scaleEnd - scaleStart) * e;
        a->SetScale(s, s);
    }
    a->Draw(batched, ColorF {1, 1, 1, 1});
}

void AnimationFX::Start()
{
    SpineAnimation* a = instance.Get();
    if (!a || a->IsPlaying()) {
        return;
    }
    a->Play(skin, animation, loop);
    if (!loop && lifetime > 0.0f) {
        // One run of the animation lasts the effect's lifetime.
        a->FitToDuration(lifetime);
    }
}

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
    SpineAnimation* a = instance.Get();
    if (!a) {
        return;
    }
    // Reserved for this effect until it is deleted: idle while a delay runs
    // and after its animation completes, it must not be handed out again.
    a->reusable = false;
    a->x = position.x;
    a->y = position.y;
    a->mirror = false;
    if (spSkeleton* skeleton = a->GetSkeleton()) {
        skeleton->flipX = false;
    }
    a->UpdateWorldTransform();
}

void AnimationFX::PlaceInstance(PointF point)
{
    if (SpineAnimation* a = instance.Get()) {
        a->x = point.x;
        a->y = point.y;
    }
}
