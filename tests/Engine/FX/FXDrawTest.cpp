// Effects drawn through the real 2D drawing state on a hidden window.
#include "TestGLWindow.h"
#include "TestImages.h"
#include "TestPaths.h"

#include "Core/FrameGlobals.h"
#include "FX/FX.h"
#include "FX/FXHost.h"
#include "FX/TextFX.h"
#include "Files/FileSystem.h"
#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Texture/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// One white 8 x 16 glyph 'A' on a 16 x 16 page.
const char* const kFontText = "info spacing=0,0\n"
                              "common lineHeight=20 base=16 scaleW=16 scaleH=16\n"
                              "page id=0 file=\"fxglyphs.png\"\n"
                              "char id=65 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n";

// A skeleton without attachments: drawing it costs nothing, its pose is
// what the effect sets.
const char* const kSparkJson = R"({
  "bones": [ { "name": "root" } ],
  "animations": { "spin": { "bones": { "root": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 1 } ] } } } }
})";

// Reads a shader source file from the sample data next to the test sources. It returns false when
// the file cannot be opened, and it is the reader handed to LoadShaderList.
bool ReadSource(const std::string& name, std::string* text)
{
    std::ifstream in(testing_support::TestSourceDir() + "/../tools/sampledata/text/" + name, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// An empty GpuTexture subclass; SetUp fills in its sizes and GL name.
class WhiteTexture : public GpuTexture { };

// A quad effect tinted red through its colour hook.
class RedQuadFX : public FX {
public:
    ColorF GetColor() override { return ColorF {1, 0, 0, 1}; }
};

class FXDrawTest : public testing::Test {
protected:
    // If the hidden window fails, SetUp returns before any file or GL setup, and each test begins
    // with REQUIRE_GL_WINDOW.
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(128, 96);
        if (!window->ok()) {
            return;
        }
        dir = testing_support::MakeTempDir("fx_draw");
        // The 16 x 16 RGBA page is opaque white in its left 8 columns, which is the glyph 'A' at
        // x=0 with width 8 that kFontText describes.
        std::vector<std::uint8_t> page(16 * 16 * 4, 0);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Each pixel takes 4 bytes at offset (y * 16 + x) * 4.
                std::fill_n(&page[static_cast<size_t>((y * 16 + x) * 4)], 4, 255);
            }
        }
        const auto png = test_images::EncodePngRgba(16, 16, page);
        std::ofstream(dir + "/fxglyphs.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(dir + "/spark.json") << kSparkJson;
        g_fileSystem.Init(dir, dir + "/user");
        // The image and the skeleton are written before the file system is initialised and the
        // images are registered.
        g_textureCache.RegisterAllImages();

        // The cast takes the renderer to be the GL SDL one, whose window and pixel reads the tests
        // need.
        gl = static_cast<RendererGLSdl*>(g_renderState.GetRenderer());
        gl->SetTargetWindow(window->window());
        ASSERT_TRUE(g_renderState.Init());
        g_shaderRegistry.LoadShaderList({"default", "multiply"}, ReadSource);
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        texture.imageWidth = texture.paddedWidth = 4;
        texture.imageHeight = texture.paddedHeight = 4;
        // The 4 x 4 white texture leaves the quad's colour wholly to its GetColor hook, which
        // makes it red.
        texture.glName = gl->CreateTexture(4, 4, white.data(), kPixelRGBA, kWrapClamp, false);
        g_fxHost.Clear();
    }

    void TearDown() override
    {
        g_fxHost.Clear();
        SpineAnimation::DeleteAll();
        g_fonts.clear();
        g_fontsLoaded = false;
        // When the window failed, gl stays null, so the GL cleanup is skipped.
        if (gl && window->ok()) {
            g_renderState.BindTexture(nullptr);
            gl->DeleteTexture(&texture);
            g_textureCache.DeleteAllTextures();
            gl->Shutdown();
            gl->SetTargetWindow(nullptr);
        }
    }

    Font* LoadFont()
    {
        // TearDown clears g_fonts, so this font is always entry 0, the fontIndex that SpawnText
        // sets.
        g_fonts.push_back(std::make_unique<Font>());
        g_fonts.back()->ParseText(kFontText);
        g_fontsLoaded = true;
        return g_fonts.back().get();
    }

    TextFX* SpawnText(bool batched)
    {
        auto fx = std::make_unique<TextFX>();
        // The text effect has a 1000 ms lifetime at (40, 40) on layer 6. It is red and fades only
        // in alpha.
        fx->SetPosition(1000.0f, {40, 40});
        fx->layer = 6;
        fx->batched = batched;
        // Built, then moved in: assigning a one-character literal makes gcc
        // 12's optimiser report an overlapping copy that cannot happen
        // (-Wrestrict).
        fx->text = std::u16string(u"A");
        fx->fontIndex = 0;
        fx->colorStart = {1, 0, 0, 1};
        fx->colorEnd = {1, 0, 0, 0};
        return g_fxHost.Add(std::move(fx));
    }

    void BeginFrame()
    {
        Renderer* r = g_renderState.GetRenderer();
        r->ResetViewport();
        r->SetWorldMatrix(g_renderState.GetWorldMatrix());
        r->SetProjectionMatrix(g_renderState.GetProjectionMatrix());
        r->BeginFrame();
        r->Clear(0, 0, 0, 1);
    }

    bool IsRed(int x, int y)
    {
        const auto p = gl->ReadPixels(x, y, 1, 1);
        // A pixel counts as red when its red channel is above 200 and its green and blue are both
        // below 30.
        return p[0] > 200 && p[1] < 30 && p[2] < 30;
    }

    RedQuadFX* SpawnQuad()
    {
        auto fx = std::make_unique<RedQuadFX>();
        // A 20 x 10 quad centred at (50, 40) covers x 40..60 and y 35..45.
        fx->SetPosition(1000.0f, {50, 40});
        fx->texture = &texture;
        fx->width = 20;
        fx->height = 10;
        fx->uvRight = 1;
        fx->uvBottom = 1;
        return g_fxHost.Add(std::move(fx));
    }

    std::unique_ptr<testing_support::TestGLWindow> window;
    std::string dir;
    RendererGLSdl* gl = nullptr;
    WhiteTexture texture;
};

