/*
 * Plays animations on tracks. Each track holds a current entry, a chain of queued entries linked
 * by next, and an entry being mixed out linked by mixingFrom. spAnimationState_update advances the
 * times, starts a queued entry once its delay has passed, ends finished entries and retires those
 * fully mixed out. spAnimationState_apply poses the skeleton, blending the old animation by the
 * mix fraction, and collects key events and completes. Entries are owned by the state's entries
 * vector; listeners are never called directly but through the queue, which Drain delivers at the
 * end of each public call. An entry is freed only after its dispose event has been delivered.
 * Events rely on update following apply: apply stores nextAnimationLast and nextTrackLast, and the
 * next update moves them into animationLast and trackLast.
 */
#include "AnimationState.h"

#include "Animation.h"
#include "Skeleton.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Only records the event; listeners see it when Drain runs, so state changes made inside this file
// finish before any listener can react to them.
void Queue(spAnimationState* s, spEventType type, spTrackEntry* entry, spEvent* event = nullptr)
{
    s->queue.push_back({type, entry, event});
}

// The entry leaves the state: it is told so and freed later, never while its
// events may still be in delivery.
void Dispose(spAnimationState* s, spTrackEntry* entry)
{
    // The dispose event is queued before the entry is listed for freeing, so the listener still
    // gets a live pointer.
    Queue(s, SP_ANIMATION_DISPOSE, entry);
    s->disposed.push_back(entry);
}

void DisposeNext(spAnimationState* s, spTrackEntry* entry)
{
    // Each queued entry is unlinked before it is disposed, so no disposed entry still points at
    // another through next.
    spTrackEntry* next = entry->next;
    entry->next = nullptr;
    while (next) {
        spTrackEntry* after = next->next;
        next->next = nullptr;
        Dispose(s, next);
        next = after;
    }
}

void FreeDisposed(spAnimationState* s)
{
    if (s->draining || s->disposed.empty())
        return;
    // std::less gives a total order on pointers, which the sort and binary_search both need;
    // duplicates in disposed do no harm.
    const std::less<const spTrackEntry*> before;
    std::sort(s->disposed.begin(), s->disposed.end(), before);
    // Erasing the unique_ptr frees the entry, so any raw pointer to it (tracks, next, mixingFrom)
    // must already be gone.
    s->entries.erase(std::remove_if(s->entries.begin(), s->entries.end(),
                                    [s, before](const std::unique_ptr<spTrackEntry>& owned) {
                                        return std::binary_search(s->disposed.begin(), s->disposed.end(),
                                                                  owned.get(), before);
                                    }),
                     s->entries.end());
    s->disposed.clear();
}

// Delivers the queued events in order; events queued by listeners are
// delivered in the same pass.
void Drain(spAnimationState* s)
{
    if (s->draining)
        return;
    s->draining = true;
    // An index loop, because a listener that sets or adds animations pushes onto the queue during
    // delivery, which may reallocate it; those nested calls find draining set and return at once,
    // so their events are delivered here, later in the same pass.
    for (size_t i = 0; i < s->queue.size(); ++i) {
        const spEventType type = s->queue[i].type;
        spTrackEntry* entry = s->queue[i].entry;
        spEvent* event = s->queue[i].event;
        // The entry's own listener is told before the state's listener.
        if (entry->listener)
            entry->listener(s, type, entry, event);
        if (s->listener)
            s->listener(s, type, entry, event);
    }
    s->queue.clear();
    s->draining = false;
    // Their dispose events delivered, the entries go now: a state that is set
    // again and again without updates (a pooled skeleton re-dressed while a
    // level loads) must not pile them up until its next update.
    FreeDisposed(s);
}

spTrackEntry* ExpandToIndex(spAnimationState* s, int index)
{
    // Grows tracks with nulls up to index; the caller must pass index >= 0. Returns the track's
    // current entry, or null.
    if (static_cast<size_t>(index) >= s->tracks.size())
        s->tracks.resize(static_cast<size_t>(index) + 1, nullptr);
    return s->tracks[static_cast<size_t>(index)];
}

