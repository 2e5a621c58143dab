/*
 * Checks what the JSON reader builds from the full.json fixture and the test atlas: bone and slot
 * setup values, each attachment kind with its region, corners and UVs, the timelines of one
 * animation, and how a load-time scale multiplies distances but leaves angles and factors alone.
 * It also checks which inputs are refused with an error and which are read with defaults. Expected
 * numbers are traced by hand from the fixture, and Attachment names the exact skin, slot and key
 * where each entry should be stored.
 */
#include "TestHooks.h"

#include <gtest/gtest.h>

using namespace spine_test;

namespace {

// Looks in one named skin by slot name and entry key. The key can differ from the attachment's own
// name, as glow and the alt skin's red show.
spAttachment* Attachment(const spSkeletonData* data, const char* skin, const char* slot, const char* name)
{
    return spSkin_getAttachment(spSkeletonData_findSkin(data, skin), spSkeletonData_findSlotIndex(data, slot), name);
}

TEST(SpineSkeletonJson, ReadsBonesSlotsAndEveryAttachmentKind)
{
    Loaded loaded = LoadFixture("full.json");
    ASSERT_TRUE(loaded.data) << loaded.error;
    const spSkeletonData* data = loaded.data.get();
    EXPECT_EQ(data->version, "3.5.51");
    EXPECT_FLOAT_EQ(data->width, 100.0f);

    ASSERT_EQ(data->bones.size(), 6u);
    const spBoneData* hand = spSkeletonData_findBone(data, "hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->parent->name, "arm");
    EXPECT_FLOAT_EQ(hand->scaleX, 2.0f);
    EXPECT_FLOAT_EQ(spSkeletonData_findBone(data, "arm")->length, 40.0f);
    // free drops the parent's rotation but not its scale, and rigid drops the parent's scale. The
    // world positions in the pose tests rest on these flags.
    EXPECT_FALSE(spSkeletonData_findBone(data, "free")->inheritRotation);
    EXPECT_TRUE(spSkeletonData_findBone(data, "free")->inheritScale);
    EXPECT_FALSE(spSkeletonData_findBone(data, "rigid")->inheritScale);
    EXPECT_FLOAT_EQ(spSkeletonData_findBone(data, "sheared")->shearY, 20.0f);

    ASSERT_EQ(data->slots.size(), 6u);
    const spSlotData* body = spSkeletonData_findSlot(data, "body");
    EXPECT_EQ(body->attachmentName, "red");
    EXPECT_FLOAT_EQ(body->r, 1.0f);
    EXPECT_FLOAT_EQ(body->g, 0.0f);
    // Colour channels are bytes divided by 255, so an alpha byte of 128 is compared within a
    // tolerance rather than exactly.
    EXPECT_NEAR(body->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(spSkeletonData_findSlot(data, "glow")->blendMode, SP_BLEND_MODE_ADDITIVE);
    EXPECT_EQ(spSkeletonData_findSlot(data, "shade")->blendMode, SP_BLEND_MODE_MULTIPLY);
    EXPECT_TRUE(spSkeletonData_findSlot(data, "shade")->attachmentName.empty());

    ASSERT_TRUE(data->defaultSkin);
    EXPECT_EQ(data->skins.size(), 2u);

    // Region: corners from size, position and the region's stripped border
    // (16 x 16 kept of 20 x 20, offset 2, 1), moved by (1, 2).
    auto* red = static_cast<spRegionAttachment*>(Attachment(data, "default", "body", "red"));
    ASSERT_TRUE(red);
    ASSERT_EQ(red->type, SP_ATTACHMENT_REGION);
    EXPECT_EQ(red->rendererObject, spAtlas_findRegion(loaded.atlas.get(), "red"));
    // The full 20 x 20 region spans -10..10. Keeping 16 x 16 from (2, 1) gives x -8..8 and y
    // -9..7, and the (1, 2) move makes both -7..9. Corners are listed bottom-left, upper-left,
    // upper-right, bottom-right.
    const float corners[8] = {-7, -7, -7, 9, 9, 9, 9, -7};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(red->offset[i], corners[i], 1e-4f) << i;
    EXPECT_FLOAT_EQ(red->uvs[SP_VERTEX_X2], 0.0f); // upper-left u
    EXPECT_FLOAT_EQ(red->uvs[SP_VERTEX_Y1], 0.5f); // bottom-left v
    EXPECT_NEAR(red->a, 128.0f / 255.0f, 1e-6f);

    // "name" picks the region; the skin keeps the attachment under its key.
    auto* glow = static_cast<spRegionAttachment*>(Attachment(data, "default", "glow", "glow"));
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->name, "green");
    EXPECT_EQ(glow->rendererObject, spAtlas_findRegion(loaded.atlas.get(), "green"));
    // A rotated region: its upper-left corner sits at the page area's bottom-left.
    EXPECT_FLOAT_EQ(glow->uvs[SP_VERTEX_X2], 0.25f);
    EXPECT_FLOAT_EQ(glow->uvs[SP_VERTEX_Y2], 0.25f);

    auto* plain = static_cast<spMeshAttachment*>(Attachment(data, "default", "mesh", "plain"));
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->type, SP_ATTACHMENT_MESH);
    EXPECT_FALSE(plain->IsWeighted());
    // worldVerticesLength counts floats, two per vertex, so 8 means four vertices.
    EXPECT_EQ(plain->worldVerticesLength, 8);
    EXPECT_EQ(plain->triangles, (std::vector<std::uint16_t> {0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(plain->hullLength, 8);
    ASSERT_EQ(plain->uvs.size(), 8u);
    EXPECT_FLOAT_EQ(plain->uvs[2], 0.25f); // region red spans u 0..0.25, v 0..0.5
    EXPECT_FLOAT_EQ(plain->uvs[5], 0.5f);

    // A linked mesh shares the parent's geometry with its own region.
    auto* linked = static_cast<spMeshAttachment*>(Attachment(data, "default", "mesh", "linked"));
    ASSERT_TRUE(linked);
    ASSERT_EQ(linked->type, SP_ATTACHMENT_LINKED_MESH);
    EXPECT_EQ(linked->parentMesh, plain);
    EXPECT_FALSE(linked->inheritDeform);
    // The geometry matches the parent's by value, while the UVs come from the linked mesh's own
    // region, blue, so the same vertex gets u 1 here against 0.25 in plain.
    EXPECT_EQ(linked->vertices, plain->vertices);
    EXPECT_EQ(linked->triangles, plain->triangles);
    EXPECT_EQ(linked->rendererObject, spAtlas_findRegion(loaded.atlas.get(), "blue"));
    EXPECT_FLOAT_EQ(linked->uvs[2], 1.0f);

    auto* weighted = static_cast<spMeshAttachment*>(Attachment(data, "default", "weighted", "weighted"));
    ASSERT_TRUE(weighted);
    EXPECT_TRUE(weighted->IsWeighted());
    // bones holds, per vertex, a count and then that many bone indices: [1], [1, 0], [2]. vertices
    // holds x, y, weight per influence: (5, 0, 1), (0, 0, 0.5) twice, (3, 4, 1). Three vertices
    // make 6 world floats, and four influences make 8 deform floats.
    EXPECT_EQ(weighted->bones, (std::vector<int> {1, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(weighted->vertices, (std::vector<float> {5, 0, 1, 0, 0, 0.5f, 0, 0, 0.5f, 3, 4, 1}));
    EXPECT_EQ(weighted->worldVerticesLength, 6);
    EXPECT_EQ(weighted->DeformLength(), 8);

    spAttachment* box = Attachment(data, "default", "extras", "box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->type, SP_ATTACHMENT_BOUNDING_BOX);
    auto* route = static_cast<spPathAttachment*>(Attachment(data, "default", "extras", "route"));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->type, SP_ATTACHMENT_PATH);
    EXPECT_TRUE(route->closed);
    EXPECT_EQ(route->lengths, std::vector<float> {7});
    EXPECT_EQ(Attachment(data, "default", "extras", "marker"), nullptr); // unknown kinds are skipped

    // The alt skin stores the attachment named blue under body's key red.
    EXPECT_EQ(Attachment(data, "alt", "body", "red")->name, "blue");
    ASSERT_TRUE(spSkeletonData_findEvent(data, "hit"));
    EXPECT_EQ(spSkeletonData_findEvent(data, "hit")->stringValue, "bang");
}

TEST(SpineSkeletonJson, ReadsEveryTimelineKind)
{
    Loaded loaded = LoadFixture("full.json");
    ASSERT_TRUE(loaded.data) << loaded.error;
    const spAnimation* move = spSkeletonData_findAnimation(loaded.data.get(), "move");
    ASSERT_TRUE(move);
    // Event and draw-order keys count towards the length.
    EXPECT_FLOAT_EQ(move->duration, 2.5f);
    // The array is indexed by timeline type, so every type in move must be no larger than
    // SP_TIMELINE_DRAWORDER.
    int kinds[SP_TIMELINE_DRAWORDER + 1] = {};
    for (const auto& timeline : move->timelines)
        ++kinds[timeline->type];
    EXPECT_EQ(kinds[SP_TIMELINE_ROTATE], 1);
    EXPECT_EQ(kinds[SP_TIMELINE_TRANSLATE], 1);
    EXPECT_EQ(kinds[SP_TIMELINE_SCALE], 1);
    EXPECT_EQ(kinds[SP_TIMELINE_SHEAR], 1);
    EXPECT_EQ(kinds[SP_TIMELINE_COLOR], 1);
    EXPECT_EQ(kinds[SP_TIMELINE_ATTACHMENT], 1);
    // There are two deform timelines, one per mesh (plain and weighted), told apart by attachment
    // name below.
    EXPECT_EQ(kinds[SP_TIMELINE_DEFORM], 2);
    EXPECT_EQ(kinds[SP_TIMELINE_EVENT], 1);
    EXPECT_EQ(kinds[SP_TIMELINE_DRAWORDER], 1);
    EXPECT_FLOAT_EQ(spSkeletonData_findAnimation(loaded.data.get(), "empty")->duration, 0.0f);
    EXPECT_FLOAT_EQ(spSkeletonData_findAnimation(loaded.data.get(), "spin")->duration, 1.0f);

    for (const auto& timeline : move->timelines) {
        if (timeline->type == SP_TIMELINE_ROTATE) {
            auto& rotate = static_cast<const spRotateTimeline&>(*timeline);
            EXPECT_EQ(rotate.getFramesCount(), 3);
            EXPECT_FLOAT_EQ(rotate.curves[5], SP_CURVE_STEPPED); // between keys 1 and 2
        }
        if (timeline->type == SP_TIMELINE_DEFORM) {
            // Unweighted keys hold absolute positions: offsets start at "offset".
            auto& deform = static_cast<const spDeformTimeline&>(*timeline);
            if (deform.attachment->name == "plain") {
                EXPECT_EQ(deform.frameVertices[1], (std::vector<float> {0, 0, 14, 6, 10, 10, 0, 10}));
            } else {
                // The weighted mesh's key holds offsets per influence, eight floats, with (1, 1)
                // on the first influence, the same deform the pose tests use.
                EXPECT_EQ(deform.frameVertices[0], (std::vector<float> {1, 1, 0, 0, 0, 0, 0, 0}));
            }
        }
    }
}

TEST(SpineSkeletonJson, ScaleAppliesToLengthsPositionsAndTranslations)
{
    Loaded loaded = LoadFixture("full.json", 2.0f);
    ASSERT_TRUE(loaded.data) << loaded.error;
    const spSkeletonData* data = loaded.data.get();
    const spBoneData* arm = spSkeletonData_findBone(data, "arm");
    // Positions and lengths double, while rotation and scale factors keep their values.
    EXPECT_FLOAT_EQ(arm->x, 20.0f);
    EXPECT_FLOAT_EQ(arm->length, 80.0f);
    EXPECT_FLOAT_EQ(arm->rotation, 90.0f);
    EXPECT_FLOAT_EQ(spSkeletonData_findBone(data, "hand")->scaleX, 2.0f);
    auto* red = static_cast<spRegionAttachment*>(Attachment(data, "default", "body", "red"));
    EXPECT_FLOAT_EQ(red->width, 40.0f);
    // -14 is twice the unscaled bottom-left x of -7, because every distance in the corner sum
    // scales.
    EXPECT_NEAR(red->offset[SP_VERTEX_X1], -14.0f, 1e-4f);
    auto* weighted = static_cast<spMeshAttachment*>(Attachment(data, "default", "weighted", "weighted"));
    // Only each influence's x and y double, so (5, 0) becomes (10, 0) and (3, 4) becomes (6, 8).
    // Counts, bone indices and weights stay.
    EXPECT_EQ(weighted->vertices, (std::vector<float> {10, 0, 1, 0, 0, 0.5f, 0, 0, 0.5f, 6, 8, 1}));
    // Translate keys are distances and double. Scale keys are factors and keep their value.
    for (const auto& timeline : spSkeletonData_findAnimation(data, "move")->timelines) {
        if (timeline->type == SP_TIMELINE_TRANSLATE) {
            EXPECT_FLOAT_EQ(static_cast<const spTranslateTimeline&>(*timeline).frames[4], 40.0f);
        }
        if (timeline->type == SP_TIMELINE_SCALE) {
            EXPECT_FLOAT_EQ(static_cast<const spTranslateTimeline&>(*timeline).frames[4], 3.0f);
        }
    }
}

TEST(SpineSkeletonJson, RejectsBrokenSkeletonsWithAReason)
{
    // Each text fails for one reason: not JSON, a wrong top-level or bones type, or a bone without
    // a name. Others reference a missing parent, bone, slot, linked-mesh parent or deform
    // attachment. The rest have a triangle index 3 with three vertices, a weighted vertex naming
    // bone 7 with only one bone, a bone count of 3 followed by data for one, or rotate keys that
    // aren't objects.
    const char* cases[] = {
        "",
        "{",
        "[1, 2]",
        R"({"bones": {"name": "root"}})",
        R"({"bones": [{"x": 1}]})",
        R"({"bones": [{"name": "a", "parent": "nobody"}]})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nobody"}]})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "skins": {"default": {"nobody": {"a": {}}}}})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 1,1], "triangles": [0, 1, 3],
                                               "vertices": [0,0, 1,0, 1,1]}}}}})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0], "triangles": [],
                                               "vertices": [1, 7, 0, 0, 1]}}}}})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,1], "vertices": [3, 0, 0, 0, 1]}}}}})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "skins": {"default": {"s": {"l": {"type": "linkedmesh", "parent": "nothing"}}}}})",
        R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"nobody": {"rotate": [{"time": 0}]}}}}})",
        R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [1, 2]}}}}})",
        R"({"bones": [{"name": "root"}], "animations": {"a": {"slots": {"nobody": {}}}}})",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "animations": {"a": {"deform": {"default": {"s": {"missing": [{"time": 0}]}}}}}})",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(ReadJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Deep nesting is refused by the JSON library without bringing us down.
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(ReadJson(deep, &error));
    EXPECT_FALSE(error.empty());

    // A reader made without an atlas still reports a missing file and names the path in its error.
    JsonPtr json(spSkeletonJson_create(nullptr));
    EXPECT_EQ(spSkeletonJson_readSkeletonDataFile(json.get(), "/no/such/skeleton.json"), nullptr);
    EXPECT_EQ(json->error, "Unable to read skeleton file: /no/such/skeleton.json");
}

