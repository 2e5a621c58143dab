// Skeletons drawn through the real OpenGL renderer on a hidden window: draw
// calls per page and blend mode, pixels of regions and meshes, and the shared
// batch of many skeletons.
#include "SpineTestData.h"
#include "TestDiagnostics.h"
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Texture/TextureCache.h"

#include "Spine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <png.h>

namespace {

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool ReadShader(const std::string& name, std::string* text)
{
    std::ifstream in(testing_support::TestSourceDir() + "/../tools/sampledata/text/" + name, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// Page textures made straight through the renderer.
class PageTexture : public GpuTexture { };

class SpineDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(160, 96);
        if (!window->ok())
            return;
        gl = static_cast<RendererGLSdl*>(g_renderState.GetRenderer());
        gl->SetTargetWindow(window->window());
        ASSERT_TRUE(g_renderState.Init());
        g_shaderRegistry.LoadShaderList({"default", "multiply"}, ReadShader);
        ASSERT_GE(g_shaderRegistry.GetDefaultIndex(), 0);
        dataDir = spine_test::MakeSpineData();
        SpineAnimation::LoadResourceList(1.0f, "test.ani", 1.0f, 1.0f);
        // chips.png: red region at x 0..15, green at 16..31; meshes.png: blue.
        std::vector<std::uint8_t> chips(64 * 16 * 4, 255);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                std::uint8_t* p = &chips[static_cast<size_t>((y * 64 + x) * 4)];
                p[0] = x < 16 ? 255 : 0;
                p[1] = x < 16 ? 0 : 255;
                p[2] = 0;
            }
        std::vector<std::uint8_t> bluePage(16 * 16 * 4, 255);
        for (size_t i = 0; i < bluePage.size(); i += 4)
            bluePage[i] = bluePage[i + 1] = 0;
        AttachPage("chips", 64, 16, chips);
        AttachPage("meshes", 16, 16, bluePage);
        BeginFrame();
    }

    void TearDown() override
    {
        SpineAnimation::DeleteAll();
        SpineAtlas::DeleteAll(); // releases the page textures
        g_textureCache.DeleteAllTextures();
        g_spineBatchVertexCount = 0;
        g_spineBatchTriangleCount = 0;
        if (gl) {
            gl->Shutdown();
            gl->SetTargetWindow(nullptr);
        }
        window.reset();
    }

    void AttachPage(const char* atlas, int width, int height, const std::vector<std::uint8_t>& rgba)
    {
        auto texture = std::make_unique<PageTexture>();
        texture->imageWidth = texture->paddedWidth = width;
        texture->imageHeight = texture->paddedHeight = height;
        texture->glName = gl->CreateTexture(width, height, rgba.data(), kPixelRGBA, kWrapClamp, false);
        SpineAtlas::Find(atlas)->GetAtlas()->pages[0]->rendererObject = static_cast<GpuTexture*>(texture.get());
        textures.push_back(std::move(texture));
    }

    void BeginFrame()
    {
        gl->ResetViewport();
        gl->SetWorldMatrix(g_renderState.GetWorldMatrix());
        gl->SetProjectionMatrix(g_renderState.GetProjectionMatrix());
        gl->BeginFrame();
        gl->Clear(0, 0, 0, 1);
        g_renderState.ResetCounters();
    }

    void ExpectPixel(int x, int y, Rgb expected)
    {
        const auto p = gl->ReadPixels(x, y, 1, 1);
        const Rgb got {p[0], p[1], p[2]};
        EXPECT_TRUE(std::abs(got.r - expected.r) <= 3 && std::abs(got.g - expected.g) <= 3 &&
                    std::abs(got.b - expected.b) <= 3)
            << "at (" << x << ", " << y << "): got " << got << ", expected " << expected;
    }

    SpineAnimation* Placed(const char* name, float x, float y)
    {
        SpineAnimation* a = SpineAnimation::Get(name);
        a->x = x;
        a->y = y;
        a->reusable = false; // keep it out of the next Get
        return a;
    }