spTrackEntry* NewEntry(spAnimationState* s, int trackIndex, spAnimation* animation, int loop, const spTrackEntry* last)
{
    auto entry = std::make_unique<spTrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop;
    entry->animationEnd = animation->duration;
    // The first entry on a track has no mix. Otherwise the mix set for (previous animation, new
    // animation) is used, or the state data's defaultMix.
    entry->mixDuration = last ? spAnimationStateData_getMix(s->data, last->animation, animation) : 0.0f;
    spTrackEntry* raw = entry.get();
    s->entries.push_back(std::move(entry));
    return raw;
}

std::vector<int> PropertyIds(const spAnimation* animation)
{
    std::vector<int> ids;
    ids.reserve(animation->timelines.size());
    for (const auto& timeline : animation->timelines)
        ids.push_back(timeline->getPropertyId());
    // Sorted so ComputeKeyed can look ids up with binary_search.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Which properties the two animations of a mix share: shared ones crossfade
// from the old pose, the others fade from or to the setup pose.
void ComputeKeyed(spTrackEntry* entry)
{
    const spAnimation* to = entry->animation;
    const spAnimation* from = entry->mixingFrom->animation;
    const std::vector<int> toIds = PropertyIds(to);
    const std::vector<int> fromIds = PropertyIds(from);
    // The flags are per timeline index, in each animation's own timeline order, which apply and
    // ApplyMixingFrom index by.
    entry->thisKeyedByFrom.assign(to->timelines.size(), 0);
    for (size_t j = 0; j < to->timelines.size(); ++j)
        entry->thisKeyedByFrom[j] =
            std::binary_search(fromIds.begin(), fromIds.end(), to->timelines[j]->getPropertyId());
    entry->fromKeyedByThis.assign(from->timelines.size(), 0);
    for (size_t k = 0; k < from->timelines.size(); ++k)
        entry->fromKeyedByThis[k] = std::binary_search(toIds.begin(), toIds.end(), from->timelines[k]->getPropertyId());
}

void SetCurrent(spAnimationState* s, int index, spTrackEntry* entry, bool interrupt)
{
    // The track is grown before the write below, so a new index never writes past the end.
    spTrackEntry* from = ExpandToIndex(s, index);
    s->tracks[static_cast<size_t>(index)] = entry;
    if (from) {
        // setAnimation passes false when the replaced entry already got its interrupt event.
        if (interrupt)
            Queue(s, SP_ANIMATION_INTERRUPT, from);
        // Only one mix at a time: what the old entry was still mixing out ends.
        if (spTrackEntry* older = from->mixingFrom) {
            from->mixingFrom = nullptr;
            from->fromKeyedByThis.clear();
            from->thisKeyedByFrom.clear();
            Queue(s, SP_ANIMATION_END, older);
            Dispose(s, older);
        }
        // The mix restarts at 0; fullyMixed is set again only by ApplyMixingFrom.
        entry->mixingFrom = from;
        entry->mixTime = 0.0f;
        entry->fullyMixed = false;
        ComputeKeyed(entry);
    }
    Queue(s, SP_ANIMATION_START, entry);
}

float AnimationTime(const spTrackEntry* entry)
{
    // Looping wraps the track time into [animationStart, animationEnd). For example, with start 0,
    // end 2 and trackTime 5, the result is fmod(5, 2) + 0 = 1.
    if (entry->loop) {
        const float duration = entry->animationEnd - entry->animationStart;
        // A zero-length loop stays at its start, which avoids fmod by zero.
        if (duration <= 0.0f)
            return entry->animationStart;
        return std::fmod(entry->trackTime, duration) + entry->animationStart;
    }
    // A non-looping entry holds its last frame: with end 2, trackTime 5 gives 2.
    return std::min(entry->trackTime + entry->animationStart, entry->animationEnd);
}

// A non-looping entry completes once when it reaches its end (at once for a
// zero-length animation, once for a step that jumps past the end); a looping
// one at each pass through its end.
void QueueComplete(spAnimationState* s, spTrackEntry* entry, float animationTime)
{
    const float duration = entry->animationEnd - entry->animationStart;
    if (!entry->loop) {
        if (animationTime >= entry->animationEnd) {
            if (!entry->completeReported) {
                entry->completeReported = true;
                Queue(s, SP_ANIMATION_COMPLETE, entry);
            }
        } else {
            // Resets when the time falls back below the end, so a later pass through the end
            // reports again.
            entry->completeReported = false;
        }
        return;
    }
    if (duration <= 0.0f) {
        // Zero-length loop: lastCompleteCycle holds a track time here, not a cycle, so each apply
        // after time has advanced reports once.
        if (!entry->completeReported || entry->trackTime > entry->lastCompleteCycle) {
            entry->completeReported = true;
            entry->lastCompleteCycle = entry->trackTime;
            Queue(s, SP_ANIMATION_COMPLETE, entry);
        }
        return;
    }
    // The cycle is the number of whole passes. With duration 2 and trackTime 4.3 the cycle is 2;
    // if the last report was at cycle 1, one complete is queued even when a long step skipped
    // several passes.
    const float cycle = std::floor(entry->trackTime / duration);
    if (cycle > entry->lastCompleteCycle)
        Queue(s, SP_ANIMATION_COMPLETE, entry);
    entry->lastCompleteCycle = cycle;
}

// The user events of the keys passed since the last apply, in time order.
// animationLast is -1 before the first apply, so a key at time 0 fires; a
// looping entry that passed its end since then fires the keys of both passes.
void QueueEvents(spAnimationState* s, spTrackEntry* entry, float animationTime)
{
    const float duration = entry->animationEnd - entry->animationStart;
    // Both floors count passes, so looped is true when the track time crossed a multiple of the
    // duration since the last apply. Before the first apply animationLast is -1 and no loop is
    // counted.
    const bool looped = entry->loop && duration > 0.0f && entry->animationLast >= 0.0f &&
                        std::floor(entry->trackTime / duration) > std::floor(entry->trackLast / duration);
    // The scratch list is shared by every entry and call; it is cleared here, before each
    // collection.
    s->firedEvents.clear();
    for (const auto& timeline : entry->animation->timelines)
        if (timeline->type == SP_TIMELINE_EVENT)
            spEventTimeline_collect(static_cast<const spEventTimeline*>(timeline.get()), entry->animationLast,
                                    animationTime, looped, s->firedEvents);
    // The listener's signature takes a mutable event; the keys stay the
    // skeleton data's and listeners only read them.
    for (const spEvent* event : s->firedEvents)
        Queue(s, SP_ANIMATION_EVENT, entry, const_cast<spEvent*>(event));
}

float ApplyMixingFrom(spAnimationState* s, spTrackEntry* entry, spSkeleton* skeleton)
{
    spTrackEntry* from = entry->mixingFrom;
    // A mix duration of 0 or less finishes the mix at once. Otherwise, for example, mixTime 0.1
    // and mixDuration 0.4 give 0.25.
    float mix = entry->mixDuration <= 0.0f ? 1.0f : std::min(1.0f, entry->mixTime / entry->mixDuration);
    if (mix >= 1.0f) {
        mix = 1.0f;
        // Marks the entry so the next update ends and disposes the entry being mixed out.
        entry->fullyMixed = true;
    }
    const float time = AnimationTime(from);
    const auto& timelines = from->animation->timelines;
    for (size_t k = 0; k < timelines.size(); ++k) {
        // A property the new animation also keys gets the old pose in full. The new entry's
        // matching timeline, applied with setupPose false, then blends over it, giving a
        // crossfade. The old animation's other properties fade towards the setup pose with alpha 1
        // - mix, so 0.75 at mix 0.25.
        if (k < entry->fromKeyedByThis.size() && entry->fromKeyedByThis[k])
            timelines[k]->apply(skeleton, time, 1.0f, true, false);
        else
            timelines[k]->apply(skeleton, time, 1.0f - mix, true, true);
    }
    // Early in the mix the old animation's keys still fire, up to its threshold.
    if (mix < from->eventThreshold)
        QueueEvents(s, from, time);
    // Kept for the next update, which moves them into animationLast and trackLast so the old
    // entry's events start after this time.
    from->nextAnimationLast = time;
    from->nextTrackLast = from->trackTime;
    return mix;
}

void UpdateMixingFrom(spAnimationState* s, spTrackEntry* entry, float delta)
{
    spTrackEntry* from = entry->mixingFrom;
    // fullyMixed was set by the last apply, so the old pose has already been faded out in full and
    // the old entry can end now.
    if (entry->fullyMixed) {
        entry->mixingFrom = nullptr;
        entry->fromKeyedByThis.clear();
        entry->thisKeyedByFrom.clear();
        Queue(s, SP_ANIMATION_END, from);
        Dispose(s, from);
        return;
    }
    from->animationLast = from->nextAnimationLast;
    from->trackLast = from->nextTrackLast;
    // The old entry advances by the state-scaled delta and its own timeScale, and the mix by the
    // new entry's timeScale, not by the current entry's delay-adjusted delta.
    from->trackTime += delta * from->timeScale;
    entry->mixTime += delta * entry->timeScale;
}

} // namespace

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData)
{
    return new spAnimationStateData(skeletonData);
}

