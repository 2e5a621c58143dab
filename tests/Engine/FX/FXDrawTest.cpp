// Effects drawn through the real 2D drawing state on a hidden window.
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "FX/FX.h"
#include "FX/FXHost.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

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

class WhiteTexture : public GpuTexture {};

// A quad effect tinted red through its colour hook.
class RedQuadFX : public FX {
public:
    FXColor GetColor() override { return FXColor{1, 0, 0, 1}; }
};

class FXDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(128, 96);
        if (!window->ok()) {
            return;
        }
        gl = static_cast<RendererGLSdl*>(g_renderState.GetRenderer());
        gl->SetTargetWindow(window->window());
        ASSERT_TRUE(g_renderState.Init());
        g_shaderRegistry.LoadShaderList({"default", "multiply"}, ReadSource);
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        texture.imageWidth = texture.paddedWidth = 4;
        texture.imageHeight = texture.paddedHeight = 4;
        texture.glName = gl->CreateTexture(4, 4, white.data(), kPixelRGBA, kWrapClamp, false);
        g_fxHost.Clear();
    }

    void TearDown() override
    {
        g_fxHost.Clear();
        if (gl && window->ok()) {
            g_renderState.BindTexture(nullptr);
            gl->DeleteTexture(&texture);
            gl->Shutdown();
        }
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
        return p[0] > 200 && p[1] < 30 && p[2] < 30;
    }

    RedQuadFX* SpawnQuad()
    {
        auto fx = std::make_unique<RedQuadFX>();
        fx->SetPosition(1000.0f, {50, 40});
        fx->texture = &texture;
        fx->width = 20;
        fx->height = 10;
        fx->uvRight = 1;
        fx->uvBottom = 1;
        return g_fxHost.Add(std::move(fx));
    }

    std::unique_ptr<testing_support::TestGLWindow> window;
    RendererGLSdl* gl = nullptr;
    WhiteTexture texture;
};

TEST_F(FXDrawTest, QuadIsCentredOnThePathPointTurnedAndScaled)
{
    REQUIRE_GL_WINDOW(*window);
    RedQuadFX* fx = SpawnQuad();
    BeginFrame();
    RenderFXLayers(); // layer 5
    EXPECT_TRUE(IsRed(50, 40));
    EXPECT_TRUE(IsRed(58, 40));
    EXPECT_FALSE(IsRed(50, 47));
    EXPECT_FALSE(IsRed(62, 40));

    // A quarter turn swaps the extents.
    fx->angleStart = fx->angleEnd = 90.0f;
    BeginFrame();
    RenderFXLayers();
    EXPECT_TRUE(IsRed(50, 47));
    EXPECT_FALSE(IsRed(58, 40));

    // Twice the size.
    fx->angleStart = fx->angleEnd = 0.0f;
    fx->quadScaleStart = fx->quadScaleEnd = 2.0f;
    BeginFrame();
    RenderFXLayers();
    EXPECT_TRUE(IsRed(68, 40));
    EXPECT_TRUE(IsRed(50, 48));

    // Without a texture there is no quad; other layers' passes skip it.
    fx->texture = nullptr;
    BeginFrame();
    RenderFXLayers();
    EXPECT_FALSE(IsRed(50, 40));
    fx->texture = &texture;
    BeginFrame();
    RenderFXLayer(7);
    EXPECT_FALSE(IsRed(50, 40));
}

} // namespace