    std::string dataDir;
    std::unique_ptr<testing_support::TestGLWindow> window;
    RendererGLSdl* gl = nullptr;
    std::vector<std::unique_ptr<PageTexture>> textures;
    const ColorF white {1, 1, 1, 1};
    const Rgb red {255, 0, 0}, blue {0, 0, 255}, black {0, 0, 0};
    // Any number: without a display nothing is loaded.
    testing_support::ExpectedErrors missingSkeleton {{spine_test::kMissingSkeleton}, testing_support::ExpectedErrors::kAnyNumber};
};

TEST_F(SpineDraw, RegionsAndMeshesLandWhereTheSkeletonSays)
{
    REQUIRE_GL_WINDOW(*window);
    // Slots a, m (multiply) and b: 16 x 16 red squares centred 0, 20 and 40
    // to the right of the skeleton origin.
    Placed("chip", 30, 40)->Draw(false, white);
    ExpectPixel(30, 40, red);
    ExpectPixel(23, 33, red);
    ExpectPixel(70, 40, red);
    ExpectPixel(50, 40, black); // red multiplied over black
    ExpectPixel(30, 50, black);
    // Mesh corners at x 100..116 and y 0..16 in skeleton space (y up).
    Placed("meshy", 0, 60)->Draw(false, white);
    ExpectPixel(108, 52, blue);
    ExpectPixel(108, 62, black);
}

TEST_F(SpineDraw, AMultiplySlotBetweenNormalSlotsSplitsTheRegions)
{
    REQUIRE_GL_WINDOW(*window);
    SpineAnimation* chip = Placed("chip", 30, 40);
    EXPECT_EQ(chip->Draw(false, white), kBlendNormal);
    EXPECT_EQ(g_renderState.GetDrawCallCount(), 3);
    EXPECT_EQ(g_renderState.GetTriangleCount(), 6);
    // Without the multiply slot the two normal regions share one call.
    spSlot_setAttachment(chip->FindSlot("m"), nullptr);
    g_renderState.ResetCounters();
    chip->Draw(false, white);
    EXPECT_EQ(g_renderState.GetDrawCallCount(), 1);
    // A fully transparent instance draws nothing.
    chip->alpha = 0;
    g_renderState.ResetCounters();
    chip->Draw(false, white);
    EXPECT_EQ(g_renderState.GetDrawCallCount(), 0);
}

TEST_F(SpineDraw, BatchedRegionsKeepTheirPageWhenSomethingFlushesThem)
{
    REQUIRE_GL_WINDOW(*window);
    // Many skeletons into the shared batch: nothing is drawn yet.
    Placed("chip", 30, 20)->Draw(true, white);
    Placed("chip", 30, 70)->Draw(true, white);
    EXPECT_EQ(g_renderState.GetDrawCallCount(), 0);
    EXPECT_EQ(g_spineBatchVertexCount, 36);
    // A mesh draws at once and first flushes what is pending, with the page
    // of the batched regions (not as untextured white boxes).
    Placed("meshy", 0, 60)->Draw(true, white);
    EXPECT_EQ(g_renderState.GetDrawCallCount(), 2);
    EXPECT_EQ(g_spineBatchVertexCount, 0);
    ExpectPixel(30, 20, red);
    ExpectPixel(30, 70, red);
    ExpectPixel(108, 52, blue);

    // A draw without batching also draws what others left pending first.
    BeginFrame();
    Placed("chip", 30, 20)->Draw(true, white);
    Placed("chip", 120, 80)->Draw(false, white);
    ExpectPixel(30, 20, red);
    ExpectPixel(120, 80, red);

    // The caller's flush with the page it knows.
    BeginFrame();
    Placed("chip", 30, 20)->Draw(true, white);
    SpineAnimation::FlushBatch(kBlendNormal, textures[0].get(), false);
    EXPECT_EQ(g_renderState.GetDrawCallCount(), 1);
    ExpectPixel(30, 20, red);
    ExpectPixel(70, 20, red);
}

