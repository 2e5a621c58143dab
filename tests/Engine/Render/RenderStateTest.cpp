/*
 * Exercises RenderState on top of a RecordingRenderer, which stores each call as a string in
 * calls, each draw with its kind, vertices, shader and count in draws, and the last bound
 * matrices, textures and blend pair. The fixture builds the state, registers two programs in the
 * global shader registry, runs Init and then forgets Init's calls, so every test sees only what it
 * sent itself. Each test drives RenderState's public calls and compares the recorded output,
 * including the frame counters of draw calls and triangles. TearDown empties the global registry
 * so programs do not carry over between tests.
 */
#include "RecordingRenderer.h"

#include "Render/RenderState.h"
#include "Render/ShaderRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A texture whose load can succeed or fail, counting the attempts.
class FakeTexture : public GpuTexture {
public:
    // Counts LoadGpuTexture calls, so a test can tell whether a bind tried to load the texture.
    int loads = 0;
    // Name given on load; the texture named fails keeps -1 and still becomes current, as
    // UnloadedTexturesLoadOnBindAndFailuresStillBecomeCurrent shows.
    int nameOnLoad = -1;
    void LoadGpuTexture() override
    {
        ++loads;
        glName = nameOnLoad;
    }
};

class RenderStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto renderer = std::make_unique<RecordingRenderer>();
        // The raw pointer stays valid after the move because RenderState owns the renderer for the
        // whole test.
        rec = renderer.get();
        state = std::make_unique<RenderState>(std::move(renderer));
        // Registered in the other order on purpose: draws pick by name.
        multiplyIndex = g_shaderRegistry.Add("multiply", nullptr, "", "");
        // Added second, default gets index 1 and multiply index 0, so a draw that took the first
        // program instead of looking it up would fail every shader check.
        defaultIndex = g_shaderRegistry.Add("default", nullptr, "", "");
        // A fatal assert in SetUp skips the test body when Init fails.
        ASSERT_TRUE(state->Init());
        // Drops Init's recorded calls so each test's call list starts empty.
        rec->Forget();
    }
    void TearDown() override
    {
        // The programs live in the global registry, so without this the next test's Add calls
        // would append after them and shift the indices.
        g_shaderRegistry.Unbind();
        g_shaderRegistry.Clear();
    }

    // Needs at least one recorded draw, since back() on an empty vector is undefined.
    const RecordingRenderer::Draw& LastDraw() const { return rec->draws.back(); }

    RecordingRenderer* rec = nullptr;
    std::unique_ptr<RenderState> state;
    int multiplyIndex = -1;
    int defaultIndex = -1;
    const ColorF white {1, 1, 1, 1};
};

TEST_F(RenderStateTest, InitSendsTheWholeDefaultState)
{
    auto renderer = std::make_unique<RecordingRenderer>();
    RecordingRenderer* r = renderer.get();
    // A separate RenderState is needed because the fixture's one has already run Init and its
    // calls were forgotten.
    RenderState fresh(std::move(renderer));
    ASSERT_TRUE(fresh.Init());
    // Init sends the renderer's Init first, then the full default state in exactly this order, so
    // a reordered, added or missing call fails the comparison.
    const std::vector<std::string> expected = {
        "Init", "SetBlendFunc(6,7)", "SetBlendFunc(6,7)", "SetEnabled(0,0)", "SetEnabled(1,0)",
        "SetEnabled(2,0)", "SetEnabled(3,1)", "SetEnabled(4,0)", "SetWorldMatrix", "SetViewMatrix",
        "SetProjectionMatrix", "SetWrapMode(0)", "SetColorMask(3)", "SetBlendFunc(6,7)", "SetAlphaFunc(7,1)",
        "DisableScissor"};
    EXPECT_EQ(r->calls, expected);
    // The size is read from the renderer during Init, and the projection sent is built from it.
    EXPECT_EQ(fresh.GetScreenWidth(), 800.0f);
    EXPECT_EQ(fresh.GetScreenHeight(), 600.0f);
    EXPECT_EQ(r->projection, Matrix4::ScreenProjection(800, 600));
}

