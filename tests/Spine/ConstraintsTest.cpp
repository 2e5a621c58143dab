// Constraints posed against world transforms worked out by hand, their
// timelines, and constraints that cannot work (reported and left out).
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

using namespace spine_test;

namespace {

constexpr float kEps = 1e-3f;
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;

struct Rig {
    explicit Rig(const char* file = "constraints.json") : loaded(LoadFixture(file)) { }
    Loaded loaded;
    SkeletonPtr skeleton {spSkeleton_create(loaded.data.get())};

    spBone& Bone(const char* name) { return *spSkeleton_findBone(skeleton.get(), name); }
    void MoveBone(const char* name, float x, float y)
    {
        Bone(name).x = x;
        Bone(name).y = y;
    }
    void Update() { spSkeleton_updateWorldTransform(skeleton.get()); }
    void Pose(const char* animation, float time)
    {
        spSkeleton_setToSetupPose(skeleton.get());
        spAnimation_apply(spSkeletonData_findAnimation(loaded.data.get(), animation), skeleton.get(), time, 0, 1.0f, 1,
                          0);
        Update();
    }
};

// A bone turned by `degrees` with the x axis scaled by `scaleX`, at (x, y).
void ExpectWorld(const spBone& bone, float degrees, float x, float y, float scaleX = 1.0f)
{
    SCOPED_TRACE(bone.data->name);
    const float r = degrees * kDegRad;
    EXPECT_NEAR(bone.a, std::cos(r) * scaleX, kEps);
    EXPECT_NEAR(bone.c, std::sin(r) * scaleX, kEps);
    EXPECT_NEAR(bone.b, -std::sin(r), kEps);
    EXPECT_NEAR(bone.d, std::cos(r), kEps);
    EXPECT_NEAR(bone.worldX, x, kEps);
    EXPECT_NEAR(bone.worldY, y, kEps);
}

TEST(SpineConstraints, ReadsConstraintsWithTheirValues)
{
    Rig rig;
    ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
    EXPECT_TRUE(rig.loaded.warnings.empty());
    const spSkeletonData& data = *rig.loaded.data;
    ASSERT_EQ(data.ikConstraints.size(), 2u);
    EXPECT_EQ(data.ikConstraints[0]->bendDirection, 1); // bendPositive defaults to true
    EXPECT_EQ(data.ikConstraints[1]->bendDirection, -1);
    EXPECT_EQ(data.ikConstraints[0]->bones.size(), 2u);
    ASSERT_EQ(data.transformConstraints.size(), 3u);
    const spTransformConstraintData& offset = *data.transformConstraints[1];
    EXPECT_FLOAT_EQ(offset.offsetRotation, 10.0f);
    EXPECT_FLOAT_EQ(offset.offsetX, 10.0f);
    EXPECT_FLOAT_EQ(offset.offsetScaleX, 0.5f);
    EXPECT_FLOAT_EQ(data.transformConstraints[2]->translateMix, 1.0f); // mixes default to 1
    EXPECT_FLOAT_EQ(data.transformConstraints[2]->rotateMix, 0.0f);

    // A scaled read scales the offsets that are distances.
    Loaded scaled = LoadFixture("constraints.json", 2.0f);
    ASSERT_TRUE(scaled.data) << scaled.error;
    EXPECT_FLOAT_EQ(scaled.data->transformConstraints[1]->offsetX, 20.0f);
    EXPECT_FLOAT_EQ(scaled.data->transformConstraints[1]->offsetScaleX, 0.5f);
}

// Arm (length 100) and forearm (length 100) from (20, 10); the hand sits at
// the forearm's end. Whatever their setup angles (30 and -20), at mix 1 the
// solved pose depends only on the target.
TEST(SpineConstraints, TwoBoneIkReachesPointsAtOrBendsTheOtherWay)
{
    struct Case {
        const char* what;
        float targetX, targetY;
        int bend;
        float arm, forearmWorld; // world rotations
        float forearmX, forearmY, handX, handY;
    };
    const Case cases[] = {
        {"within reach", 120, 110, 1, 0, 90, 120, 10, 120, 110},
        {"within reach, bent the other way", 120, 110, -1, 90, 0, 20, 110, 120, 110},
        {"out of reach: straight at the target", 20, 310, 1, 90, 90, 20, 110, 20, 210},
        {"out of reach to the left", -280, 10, -1, 180, 180, -80, 10, -180, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
        rig.MoveBone("target", c.targetX, c.targetY);
        spSkeleton_findIkConstraint(rig.skeleton.get(), "arm-ik")->bendDirection = c.bend;
        rig.Update();
        ExpectWorld(rig.Bone("arm"), c.arm, 20, 10);
        ExpectWorld(rig.Bone("forearm"), c.forearmWorld, c.forearmX, c.forearmY);
        // The hand is not constrained: it follows its posed parent.
        ExpectWorld(rig.Bone("hand"), c.forearmWorld, c.handX, c.handY);
        // The constraint leaves the animated (local) pose alone.
        EXPECT_FLOAT_EQ(rig.Bone("arm").rotation, 30.0f);
        EXPECT_FLOAT_EQ(rig.Bone("forearm").rotation, -20.0f);
    }
}

// A scaled arm (twice as long, its forearm too) still puts the hand on a
// target within its longer reach, and a reflected one (negative scale) bends
// the way its own rotations go.
TEST(SpineConstraints, TwoBoneIkUnderAScaledOrReflectedArm)
{
    Rig rig;
    ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
    rig.Bone("arm").scaleX = rig.Bone("arm").scaleY = 2;
    rig.MoveBone("target", 220, 210);
    rig.Update();
    EXPECT_NEAR(rig.Bone("arm").a, 2, kEps); // unturned
    EXPECT_NEAR(rig.Bone("arm").c, 0, kEps);
    EXPECT_NEAR(rig.Bone("hand").worldX, 220, kEps);
    EXPECT_NEAR(rig.Bone("hand").worldY, 210, kEps);

    rig.Bone("arm").scaleX = 1;
    rig.Bone("arm").scaleY = -1;
    rig.MoveBone("target", 120, 110);
    rig.Update();
    EXPECT_NEAR(rig.Bone("hand").worldX, 120, kEps);
    EXPECT_NEAR(rig.Bone("hand").worldY, 110, kEps);
    // Bending positively in the reflected arm's own turn: the elbow goes up.
    EXPECT_NEAR(rig.Bone("forearm").worldX, 20, kEps);
    EXPECT_NEAR(rig.Bone("forearm").worldY, 110, kEps);
}

TEST(SpineConstraints, IkMixBlendsEachBoneFromItsOwnRotation)
{
    Rig rig;
    ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
    spSkeleton_findIkConstraint(rig.skeleton.get(), "arm-ik")->mix = 0.5f;
    rig.Update();
    // Solved: arm 0, forearm 90 (local). Half way from 30 and -20: 15 and 35.
    ExpectWorld(rig.Bone("arm"), 15, 20, 10);
    ExpectWorld(rig.Bone("forearm"), 50, 20 + 100 * std::cos(15 * kDegRad), 10 + 100 * std::sin(15 * kDegRad));

    spSkeleton_findIkConstraint(rig.skeleton.get(), "arm-ik")->mix = 0.0f;
    rig.Update();
    ExpectWorld(rig.Bone("arm"), 30, 20, 10);
    ExpectWorld(rig.Bone("forearm"), 10, 20 + 100 * std::cos(30 * kDegRad), 10 + 100 * std::sin(30 * kDegRad));
}

TEST(SpineConstraints, OneBoneIkPointsTheBoneAtItsTarget)
{
    Rig rig;
    ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
    rig.Update();
    ExpectWorld(rig.Bone("single"), 90, 10, 0); // aim at (10, 50)
    rig.MoveBone("aim", -40, -50);
    rig.Update();
    ExpectWorld(rig.Bone("single"), -135, 10, 0);
    // A flipped skeleton mirrors the aim.
    rig.skeleton->flipX = true;
    rig.Update();
    EXPECT_NEAR(rig.Bone("single").worldX, -10, kEps);
    EXPECT_NEAR(std::atan2(rig.Bone("single").c, rig.Bone("single").a), std::atan2(-50.0f, 50.0f), kEps);
}

// The follower (at the origin, unturned) and the leader (at (100, 50), turned
// 90 degrees, x axis scaled by 2): each mix moves its part of the follower's
// world transform that far; the follower's child follows.
TEST(SpineConstraints, TransformConstraintAtMixesNoneHalfAndFull)
{
    for (const float mix : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(mix);
        Rig rig;
        ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
        spTransformConstraint& follow = *spSkeleton_findTransformConstraint(rig.skeleton.get(), "follow");
        follow.rotateMix = follow.translateMix = follow.scaleMix = follow.shearMix = mix;
        rig.Update();
        const float degrees = 90 * mix, scale = 1 + mix;
        ExpectWorld(rig.Bone("follower"), degrees, 100 * mix, 50 * mix, scale);
        ExpectWorld(rig.Bone("follower-tip"), degrees, 100 * mix + 10 * scale * std::cos(degrees * kDegRad),
                    50 * mix + 10 * scale * std::sin(degrees * kDegRad), scale);
    }
}

TEST(SpineConstraints, TransformOffsetsAddToTheTargetsValues)
{
    Rig rig;
    ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
    rig.Update();
    // Rotation 90 + 10; position 10 along the leader's x axis (scaled 2, up);
    // x scale 2 + 0.5.
    ExpectWorld(rig.Bone("offsetter"), 100, 100, 70, 2.5f);
}

// "trail-hand" (order 4) copies the hand's position after "arm-ik" (order 1)
// has posed the arm; run before it, it sees the hand of the setup pose.
TEST(SpineConstraints, ConstraintsRunInTheirOrder)
{
    Rig rig;
    ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
    rig.Update();
    EXPECT_NEAR(rig.Bone("trail").worldX, 120, kEps);
    EXPECT_NEAR(rig.Bone("trail").worldY, 110, kEps);

    std::ifstream in(FixturePath("constraints.json"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text = std::regex_replace(text, std::regex(R"("order": 4)"), R"("order": -1)");
    std::string error;
    DataPtr data = ReadJson(text, &error);
    ASSERT_TRUE(data) << error;
    SkeletonPtr skeleton(spSkeleton_create(data.get()));
    spSkeleton_updateWorldTransform(skeleton.get());
    const spBone& hand = *spSkeleton_findBone(skeleton.get(), "hand");
    const spBone& trail = *spSkeleton_findBone(skeleton.get(), "trail");
    // The setup hand: arm at 30 degrees, forearm at 10.
    EXPECT_NEAR(trail.worldX, 20 + 100 * std::cos(30 * kDegRad) + 100 * std::cos(10 * kDegRad), kEps);
    EXPECT_NEAR(trail.worldY, 10 + 100 * std::sin(30 * kDegRad) + 100 * std::sin(10 * kDegRad), kEps);
    EXPECT_NEAR(hand.worldX, 120, kEps); // the IK itself still ran
}

// Flipping mirrors the skeleton across the y axis; the constraints work in
// the bones' own spaces, so their poses mirror too (x and the x row negated).
TEST(SpineConstraints, AFlippedSkeletonMirrorsEveryConstrainedPose)
{
    for (const char* file : {"constraints.json", "paths.json"}) {
        SCOPED_TRACE(file);
        Rig rig(file);
        ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
        rig.MoveBone("root", 7, 3);
        rig.Update();
        std::vector<spBone> unflipped = rig.skeleton->bones;
        rig.skeleton->flipX = true;
        rig.Update();
        for (size_t i = 0; i < unflipped.size(); ++i) {
            const spBone& m = rig.skeleton->bones[i];
            const spBone& u = unflipped[i];
            SCOPED_TRACE(u.data->name);
            EXPECT_NEAR(m.worldX, -u.worldX, 0.01f);
            EXPECT_NEAR(m.worldY, u.worldY, 0.01f);
            EXPECT_NEAR(m.a, -u.a, kEps);
            EXPECT_NEAR(m.b, -u.b, kEps);
            EXPECT_NEAR(m.c, u.c, kEps);
            EXPECT_NEAR(m.d, u.d, kEps);
        }
    }
}

TEST(SpineConstraints, IkAndTransformTimelinesKeyTheConstraintValues)
{
    Rig rig;
    ASSERT_TRUE(rig.skeleton) << rig.loaded.error;
    spIkConstraint& ik = *spSkeleton_findIkConstraint(rig.skeleton.get(), "arm-ik");
    rig.Pose("ik-keys", 0.5f);
    EXPECT_FLOAT_EQ(ik.mix, 0.5f);
    EXPECT_EQ(ik.bendDirection, 1); // held from the key before
    rig.Pose("ik-keys", 1.0f);
    EXPECT_FLOAT_EQ(ik.mix, 1.0f);
    EXPECT_EQ(ik.bendDirection, -1);
    ExpectWorld(rig.Bone("arm"), 90, 20, 10);

    spTransformConstraint& follow = *spSkeleton_findTransformConstraint(rig.skeleton.get(), "follow");
    rig.Pose("transform-keys", 0.5f);
    EXPECT_FLOAT_EQ(follow.rotateMix, 0.5f);
    EXPECT_FLOAT_EQ(follow.translateMix, 0.25f);
    EXPECT_FLOAT_EQ(follow.scaleMix, 0.5f);
    EXPECT_FLOAT_EQ(follow.shearMix, 0.5f);
    ExpectWorld(rig.Bone("follower"), 45, 25, 12.5f, 1.5f);

    // Back to the setup pose: the setup values return.
    spSkeleton_setBonesToSetupPose(rig.skeleton.get());
    EXPECT_FLOAT_EQ(follow.translateMix, 1.0f);
    EXPECT_FLOAT_EQ(ik.mix, 1.0f);
    EXPECT_EQ(ik.bendDirection, 1);
}

// Each row puts one bad constraint (or keys) into a small skeleton: the
// skeleton still loads and poses, the constraint is left out with a report.
TEST(SpineConstraints, ConstraintsThatCannotWorkAreReportedAndLeftOut)
{
    struct Case {
        const char* json;
        const char* report;
        size_t kept = 0; // constraints still there
    };
    const Case cases[] = {
        {R"("ik": [ { "name": "k", "bones": [ "a", "nope" ], "target": "t" } ])", "bone not found: nope"},
        {R"("ik": [ { "name": "k", "bones": [ "a" ], "target": "nope" } ])", "target bone not found: nope"},
        {R"("ik": [ { "name": "k", "target": "t" } ])", "names no bones"},
        {R"("ik": [ { "name": "k", "bones": [], "target": "t" } ])", "names no bones"},
        {R"("ik": [ { "name": "k", "bones": [ "a", "b", "c" ], "target": "t" } ])", "more than two bones"},
        {R"("ik": [ { "name": "k", "bones": [ "a", "c" ], "target": "t" } ])", "not a child of its first"},
        {R"("ik": [ { "name": "k", "bones": [ "a" ], "target": "t", "mix": 1e60 } ])", "not a finite number"},
        {R"("ik": [ { "bones": [ "a" ], "target": "t" } ])", "without a name"},
        {R"("ik": { "k": 1 })", "is not a list"},
        {R"("ik": [ { "name": "k", "bones": [ "a" ], "target": "t" }, { "name": "k", "bones": [ "b" ], "target": "t" } ])",
         "its name is taken", 1},
        {R"("transform": [ { "name": "k", "bones": [ "a" ] } ])", "target bone not found"},
        {R"("transform": [ { "name": "k", "bones": [ "a" ], "target": "t", "x": -1e99 } ])", "not a finite number"},
        {R"("path": [ { "name": "k", "bones": [ "a" ], "target": "nope" } ])", "target slot not found: nope"},
        {R"("path": [ { "name": "k", "bones": [ "a" ], "target": "body" } ])", "has no path attachment"},
        {R"("path": [ { "name": "k", "bones": [ "a" ], "target": "rail", "spacingMode": "odd" } ])",
         "unknown spacing mode: odd"},
        {R"("path": [ { "name": "k", "bones": [ "a" ], "target": "rail", "position": 1e300 } ])",
         "not a finite number"},
        {R"("animations": { "x": { "ik": { "gone": [ { "time": 0 } ] } } })", "no such constraint"},
        {R"("ik": [ { "name": "k", "bones": [ "a" ], "target": "t" } ],
            "animations": { "x": { "ik": { "k": [ { "time": 0, "mix": 1e39 } ] } } })",
         "not a finite number", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string json = std::string(R"({
          "bones": [ { "name": "root" }, { "name": "a", "parent": "root", "length": 10 },
                     { "name": "b", "parent": "a", "x": 10, "length": 10 },
                     { "name": "c", "parent": "b", "x": 10 },
                     { "name": "t", "parent": "root", "x": 5 } ],
          "slots": [ { "name": "body", "bone": "a", "attachment": "region" }, { "name": "rail", "bone": "root" } ],
          "skins": { "default": {
            "body": { "region": { "width": 4, "height": 4 } },
            "rail": { "line": { "type": "path", "vertexCount": 6,
                                "vertices": [ 0, 0, 0, 0, 10, 0, 20, 0, 30, 0, 30, 0 ], "lengths": [ 30, 30 ] } } } },
          )") + c.json + "}";
        std::string error;
        std::vector<std::string> warnings;
        DataPtr data = ReadJson(json, &error, &warnings);
        ASSERT_TRUE(data) << error;
        EXPECT_EQ(data->ikConstraints.size() + data->transformConstraints.size() + data->pathConstraints.size(), c.kept);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.report), std::string::npos) << warnings[0];
        SkeletonPtr skeleton(spSkeleton_create(data.get()));
        for (const auto& animation : data->animations)
            spAnimation_apply(animation.get(), skeleton.get(), 0.0f, 0, 1.0f, 1, 0);
        spSkeleton_updateWorldTransform(skeleton.get());
        EXPECT_NEAR(spSkeleton_findBone(skeleton.get(), "c")->worldX, 20, kEps);
    }
}

} // namespace
