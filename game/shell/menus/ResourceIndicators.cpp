/*
 * Runs the two on-screen resource counters, each a cached "scene_resources" skeleton kept in a
 * SpineHandle slot (g_diamondsIndicator, g_livesIndicator). Scene hooks compare what the scene
 * wants with whether a slot is filled and turn each difference into an "activate_" or
 * "deactivate_" name. PlayResourceIndicators starts a new skeleton for each non-empty name, queues
 * its loop after it and stops the counter it replaces. RemoveResourceIndicators stops and empties
 * the slots and drops the cached skeletons by name. ReplayWithResourceIndicators must read
 * progress before removing, restart, then recreate and restore progress, in that order.
 */
#include "ResourceIndicators.h"

#include "Scene/BaseScene.h"
#include "Services/EngineServices.h"
#include "SpineAnimation/SpineAnimation.h"
#include "match3/media/ChipGraphics.h"
#include "match3/media/GameEffects.h"

#include "Spine/AnimationState.h"
#include "Spine/SkeletonData.h"

#include <algorithm>

// The lives slot; whether it holds a counter is what ShowSceneResourceIndicators and
// HideSceneResourceIndicators compare with the scene's wishes.
SpineHandle g_livesIndicator;

namespace {

constexpr const char* kSkeleton = "scene_resources";

// rfind from position 0 can only match at the start, so this is a prefix test; an empty prefix
// always matches.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The loop that follows the named animation, or none.
std::string LoopAfter(const std::string& animation, const char* which)
{
    // For example "activate_diamonds" with "diamonds" gives "active_diamonds"; "deactivate_..."
    // does not start with "activate", so the two tests never overlap.
    if (StartsWith(animation, "activate"))
        return std::string("active_") + which;
    if (StartsWith(animation, "deactivate"))
        return std::string("inactive_") + which;
    // Any other name gets no loop and plays once.
    return {};
}

// A counter playing the animation, then its loop; null when the skeleton is
// not loaded.
SpineAnimation* StartCounter(const std::string& animation, const char* which, PointF at)
{
    SpineAnimation* counter = CreateCachedSkeleton(0.0f, kSkeleton, animation, false);
    if (!counter)
        return nullptr;
    counter->x = at.x;
    counter->y = at.y;
    const float scale = ResourceIndicatorScale();
    counter->SetScale(scale, scale);
    const std::string loop = LoopAfter(animation, which);
    spSkeletonData* data = counter->GetSkeletonData();
    spAnimationState* state = counter->GetState();
    // The loop goes on track 0 after the first animation, looping (1) with delay 0, and only when
    // skeleton data, state and a loop name all exist; its listener routes the entry's events to
    // SpineAnimation::OnStateEvent.
    if (spAnimation* next = data && state && !loop.empty() ? spSkeletonData_findAnimation(data, loop.c_str()) : nullptr)
        if (spTrackEntry* entry = spAnimationState_addAnimation(state, 0, next, 1, 0.0f))
            entry->listener = &SpineAnimation::OnStateEvent;
    return counter;
}

// Replaces a counter: the old one is stopped unless it is the new one.
void Replace(SpineHandle& slot, SpineAnimation* counter)
{
    // Stopping the counter that is being stored again would stop the one just started; the slot is
    // assigned even when counter is null.
    if (SpineAnimation* old = slot.Get(); old && old != counter)
        old->Stop();
    slot = counter;
}

// How far the counter's first track has played (0..1), and setting it back.
float Progress(const SpineHandle& counter)
{
    SpineAnimation* a = counter.Get();
    spTrackEntry* entry = a && a->GetState() ? spAnimationState_getCurrent(a->GetState(), 0) : nullptr;
    // A missing counter, state or entry, or a zero-length animation, reads as 0 so nothing divides
    // by zero.
    if (!entry || entry->animationEnd <= 0.0f)
        return 0.0f;
    // For example trackTime 0.3 over animationEnd 1.2 gives 0.25; a time past the end clamps to 1.
    return std::clamp(entry->trackTime / entry->animationEnd, 0.0f, 1.0f);
}

// Puts the first track back at the fraction of its length, e.g. 0.25 of 1.2 gives trackTime 0.3;
// nothing happens without a current entry.
void SetProgress(const SpineHandle& counter, float progress)
{
    SpineAnimation* a = counter.Get();
    if (spTrackEntry* entry = a && a->GetState() ? spAnimationState_getCurrent(a->GetState(), 0) : nullptr)
        entry->trackTime = progress * entry->animationEnd;
}

// The board's diamonds counter: lives untouched.
SpineAnimation* PlayBoardCounter(const std::string& animation, const std::string&, PointF at)
{
    // The empty lives name leaves the lives counter alone, so the lives argument is ignored; the
    // caller gets whatever the diamonds slot holds afterwards.
    PlayResourceIndicators(animation, "", at, {});
    return g_diamondsIndicator.Get();
}

bool WantsAny(const BaseScene* scene)
{
    // A null scene, such as a missing parent, wants nothing.
    return scene && (scene->ShowsDiamondsIndicator() || scene->ShowsLivesIndicator());
}

} // namespace

