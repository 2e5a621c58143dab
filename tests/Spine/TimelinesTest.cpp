#include "TestHooks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace spine_test;

namespace {

// Plays one animation of the timelines fixture and records the user events
// the state's listener receives, as "name int float string".
struct Player {
    Loaded loaded = LoadFixture("timelines.json");
    SkeletonPtr skeleton {spSkeleton_create(loaded.data.get())};
    StateDataPtr stateData {spAnimationStateData_create(loaded.data.get())};
    StatePtr state {spAnimationState_create(stateData.get())};
    std::vector<std::string> fired;

    Player()
    {
        state->rendererObject = this;
        state->listener = [](spAnimationState* s, spEventType type, spTrackEntry*, spEvent* event) {
            if (type != SP_ANIMATION_EVENT)
                return;
            std::ostringstream text;
            text << event->data->name << " " << event->intValue << " " << event->floatValue << " "
                 << event->stringValue;
            static_cast<Player*>(s->rendererObject)->fired.push_back(text.str());
        };
    }
    void Step(float seconds)
    {
        spAnimationState_update(state.get(), seconds);
        spAnimationState_apply(state.get(), skeleton.get());
    }
    std::string DrawOrder() const
    {
        std::string names;
        for (const spSlot* slot : skeleton->drawOrder)
            names += slot->data->name + " ";
        return names;
    }
    std::vector<std::string> TakeFired() { return std::exchange(fired, {}); }
};

TEST(SpineTimelines, DrawOrderKeysMoveSlotsAndTheRestKeepTheirOrder)
{
    Player p;
    ASSERT_TRUE(p.loaded.data) << p.loaded.error;
    ASSERT_TRUE(spAnimationState_setAnimationByName(p.state.get(), 0, "shuffle", false));
    const struct {
        float step;
        const char* order;
    } steps[] = {
        {0.0f, "s0 s1 s2 s3 "},  // before the first key: setup order
        {0.5f, "s1 s2 s0 s3 "},  // s0 two places later
        {0.25f, "s1 s2 s0 s3 "}, // held between keys
        {0.25f, "s3 s0 s2 s1 "}, // s1 two later, s3 three earlier, s0 and s2 fill in
        {0.5f, "s0 s1 s2 s3 "},  // a key without offsets: setup order
    };
    for (const auto& s : steps) {
        p.Step(s.step);
        EXPECT_EQ(p.DrawOrder(), s.order) << "after " << s.step;
    }
    // Back to the middle: a new animation without draw-order keys shows the
    // setup order again.
    spAnimationState_setAnimationByName(p.state.get(), 0, "shuffle", false);
    p.Step(0.75f);
    EXPECT_EQ(p.DrawOrder(), "s1 s2 s0 s3 ");
    spAnimationState_setAnimationByName(p.state.get(), 0, "beat", false);
    p.Step(0.0f);
    EXPECT_EQ(p.DrawOrder(), "s0 s1 s2 s3 ");
}

TEST(SpineTimelines, EventKeysReachTheListenerOncePerKeyWithTheirValues)
{
    Player p;
    ASSERT_TRUE(p.loaded.data) << p.loaded.error;
    const spAnimation* beat = spSkeletonData_findAnimation(p.loaded.data.get(), "beat");
    ASSERT_TRUE(beat);
    EXPECT_FLOAT_EQ(beat->duration, 1.0f);
    ASSERT_TRUE(spAnimationState_setAnimationByName(p.state.get(), 0, "beat", true));

    const std::string step = "step 0 0 ";
    const std::string bang = "hit 7 2.5 bang"; // the key's own values
    const std::string hit = "hit 1 0.5 setup"; // the event's values
    using List = std::vector<std::string>;
    p.Step(0.0f);
    EXPECT_EQ(p.TakeFired(), List {step}); // a key at time 0 fires on the first apply
    p.Step(0.0f);
    EXPECT_EQ(p.TakeFired(), List {});
    p.Step(0.25f);
    EXPECT_EQ(p.TakeFired(), List {bang});
    p.Step(0.5f);
    EXPECT_EQ(p.TakeFired(), List {hit});
    p.Step(0.25f); // to the end of the first pass: the loop starts again at 0
    EXPECT_EQ(p.TakeFired(), List {step});
    p.Step(0.375f);
    EXPECT_EQ(p.TakeFired(), List {bang});
    // A step of exactly one pass: every key once, in the order played.
    p.Step(1.0f);
    EXPECT_EQ(p.TakeFired(), (List {hit, step, bang}));
    // A step over the loop's end.
    p.Step(0.75f);
    EXPECT_EQ(p.TakeFired(), (List {hit, step}));

    // Not looping: the keys fire once and never again after the end.
    ASSERT_TRUE(spAnimationState_setAnimationByName(p.state.get(), 0, "beat", false));
    p.Step(0.0f);
    p.Step(2.0f);
    p.Step(1.0f);
    EXPECT_EQ(p.TakeFired(), (List {step, bang, hit}));
}

TEST(SpineTimelines, EventsOfAnAnimationMixedOutFireBelowItsEventThreshold)
{
    using List = std::vector<std::string>;
    for (const float threshold : {0.0f, 0.5f}) {
        SCOPED_TRACE(threshold);
        Player p;
        ASSERT_TRUE(p.loaded.data) << p.loaded.error;
        spTrackEntry* beat = spAnimationState_setAnimationByName(p.state.get(), 0, "beat", true);
        ASSERT_TRUE(beat);
        beat->eventThreshold = threshold;
        p.Step(0.0f);
        EXPECT_EQ(p.TakeFired(), List {"step 0 0 "});
        spAnimationStateData_setMixByName(p.stateData.get(), "beat", "shuffle", 1.0f);
        spAnimationState_setAnimationByName(p.state.get(), 0, "shuffle", true);
        p.Step(0.25f); // mix 0.25
        EXPECT_EQ(p.TakeFired(), threshold > 0.25f ? List {"hit 7 2.5 bang"} : List {});
        p.Step(0.25f); // mix 0.5: no longer below the threshold
        EXPECT_EQ(p.TakeFired(), List {});
    }
}

TEST(SpineTimelines, BadDrawOrderOrEventKeysAreRejected)
{
    struct Case {
        const char* name;
        const char* animation;
        const char* error;
    };
    const Case cases[] = {
        {"unknown slot", R"("drawOrder": [ { "time": 0, "offsets": [ { "slot": "x", "offset": 1 } ] } ])",
         "Draw order slot not found: x"},
        {"offset past the last slot", R"("drawOrder": [ { "time": 0, "offsets": [ { "slot": "b", "offset": 1 } ] } ])",
         "Invalid draw order offset in animation: anim"},
        {"two slots on one place",
         R"("drawOrder": [ { "time": 0, "offsets": [ { "slot": "a", "offset": 1 }, { "slot": "b", "offset": 0 } ] } ])",
         "Invalid draw order offset in animation: anim"},
        {"slots out of order",
         R"("drawOrder": [ { "time": 0, "offsets": [ { "slot": "b", "offset": -1 }, { "slot": "a", "offset": 1 } ] } ])",
         "Draw order offsets out of slot order in animation: anim"},
        {"unknown event", R"("events": [ { "time": 0, "name": "nope" } ])", "Event not found: nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = std::string(R"({ "bones": [ { "name": "root" } ],
            "slots": [ { "name": "a", "bone": "root" }, { "name": "b", "bone": "root" } ],
            "animations": { "anim": { )") +
                                 c.animation + "} } }";
        std::string error;
        EXPECT_FALSE(ReadJson(json, &error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