TEST_F(SpineDraw, SlotQuadsAndRectangles)
{
    REQUIRE_GL_WINDOW(*window);
    SpineAnimation* chip = Placed("chip", 0, 0);
    Vertex quad[6];
    int blend = -1;
    std::string attachment;
    ASSERT_TRUE(chip->GetSlotQuad(100, 200, quad, "m", &blend, &attachment));
    EXPECT_EQ(blend, kBlendMultiply);
    EXPECT_EQ(attachment, "red");
    // Upper-left corner with the default uvs (0, 0), white.
    EXPECT_FLOAT_EQ(quad[1].x, 112);
    EXPECT_FLOAT_EQ(quad[1].y, 192);
    EXPECT_FLOAT_EQ(quad[1].u, 0);
    EXPECT_FLOAT_EQ(quad[1].v, 0);
    EXPECT_EQ(quad[1].a, 255);
    RectF rect;
    ASSERT_TRUE(chip->GetSlotRect(rect, "b", PointF {10, 20}));
    EXPECT_FLOAT_EQ(rect.x0, 42);
    EXPECT_FLOAT_EQ(rect.y0, 12);
    EXPECT_FLOAT_EQ(rect.x1, 58);
    EXPECT_FLOAT_EQ(rect.y1, 28);
    EXPECT_FALSE(chip->GetSlotQuad(0, 0, quad, "nope", nullptr, nullptr));
    EXPECT_FALSE(Placed("meshy", 0, 0)->GetSlotRect(rect, "mesh", PointF {})); // a mesh is no region
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

TEST_F(SpineDraw, PageTexturesComeFromTheTextureCache)
{
    REQUIRE_GL_WINDOW(*window);
    // The image is 128 pixels wide although the atlas text says 64: the page
    // takes the image's size, so region "red" (x 0..15) samples only red.
    std::vector<std::uint8_t> rgba(128 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &rgba[static_cast<size_t>((y * 128 + x) * 4)];
            p[0] = x < 16 ? 255 : 0;
            p[1] = x < 16 ? 0 : 255;
            p[2] = 0;
        }
    ASSERT_TRUE(WritePng(dataDir + "/chips.png", 128, 16, rgba));
    g_fileSystem.Init(dataDir, dataDir + "/user");
    g_textureCache.RegisterAllImages();
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
    SpineAnimation::LoadResourceList(1.0f, "test.ani", 1.0f, 1.0f);

    Texture* texture = g_textureCache.Find("chips.png");
    ASSERT_TRUE(texture);
    spAtlasPage* page = SpineAtlas::Find("chips")->GetAtlas()->pages[0].get();
    EXPECT_EQ(page->rendererObject, static_cast<GpuTexture*>(texture));
    EXPECT_EQ(page->width, 128);
    EXPECT_FALSE(texture->IsLoaded()); // loaded for its size only, made again at the first bind
    // A page whose image is missing keeps the atlas text's size and no texture.
    EXPECT_EQ(SpineAtlas::Find("meshes")->GetAtlas()->pages[0]->rendererObject, nullptr);

    SpineAnimation* chip = Placed("chip", 30, 40);
    chip->Draw(false, white);
    EXPECT_TRUE(texture->IsLoaded());
    ExpectPixel(36, 40, red);
    ExpectPixel(24, 34, red);

    // Released by the atlas, loaded again by the next draw.
    SpineAtlas::Find("chips")->ReleaseTextures();
    EXPECT_FALSE(texture->IsLoaded());
    BeginFrame();
    chip->Draw(false, white);
    ExpectPixel(36, 40, red);
    // Disposing the atlas releases its page textures.
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
    EXPECT_FALSE(texture->IsLoaded());
}

} // namespace