TEST_F(FXDrawTest, QuadIsCentredOnThePathPointTurnedAndScaled)
{
    REQUIRE_GL_WINDOW(*window);
    RedQuadFX* fx = SpawnQuad();
    BeginFrame();
    RenderFXLayers(); // layer 5
    // Points (50, 40) and (58, 40) lie inside the quad. Point (62, 40) is past x = 60, and (50,
    // 47) is below y = 45.
    EXPECT_TRUE(IsRed(50, 40));
    EXPECT_TRUE(IsRed(58, 40));
    EXPECT_FALSE(IsRed(50, 47));
    EXPECT_FALSE(IsRed(62, 40));

    // A quarter turn swaps the extents.
    fx->angleStart = fx->angleEnd = 90.0f;
    BeginFrame();
    RenderFXLayers();
    // After the quarter turn the quad covers x 45..55 and y 30..50, so (50, 47) is now inside and
    // (58, 40) is not.
    EXPECT_TRUE(IsRed(50, 47));
    EXPECT_FALSE(IsRed(58, 40));

    // Twice the size.
    fx->angleStart = fx->angleEnd = 0.0f;
    fx->quadScaleStart = fx->quadScaleEnd = 2.0f;
    BeginFrame();
    RenderFXLayers();
    // At twice the size the quad is 40 x 20, covering x 30..70 and y 30..50.
    EXPECT_TRUE(IsRed(68, 40));
    EXPECT_TRUE(IsRed(50, 48));

    // Without a texture there is no quad; other layers' passes skip it.
    fx->texture = nullptr;
    BeginFrame();
    RenderFXLayers();
    EXPECT_FALSE(IsRed(50, 40));
    fx->texture = &texture;
    BeginFrame();
    // Drawing only layer 7 leaves out this layer-5 quad.
    RenderFXLayer(7);
    EXPECT_FALSE(IsRed(50, 40));
}