float ResourceIndicatorScale()
{
    const float w = services::ScreenWidth();
    const float h = services::ScreenHeight();
    // For example 1920 by 1080 gives 0.5625; a portrait screen, or a width of 0 or less, gives 1.
    return h > w || w <= 0.0f ? 1.0f : h / w;
}

void PlayResourceIndicators(const std::string& diamondsAnimation, const std::string& livesAnimation,
                            PointF diamondsAt, PointF livesAt)
{
    // An empty name leaves that counter as it is.
    if (!diamondsAnimation.empty())
        Replace(g_diamondsIndicator, StartCounter(diamondsAnimation, "diamonds", diamondsAt));
    // The old lives counter is stopped as the diamonds one is, so its pool
    // instance is free again.
    if (!livesAnimation.empty())
        Replace(g_livesIndicator, StartCounter(livesAnimation, "live", livesAt));
}

void ShowResourceIndicators(BaseScene& scene, bool changeDiamonds, bool activateDiamonds, bool changeLives,
                            bool activateLives)
{
    auto name = [](bool change, bool activate, const char* which) {
        // No change gives an empty name, which PlayResourceIndicators skips; for example change
        // true, activate false, "live" gives "deactivate_live".
        return change ? std::string(activate ? "activate_" : "deactivate_") + which : std::string();
    };
    PlayResourceIndicators(name(changeDiamonds, activateDiamonds, "diamonds"), name(changeLives, activateLives, "live"),
                           scene.GetDiamondsIndicatorPosition(), scene.GetLivesIndicatorPosition());
}

void RemoveResourceIndicators(bool diamonds, bool lives)
{
    if (diamonds) {
        if (SpineAnimation* counter = g_diamondsIndicator.Get())
            counter->Stop();
        g_diamondsIndicator.Reset();
        // Besides the counter itself, every cached skeleton whose name contains the word is
        // dropped.
        RemoveCachedSkeletonsContaining("diamonds");
    }
    if (lives) {
        if (SpineAnimation* counter = g_livesIndicator.Get())
            counter->Stop();
        g_livesIndicator.Reset();
        RemoveCachedSkeletonsContaining("live");
    }
}

void ShowSceneResourceIndicators(BaseScene& scene)
{
    const bool d = scene.ShowsDiamondsIndicator();
    const bool l = scene.ShowsLivesIndicator();
    // A change is needed where the wish differs from the slot: wanted and empty brings the counter
    // in, unwanted and filled takes it out; a counter taken out stays in its slot until
    // HideSceneResourceIndicators removes it.
    const bool changeDiamonds = d != static_cast<bool>(g_diamondsIndicator);
    const bool changeLives = l != static_cast<bool>(g_livesIndicator);
    if (!changeDiamonds && !changeLives)
        return;
    ShowResourceIndicators(scene, changeDiamonds, d, changeLives, l);
}

void HideSceneResourceIndicators(BaseScene& scene)
{
    // Only counters that exist and that this scene does not want are removed.
    const bool diamonds = g_diamondsIndicator && !scene.ShowsDiamondsIndicator();
    const bool lives = g_livesIndicator && !scene.ShowsLivesIndicator();
    if (diamonds || lives)
        RemoveResourceIndicators(diamonds, lives);
}

bool OwnsResourceIndicators(const BaseScene& scene)
{
    // A scene that wants no counter, or whose parent wants one, does not own them.
    if (!WantsAny(&scene) || WantsAny(scene.GetParent()))
        return false;
    const BaseScene* pending = g_pendingScene;
    const BaseScene* pendingParent = pending ? pending->GetParent() : nullptr;
    // The pending scene is a child or a grandchild of this scene.
    const bool dialogOfThis =
        pendingParent == &scene || (pendingParent && pendingParent->GetParent() == &scene);
    // Such a pending scene that wants a counter takes ownership away from this one.
    return !(dialogOfThis && WantsAny(pending));
}

void ReplayWithResourceIndicators(BaseScene& scene, const std::function<void()>& restart)
{
    const SceneState state = scene.GetState();
    // Outside the activate and deactivate states, or without ownership, the restart runs alone.
    if (!OwnsResourceIndicators(scene) || (state != SceneState::Activate && state != SceneState::Deactivate)) {
        restart();
        return;
    }
    // Progress is read first because the removal empties both slots.
    const float diamonds = Progress(g_diamondsIndicator);
    const float lives = Progress(g_livesIndicator);
    RemoveResourceIndicators(true, true);
    restart();
    // With both slots empty, every counter the scene wants comes in again with "activate_".
    ShowSceneResourceIndicators(scene);
    // The saved fractions go onto the new counters' first tracks; a counter that did not come back
    // is skipped.
    SetProgress(g_diamondsIndicator, diamonds);
    SetProgress(g_livesIndicator, lives);
}

// The board creates its diamonds counter through PlayBoardCounter from now on.
void InstallResourceIndicatorHooks() { g_playResourceIndicators = &PlayBoardCounter; }