void spAnimationStateData_dispose(spAnimationStateData* self)
{
    delete self;
}

void spAnimationStateData_setMix(spAnimationStateData* self, const spAnimation* from, const spAnimation* to,
                                 float duration)
{
    // Null inputs are ignored; setting the same pair again overwrites the duration.
    if (self && from && to)
        self->mixes[{from, to}] = duration;
}

int spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName,
                                      float duration)
{
    if (!self)
        return 0;
    const spAnimation* from = spSkeletonData_findAnimation(self->skeletonData, fromName);
    const spAnimation* to = spSkeletonData_findAnimation(self->skeletonData, toName);
    if (!from || !to)
        return 0;
    spAnimationStateData_setMix(self, from, to, duration);
    return 1;
}

float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from, const spAnimation* to)
{
    if (!self)
        return 0.0f;
    auto it = self->mixes.find({from, to});
    // A pair that was never set uses defaultMix.
    return it == self->mixes.end() ? self->defaultMix : it->second;
}

spAnimationState::spAnimationState(spAnimationStateData* stateData) : data(stateData) { }
spAnimationState::~spAnimationState() = default;

spAnimationState* spAnimationState_create(spAnimationStateData* data)
{
    return new spAnimationState(data);
}

void spAnimationState_dispose(spAnimationState* self)
{
    delete self;
}

