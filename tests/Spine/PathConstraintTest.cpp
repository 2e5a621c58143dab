// Path constraints placing bones along a straight path, a closed circle-like
// path and a weighted path, against positions worked out by hand.
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

using namespace spine_test;

namespace {

constexpr float kDegRad = 3.14159265358979323846f / 180.0f;

std::string FixtureText(const char* name)
{
    std::ifstream in(FixturePath(name));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct PathRig {
    // The fixture, with the "rail-path" constraint replaced when given.
    explicit PathRig(const std::string& railPath = std::string())
    {
        std::string text = FixtureText("paths.json");
        if (!railPath.empty())
            text = std::regex_replace(text, std::regex(R"(\{ "name": "rail-path"[^\n]*\})"), railPath);
        data = ReadJson(text, &error);
        skeleton.reset(spSkeleton_create(data.get()));
    }
    std::string error;
    DataPtr data;
    SkeletonPtr skeleton;

    spBone& Bone(const char* name) { return *spSkeleton_findBone(skeleton.get(), name); }
    void Update() { spSkeleton_updateWorldTransform(skeleton.get()); }
};

void ExpectBone(const spBone& bone, float x, float y, float degrees, float scaleX, float tolerance,
                float angleTolerance)
{
    SCOPED_TRACE(bone.data->name);
    EXPECT_NEAR(bone.worldX, x, tolerance);
    EXPECT_NEAR(bone.worldY, y, tolerance);
    const float angle = std::atan2(bone.c, bone.a) / kDegRad;
    EXPECT_NEAR(std::remainder(angle - degrees, 360.0f), 0.0f, angleTolerance);
    EXPECT_NEAR(std::sqrt(bone.a * bone.a + bone.c * bone.c), scaleX, tolerance);
}

// The rail runs 300 long from (10, 20) straight up (its bone is turned 90
// degrees); the three links (length 20) start at the origin, unturned.
TEST(SpinePathConstraint, BonesAtTheirSpacingAlongAStraightPath)
{
    struct Case {
        const char* what;
        const char* constraint;
        float y0, y1, y2; // world y of the links, all at x = 10
        float degrees, scaleX;
    };
    const char* const head = R"({ "name": "rail-path", "bones": [ "link0", "link1", "link2" ], "target": "rail", )";
    const Case cases[] = {
        {"fixed position, fixed spacing", R"("positionMode": "fixed", "position": 30, "spacingMode": "fixed", "spacing": 50 })",
         50, 100, 150, 90, 1},
        {"percent position and spacing", R"("position": 0.1, "spacingMode": "percent", "spacing": 0.2 })", 50, 110,
         170, 90, 1},
        {"length spacing: bone length plus spacing", R"("positionMode": "fixed", "position": 30, "spacing": 10 })", 50,
         80, 110, 90, 1},
        {"chain scale stretches each bone to the next",
         R"("positionMode": "fixed", "position": 30, "spacing": 10, "rotateMode": "chainScale" })", 50, 80, 110, 90,
         1.5f},
        {"chain on a straight path points along it",
         R"("positionMode": "fixed", "position": 30, "spacingMode": "fixed", "spacing": 50, "rotateMode": "chain" })",
         50, 100, 150, 90, 1},
        {"past the end: straight on", R"("positionMode": "fixed", "position": 290, "spacingMode": "fixed", "spacing": 50 })",
         310, 360, 410, 90, 1},
        {"before the start: straight back", R"("positionMode": "fixed", "position": -40, "spacingMode": "fixed", "spacing": 50 })",
         -20, 30, 80, 90, 1},
        {"offset rotation", R"("positionMode": "fixed", "position": 30, "spacingMode": "fixed", "spacing": 50, "rotation": 15 })",
         50, 100, 150, 105, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathRig rig(std::string(head) + c.constraint);
        ASSERT_TRUE(rig.skeleton) << rig.error;
        ASSERT_EQ(rig.data->pathConstraints.size(), 3u);
        rig.Update();
        ExpectBone(rig.Bone("link0"), 10, c.y0, c.degrees, c.scaleX, 1e-3f, 1e-2f);
        ExpectBone(rig.Bone("link1"), 10, c.y1, c.degrees, c.scaleX, 1e-3f, 1e-2f);
        ExpectBone(rig.Bone("link2"), 10, c.y2, c.degrees, c.scaleX, 1e-3f, 1e-2f);
    }
}

TEST(SpinePathConstraint, MixesMoveAndTurnPartWayAndChildrenFollow)
{
    PathRig rig;
    ASSERT_TRUE(rig.skeleton) << rig.error;
    rig.Update();
    ExpectBone(rig.Bone("link0-tip"), 10, 70, 90, 1, 1e-3f, 1e-2f);

    spPathConstraint& rail = *spSkeleton_findPathConstraint(rig.skeleton.get(), "rail-path");
    rail.rotateMix = 0.5f;
    rail.translateMix = 0.5f;
    rig.Update();
    ExpectBone(rig.Bone("link0"), 5, 25, 45, 1, 1e-3f, 1e-2f);
    ExpectBone(rig.Bone("link2"), 5, 75, 45, 1, 1e-3f, 1e-2f);

    // A slot that shows no path leaves the bones alone.
    spSkeleton_setAttachment(rig.skeleton.get(), "rail", nullptr);
    rig.Update();
    ExpectBone(rig.Bone("link1"), 0, 0, 0, 1, 1e-3f, 1e-2f);
}

// The ring is a closed path of four Bezier quarters close to a circle of
// radius 100 round the origin, starting at (100, 0) and running
// anticlockwise; bones 100 apart along it sit 1 radian apart.
TEST(SpinePathConstraint, BonesAtTheirSpacingAlongACurvedClosedPath)
{
    PathRig rig;
    ASSERT_TRUE(rig.skeleton) << rig.error;
    rig.Update();
    const char* const orbs[] = {"orb0", "orb1", "orb2"};
    for (int i = 0; i < 3; ++i) {
        const float radians = static_cast<float>(i);
        ExpectBone(rig.Bone(orbs[i]), 100 * std::cos(radians), 100 * std::sin(radians), radians / kDegRad + 90, 1,
                   0.15f, 0.2f);
    }
    // Past the end of a closed path the bones come round again: 700 is 71.7
    // past the start.
    spPathConstraint& ring = *spSkeleton_findPathConstraint(rig.skeleton.get(), "ring-path");
    ring.position = 200 * 3.14159265f + 100;
    rig.Update();
    ExpectBone(rig.Bone("orb0"), 100 * std::cos(1.0f), 100 * std::sin(1.0f), 1 / kDegRad + 90, 1, 0.2f, 0.2f);
}

TEST(SpinePathConstraint, ChainModePointsEachBoneAtTheNext)
{
    std::string text = FixtureText("paths.json");
    text = std::regex_replace(text, std::regex(R"("spacing": 100 \})"), R"("spacing": 100, "rotateMode": "chain" })");
    std::string error;
    DataPtr data = ReadJson(text, &error);
    ASSERT_TRUE(data) << error;
    SkeletonPtr skeleton(spSkeleton_create(data.get()));
    spSkeleton_updateWorldTransform(skeleton.get());
    // Along the chord from 0 to 1 radian (and 1 to 2): half way round plus 90.
    ExpectBone(*spSkeleton_findBone(skeleton.get(), "orb0"), 100, 0, 0.5f / kDegRad + 90, 1, 0.15f, 0.2f);
    ExpectBone(*spSkeleton_findBone(skeleton.get(), "orb1"), 100 * std::cos(1.0f), 100 * std::sin(1.0f),
               1.5f / kDegRad + 90, 1, 0.15f, 0.2f);
}

// The cable's vertices are all weighted to the carrier, the last bone of
// the skeleton (at (0, 100)): it must be posed before the constraint runs.
TEST(SpinePathConstraint, WeightedPathFollowsItsBones)
{
    PathRig rig;
    ASSERT_TRUE(rig.skeleton) << rig.error;
    rig.Update();
    // Half way along the 90 long cable, then 20 further.
    ExpectBone(rig.Bone("bead0"), 45, 100, 0, 1, 1e-3f, 1e-2f);
    ExpectBone(rig.Bone("bead1"), 65, 100, 0, 1, 1e-3f, 1e-2f);
    rig.Bone("carrier").rotation = 90;
    rig.Update();
    ExpectBone(rig.Bone("bead0"), 0, 145, 90, 1, 1e-3f, 1e-2f);
}

TEST(SpinePathConstraint, PathTimelinesKeyPositionSpacingAndMixes)
{
    PathRig rig;
    ASSERT_TRUE(rig.skeleton) << rig.error;
    spSkeleton_setToSetupPose(rig.skeleton.get());
    spAnimation_apply(spSkeletonData_findAnimation(rig.data.get(), "rail-keys"), rig.skeleton.get(), 0.5f, 0, 1.0f, 1,
                      0);
    const spPathConstraint& rail = *spSkeleton_findPathConstraint(rig.skeleton.get(), "rail-path");
    EXPECT_FLOAT_EQ(rail.position, 80.0f);
    EXPECT_FLOAT_EQ(rail.spacing, 30.0f);
    EXPECT_FLOAT_EQ(rail.rotateMix, 0.5f);
    EXPECT_FLOAT_EQ(rail.translateMix, 0.5f);
    rig.Update();
    // On the rail at 80 and 110: (10, 100) and (10, 130), half way from the origin.
    ExpectBone(rig.Bone("link0"), 5, 50, 45, 1, 1e-3f, 1e-2f);
    ExpectBone(rig.Bone("link1"), 5, 65, 45, 1, 1e-3f, 1e-2f);
}

// A scaled read scales distances (fixed position and spacing, the path's
// vertices), not fractions.
TEST(SpinePathConstraint, ScaledSkeletonScalesDistances)
{
    Loaded loaded = LoadFixture("paths.json", 2.0f);
    ASSERT_TRUE(loaded.data) << loaded.error;
    EXPECT_FLOAT_EQ(loaded.data->pathConstraints[0]->position, 60.0f);
    EXPECT_FLOAT_EQ(loaded.data->pathConstraints[0]->spacing, 100.0f);
    EXPECT_FLOAT_EQ(loaded.data->pathConstraints[2]->position, 0.5f);
    SkeletonPtr skeleton(spSkeleton_create(loaded.data.get()));
    spSkeleton_updateWorldTransform(skeleton.get());
    ExpectBone(*spSkeleton_findBone(skeleton.get(), "link1"), 20, 40 + 160, 90, 1, 1e-3f, 1e-2f);
}

} // namespace