TEST_F(RenderStateTest, FailedInitChangesNothingElse)
{
    auto renderer = std::make_unique<RecordingRenderer>();
    renderer->initResult = false;
    RecordingRenderer* r = renderer.get();
    RenderState fresh(std::move(renderer));
    EXPECT_FALSE(fresh.Init());
    EXPECT_EQ(r->calls, std::vector<std::string> {"Init"});
    // After a failed renderer Init nothing else is sent and the screen size stays at its pre-Init
    // value of 1x1.
    EXPECT_EQ(fresh.GetScreenWidth(), 1.0f);
    EXPECT_EQ(fresh.GetScreenHeight(), 1.0f);
}

TEST_F(RenderStateTest, FrameOpeningSendsMatricesClearsAndZeroesCounters)
{
    // One draw first, so the counters are non-zero and their reset by BeginFrame is visible.
    state->DrawQuadCentered({10, 10}, {4, 4}, UVRect {}, white);
    rec->Forget();
    state->BeginFrame();
    // BeginFrame resets the viewport, resends world and projection but not view, opens the frame
    // and clears with (0,0,0,1).
    EXPECT_EQ(rec->calls, (std::vector<std::string> {"ResetViewport", "SetWorldMatrix", "SetProjectionMatrix",
                                                     "BeginFrame", "Clear(0,0,0,1)"}));
    EXPECT_EQ(rec->projection, Matrix4::ScreenProjection(800, 600));
    EXPECT_EQ(state->GetDrawCallCount(), 0);
    EXPECT_EQ(state->GetTriangleCount(), 0);
}

TEST_F(RenderStateTest, ProjectionMapsTheScreenToClipSpace)
{
    const Matrix4& p = state->GetProjectionMatrix();
    // m[0] and m[5] scale x and y while m[12] and m[13] translate; the negative y scale turns
    // screen y, growing downward, into clip y, growing upward.
    EXPECT_FLOAT_EQ(p.m[0], 2.0f / 800);
    EXPECT_FLOAT_EQ(p.m[5], -2.0f / 600);
    EXPECT_FLOAT_EQ(p.m[10], -2.0f / 110); // -0.0181818
    EXPECT_FLOAT_EQ(p.m[12], -1.0f);
    EXPECT_FLOAT_EQ(p.m[13], 1.0f);
    EXPECT_FLOAT_EQ(p.m[14], -90.0f / 110); // -0.8181818
    EXPECT_FLOAT_EQ(p.m[15], 1.0f);
    struct Case {
        float x, y, cx, cy;
    } cases[] = {{0, 0, -1, 1}, {800, 600, 1, -1}, {400, 300, 0, 0}, {200, 450, -0.5f, -0.5f}};
    for (const Case& c : cases) {
        float out[4];
        p.TransformPoint(c.x, c.y, 2.0f, out);
        EXPECT_NEAR(out[0], c.cx, 1e-6) << c.x;
        EXPECT_NEAR(out[1], c.cy, 1e-6) << c.y;
        // Every case passes z = 2, which maps to 2 * (-2/110) - 90/110 = -94/110, about
        // -0.8545454.
        EXPECT_NEAR(out[2], -0.8545454f, 1e-6);
        EXPECT_EQ(out[3], 1.0f);
    }
    // A window resize rebuilds it without sending it (the frame render does).
    rec->width = 1000;
    rec->height = 500;
    state->UpdateScreenSize();
    // A width of 1000 gives m[0] = 2/1000 = 0.002.
    EXPECT_FLOAT_EQ(state->GetProjectionMatrix().m[0], 0.002f);
    EXPECT_TRUE(rec->calls.empty());
}

TEST_F(RenderStateTest, BlendModesAndTheirPrograms)
{
    struct Case {
        int mode, source, destination;
        bool multiply;
    } cases[] = {{0, 6, 7, false}, {1, 1, 7, false}, {2, 1, 7, false}, {3, 6, 1, false}, {4, 1, 0, false}, {5, 4, 0, true}, {6, 6, 7, false}, {7, 0, 0, false}, {-1, 0, 0, false}};
    for (const Case& c : cases) {
        state->SetBlendMode(c.mode);
        EXPECT_EQ(rec->blendSource, c.source) << c.mode;
        EXPECT_EQ(rec->blendDestination, c.destination) << c.mode;
        // The draw is what picks the program, so each mode is checked through the shader index of
        // a fresh draw.
        state->DrawQuadCentered({10, 10}, {4, 4}, UVRect {}, white);
        EXPECT_EQ(LastDraw().shader, c.multiply ? multiplyIndex : defaultIndex) << c.mode;
    }
}