TEST(SpineSkeletonJson, ToleratesOddButHarmlessInput)
{
    // Wrong value types fall back to defaults; a missing region leaves the
    // attachment without one (drawn as nothing), as does a reader without atlas.
    std::string error;
    DataPtr data = ReadJson(R"({"bones": [{"name": "root", "x": "far", "scaleX": null}],
        "slots": [{"name": "s", "bone": "root", "color": "zz", "attachment": "ghost"}],
        "skins": {"default": {"s": {"ghost": {"width": 4, "height": 4}}}},
        "animations": {"a": {"slots": {"s": {"wobble": [{"time": 1}]}}}}})",
                            &error);
    ASSERT_TRUE(data) << error;
    // "far" and null aren't numbers, so x falls back to 0 and scaleX to 1. The colour "zz" leaves
    // the red channel at 1.
    EXPECT_FLOAT_EQ(data->bones[0]->x, 0.0f);
    EXPECT_FLOAT_EQ(data->bones[0]->scaleX, 1.0f);
    EXPECT_FLOAT_EQ(data->slots[0]->r, 1.0f);
    auto* ghost = static_cast<spRegionAttachment*>(spSkin_getAttachment(data->defaultSkin, 0, "ghost"));
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->rendererObject, nullptr);
    // With no region the corners come from width and height alone: 4 x 4 round the origin puts the
    // upper-right x at 2.
    EXPECT_NEAR(ghost->offset[SP_VERTEX_X3], 2.0f, 1e-5f);

    JsonPtr json(spSkeletonJson_create(nullptr));
    // The fixture loads without an atlas too. Slot 3 is mesh, and its plain attachment gets no
    // region.
    DataPtr withoutAtlas(spSkeletonJson_readSkeletonDataFile(json.get(), FixturePath("full.json").c_str()));
    ASSERT_TRUE(withoutAtlas) << json->error;
    auto* plain = static_cast<spMeshAttachment*>(spSkin_getAttachment(withoutAtlas->defaultSkin, 3, "plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rendererObject, nullptr);
}

} // namespace
