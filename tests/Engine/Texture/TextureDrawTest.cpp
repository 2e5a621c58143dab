// Textures of the global cache loaded and drawn through the real renderer on
// a hidden window.
#include "TestGLRender.h"
#include "TestGLWindow.h"
#include "TestImages.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "Texture/TextureCache.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace {

class TextureDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(128, 128);
        if (!window->ok())
            return;
        dir = testing_support::MakeTempDir("texture-draw");
        ASSERT_TRUE(testing_support::StartGlobalRenderer(*window, &gl));
        testing_support::BeginGlobalFrame();
    }

    void TearDown() override
    {
        if (gl)
            testing_support::StopGlobalRenderer(gl, dir);
    }

    void Write(const std::string& name, const test_images::Bytes& bytes)
    {
        std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::array<int, 3> Pixel(int x, int y)
    {
        const auto p = gl->ReadPixels(x, y, 1, 1);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<testing_support::TestGLWindow> window;
    std::string dir;
    RendererGLSdl* gl = nullptr;
};

} // namespace

TEST_F(TextureDrawTest, PaddedImageFillsTheQuadWithoutItsPadding)
{
    REQUIRE_GL_WINDOW(*window);
    // 100 x 60: left half red, right half blue; padded to 128 x 64.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x < 50 ? 255 : 0), 0,
                                     static_cast<std::uint8_t>(x < 50 ? 0 : 255), 255});
    Write("wide.png", test_images::EncodePngRgba(100, 60, rgba));
    g_fileSystem.Init(dir, dir + "/user");
    g_textureCache.RegisterAllImages();

    Texture* wide = g_textureCache.Find("wide.png");
    g_renderState.BindTexture(wide);
    ASSERT_TRUE(wide->IsLoaded());
    EXPECT_EQ(wide->paddedWidth, 128);
    const ColorF white {1, 1, 1, 1};
    g_renderState.DrawQuad({0, 0, 2}, {128, 0, 2}, {0, 128, 2}, {128, 128, 2}, UVRect {}, white, white, white, white);
    // Red up to the middle, blue after it, to the right and bottom edges.
    EXPECT_EQ(Pixel(4, 64), (std::array<int, 3> {255, 0, 0}));
    EXPECT_EQ(Pixel(60, 64), (std::array<int, 3> {255, 0, 0}));
    EXPECT_EQ(Pixel(68, 64), (std::array<int, 3> {0, 0, 255}));
    EXPECT_EQ(Pixel(124, 124), (std::array<int, 3> {0, 0, 255}));
}

TEST_F(TextureDrawTest, BindAllLoadsAndReleasingTheCurrentTextureLetsItReload)
{
    REQUIRE_GL_WINDOW(*window);
    Write("one.png", test_images::EncodePng(8, 8));
    Write("two.webp", test_images::EncodeWebp(8, 8));
    g_fileSystem.Init(dir, dir + "/user");
    g_textureCache.RegisterAllImages();
    Texture* one = g_textureCache.Find("one.png");
    Texture* two = g_textureCache.Find("two.png");

    g_textureCache.BindAll({"one.png", "two.png", "absent.png"});
    EXPECT_TRUE(one->IsLoaded());
    EXPECT_TRUE(two->IsLoaded());
    EXPECT_EQ(g_renderState.GetCurrentTexture(), two);

    g_textureCache.Release(two);
    EXPECT_FALSE(two->IsLoaded());
    EXPECT_EQ(g_renderState.GetCurrentTexture(), nullptr);
    g_renderState.BindTexture(two);
    EXPECT_TRUE(two->IsLoaded());
}

TEST_F(TextureDrawTest, MinifiedTextureShowsTheMeanOfItsMipmapLevels)
{
    REQUIRE_GL_WINDOW(*window);
    // 16 x 16: the left column white, the rest black. Drawn into 2 x 2
    // pixels it is read from its 2 x 2 level, whose left texels are the mean
    // of 8 x 8 texels with one white column: 255 / 8. Without mipmaps the
    // linear filter would take the texels at the sample points instead.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint8_t v = x == 0 ? 255 : 0;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    Write("column.png", test_images::EncodePngRgba(16, 16, rgba));
    g_fileSystem.Init(dir, dir + "/user");
    g_textureCache.RegisterAllImages();
    g_textureCache.SetMipmaps(true);
    Texture* column = g_textureCache.Find("column.png");
    g_renderState.BindTexture(column);
    g_textureCache.SetMipmaps(false);
    ASSERT_TRUE(column->IsLoaded());
    const ColorF white {1, 1, 1, 1};
    g_renderState.DrawQuad({0, 0, 2}, {2, 0, 2}, {0, 2, 2}, {2, 2, 2}, UVRect {}, white, white, white, white);
    for (const auto& [x, expected] : {std::pair {0, 32}, std::pair {1, 0}}) {
        SCOPED_TRACE(x);
        const std::array<int, 3> p = Pixel(x, 0);
        EXPECT_NEAR(p[0], expected, 3);
        EXPECT_NEAR(p[1], expected, 3);
    }
}