void spAnimationState_update(spAnimationState* self, float delta)
{
    if (!self)
        return;
    // Entries disposed outside a delivery, or while one was still running, are freed here; by now
    // their dispose events are delivered.
    FreeDisposed(self);
    delta *= self->timeScale;
    for (size_t i = 0; i < self->tracks.size(); ++i) {
        spTrackEntry* current = self->tracks[i];
        if (!current)
            continue;
        // These take the times recorded by the last apply, which QueueEvents and the queued-entry
        // check below read as the previous position.
        current->animationLast = current->nextAnimationLast;
        current->trackLast = current->nextTrackLast;
        float currentDelta = delta * current->timeScale;
        // An entry with a delay waits. When the delay runs out mid-step, only the leftover
        // advances it: delay 0.1 and a step of 0.25 leave a delay of -0.15, so it advances by
        // 0.15.
        if (current->delay > 0.0f) {
            current->delay -= currentDelta;
            if (current->delay > 0.0f)
                continue;
            currentDelta = -current->delay;
            current->delay = 0.0f;
        }
        if (spTrackEntry* next = current->next) {
            // The queued entry starts once the current one has played its delay.
            const float nextTime = current->trackLast - next->delay;
            // nextTime is how far the current entry has played past the queued entry's delay. For
            // example, with delay 1.8 and trackLast 2.0, the next entry starts at 0.2 plus this
            // step's time.
            if (nextTime >= 0.0f) {
                next->delay = 0.0f;
                next->trackTime = nextTime + delta * next->timeScale;
                current->trackTime += currentDelta;
                current->next = nullptr;
                SetCurrent(self, static_cast<int>(i), next, true);
                // The mix starts at the overshoot, so the crossfade is not late by the part of the
                // step already past the start.
                next->mixTime = next->trackTime;
                continue;
            }
        } else if (current->trackLast >= current->trackEnd && !current->mixingFrom) {
            // The track ends only when nothing is queued and no mix is in progress.
            self->tracks[i] = nullptr;
            Queue(self, SP_ANIMATION_END, current);
            Dispose(self, current);
            continue;
        }
        if (current->mixingFrom)
            UpdateMixingFrom(self, current, delta);
        // Advanced after the queued-entry check, which compares against trackLast and not this new
        // time.
        current->trackTime += currentDelta;
    }
    Drain(self);
}

