// The map's objects: built from the layout controls that are map drawables,
// drawn as one quad or two around the drifting texture's seam, and shown only
// when a building level of the current player names them.
#include "progress/Buildings.h"
#include "shell/map/MapDrawables.h"
#include "shell/map/MapObjects.h"
#include "progress/Players.h"
#include "ProfileFiles.h"
#include "RecordingRenderer.h"
#include "Render/RenderState.h"
#include "Scene/GUIControl.h"
#include "Texture/Texture.h"

#include <gmock/gmock.h>

namespace {

class MapObjects : public ProfileFiles {
protected:
    void SetUp() override
    {
        ProfileFiles::SetUp();
        ClearMapDrawables();
        auto owned = std::make_unique<RecordingRenderer>();
        rec = owned.get();
        state = std::make_unique<RenderState>(std::move(owned));
        // Loaded already: binding asks no cache.
        texture.glName = 1;
        other.glName = 2;
        LoadMapDrawablesText("<DescMapDrawable>\n{\n Name = river\n HScrollUpdateTime = 10\n}\n"
                             "<DescMapDrawable>\n{\n Name = sign\n Localized = 1\n}\n"
                             "<DescMapDrawable>\n{\n Name = mill_0\n}\n"
                             "<DescMapDrawable>\n{\n Name = mill_1\n}\n"
                             "<DescMapDrawable>\n{\n Name = well_0\n}\n",
                             "test");
    }
    void TearDown() override
    {
        ClearMapDrawables();
        ProfileFiles::TearDown();
    }

    static GUIControl Control(const std::string& name, RectF rect, Texture* t)
    {
        GUIControl control;
        control.name = name;
        control.rect = rect;
        control.texture = t;
        return control;
    }
    // The x of a recorded quad's left and right edges and its u range.
    struct Span {
        float x0, x1, u0, u1;
    };
    Span SpanOf(size_t draw) const
    {
        const std::vector<Vertex>& v = rec->draws.at(draw).vertices;
        return {v.at(0).x, v.at(1).x, v.at(0).u, v.at(1).u};
    }

