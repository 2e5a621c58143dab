/*
 * Checks posing against values worked out by hand from the full.json fixture: world matrices of a
 * bone chain, world vertices of a region and a weighted mesh, Bezier curve percentages, timelines
 * sampled at chosen times, skin fallback, and null arguments. Posed owns the loaded data and a
 * skeleton built from it. Its Pose method resets to setup, applies one animation and updates world
 * transforms, so each sample starts from the same state.
 */
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace spine_test;

namespace {

constexpr float kEps = 1e-4f;

// Members initialise in declaration order, so loaded must stay above skeleton, which is built from
// loaded.data. A failed load leaves a null skeleton, and each test asserts on that.
struct Posed {
    Loaded loaded = LoadFixture("full.json");
    SkeletonPtr skeleton {spSkeleton_create(loaded.data.get())};

    spBone& Bone(const char* name) { return *spSkeleton_findBone(skeleton.get(), name); }
    spSlot& Slot(const char* name) { return *spSkeleton_findSlot(skeleton.get(), name); }
    // Resetting first makes any value the animation leaves unkeyed come from setup, not from an
    // earlier Pose call.
    void Pose(const char* animation, float time)
    {
        spSkeleton_setToSetupPose(skeleton.get());
        spAnimation_apply(spSkeletonData_findAnimation(loaded.data.get(), animation), skeleton.get(), time, 0, 1.0f, 1,
                          0);
        spSkeleton_updateWorldTransform(skeleton.get());
    }
};

void ExpectWorld(const spBone& bone, float a, float b, float c, float d, float x, float y)
{
    SCOPED_TRACE(bone.data->name);
    EXPECT_NEAR(bone.a, a, kEps);
    EXPECT_NEAR(bone.b, b, kEps);
    EXPECT_NEAR(bone.c, c, kEps);
    EXPECT_NEAR(bone.d, d, kEps);
    EXPECT_NEAR(bone.worldX, x, kEps);
    EXPECT_NEAR(bone.worldY, y, kEps);
}

TEST(SpinePose, WorldTransformsOfABoneChain)
{
    Posed p;
    ASSERT_TRUE(p.skeleton) << p.loaded.error;
    spSkeleton_updateWorldTransform(p.skeleton.get());
    ExpectWorld(p.Bone("root"), 1, 0, 0, 1, 0, 0);
    // arm: at (10, 20), turned 90 degrees: its x axis points up.
    ExpectWorld(p.Bone("arm"), 0, -1, 1, 0, 10, 20);
    // hand: 40 along the arm, turned back by -90, scaled (2, 0.5).
    ExpectWorld(p.Bone("hand"), 2, 0, 0, 0.5f, 10, 60);
    // free: placed by the arm but keeps its own (zero) rotation.
    ExpectWorld(p.Bone("free"), 1, 0, 0, 1, 10, 25);
    // rigid: placed by the scaled hand (2 x 1 along x) but not scaled by it.
    ExpectWorld(p.Bone("rigid"), 1, 0, 0, 1, 12, 60);
    // Degrees to radians. The sheared bone's columns are unit vectors at 10 and 110 degrees, so
    // its axes stand 100 degrees apart instead of 90: that is the skew a shear leaves in the
    // matrix.
    const float k = 3.14159265f / 180.0f;
    ExpectWorld(p.Bone("sheared"), std::cos(10 * k), std::cos(110 * k), std::sin(10 * k), std::sin(110 * k), 0, 0);

    // Moving the root carries the chain; flipping mirrors it.
    p.Bone("root").x = 5;
    // Flipping x negates each world x and the first row of each matrix. Root goes to -5 with a =
    // -1, and arm, which sat at x 5 + 10 = 15 before the flip, ends at -15 with b = 1.
    p.skeleton->flipX = true;
    spSkeleton_updateWorldTransform(p.skeleton.get());
    ExpectWorld(p.Bone("root"), -1, 0, 0, 1, -5, 0);
    ExpectWorld(p.Bone("arm"), 0, 1, 1, 0, -15, 20);
}

TEST(SpinePose, AttachmentWorldVertices)
{
    Posed p;
    ASSERT_TRUE(p.skeleton) << p.loaded.error;
    spSkeleton_updateWorldTransform(p.skeleton.get());

    float region[8];
    spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment*>(p.Slot("glow").attachment),
                                            &p.Bone("arm"), region);
    // glow: 8 x 16 turned 90 in the arm's space, which is itself turned 90.
    const float expected[8] = {14, 28, 14, 12, 6, 12, 6, 28};
    // Turned 180 in all, the box keeps its 8 x 16 extent round the arm's origin (10, 20): the
    // bottom-left corner (-4, -8) becomes (4, 8) and lands at (14, 28).
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(region[i], expected[i], kEps) << i;

