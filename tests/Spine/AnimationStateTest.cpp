/*
 * Drives the Spine animation state through a small harness. The harness loads a JSON skeleton
 * whose bone "b" sits at x 10 with scale 2, plays animations on track 0 and records every listener
 * event. Each step updates the state, applies it to the skeleton and recomputes world transforms,
 * in that order, so bone values reflect the step just taken. The tests cover mixing, complete and
 * dispose events, queued entries, listeners that change the track, and freeing entries that were
 * replaced without updates.
 */
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace spine_test;

namespace {

// Tolerance for float bone values after blending.
constexpr float kEps = 1e-4f;

const char* const kSkeleton = R"({
  "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "x": 10, "scaleX": 2 } ],
  "slots": [ { "name": "s", "bone": "b", "attachment": "a" } ],
  "skins": { "default": { "s": { "a": { "width": 2, "height": 2 }, "other": { "width": 4, "height": 4 } } } },
  "animations": {
    "a": { "bones": { "b": { "translate": [ { "time": 0, "x": 10 } ], "scale": [ { "time": 0, "x": 2 } ] } },
           "slots": { "s": { "attachment": [ { "time": 0, "name": "other" } ] } } },
    "b": { "bones": { "b": { "translate": [ { "time": 0, "x": 30 } ], "shear": [ { "time": 0, "x": 10 } ] } } },
    "oneSecond": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 60 } ] } } },
    "empty": {}
  }
})";

struct Event {
    spEventType type;
    std::string animation;
    bool operator==(const Event& o) const { return type == o.type && animation == o.animation; }
};

std::ostream& operator<<(std::ostream& out, const Event& e)
{
    // Indexed by the event type value, in the order of spEventType's constants; used only for
    // readable failure output.
    static const char* const names[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
    return out << names[e.type] << ":" << e.animation;
}

struct Harness {
    // Members are initialised in declaration order, so the data exists before the skeleton and
    // state data made from it, and it is destroyed after them. Reordering these fields would break
    // that.
    DataPtr data = ReadJson(kSkeleton);
    SkeletonPtr skeleton {spSkeleton_create(data.get())};
    StateDataPtr stateData {spAnimationStateData_create(data.get())};
    StatePtr state {spAnimationState_create(stateData.get())};
    std::vector<Event> events;
    std::function<void(spEventType, spTrackEntry*)> onEvent;

    Harness()
    {
        // The listener is a capture-less lambda turned into a function pointer, so it reaches the
        // harness through rendererObject.
        state->rendererObject = this;
        state->listener = [](spAnimationState* s, spEventType type, spTrackEntry* entry, spEvent*) {
            auto* self = static_cast<Harness*>(s->rendererObject);
            self->events.push_back({type, entry->animation->name});
            if (self->onEvent)
                self->onEvent(type, entry);
        };
    }
    spTrackEntry* Set(const char* name, bool loop)
    {
        return spAnimationState_setAnimationByName(state.get(), 0, name, loop);
    }
    void Step(float seconds)
    {
        spAnimationState_update(state.get(), seconds);
        spAnimationState_apply(state.get(), skeleton.get());
        spSkeleton_updateWorldTransform(skeleton.get());
    }
    // Index 1 is bone "b"; index 0 is the root.
    spBone& Bone() { return skeleton->bones[1]; }
    int Count(spEventType type) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.type == type;
        return n;
    }
};