TEST_F(RenderStateTest, RestoreBlendModeUndoesOneLevel)
{
    // Only the mode set just before the latest one is remembered.
    state->SetBlendMode(kBlendCopy);
    state->SetBlendMode(kBlendAdditive);
    state->RestoreBlendMode();
    EXPECT_EQ(state->GetBlendSource(), kBlendFactorOne);
    EXPECT_EQ(state->GetBlendDestination(), kBlendFactorZero);
    // The restore also sends the pair to the renderer, not only to the state.
    EXPECT_EQ(rec->calls.back(), "SetBlendFunc(1,0)");
    // The undo is one level deep: a second restore sends the same pair again.
    state->RestoreBlendMode();
    EXPECT_EQ(state->GetBlendSource(), kBlendFactorOne);
    EXPECT_EQ(state->GetBlendDestination(), kBlendFactorZero);
}

TEST_F(RenderStateTest, MultiplyWithoutItsProgramFallsBackToDefault)
{
    // After the clear no multiply program exists, so kBlendMultiply has to fall back to the
    // default one.
    g_shaderRegistry.Clear();
    const int onlyDefault = g_shaderRegistry.Add("default", nullptr, "", "");
    state->SetBlendMode(kBlendMultiply);
    state->DrawQuadCentered({10, 10}, {4, 4}, UVRect {}, white);
    EXPECT_EQ(LastDraw().shader, onlyDefault);
}

TEST_F(RenderStateTest, BindingTheCurrentTextureIsFree)
{
    FakeTexture a, b;
    a.glName = 5;
    b.glName = 6;
    state->BindTexture(&a);
    state->BindTexture(&a);
    state->BindTexture(&b);
    state->BindTexture(nullptr);
    state->BindTexture(nullptr);
    // The repeated bind of a is skipped, but both nullptr binds are recorded, so the skip covers
    // only a repeated non-null texture.
    EXPECT_EQ(rec->boundTextures, (std::vector<GpuTexture*> {&a, &b, nullptr, nullptr}));
    EXPECT_EQ(state->GetCurrentTexture(), nullptr);
    // Both textures already have names, so no bind attempts a load.
    EXPECT_EQ(a.loads + b.loads, 0);
}

TEST_F(RenderStateTest, UnloadedTexturesLoadOnBindAndFailuresStillBecomeCurrent)
{
    FakeTexture loads, fails;
    loads.nameOnLoad = 9;
    // loads takes name 9 from its load; fails keeps -1 after its attempt yet becomes current.
    state->BindTexture(&loads);
    EXPECT_EQ(loads.loads, 1);
    state->BindTexture(&fails);
    EXPECT_EQ(fails.loads, 1);
    EXPECT_EQ(state->GetCurrentTexture(), &fails);
    // An atlas sprite is loaded when its page is not.
    FakeTexture page, sprite;
    // With a page set, binding the sprite looks at the page's name, which is not set yet.
    sprite.page = &page;
    page.nameOnLoad = 3;
    state->BindTexture(&sprite);
    EXPECT_EQ(sprite.loads, 1); // the sprite's own hook (the cache loads the page for it)
    // Unbinding first makes the next bind of sprite a real change, so a second load would show.
    state->BindTexture(nullptr);
    page.glName = 3;
    state->BindTexture(&sprite);
    EXPECT_EQ(sprite.loads, 1); // page loaded: no second load
}

