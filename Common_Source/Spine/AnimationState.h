#pragma once
// Animation state: plays animations on tracks over time, queues follow-up
// animations, mixes (crossfades) from one animation to the next and reports
// start, interrupt, end, complete and dispose events to listeners.
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct spAnimation;
struct spAnimationState;
struct spSkeleton;
struct spSkeletonData;
struct spTrackEntry;

enum spEventType {
    SP_ANIMATION_START,
    SP_ANIMATION_INTERRUPT,
    SP_ANIMATION_END,
    SP_ANIMATION_COMPLETE,
    SP_ANIMATION_DISPOSE,
    SP_ANIMATION_EVENT
};

// A keyed user event (Animation.h): SP_ANIMATION_EVENT passes it with its
// values, once per key the current animation passes, on every loop; the
// other types pass null. Keys of an animation being mixed out fire only while
// the mix is below that entry's eventThreshold (0: never).
struct spEvent;

// Called after the pose is applied (events are delivered at the end of
// spAnimationState_apply and of the calls that change tracks). A listener may
// set or add animations or clear tracks; an entry stays valid until the
// delivery of its dispose event has finished.
typedef void (*spAnimationStateListener)(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event);

struct spAnimationStateData {
    explicit spAnimationStateData(spSkeletonData* data) : skeletonData(data) { }
    spSkeletonData* skeletonData;
    float defaultMix = 0.0f;
    std::map<std::pair<const spAnimation*, const spAnimation*>, float> mixes;
};

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData);
void spAnimationStateData_dispose(spAnimationStateData* self);
void spAnimationStateData_setMix(spAnimationStateData* self, const spAnimation* from, const spAnimation* to, float duration);
// False when either animation is unknown.
int spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName, float duration);
float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from, const spAnimation* to);

struct spTrackEntry {
    spAnimation* animation = nullptr;
    // The entry queued to follow this one (spAnimationState_addAnimation).
    spTrackEntry* next = nullptr;
    // The entry being mixed out while this one mixes in.
    spTrackEntry* mixingFrom = nullptr;
    spAnimationStateListener listener = nullptr;
    int trackIndex = 0;
    int loop = 0;
    // Seconds before this queued entry starts, counted on the previous entry's
    // track time.
    float delay = 0.0f;
    // Seconds this entry has played (scaled by timeScale).
    float trackTime = 0.0f;
    float trackLast = -1.0f;
    float nextTrackLast = -1.0f;
    // Track time at which the entry ends and leaves the track.
    float trackEnd = 3.4e38f;
    float timeScale = 1.0f;
    float animationStart = 0.0f;
    float animationEnd = 0.0f;
    float animationLast = -1.0f;
    float nextAnimationLast = -1.0f;
    float alpha = 1.0f;
    // While this entry is mixed out, its event keys still fire as long as the
    // mix (mixTime / mixDuration of the entry replacing it) is below this.
    float eventThreshold = 0.0f;
    float mixTime = 0.0f;
    float mixDuration = 0.0f;
    void* rendererObject = nullptr;

    // Bookkeeping of the state.
    bool fullyMixed = false;        // applied once with the mix complete
    bool completeReported = false;  // non-looping: complete already sent
    float lastCompleteCycle = 0.0f; // looping: cycle of the last complete
    bool appliedOnce = false;
    std::vector<char> fromKeyedByThis; // per timeline of mixingFrom
    std::vector<char> thisKeyedByFrom; // per timeline of this entry
};

struct spAnimationState {
    explicit spAnimationState(spAnimationStateData* stateData);
    ~spAnimationState();
    spAnimationState(const spAnimationState&) = delete;
    spAnimationState& operator=(const spAnimationState&) = delete;

    spAnimationStateData* data;
    float timeScale = 1.0f;
    spAnimationStateListener listener = nullptr;
    void* rendererObject = nullptr;
    std::vector<spTrackEntry*> tracks;

    // Internal: owned entries, queued events and the entries disposed since
    // the last delivery.
    std::vector<std::unique_ptr<spTrackEntry>> entries;
    struct QueuedEvent {
        spEventType type;
        spTrackEntry* entry;
        spEvent* event;
    };
    std::vector<QueuedEvent> queue;
    std::vector<const spEvent*> firedEvents; // scratch of spAnimationState_apply
    std::vector<spTrackEntry*> disposed;
    bool draining = false;
};

spAnimationState* spAnimationState_create(spAnimationStateData* data);
void spAnimationState_dispose(spAnimationState* self);
// Advances every track by delta seconds (no pose change).
void spAnimationState_update(spAnimationState* self, float delta);
// Poses the skeleton from the tracks, then delivers the queued events.
void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton);
void spAnimationState_clearTracks(spAnimationState* self);
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex);
// Replaces the track's animation (mixing from the current one) and drops the
// queued ones. Null when the animation is null.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop);
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex, const char* animationName,
                                                  int loop);
// Queues an animation after the track's last one; a delay <= 0 starts it when
// the previous one ends (minus the mix time).
spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop,
                                            float delay);
spTrackEntry* spAnimationState_addAnimationByName(spAnimationState* self, int trackIndex, const char* animationName,
                                                  int loop, float delay);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex);