TEST(SpineAnimationState, MixCrossfadesSharedKeysAndFadesTheRest)
{
    Harness h;
    ASSERT_TRUE(h.skeleton);
    // Mixes are set by name; an unknown animation name sets nothing and returns false.
    ASSERT_TRUE(spAnimationStateData_setMixByName(h.stateData.get(), "a", "b", 1.0f));
    EXPECT_FALSE(spAnimationStateData_setMixByName(h.stateData.get(), "a", "nope", 1.0f));
    h.Set("a", true);
    h.Step(0);
    // "a" adds its keys to the setup pose: x 10 + 10 = 20 and scale 2 × 2 = 4.
    EXPECT_NEAR(h.Bone().x, 20, kEps);
    EXPECT_NEAR(h.Bone().scaleX, 4, kEps);
    EXPECT_EQ(h.skeleton->slots[0].attachment->name, "other");

    spTrackEntry* b = h.Set("b", true);
    ASSERT_TRUE(b);
    // The new entry takes its mix duration from the state data for the a-to-b pair.
    EXPECT_FLOAT_EQ(b->mixDuration, 1.0f);
    h.Step(0.25f);
    EXPECT_NEAR(h.Bone().x, 25, kEps);                     // both key x: 20 -> 40, a quarter of the way
    EXPECT_NEAR(h.Bone().scaleX, 3.5f, kEps);              // only "a" keys scale: 4 -> setup 2
    EXPECT_NEAR(h.Bone().shearX, 2.5f, kEps);              // only "b" keys shear: setup 0 -> 10
    EXPECT_EQ(h.skeleton->slots[0].attachment->name, "a"); // attachments of "a" go back to setup

    // At 1.25 s the one-second mix is over, and only "b" poses the bone.
    h.Step(1.0f);
    EXPECT_NEAR(h.Bone().x, 40, kEps);
    EXPECT_NEAR(h.Bone().scaleX, 2, kEps);
    EXPECT_NEAR(h.Bone().shearX, 10, kEps);
    h.Step(0.1f);
    // Once the mix has ended, the entry it mixed from is detached.
    EXPECT_EQ(b->mixingFrom, nullptr);
    EXPECT_NEAR(h.Bone().x, 40, kEps);
    // "a" is interrupted once and leaves after the mix; its events come in order.
    auto at = [&](const Event& e) { return std::find(h.events.begin(), h.events.end(), e) - h.events.begin(); };
    EXPECT_EQ(h.events.front(), (Event {SP_ANIMATION_START, "a"}));
    EXPECT_LT(at({SP_ANIMATION_INTERRUPT, "a"}), at({SP_ANIMATION_START, "b"}));
    EXPECT_LT(at({SP_ANIMATION_START, "b"}), at({SP_ANIMATION_END, "a"}));
    EXPECT_LT(at({SP_ANIMATION_END, "a"}), at({SP_ANIMATION_DISPOSE, "a"}));
    EXPECT_LT(at({SP_ANIMATION_DISPOSE, "a"}), static_cast<long>(h.events.size()));
    EXPECT_EQ(h.Count(SP_ANIMATION_INTERRUPT), 1);
}

TEST(SpineAnimationState, WithoutMixTimeTheNewPoseIsImmediate)
{
    Harness h;
    h.Set("a", false);
    h.Step(0);
    // No mix was set for b-to-a... rather for a-to-b in this harness, so the duration is 0 and "b"
    // takes over fully in one step.
    h.Set("b", false);
    h.Step(0);
    EXPECT_NEAR(h.Bone().x, 40, kEps);
    EXPECT_NEAR(h.Bone().scaleX, 2, kEps); // no longer keyed: back to setup
    EXPECT_EQ(h.skeleton->slots[0].attachment->name, "a");

    // Replacing an entry that was never applied drops it without a mix.
    spTrackEntry* first = h.Set("a", false);
    (void)first;
    spTrackEntry* second = h.Set("oneSecond", false);
    // Even with no mix time, the new entry keeps the last applied one as mixingFrom.
    ASSERT_TRUE(second->mixingFrom);
    EXPECT_EQ(second->mixingFrom->animation->name, "b");
}