TEST_F(RenderStateTest, DrawQuadBuildsAStripThroughTheTextureTransform)
{
    FakeTexture tex;
    tex.glName = 1;
    tex.uScale = 0.5f;
    tex.vScale = 0.25f;
    tex.uOffset = 0.1f;
    tex.vOffset = 0.2f;
    state->BindTexture(&tex);
    // Four corners in strip order, each with its own colour; the last colour checks truncation to
    // bytes.
    state->DrawQuad({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, UVRect {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1},
                    {0, 0, 1, 1}, {1.0f, 0.5f, 0.0f, 0.999f});
    const auto& d = LastDraw();
    ASSERT_EQ(d.kind, "strip");
    ASSERT_EQ(d.count, 4);
    EXPECT_EQ(d.shader, defaultIndex);
    // u = u * uScale + uOffset and v = v * vScale + vOffset: u 1 gives 1 * 0.5 + 0.1 = 0.6, and v
    // 1 gives 1 * 0.25 + 0.2 = 0.45.
    const float expected[4][5] = {{1, 2, 3, 0.1f, 0.2f}, {4, 5, 6, 0.6f, 0.2f}, {7, 8, 9, 0.1f, 0.45f}, {10, 11, 12, 0.6f, 0.45f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.vertices[i].x, expected[i][0]);
        EXPECT_EQ(d.vertices[i].y, expected[i][1]);
        EXPECT_EQ(d.vertices[i].z, expected[i][2]); // given z is kept
        EXPECT_FLOAT_EQ(d.vertices[i].u, expected[i][3]);
        EXPECT_FLOAT_EQ(d.vertices[i].v, expected[i][4]);
    }
    EXPECT_EQ(d.vertices[0].r, 255);
    EXPECT_EQ(d.vertices[1].g, 255);
    EXPECT_EQ(d.vertices[2].b, 255);
    EXPECT_EQ(d.vertices[3].r, 255);
    // 0.5 * 255 = 127.5 truncates to 127, and 0.999 * 255 = 254.745 truncates to 254.
    EXPECT_EQ(d.vertices[3].g, 127);
    EXPECT_EQ(d.vertices[3].b, 0);
    EXPECT_EQ(d.vertices[3].a, 254);
    // A strip of four vertices counts as two triangles and one draw call.
    EXPECT_EQ(state->GetTriangleCount(), 2);
    EXPECT_EQ(state->GetDrawCallCount(), 1);
}

TEST_F(RenderStateTest, ScreenCoverCropsToTheScreenAspect)
{
    struct Case {
        int w, h;
        UVRect uv;
    } cases[] = {{800, 600, {0, 0.125f, 1, 0.875f}}, {600, 800, {0.125f, 0, 0.875f, 1}}, {600, 600, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        rec->width = c.w;
        rec->height = c.h;
        // Rereads the size set on the renderer just above.
        state->UpdateScreenSize();
        state->DrawScreenCoverCentered(white);
        const auto& v = LastDraw().vertices;
        EXPECT_FLOAT_EQ(v[0].u, c.uv.u0) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v[0].v, c.uv.v0) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v[3].u, c.uv.u1) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v[3].v, c.uv.v1) << c.w << "x" << c.h;
        EXPECT_EQ(v[0].x, 0.0f);
        EXPECT_EQ(v[0].y, 0.0f);
        EXPECT_EQ(v[3].x, float(c.w));
        EXPECT_EQ(v[3].y, float(c.h));
        // The cover spans the screen from (0,0) to (w,h) at depth 2.
        EXPECT_EQ(v[0].z, 2.0f);
    }
}

TEST_F(RenderStateTest, RotatedRectTurnsClockwiseOnScreen)
{
    state->DrawRotatedRect(90.0f, {0, 0, 20, 10}, UVRect {}, white);
    const auto& v = LastDraw().vertices;
    // Centre (10, 5): the top-left corner (0, 0) goes to (15, -5).
    EXPECT_NEAR(v[0].x, 15.0f, 1e-4);
    EXPECT_NEAR(v[0].y, -5.0f, 1e-4);
    // Top-right is (10, -5) from the centre, which turns to (5, 10), giving (15, 15).
    EXPECT_NEAR(v[1].x, 15.0f, 1e-4); // top-right (20, 0)
    EXPECT_NEAR(v[1].y, 15.0f, 1e-4);
}

TEST_F(RenderStateTest, LineIsAQuadAcrossTheViewDirection)
{
    // The line runs along x, so its width moves the corners along y: width 2 puts them at y = -2
    // and y = 2.
    state->DrawLine(2.0f, {0, 0, 2}, {10, 0, 2}, white);
    const auto& v = LastDraw().vertices;
    EXPECT_NEAR(v[0].x, 0.0f, 1e-6);
    EXPECT_NEAR(v[0].y, -2.0f, 1e-6);
    EXPECT_NEAR(v[1].x, 10.0f, 1e-6);
    EXPECT_NEAR(v[1].y, -2.0f, 1e-6);
    EXPECT_NEAR(v[2].y, 2.0f, 1e-6);
    EXPECT_NEAR(v[3].y, 2.0f, 1e-6);
    // A zero-length line stays a point rather than dividing by zero.
    state->DrawLine(2.0f, {5, 5, 2}, {5, 5, 2}, white);
    for (const Vertex& p : LastDraw().vertices) {
        EXPECT_EQ(p.x, 5.0f);
        EXPECT_EQ(p.y, 5.0f);
    }
    rec->Forget();
    // An outline is four separate line draws, one per side.
    state->DrawRectOutline(1.0f, {0, 0}, {10, 10}, white);
    EXPECT_EQ(rec->draws.size(), 4u);
}