    spSlot& weighted = p.Slot("weighted");
    auto* mesh = static_cast<spMeshAttachment*>(weighted.attachment);
    float world[6];
    spVertexAttachment_computeWorldVertices(mesh, &weighted, 0, 6, world);
    // Influences are (x, y, weight) on a bone. (5, 0) on the arm alone turns to (10, 25). Half the
    // arm's origin (10, 20) plus half the root's gives (5, 10). (3, 4) on the hand, scaled by (2,
    // 0.5) from (10, 60), gives (16, 62).
    const float setup[6] = {10, 25, 5, 10, 16, 62};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(world[i], setup[i], kEps) << i;
    // A deform adds its offsets to the first influence.
    weighted.attachmentVertices = {1, 1, 0, 0, 0, 0, 0, 0};
    spVertexAttachment_computeWorldVertices(mesh, &weighted, 0, 6, world);
    EXPECT_NEAR(world[0], 9, kEps);
    EXPECT_NEAR(world[1], 26, kEps);
    // Only the second vertex.
    spVertexAttachment_computeWorldVertices(mesh, &weighted, 2, 2, world);
    // Start and count are in floats, so (2, 2) is the second vertex alone, written from world[0].
    // Its offsets are zero, which leaves it at (5, 10).
    EXPECT_NEAR(world[0], 5, kEps);
    EXPECT_NEAR(world[1], 10, kEps);
}