TEST(SpineAnimationState, CompleteEventRules)
{
    // Rows: a one-shot run for 1.5 s in 0.25 s steps completes once, and a zero-length animation
    // completes once. A single 5 s step completes once, and a loop run for 3 s completes once per
    // 1 s pass, three times.
    struct Case {
        const char* what;
        const char* animation;
        bool loop;
        std::vector<float> steps;
        int completes;
    } cases[] = {
        {"once at the end", "oneSecond", false, {0, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 1},
        {"zero length", "empty", false, {0, 0.1f, 0.1f}, 1},
        {"a step past the end", "oneSecond", false, {0, 5}, 1},
        {"each loop", "oneSecond", true, {0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 3},
    };
    for (const Case& c : cases) {
        Harness h;
        h.Set(c.animation, c.loop);
        for (float step : c.steps)
            h.Step(step);
        EXPECT_EQ(h.Count(SP_ANIMATION_COMPLETE), c.completes) << c.what;
    }

    // Delivered after the pose: the listener sees the last frame; afterwards
    // a finished one-shot keeps that pose and stays current.
    Harness h;
    float rotationAtComplete = -1;
    h.onEvent = [&](spEventType type, spTrackEntry*) {
        if (type == SP_ANIMATION_COMPLETE)
            rotationAtComplete = h.Bone().rotation;
    };
    spTrackEntry* entry = h.Set("oneSecond", false);
    h.Step(0);
    h.Step(0.6f);
    // At 0.6 s no complete has fired, so the value is still -1.
    EXPECT_LT(rotationAtComplete, 0);
    h.Step(0.6f);
    // At 1.2 s the complete arrives with the pose clamped at the last key, 60 degrees.
    EXPECT_NEAR(rotationAtComplete, 60, kEps);
    h.Step(3);
    EXPECT_EQ(spAnimationState_getCurrent(h.state.get(), 0), entry);
    EXPECT_NEAR(h.Bone().rotation, 60, kEps);
    // Track time keeps growing past the end while the entry stays current.
    EXPECT_GT(entry->trackTime, entry->animationEnd);
}

TEST(SpineAnimationState, ListenerMayReplaceOrClearOnComplete)
{
    {
        Harness h;
        h.onEvent = [&](spEventType type, spTrackEntry* entry) {
            if (type == SP_ANIMATION_COMPLETE && entry->animation->name == "oneSecond")
                h.Set("b", false);
        };
        h.Set("oneSecond", false);
        h.Step(0);
        // The listener's new entry replaces the finished one during this update.
        h.Step(2);
        ASSERT_EQ(spAnimationState_getCurrent(h.state.get(), 0)->animation->name, "b");
        h.Step(0.1f);
        h.Step(0.1f);
        // "b" translates the bone to x 10 + 30 = 40.
        EXPECT_NEAR(h.Bone().x, 40, kEps);
    }
    {
        Harness h;
        h.onEvent = [&](spEventType type, spTrackEntry*) {
            if (type == SP_ANIMATION_COMPLETE)
                spAnimationState_clearTracks(h.state.get());
        };
        h.Set("oneSecond", false);
        h.Step(0);
        h.Step(2);
        // Clearing from inside the listener empties the track.
        EXPECT_EQ(spAnimationState_getCurrent(h.state.get(), 0), nullptr);
        h.Step(1);
        // By the following step, exactly one dispose has been reported for the cleared entry.
        EXPECT_EQ(h.Count(SP_ANIMATION_DISPOSE), 1);
    }
}

TEST(SpineAnimationState, QueuedAnimationFollowsWhenThePreviousEnds)
{
    Harness h;
    spTrackEntry* first = h.Set("oneSecond", false);
    spTrackEntry* queued = spAnimationState_addAnimationByName(h.state.get(), 0, "b", false, 0);
    ASSERT_TRUE(queued);
    EXPECT_EQ(first->next, queued);
    // With delay 0, the queued entry waits for the previous entry's full 1 s duration.
    EXPECT_FLOAT_EQ(queued->delay, 1.0f);
    h.Step(0);
    h.Step(0.5f);
    EXPECT_EQ(spAnimationState_getCurrent(h.state.get(), 0), first);
    h.Step(0.5f);
    h.Step(0.25f);
    ASSERT_EQ(spAnimationState_getCurrent(h.state.get(), 0), queued);
    // The 0.25 s beyond the first entry's end carries over into the queued entry's track time.
    EXPECT_NEAR(queued->trackTime, 0.25f, kEps);
    EXPECT_NEAR(h.Bone().x, 40, kEps);
    // The two starts counted are "oneSecond" and "b".
    EXPECT_EQ(h.Count(SP_ANIMATION_START), 2);

    // Adding to an empty track starts at once; unknown names add nothing.
    Harness empty;
    EXPECT_EQ(spAnimationState_addAnimationByName(empty.state.get(), 0, "nope", false, 0), nullptr);
    spTrackEntry* direct = spAnimationState_addAnimationByName(empty.state.get(), 0, "b", false, 0);
    // On an empty track the added entry becomes current without an update.
    EXPECT_EQ(spAnimationState_getCurrent(empty.state.get(), 0), direct);
}

// A state set again and again without an update in between (a pooled
// skeleton dressed anew while a level loads) keeps only its live entries:
// each replaced one is told it is disposed and then freed.
TEST(SpineAnimationState, EntriesReplacedWithoutUpdatesAreFreed)
{
    Harness h;
    h.Set("a", true);
    h.Step(0);
    for (int i = 0; i < 1000; ++i) {
        h.Set(i % 2 ? "a" : "b", true);
        spAnimationState_apply(h.state.get(), h.skeleton.get()); // shown, so the next set mixes from it
    }
    // 1001 entries were set in all, and every one except the current entry and the one it mixes
    // from is disposed: 999.
    EXPECT_EQ(h.Count(SP_ANIMATION_DISPOSE), 999);
    EXPECT_LE(h.state->entries.size(), 2u); // the current entry and the one it mixes from
    for (int i = 0; i < 1000; ++i)
        h.Set(i % 2 ? "a" : "b", true); // never shown: replaced outright
    // Without apply, each new entry replaces the previous one outright, so the count stays
    // bounded.
    EXPECT_LE(h.state->entries.size(), 2u);
}

TEST(SpineAnimationState, NullsAndUnknownNamesAreHarmless)
{
    Harness h;
    EXPECT_EQ(h.Set("nope", true), nullptr);
    // A negative track index and a null animation both yield no entry.
    EXPECT_EQ(spAnimationState_setAnimation(h.state.get(), -1, nullptr, 0), nullptr);
    // Each of these calls is expected to return without effect or events.
    spAnimationState_update(nullptr, 1);
    spAnimationState_apply(nullptr, nullptr);
    spAnimationState_apply(h.state.get(), nullptr);
    spAnimationState_clearTrack(h.state.get(), 7);
    EXPECT_EQ(spAnimationState_getCurrent(h.state.get(), 3), nullptr);
    h.Step(1);
    // Nothing was ever started, so the listener saw nothing.
    EXPECT_TRUE(h.events.empty());
    spAnimationState_dispose(nullptr);
}

} // namespace