TEST_F(RenderStateTest, RectBatchIsOneTriangleList)
{
    // Fields run x0, y0, x1, y1, then u0, v0, u1, v1, as the layout table below bears out.
    std::vector<TexturedRect> rects = {{0, 0, 10, 20, 0, 0, 1, 1}, {5, 5, 6, 6, 0.5f, 0.5f, 1, 1}};
    // The second argument scales u and v: u1 = 1 becomes 2 and v1 = 1 becomes 4.
    state->DrawRectBatch(rects, {2.0f, 4.0f});
    const auto& d = LastDraw();
    ASSERT_EQ(d.kind, "triangles");
    ASSERT_EQ(d.count, 12);
    // Each rect is two triangles: top-left, top-right, bottom-left, then top-right, bottom-right,
    // bottom-left.
    const float layout[6][4] = {{0, 0, 0, 0}, {10, 0, 2, 0}, {0, 20, 0, 4}, {10, 0, 2, 0}, {10, 20, 2, 4}, {0, 20, 0, 4}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.vertices[i].x, layout[i][0]) << i;
        EXPECT_EQ(d.vertices[i].y, layout[i][1]) << i;
        EXPECT_EQ(d.vertices[i].u, layout[i][2]) << i;
        EXPECT_EQ(d.vertices[i].v, layout[i][3]) << i;
        EXPECT_EQ(d.vertices[i].a, 255);
    }
    // The second rect's first vertex has u0 = 0.5, scaled by 2 to 1.
    EXPECT_EQ(d.vertices[6].u, 1.0f);
    EXPECT_EQ(state->GetTriangleCount(), 4);
    // Even an empty batch is one draw call.
    state->DrawRectBatch({}, {1, 1});
    EXPECT_EQ(LastDraw().count, 0);
    EXPECT_EQ(state->GetDrawCallCount(), 2);
}

TEST_F(RenderStateTest, QuadBatchMirrorsOnlyWithoutAngle)
{
    // x0 = 10 with x1 = 0 makes the quad mirrored, and the 0.5 colour value becomes byte 127.
    QuadBatch batch = {{10, 0, 0, 10, 0, 0, 1, 1, 0.0f, 1, 0.5f, 0, 1}};
    state->DrawQuadBatch(batch, {1, 1});
    EXPECT_EQ(LastDraw().vertices[0].x, 10.0f); // mirrored: top-left is x0
    EXPECT_EQ(LastDraw().vertices[0].g, 127);
    // A whole turn leaves the shape in place but takes the rotating path, which rebuilds the
    // corners from the centre and drops the mirroring.
    batch[0].angle = 360.0f;
    state->DrawQuadBatch(batch, {1, 1});
    EXPECT_NEAR(LastDraw().vertices[0].x, 0.0f, 1e-4); // rebuilt from the centre: unmirrored
    EXPECT_NEAR(LastDraw().vertices[4].x, 10.0f, 1e-4);
}

TEST_F(RenderStateTest, FlushQuadBatchBindsDrawsAndEmpties)
{
    FakeTexture tex;
    tex.glName = 4;
    QuadBatch batch;
    // An empty batch sends nothing, not even the texture bind.
    state->FlushQuadBatch(&tex, batch);
    EXPECT_TRUE(rec->calls.empty());
    batch.push_back({0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1});
    batch.push_back({2, 2, 3, 3, 0, 0, 1, 1, 0, 1, 1, 1, 1});
    state->FlushQuadBatch(&tex, batch);
    // Two quads give one bind and one triangle list of 2 * 6 = 12 vertices, and the batch is
    // emptied for reuse.
    EXPECT_EQ(rec->calls, (std::vector<std::string> {"BindTexture", "DrawTriangles"}));
    EXPECT_EQ(LastDraw().count, 12);
    EXPECT_TRUE(batch.empty());
}

TEST_F(RenderStateTest, ScratchArrayOnlyGrows)
{
    state->ReserveVertices(60);
    // The capacity follows the largest request so far: 60, still 60 after asking for 6, then 120.
    EXPECT_EQ(state->GetScratchCapacity(), 60);
    state->ReserveVertices(6);
    EXPECT_EQ(state->GetScratchCapacity(), 60);
    state->ReserveVertices(120);
    EXPECT_EQ(state->GetScratchCapacity(), 120);
}