TEST(SpinePose, CurvesInterpolateBetweenKeys)
{
    // Only frame 0's curve slot is read, and each case overwrites it first, so cases don't carry
    // into one another.
    spRotateTimeline timeline(2);
    struct Case {
        const char* what;
        int type; // curve between the keys
        float c[4];
        float percent;
        float expected;
    } cases[] = {
        {"linear", SP_CURVE_LINEAR, {}, 0.25f, 0.25f},
        {"stepped", SP_CURVE_STEPPED, {}, 0.99f, 0.0f},
        {"symmetric bezier", SP_CURVE_BEZIER, {0.25f, 0, 0.75f, 1}, 0.5f, 0.5f},
        // x(t) = t with these control points, so y = t^3.
        {"cubic ease-in", SP_CURVE_BEZIER, {1.0f / 3, 0, 2.0f / 3, 0}, 0.5f, 0.125f},
        {"bezier at the ends", SP_CURVE_BEZIER, {0.9f, 0.1f, 0.1f, 0.9f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        if (c.type == SP_CURVE_STEPPED)
            timeline.setStepped(0);
        else if (c.type == SP_CURVE_LINEAR)
            timeline.setLinear(0);
        else
            timeline.setCurve(0, c.c[0], c.c[1], c.c[2], c.c[3]);
        EXPECT_NEAR(timeline.getCurvePercent(0, c.percent), c.expected, 1e-4f) << c.what;
    }
}

TEST(SpinePose, TimelinesPoseBonesAndSlots)
{
    Posed p;
    ASSERT_TRUE(p.skeleton) << p.loaded.error;
    spBone& arm = p.Bone("arm");
    spBone& hand = p.Bone("hand");
    spSlot& body = p.Slot("body");
    spSlot& mesh = p.Slot("mesh");

    p.Pose("move", 0.5f);
    EXPECT_NEAR(arm.rotation, 90 + 45, kEps); // linear 0 -> 90 over the first second
    EXPECT_EQ(body.attachment, nullptr);      // hidden from 0.5
    EXPECT_NEAR(body.r, 0.75f, kEps);         // white -> clear over 2 s
    EXPECT_NEAR(body.a, 0.75f, kEps);

    p.Pose("move", 1.0f);
    EXPECT_NEAR(arm.rotation, 90 + 90, kEps);
    EXPECT_NEAR(arm.x, 10 + 10, kEps); // symmetric ease: half way at half time
    EXPECT_NEAR(arm.y, 20 - 5, kEps);
    EXPECT_NEAR(hand.scaleX, 2 * 2, kEps); // factor 1 -> 3 of setup 2
    EXPECT_NEAR(hand.scaleY, 0.5f * 1.5f, kEps);
    EXPECT_NEAR(hand.shearX, 5, kEps);
    EXPECT_NEAR(hand.shearY, 10, kEps);
    ASSERT_EQ(mesh.attachmentVertices.size(), 8u);
    EXPECT_NEAR(mesh.attachmentVertices[2], 12, kEps);
    EXPECT_NEAR(mesh.attachmentVertices[3], 3, kEps);

    p.Pose("move", 1.9f);
    EXPECT_NEAR(arm.rotation, 90 + 90, kEps); // stepped: holds until the next key
    EXPECT_EQ(body.attachment, spSkeleton_getAttachmentForSlotName(p.skeleton.get(), "body", "red"));

    p.Pose("move", 5.0f);                                                    // past the end: last keys
    EXPECT_NEAR(std::remainder(arm.rotation - (90 + 180), 360.0f), 0, kEps); // angles compare modulo a turn
    EXPECT_NEAR(body.a, 0, kEps);
    EXPECT_NEAR(mesh.attachmentVertices[2], 14, kEps);

    // The short way round: 170 -> -170 passes through 180.
    p.Pose("spin", 0.5f);
    spSkeleton_updateWorldTransform(p.skeleton.get());
    EXPECT_NEAR(arm.a, 0, kEps); // world angle 90 + 180
    EXPECT_NEAR(arm.c, -1, kEps);

    // Setup pose restores everything, the deform included.
    spSkeleton_setToSetupPose(p.skeleton.get());
    EXPECT_NEAR(arm.rotation, 90, kEps);
    EXPECT_NEAR(body.a, 128.0f / 255.0f, kEps);
    EXPECT_TRUE(mesh.attachmentVertices.empty());
}

TEST(SpinePose, SkinsFallBackToTheDefaultSkin)
{
    Posed p;
    ASSERT_TRUE(p.skeleton) << p.loaded.error;
    spAttachment* defaultRed = p.Slot("body").attachment;
    spAttachment* plain = p.Slot("mesh").attachment;
    ASSERT_TRUE(defaultRed && plain);

    // Under body's key red the alt skin holds an attachment named blue, so the switch shows blue
    // at once and again after the slots return to setup.
    ASSERT_TRUE(spSkeleton_setSkinByName(p.skeleton.get(), "alt"));
    EXPECT_EQ(p.Slot("body").attachment->name, "blue");
    spSkeleton_setSlotsToSetupPose(p.skeleton.get());
    EXPECT_EQ(p.Slot("body").attachment->name, "blue");
    EXPECT_EQ(p.Slot("mesh").attachment, plain); // not in "alt": the default's

    // An unknown skin name returns false and keeps the current skin.
    EXPECT_FALSE(spSkeleton_setSkinByName(p.skeleton.get(), "nope"));
    EXPECT_EQ(p.skeleton->skin, spSkeletonData_findSkin(p.loaded.data.get(), "alt"));
    // linked comes from the default skin, since alt has no mesh entry. A name found in neither
    // skin returns false.
    EXPECT_TRUE(spSkeleton_setAttachment(p.skeleton.get(), "mesh", "linked"));
    EXPECT_EQ(p.Slot("mesh").attachment->type, SP_ATTACHMENT_LINKED_MESH);
    EXPECT_FALSE(spSkeleton_setAttachment(p.skeleton.get(), "mesh", "nothing"));
}

TEST(SpinePose, NullObjectsAreHarmless)
{
    // The test passes if nothing crashes and creation and lookups return null.
    EXPECT_EQ(spSkeleton_create(nullptr), nullptr);
    spSkeleton_updateWorldTransform(nullptr);
    spSkeleton_setToSetupPose(nullptr);
    spSkeleton_setSkin(nullptr, nullptr);
    EXPECT_EQ(spSkeleton_findBone(nullptr, "root"), nullptr);
    EXPECT_EQ(spSkeleton_findSlot(nullptr, "slot"), nullptr);
    EXPECT_EQ(spSkeletonData_findAnimation(nullptr, "a"), nullptr);
    spAnimation_apply(nullptr, nullptr, 0, 0, 1, 1, 0);
    spSkeleton_dispose(nullptr);
    spSkeletonData_dispose(nullptr);
    spAtlas_dispose(nullptr);
}

} // namespace
