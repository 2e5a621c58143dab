/*
 * Runs each cell part (chip, tiles, obstacle, drop arrow) through one cycle. Take gets a pool
 * instance, which headless views refuse and which is scaled to the view. LetGo hands a held part
 * back before anything replaces it. Refresh and RefreshObstacle rebuild a part from kind and
 * bonus, or from obstacle name and hit points. Play and PlayObstacle switch animations and
 * register static completion handlers that receive the view as userData and bring the part back to
 * its stand loop. The animation and obstacleAnimation fields record what plays, and IsResting
 * reads them.
 */
#include "ChipView.h"

#include "ChipGraphics.h"
#include "SpineAnimation/SpineAnimation.h"

ChipView::~ChipView()
{
    // Handing back here clears the completion handlers that point at this view before it goes
    // away.
    Release();
}

SpineAnimation* ChipView::Take(const std::string& name)
{
    if (m_headless)
        return nullptr;
    SpineAnimation* a = TakeSkeleton(name);
    if (a)
        a->SetScale(scale, scale);
    return a;
}

void ChipView::LetGo(SpineHandle& handle)
{
    HandBackSkeleton(handle);
}

void ChipView::SetHeadless(bool on)
{
    m_headless = on;
    // Turning headless off does not take skeletons again; the parts stay empty until the next
    // Refresh, RefreshTiles, RefreshObstacle or ShowDropArrow.
    if (on)
        Release();
}

void ChipView::Release()
{
    LetGo(chipSkeleton);
    LetGo(tileSkeleton);
    LetGo(obstacleSkeleton);
    LetGo(dropArrowSkeleton);
    // Zeroed indexes let IsResting report rest once nothing is shown.
    animation = 0;
    obstacleAnimation = 0;
    dropArrow = false;
}

void ChipView::Refresh()
{
    LetGo(chipSkeleton);
    animation = 0;
    const ChipVisual look = GetChipVisual(kind, bonus, ChipAnimation::Stand);
    // A kind whose colour slot has no Subset entry has no look, so the cell shows no chip.
    if (!look.HasLook())
        return;
    SpineAnimation* a = Take(look.skeleton);
    if (!a)
        return;
    chipSkeleton = a;
    a->SetSkin(look.skin);
    a->Play(look.skin, look.animation, true);
}

void ChipView::Play(int animationIndex, bool loop, float wantedMs)
{
    SpineAnimation* a = chipSkeleton.Get();
    if (!a)
        return;
    animation = animationIndex;
    const ChipVisual look = GetChipVisual(kind, bonus, animationIndex);
    a->SetScale(scale, scale);
    a->Play(look.skin, look.animation, loop);
    // The handler is set on every play, because a taken instance starts without one.
    a->SetCompletionCallback(&ChipView::OnChipAnimationEnd, this);
    if (!loop && wantedMs > 0.0f)
        a->FitToDuration(wantedMs);
    if (!a->IsPlaying()) {
        // The skeleton lacks that animation: back to the resting loop.
        animation = 0;
        a->Play(look.skin, GetChipVisual(kind, bonus, ChipAnimation::Stand).animation, true);
    }
}

bool ChipView::OnChipAnimationEnd(void* userData)
{
    auto* view = static_cast<ChipView*>(userData);
    const int ended = view->animation;
    // These indexes stay set, so IsResting keeps reporting the chip as busy after the animation
    // ends.
    if (ended == ChipAnimation::Break || ended == ChipAnimation::Complete || ended == ChipAnimation::Complete2)
        return false; // stays on its last frame
    view->animation = 0;
    if (SpineAnimation* a = view->chipSkeleton.Get()) {
        const ChipVisual look = GetChipVisual(view->kind, view->bonus, ChipAnimation::Stand);
        a->Play(look.skin, look.animation, true);
    }
    return false;
}

void ChipView::RefreshTiles()
{
    LetGo(tileSkeleton);
    if (tileLayers <= 0)
        return;
    const ChipVisual look = GetTileVisual(tileLayers, TileAnimation::Stand);
    SpineAnimation* a = Take(look.skeleton);
    if (!a)
        return;
    tileSkeleton = a;
    a->SetSkin(look.skin);
    a->Stop(); // the skin's setup pose, not playing
}

void ChipView::SetObstacle(const std::string& name, int hitPoints)
{
    // An unchanged obstacle is left alone, so an obstacle animation already playing is not cut
    // short.
    if (name == obstacleName && hitPoints == obstacleHitPoints)
        return;
    obstacleName = name;
    obstacleHitPoints = hitPoints;
    RefreshObstacle();
}

void ChipView::RefreshObstacle()
{
    LetGo(obstacleSkeleton);
    obstacleAnimation = 0;
    if (obstacleHitPoints <= 0) {
        // Clearing the name makes IsResting fall back to the chip's animation index.
        obstacleName.clear();
        return;
    }
    const ChipVisual look = GetObstacleVisual(obstacleName, obstacleHitPoints, ObstacleAnimation::Stand);
    if (SpineAnimation* a = Take(look.skeleton)) {
        obstacleSkeleton = a;
        PlayObstacleStand();
    }
}

void ChipView::PlayObstacle(int animationIndex, bool loop, float wantedMs)
{
    SpineAnimation* a = obstacleSkeleton.Get();
    if (!a)
        return;
    obstacleAnimation = animationIndex;
    const ChipVisual look = GetObstacleVisual(obstacleName, obstacleHitPoints, animationIndex);
    a->SetScale(scale, scale);
    a->Play(look.skin, look.animation, loop);
    if (!loop && wantedMs > 0.0f)
        a->FitToDuration(wantedMs);
    // Stand (index 0) gets no handler, so its loop never calls back; every other index returns to
    // stand when it completes.
    a->SetCompletionCallback(animationIndex != 0 ? &ChipView::OnObstacleAnimationEnd : nullptr,
                             animationIndex != 0 ? this : nullptr);
    if (!a->IsPlaying() && animationIndex != 0)
        PlayObstacleStand(); // no such animation: stand again at once
    else if (!a->IsPlaying())
        obstacleAnimation = 0;
}

bool ChipView::OnObstacleAnimationEnd(void* userData)
{
    auto* view = static_cast<ChipView*>(userData);
    // Obstacle looks have no skin, so the same skeleton shows the stand loop.
    view->PlayObstacleStand();
    return false;
}

void ChipView::ShowDropArrow()
{
    LetGo(dropArrowSkeleton);
    // The flag is set before Take, so the cell counts as a drop exit even when no arrow skeleton
    // exists.
    dropArrow = true;
    if (SpineAnimation* a = Take(SkeletonName::DropArrow)) {
        dropArrowSkeleton = a;
        a->Play("", SkeletonName::DropArrowAnimation, true);
    }
}