// Triangle counts of the clock wipe: octant 0 always, then one per started
// octant.
TEST_F(RenderStateTest, ClockWipeTriangleCounts)
{
    struct Case {
        float progress;
        int triangles;
    } cases[] = {{-0.5f, 1}, {0.0f, 1}, {0.1f, 1}, {0.125f, 1}, {0.13f, 2}, {0.25f, 2}, {0.5f, 4}, {0.51f, 5}, {0.99f, 8}, {1.0f, 8}, {3.0f, 8}};
    for (const Case& c : cases) {
        state->DrawClockWipe(c.progress, {0, 0, 80, 80}, true, UVRect {}, white);
        // Each triangle adds three vertices to the list.
        EXPECT_EQ(LastDraw().count, c.triangles * 3) << c.progress;
    }
}

TEST_F(RenderStateTest, ClockWipeSweepsFromTwelveOClock)
{
    // Half a turn clockwise covers the right half, counter-clockwise the left.
    for (bool clockwise : {true, false}) {
        state->DrawClockWipe(0.5f, {0, 0, 80, 40}, clockwise, UVRect {0, 0, 1, 1}, white);
        for (const Vertex& v : LastDraw().vertices) {
            if (clockwise)
                EXPECT_GE(v.x, 40.0f);
            else
                EXPECT_LE(v.x, 40.0f);
            // With the full 0..1 uv rect, each texture coordinate is the position divided by the
            // rect size.
            EXPECT_FLOAT_EQ(v.u, v.x / 80.0f); // uv follows the position
            EXPECT_FLOAT_EQ(v.v, v.y / 40.0f);
        }
    }
    // Half an octant: the partial edge point is halfway from 12 o'clock to the corner.
    state->DrawClockWipe(0.0625f, {0, 0, 80, 40}, true, UVRect {}, white);
    const auto& v = LastDraw().vertices;
    EXPECT_EQ(v[0].x, 40.0f);
    EXPECT_EQ(v[0].y, 20.0f);
    EXPECT_EQ(v[1].x, 40.0f);
    EXPECT_EQ(v[1].y, 0.0f);
    // The centre (40,20) is the fan's first vertex and 12 o'clock is (40,0); halfway from there to
    // the top-right corner (80,0) is (60,0).
    EXPECT_FLOAT_EQ(v[2].x, 60.0f);
    EXPECT_FLOAT_EQ(v[2].y, 0.0f);
    // Two draws from the loop plus this one, since nothing in the test resets the counters.
    EXPECT_EQ(state->GetDrawCallCount(), 3);
}

TEST_F(RenderStateTest, ScissorSaveAndRestore)
{
    state->PushScissor({10, 20, 110, 70});
    // The scissor is sent with its x0, y0, x1, y1 unchanged, and popping the only one disables
    // clipping.
    EXPECT_EQ(rec->calls.back(), "SetScissor(10,20,110,70)");
    state->PopScissor();
    EXPECT_EQ(rec->calls.back(), "DisableScissor");
    // A rectangle of no size is no scissor.
    state->PushScissor({5, 5, 5, 5});
    EXPECT_EQ(rec->calls.back(), "DisableScissor");
}

TEST_F(RenderStateTest, ViewMatrixSaveAndRestore)
{
    const Matrix4 camera = Matrix4::Translation(5, 6, 0);
    // Setting a view keeps the previous one, here the identity, for RestoreViewMatrix.
    state->SetViewMatrix(camera);
    EXPECT_EQ(rec->view, camera);
    EXPECT_EQ(state->GetSavedViewMatrix(), Matrix4());
    state->RestoreViewMatrix();
    EXPECT_EQ(rec->view, Matrix4());
    EXPECT_EQ(state->GetViewMatrix(), Matrix4());
}

TEST_F(RenderStateTest, IndexedBatchPassesTheCallersCounts)
{
    const Vertex vertices[4] = {};
    const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    // The vertex and triangle counts pass through as given, not derived from the arrays.
    state->DrawIndexedBatch(vertices, indices, 4, 2);
    const auto& d = LastDraw();
    EXPECT_EQ(d.kind, "indexed");
    EXPECT_EQ(d.count, 4);
    EXPECT_EQ(d.triangles, 2);
    EXPECT_EQ(state->GetDrawCallCount(), 1);
}

} // namespace