TEST_F(FXDrawTest, TextIsCentredOnItsPointAndBatchedTextWaitsForTheLayerFlush)
{
    REQUIRE_GL_WINDOW(*window);
    Font* font = LoadFont();
    TextFX* fx = SpawnText(true);
    BeginFrame();
    RenderFXLayers();
    // Centred: the 8 x 16 glyph covers x 36..44 around x 40.
    EXPECT_TRUE(IsRed(38, 40));
    EXPECT_TRUE(IsRed(42, 40));
    EXPECT_FALSE(IsRed(34, 40));
    EXPECT_FALSE(IsRed(46, 40));
    EXPECT_FALSE(font->outlineEnabled);
    // Deferred text is cleared before each pass, so it is drawn once a frame.
    ASSERT_EQ(1u, font->GetDeferredBatches().size());
    EXPECT_EQ(1u, font->GetDeferredBatches()[0].size());
    BeginFrame();
    RenderFXLayers();
    // A second frame still holds one entry, not two.
    EXPECT_EQ(1u, font->GetDeferredBatches()[0].size());
    EXPECT_TRUE(IsRed(40, 40));

    // Text drawn at once leaves the deferred batches alone.
    fx->batched = false;
    BeginFrame();
    RenderFXLayers();
    EXPECT_TRUE(IsRed(40, 40));
    EXPECT_TRUE(font->GetDeferredBatches().empty() || font->GetDeferredBatches()[0].empty());

    // A scale of 0 draws nothing.
    fx->textScaleStart = fx->textScaleEnd = 0.0f;
    BeginFrame();
    RenderFXLayers();
    EXPECT_FALSE(IsRed(40, 40));
}

TEST_F(FXDrawTest, TextFadesToItsEndColourAtTheEndOfItsLife)
{
    REQUIRE_GL_WINDOW(*window);
    LoadFont();
    TextFX* fx = SpawnText(false);
    fx->colorEnd = {0, 0, 1, 1};
    g_frameTime = 50.0f;
    // 20 updates of 50 ms make 1000 ms, the whole lifetime.
    for (int i = 0; i < 20; ++i) { // 1000 ms: progress 1, the end colour
        fx->Update();
    }
    BeginFrame();
    RenderFXLayers();
    const auto p = gl->ReadPixels(40, 40, 1, 1);
    // The red channel is low and the blue high, so the pixel shows the blue end colour.
    EXPECT_LT(p[0], 10);
    EXPECT_GT(p[2], 245);
}

TEST_F(FXDrawTest, AnimationTurnsAndScalesWithEasedProgress)
{
    REQUIRE_GL_WINDOW(*window);
    ASSERT_TRUE(SpineAnimation::Load(1.0f, "spark", ""));
    // One 50 ms update of this 100 ms effect is progress 0.5. Rotation from 0 to 90 then gives 45,
    // and scale from 1 to 3 gives 2.
    AnimationFX* fx = g_fxHost.PlayAnimation(100, 5, {10, 10}, "spark", "", "spin", 0, true);
    ASSERT_NE(nullptr, fx);
    fx->rotationEnd = 90.0f;
    fx->scaleEnd = 3.0f;
    g_frameTime = 50.0f;
    g_fxHost.Update();
    BeginFrame();
    RenderFXLayers();
    EXPECT_FLOAT_EQ(45.0f, fx->instance->rotation);
    EXPECT_FLOAT_EQ(2.0f, fx->instance->scaleX);
    EXPECT_FLOAT_EQ(2.0f, fx->instance->scaleY);

    // Along a spline the factor is the progress mapped through the window.
    BezierSplineFX* moving = g_fxHost.PlaySplineAnimation(100, {{0, 0}, {10, 0}}, "spark", "", "spin", 0);
    ASSERT_NE(nullptr, moving);
    moving->paramEnd = 0.25f;
    // Spline animations start on layer 7; this one is moved to layer 5.
    moving->layer = 5;
    moving->scaleEnd = 5.0f;
    // Progress 0.5 is past the window's end of 0.25 and clamps to 1, so the scale reaches its end
    // value of 5.
    g_fxHost.Update(); // progress 0.5, past the window's end
    BeginFrame();
    RenderFXLayers();
    EXPECT_FLOAT_EQ(5.0f, moving->instance->scaleX);
}

} // namespace
