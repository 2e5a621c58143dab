#include "Spine.h"
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using spine_test::FixturePath;
using spine_test::Textures;

namespace {

struct AtlasDeleter {
    void operator()(spAtlas* atlas) const { spAtlas_dispose(atlas); }
};
using AtlasPtr = std::unique_ptr<spAtlas, AtlasDeleter>;

AtlasPtr FromText(const std::string& text)
{
    return AtlasPtr(spAtlas_create(text.data(), static_cast<int>(text.size()), "dir", nullptr));
}

TEST(SpineAtlas, ReadsPagesAndRegionsWithEveryProperty)
{
    Textures() = {};
    Textures().page2Width = 32;
    Textures().page2Height = 64;
    AtlasPtr atlas(spAtlas_createFromFile(FixturePath("test.atlas").c_str(), nullptr));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages.size(), 2u);
    ASSERT_EQ(atlas->regions.size(), 3u);

    // Each page got its texture, looked up beside the atlas file.
    ASSERT_EQ(Textures().created.size(), 2u);
    EXPECT_EQ(Textures().created[0], FixturePath("page.png"));
    const spAtlasPage& page = *atlas->pages[0];
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.format, SP_ATLAS_RGBA8888);
    EXPECT_EQ(page.minFilter, SP_ATLAS_LINEAR);
    EXPECT_EQ(page.uWrap, SP_ATLAS_CLAMPTOEDGE);
    const spAtlasPage& page2 = *atlas->pages[1];
    EXPECT_EQ(page2.format, SP_ATLAS_RGB565);
    EXPECT_EQ(page2.magFilter, SP_ATLAS_MIPMAP_LINEAR_LINEAR);
    EXPECT_EQ(page2.uWrap, SP_ATLAS_REPEAT);
    EXPECT_EQ(page2.vWrap, SP_ATLAS_REPEAT);

    const spAtlasRegion* red = spAtlas_findRegion(atlas.get(), "red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->page, &page);
    EXPECT_FALSE(red->rotate);
    EXPECT_EQ(red->width, 16);
    EXPECT_EQ(red->originalWidth, 20);
    EXPECT_EQ(red->offsetX, 2);
    EXPECT_EQ(red->offsetY, 1);
    EXPECT_EQ(red->index, -1);
    EXPECT_FLOAT_EQ(red->u, 0.0f);
    EXPECT_FLOAT_EQ(red->u2, 0.25f);
    EXPECT_FLOAT_EQ(red->v2, 0.5f);

    // A rotated region covers height x width pixels of its page.
    const spAtlasRegion* green = spAtlas_findRegion(atlas.get(), "green");
    ASSERT_TRUE(green);
    EXPECT_TRUE(green->rotate);
    EXPECT_EQ(green->index, 3);
    EXPECT_FLOAT_EQ(green->u, 0.25f);
    EXPECT_FLOAT_EQ(green->u2, 0.5f);
    EXPECT_FLOAT_EQ(green->v2, 0.25f);

    // The texture's own size replaces the "size" line; without orig the
    // original size is the region's size.
    const spAtlasRegion* blue = spAtlas_findRegion(atlas.get(), "blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->page, &page2);
    EXPECT_EQ(blue->originalWidth, 16);
    EXPECT_FLOAT_EQ(blue->u2, 0.5f);
    EXPECT_FLOAT_EQ(blue->v2, 0.25f);

    EXPECT_EQ(spAtlas_findRegion(atlas.get(), "missing"), nullptr);
    atlas.reset();
    EXPECT_EQ(Textures().disposed, 2);
}

TEST(SpineAtlas, RejectsMalformedTextAndReleasesWhatItMade)
{
    const char* cases[] = {
        "size: 4,4\n",                                     // property before a page name
        "p.png\nsize: 4,4\nr\n  xy: a, b\n  size: 1, 1\n", // not numbers
        "p.png\nsize: 4\n",                                // one number for two
        "p.png\nr\n  rotate: sideways\n",
        "p.png\nsize: 4,4\nr\n  xy: 2147483647, 0\n  size: 1, 1\n", // far edge beyond int
        "p.png\nsize: 4,4\nr\n  xy: 0, 2147483647\n  size: 1, 1\n",
        "p.png\nsize: 4,4\nr\n  xy: 9999999999, 0\n  size: 1, 1\n", // beyond int itself
        "p.png\nsize: 4,4\nr\n  bounds: 2147483600, 0, 100, 1\n",
    };
    for (const char* text : cases) {
        Textures() = {};
        EXPECT_FALSE(FromText(text)) << text;
        EXPECT_EQ(Textures().disposed, static_cast<int>(Textures().created.size())) << text;
    }
    Textures() = {};
    AtlasPtr empty = FromText("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->pages.empty());
    EXPECT_EQ(spAtlas_createFromFile(FixturePath("missing.atlas").c_str(), nullptr), nullptr);
}

TEST(SpineAtlas, AcceptsWindowsLineEndsAndLaterKeys)
{
    Textures() = {};
    AtlasPtr atlas = FromText("\r\np.png\r\nsize: 100, 50\r\nr\r\n  bounds: 10, 5, 20, 10\r\n  offsets: 1, 2, 30, 40\r\n  rotate: 90\r\n");
    ASSERT_TRUE(atlas);
    const spAtlasRegion* r = spAtlas_findRegion(atlas.get(), "r");
    ASSERT_TRUE(r);
    EXPECT_EQ(Textures().created[0], "dir/p.png");
    EXPECT_TRUE(r->rotate);
    EXPECT_EQ(r->x, 10);
    EXPECT_EQ(r->height, 10);
    EXPECT_EQ(r->originalHeight, 40);
    EXPECT_FLOAT_EQ(r->u2, 0.2f); // (10 + 10) / 100
    EXPECT_FLOAT_EQ(r->v2, 0.5f); // (5 + 20) / 50
}

// One picture, 16 x 8 pixels stripped from 20 x 10, stored turned a quarter
// counter-clockwise at (8, 16) of a 64 x 64 page, described in both key
// styles; an upright copy of it beside them. UVs by hand: the page area is
// u 0.125..0.25, v 0.25..0.5; the picture's left edge lies on its bottom.
TEST(SpineAtlas, RotatedRegionsInBothKeyStylesMapLikeTheUprightOne)
{
    Textures() = {};
    AtlasPtr atlas(spAtlas_createFromFile(FixturePath("rotated.atlas").c_str(), nullptr));
    ASSERT_TRUE(atlas);
    spine_test::JsonPtr json(spSkeletonJson_create(atlas.get()));
    spine_test::DataPtr data(spSkeletonJson_readSkeletonDataFile(json.get(), FixturePath("rotated.json").c_str()));
    ASSERT_TRUE(data) << json->error;
    const spSkin* skin = data->defaultSkin;
    ASSERT_TRUE(skin);

    // Corners bottom-left, top-left, top-right, bottom-right (y up): the
    // stripped picture sits 1 in from the left and 2 up from the bottom of
    // the 20 x 10 box centred on the bone.
    const std::vector<float> corners = {-9, -3, -9, 5, 7, 5, 7, -3};
    const std::vector<float> rotatedUvs = {0.25f, 0.5f, 0.125f, 0.5f, 0.125f, 0.25f, 0.25f, 0.25f};
    const std::vector<float> uprightUvs = {0.5f, 0.125f, 0.5f, 0.0f, 0.75f, 0.0f, 0.75f, 0.125f};
    struct Case {
        const char* slot;
        const std::vector<float>& uvs;
        bool rotate;
    };
    for (const Case& c : {Case {"older", rotatedUvs, true}, Case {"newer", rotatedUvs, true},
                          Case {"upright", uprightUvs, false}}) {
        SCOPED_TRACE(c.slot);
        const spAtlasRegion* region = spAtlas_findRegion(atlas.get(), c.slot);
        ASSERT_TRUE(region);
        EXPECT_EQ(region->rotate, c.rotate);
        EXPECT_EQ(region->width, 16);
        EXPECT_EQ(region->height, 8);
        EXPECT_EQ(region->originalWidth, 20);
        EXPECT_EQ(region->originalHeight, 10);
        EXPECT_EQ(region->offsetX, 1);
        EXPECT_EQ(region->offsetY, 2);
        const int slotIndex = spSkeletonData_findSlotIndex(data.get(), c.slot);
        auto* attachment = static_cast<spRegionAttachment*>(spSkin_getAttachment(skin, slotIndex, c.slot));
        ASSERT_TRUE(attachment);
        ASSERT_EQ(attachment->type, SP_ATTACHMENT_REGION);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(attachment->offset[i], corners[static_cast<size_t>(i)], 1e-5f) << i;
            EXPECT_NEAR(attachment->uvs[i], c.uvs[static_cast<size_t>(i)], 1e-6f) << i;
        }
    }

    // A mesh over a rotated region: its picture's corners (0,0) (1,0) (1,1)
    // (0,1), v down, land where the region attachment's top-left, top-right,
    // bottom-right and bottom-left corners do.
    const std::vector<float> meshUvs = {0.125f, 0.5f, 0.125f, 0.25f, 0.25f, 0.25f, 0.25f, 0.5f};
    for (const char* slot : {"older", "newer"}) {
        SCOPED_TRACE(slot);
        const std::string name = std::string(slot) + "Mesh";
        auto* mesh = static_cast<spMeshAttachment*>(
            spSkin_getAttachment(skin, spSkeletonData_findSlotIndex(data.get(), slot), name.c_str()));
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->uvs.size(), meshUvs.size());
        for (size_t i = 0; i < meshUvs.size(); ++i)
            EXPECT_NEAR(mesh->uvs[i], meshUvs[i], 1e-6f) << i;
    }
}

} // namespace