void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton)
{
    if (!self || !skeleton)
        return;
    for (size_t i = 0; i < self->tracks.size(); ++i) {
        spTrackEntry* current = self->tracks[i];
        // An entry still waiting on its delay poses nothing and fires nothing.
        if (!current || current->delay > 0.0f)
            continue;
        const bool mixing = current->mixingFrom != nullptr;
        float alpha = current->alpha;
        // The old animation is applied first, and the current alpha is scaled by the mix, so the
        // new animation fades in as the old one fades out.
        if (mixing)
            alpha *= ApplyMixingFrom(self, current, skeleton);
        const float animationTime = AnimationTime(current);
        const auto& timelines = current->animation->timelines;
        for (size_t j = 0; j < timelines.size(); ++j) {
            // Track 0 poses from the setup pose, except for properties that the
            // animation being mixed out also keys: those crossfade from its pose.
            bool setupPose = i == 0;
            // Only track 0 starts from the setup pose; higher tracks always blend over what lower
            // tracks posed.
            if (setupPose && mixing && j < current->thisKeyedByFrom.size() && current->thisKeyedByFrom[j])
                setupPose = false;
            timelines[j]->apply(skeleton, animationTime, alpha, setupPose, false);
        }
        // Events are queued before the complete, so listeners see the keys of a pass before its
        // completion.
        QueueEvents(self, current, animationTime);
        QueueComplete(self, current, animationTime);
        current->nextAnimationLast = animationTime;
        current->nextTrackLast = current->trackTime;
        // Lets setAnimation replace an entry that has never been posed without mixing from it.
        current->appliedOnce = true;
    }
    Drain(self);
}

void spAnimationState_clearTrack(spAnimationState* self, int trackIndex)
{
    if (!self || trackIndex < 0 || static_cast<size_t>(trackIndex) >= self->tracks.size())
        return;
    spTrackEntry* current = self->tracks[static_cast<size_t>(trackIndex)];
    if (!current)
        return;
    self->tracks[static_cast<size_t>(trackIndex)] = nullptr;
    // Queued entries go first, then the current entry and every entry it was mixing from, each
    // with end and dispose events.
    DisposeNext(self, current);
    for (spTrackEntry* entry = current; entry;) {
        spTrackEntry* from = entry->mixingFrom;
        entry->mixingFrom = nullptr;
        Queue(self, SP_ANIMATION_END, entry);
        Dispose(self, entry);
        entry = from;
    }
    Drain(self);
}

void spAnimationState_clearTracks(spAnimationState* self)
{
    if (!self)
        return;
    // Each clearTrack delivers its own events before the next track is cleared.
    for (size_t i = 0; i < self->tracks.size(); ++i)
        spAnimationState_clearTrack(self, static_cast<int>(i));
    self->tracks.clear();
}

spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop)
{
    if (!self || !animation || trackIndex < 0)
        return nullptr;
    bool interrupt = true;
    spTrackEntry* current = ExpandToIndex(self, trackIndex);
    if (current) {
        // Dropping an unposed entry makes the track fall back to what it was mixing from. The new
        // entry then mixes from that, and the interrupt for that entry was already given when it
        // was replaced.
        if (!current->appliedOnce) {
            // Never shown: replace it outright, keeping what it was mixing from.
            spTrackEntry* mixingFrom = current->mixingFrom;
            current->mixingFrom = nullptr;
            self->tracks[static_cast<size_t>(trackIndex)] = mixingFrom;
            Queue(self, SP_ANIMATION_INTERRUPT, current);
            Queue(self, SP_ANIMATION_END, current);
            DisposeNext(self, current);
            Dispose(self, current);
            current = mixingFrom;
            interrupt = false;
        } else {
            // Only the queued entries go; the current entry stays to be mixed out and gets its
            // interrupt in SetCurrent.
            DisposeNext(self, current);
        }
    }
    // The mix duration comes from the entry actually being replaced, which after the branch above
    // may be the older one.
    spTrackEntry* entry = NewEntry(self, trackIndex, animation, loop, current);
    SetCurrent(self, trackIndex, entry, interrupt);
    Drain(self);
    return entry;
}

spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex, const char* animationName,
                                                  int loop)
{
    if (!self)
        return nullptr;
    return spAnimationState_setAnimation(self, trackIndex,
                                         spSkeletonData_findAnimation(self->data->skeletonData, animationName), loop);
}

spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop,
                                            float delay)
{
    if (!self || !animation || trackIndex < 0)
        return nullptr;
    // Walks to the end of the next chain; the new entry is appended after the last entry queued.
    spTrackEntry* last = ExpandToIndex(self, trackIndex);
    while (last && last->next)
        last = last->next;
    spTrackEntry* entry = NewEntry(self, trackIndex, animation, loop, last);
    // An empty track starts the entry at once and the delay argument is ignored.
    if (!last) {
        SetCurrent(self, trackIndex, entry, true);
        Drain(self);
        return entry;
    }
    last->next = entry;
    if (delay <= 0.0f) {
        // Start when the previous entry ends (its current pass, when it loops),
        // less the mix so the crossfade finishes on time.
        const float duration = last->animationEnd - last->animationStart;
        if (duration > 0.0f) {
            // A looping entry ends at the end of its current pass. For example, with duration 2,
            // mix 0.5 and delay 0: non-looping gives 2 - 0.5 = 1.5; looping at trackTime 5.1 gives
            // passes 3 and 6 - 0.5 = 5.5. A delay of -0.3 shortens these by 0.3.
            const float passes = last->loop ? 1.0f + std::floor(std::max(0.0f, last->trackTime) / duration) : 1.0f;
            delay += duration * passes - entry->mixDuration;
        } else {
            delay = 0.0f;
        }
        // A mix longer than the previous animation would give a negative delay; it is clamped to
        // start at once.
        delay = std::max(0.0f, delay);
    }
    entry->delay = delay;
    return entry;
}

spTrackEntry* spAnimationState_addAnimationByName(spAnimationState* self, int trackIndex, const char* animationName,
                                                  int loop, float delay)
{
    if (!self)
        return nullptr;
    return spAnimationState_addAnimation(self, trackIndex,
                                         spSkeletonData_findAnimation(self->data->skeletonData, animationName), loop,
                                         delay);
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex)
{
    // Out-of-range and negative indices return null rather than growing the track list.
    if (!self || trackIndex < 0 || static_cast<size_t>(trackIndex) >= self->tracks.size())
        return nullptr;
    return self->tracks[static_cast<size_t>(trackIndex)];
}