    RecordingRenderer* rec = nullptr;
    std::unique_ptr<RenderState> state;
    Texture texture {"river.png", nullptr};
    Texture other {"mill.png", nullptr};
};

TEST_F(MapObjects, StillObjectIsOneQuadAtTheOffsetTinted)
{
    const MapObject mill {FindMapDrawable("mill_0"), {110, 40, 10, 240}, &texture, 5000.0f}; // mirrored rect
    const ColorF tint {0.5f, 0.5f, 0.5f, 1.0f};
    mill.Render({7, -3}, tint, *state);
    ASSERT_EQ(rec->draws.size(), 1u);
    ASSERT_EQ(rec->boundTextures.size(), 1u);
    EXPECT_EQ(rec->boundTextures[0], &texture);
    const std::vector<Vertex>& v = rec->draws[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Absolute size around the moved centre (67, 137), depth 2.
    EXPECT_FLOAT_EQ(v[0].x, 17.0f);
    EXPECT_FLOAT_EQ(v[0].y, 37.0f);
    EXPECT_FLOAT_EQ(v[3].x, 117.0f);
    EXPECT_FLOAT_EQ(v[3].y, 237.0f);
    EXPECT_FLOAT_EQ(v[0].z, 2.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[3].u, 1.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);
    EXPECT_EQ(v[0].r, 127);
    EXPECT_EQ(v[0].a, 255);
}

TEST_F(MapObjects, DriftingTextureSplitsAtTheSeam)
{
    // T 10 s at 2500 ms: a quarter of the way, the left quarter shows the
    // texture's right quarter.
    MapObject river {FindMapDrawable("river"), {0, 0, 400, 100}, &texture, 2500.0f};
    river.Render({100, 0}, ColorF {}, *state);
    ASSERT_EQ(rec->draws.size(), 2u);
    const Span left = SpanOf(0), right = SpanOf(1);
    EXPECT_FLOAT_EQ(left.x0, 100.0f);
    EXPECT_FLOAT_EQ(left.x1, 200.0f);
    EXPECT_FLOAT_EQ(left.u0, 0.75f);
    EXPECT_FLOAT_EQ(left.u1, 1.0f);
    EXPECT_FLOAT_EQ(right.x0, 199.0f); // one pixel of overlap
    EXPECT_FLOAT_EQ(right.x1, 500.0f);
    EXPECT_FLOAT_EQ(right.u0, 0.0f);
    EXPECT_FLOAT_EQ(right.u1, 0.75f);

    // A whole period later the phase is the same.
    rec->Forget();
    river.scrollTime = 12500.0f;
    river.Render({100, 0}, ColorF {}, *state);
    EXPECT_FLOAT_EQ(SpanOf(0).x1, 200.0f);

    // Without a texture nothing is bound or drawn.
    rec->Forget();
    river.texture = nullptr;
    river.Render({0, 0}, ColorF {}, *state);
    EXPECT_TRUE(rec->draws.empty());
    EXPECT_TRUE(rec->boundTextures.empty());
}

TEST_F(MapObjects, UpdateAdvancesOnlyDriftingObjectsWithinOnePeriod)
{
    std::vector<MapObject> objects {{FindMapDrawable("river"), {}, &texture, 0.0f},
                                    {FindMapDrawable("mill_0"), {}, &texture, 0.0f}};
    UpdateObjects(objects, 16.0f);
    EXPECT_FLOAT_EQ(objects[0].scrollTime, 16.0f);
    EXPECT_FLOAT_EQ(objects[1].scrollTime, 0.0f);
    objects[0].scrollTime = 9990.0f;
    UpdateObjects(objects, 20.0f);
    EXPECT_NEAR(objects[0].scrollTime, 10.0f, 1e-3); // wrapped: the same phase
}

TEST_F(MapObjects, BuiltLastControlFirstWithLanguageVariants)
{
    const std::vector<GUIControl> controls = {
        Control("mill_0", {0, 0, 10, 10}, &other),
        Control("cloud", {0, 0, 5, 5}, &texture),
        Control("sign", {1, 1, 2, 2}, &texture),
        Control("sign_de", {50, 60, 70, 80}, &other),
        Control("river", {0, 100, 400, 200}, &texture),
    };
    std::vector<MapObject> objects;
    BuildObjects(controls, "", objects);
    ASSERT_EQ(objects.size(), 3u); // cloud and sign_de are no drawables
    EXPECT_EQ(objects[0].drawable->name, "river");
    EXPECT_EQ(objects[1].drawable->name, "sign");
    EXPECT_EQ(objects[1].texture, &texture); // no language: the control's own
    EXPECT_EQ(objects[2].drawable->name, "mill_0");
    EXPECT_EQ(objects[0].scrollTime, 0.0f);

    BuildObjects(controls, "de", objects);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1].drawable->name, "sign");
    EXPECT_EQ(objects[1].texture, &other);
    EXPECT_FLOAT_EQ(objects[1].rect.x0, 50.0f);
    EXPECT_FLOAT_EQ(objects[1].rect.y1, 80.0f);

    BuildObjects(controls, "fr", objects); // no "sign_fr": no object for it
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].drawable->name, "river");
    EXPECT_EQ(objects[1].drawable->name, "mill_0");
}

TEST_F(MapObjects, OnlyWhatTheCurrentPlayersLevelsNameIsDrawnFirstControlOnTop)
{
    LoadMillAndWell();
    g_currentPlayer = AddPlayer(std::make_unique<Player>("1", u"P"));
    ParsePlayerBuildings("1", {"mill", "1", "well", "0"});
    const std::vector<GUIControl> controls = {
        Control("well_0", {0, 0, 10, 10}, &other), // first: drawn last, on top
        Control("mill_1", {20, 0, 30, 10}, &texture), Control("mill_0", {40, 0, 50, 10}, &texture),
        Control("river", {0, 0, 10, 10}, &texture), // no building level names it
    };
    std::vector<MapObject> objects;
    BuildObjects(controls, "", objects);
    ASSERT_EQ(objects.size(), 4u);
    RenderObjects(objects, {100, 0}, ColorF {}, *state);
    ASSERT_EQ(rec->draws.size(), 2u);
    EXPECT_FLOAT_EQ(rec->draws[0].vertices[0].x, 120.0f); // mill_1
    EXPECT_FLOAT_EQ(rec->draws[1].vertices[0].x, 100.0f); // well_0 on top
    EXPECT_EQ(rec->boundTextures.back(), &other);

    // Another player without buildings sees none of them.
    rec->Forget();
    g_currentPlayer = AddPlayer(std::make_unique<Player>("2", u"Q"));
    RenderObjects(objects, {0, 0}, ColorF {}, *state);
    EXPECT_TRUE(rec->draws.empty());
}

} // namespace
