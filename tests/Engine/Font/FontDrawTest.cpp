// Text drawn through the real renderer on a hidden window, with a font whose
// page image the test writes, read back pixel by pixel.
#include "TestGLRender.h"
#include "TestGLWindow.h"
#include "TestImages.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "Texture/TextureCache.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace {

using testing_support::Rgb;

// The page: opaque white where glyphs are, transparent elsewhere.
//   'A' of the main font:     x 0..8,   y 0..16
//   'A' of the outline font:  x 16..28, y 0..20
//   'G' of the main font:     x 40..48 green, with red from x 48 on.
// 60 x 30 pixels, so the GL texture is padded to 64 x 32.
test_images::Bytes PagePng()
{
    const int w = 60, h = 30;
    std::vector<std::uint8_t> rgba(w * h * 4, 0);
    auto fill = [&](int x0, int y0, int x1, int y1, std::array<std::uint8_t, 4> c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::copy(c.begin(), c.end(), &rgba[(y * w + x) * 4]);
    };
    fill(0, 0, 8, 16, {255, 255, 255, 255});
    fill(16, 0, 28, 20, {255, 255, 255, 255});
    fill(40, 0, 48, 16, {0, 255, 0, 255});
    fill(48, 0, 60, 16, {255, 0, 0, 255});
    return test_images::EncodePngRgba(w, h, rgba);
}

const char* const kMainFont = "info spacing=0,0\n"
                              "common lineHeight=50 base=40 scaleW=60 scaleH=30\n"
                              "page id=0 file=\"glyphs.png\"\n"
                              "char id=65 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                              "char id=71 x=40 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n";
const char* const kOutlineFont = "info spacing=0,0\n"
                                 "common lineHeight=50 base=40 scaleW=60 scaleH=30\n"
                                 "page id=0 file=\"glyphs.png\"\n"
                                 "char id=65 x=16 y=0 width=12 height=20 xoffset=-2 yoffset=-2 xadvance=10 page=0\n";

class FontDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(160, 100);
        if (!window->ok())
            return;
        dir = testing_support::MakeTempDir("font-draw");
        std::ofstream out(std::filesystem::path(dir) / "glyphs.png", std::ios::binary);
        const auto png = PagePng();
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        g_fileSystem.Init(dir, dir + "/user");
        g_textureCache.RegisterAllImages();

        ASSERT_TRUE(testing_support::StartGlobalRenderer(*window, &gl));
        ASSERT_GE(g_shaderRegistry.GetDefaultIndex(), 0);
        testing_support::BeginGlobalFrame();

        main.ParseText(kMainFont);
        outline.ParseText(kOutlineFont);
        main.color = {1, 0, 0, 1};
        main.outlineFont = &outline;
        main.outlineColor = {0, 0, 1, 1};
    }

    void TearDown() override
    {
        if (gl)
            testing_support::StopGlobalRenderer(gl, dir);
    }

    Rgb Pixel(int x, int y)
    {
        const auto p = gl->ReadPixels(x, y, 1, 1);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<testing_support::TestGLWindow> window;
    std::string dir;
    RendererGLSdl* gl = nullptr;
    Font main;
    Font outline;
};

const Rgb kBlack {0, 0, 0}, kRed {255, 0, 0}, kBlue {0, 0, 255}, kGreen {0, 255, 0};

} // namespace

TEST_F(FontDrawTest, TextLineIsDrawnGlyphByGlyphInTheFontColour)
{
    REQUIRE_GL_WINDOW(*window);
    ASSERT_NE(main.GetPages()[0], nullptr);
    EXPECT_TRUE(main.GetPages()[0]->IsLoaded()); // bound when the font was read

    Font::DrawText(&main, 1.0f, u"AA A", {10, 10}, 1.0f, false, false, false);
    // Glyphs at x 10..18, 20..28 and 30..38 (the space has no glyph and does
    // not advance), rows 10..26.
    EXPECT_EQ(Pixel(14, 18), kRed);
    EXPECT_EQ(Pixel(24, 18), kRed);
    EXPECT_EQ(Pixel(34, 18), kRed);
    EXPECT_EQ(Pixel(19, 18), kBlack);
    EXPECT_EQ(Pixel(14, 28), kBlack);
    EXPECT_EQ(Pixel(44, 18), kBlack);

    // Centred both ways on (80, 60): one line is lineHeight high.
    testing_support::BeginGlobalFrame();
    Font::DrawText(&main, 2.0f, u"AA", {80, 60}, 1.0f, true, true, false);
    // Width (10 + 8) x 2 = 36: x 62..98; top 60 - 25 = 35, 16 rows.
    EXPECT_EQ(Pixel(64, 40), kRed);
    EXPECT_EQ(Pixel(96, 40), kRed);
    EXPECT_EQ(Pixel(60, 40), kBlack);
    EXPECT_EQ(Pixel(64, 33), kBlack);
    EXPECT_EQ(Pixel(64, 52), kBlack);
}

TEST_F(FontDrawTest, GlyphsOfAPaddedPageSampleOnlyTheirOwnRectangle)
{
    REQUIRE_GL_WINDOW(*window);
    // 'G' is green on the page with red right after it: scaled four times,
    // any drift into the padded texture shows red at its right edge.
    main.color = {1, 1, 1, 1};
    Font::DrawText(&main, 4.0f, u"G", {10, 10}, 4.0f, false, false, false);
    for (int x = 12; x < 40; x += 4)
        EXPECT_EQ(Pixel(x, 40), kGreen) << x;
}

TEST_F(FontDrawTest, OutlineAndShadowAreDrawnUnderTheTextOnlyOnce)
{
    REQUIRE_GL_WINDOW(*window);
    main.outlineEnabled = true;
    main.outlinePercent = 20.0f;
    Font::DrawText(&main, 1.0f, u"A", {20, 20}, 1.0f, false, false, false);

    // The outline glyph twice, the copy 20 % of lineHeight 50 = 10 lower.
    const QuadBatch& quads = outline.GetCurrentBatches()[0];
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].y0, 18.0f);
    EXPECT_FLOAT_EQ(quads[1].y0 - quads[0].y0, 10.0f);
    EXPECT_FLOAT_EQ(quads[0].b, 1.0f);
    EXPECT_FALSE(main.outlineEnabled); // consumed by the draw

    EXPECT_EQ(Pixel(24, 28), kRed);   // the text over its outline
    EXPECT_EQ(Pixel(19, 28), kBlue);  // outline 2 pixels left of the glyph
    EXPECT_EQ(Pixel(24, 44), kBlue);  // the shadow below it
    EXPECT_EQ(Pixel(24, 49), kBlack); // shadow bottom at 18 + 10 + 20 = 48

    // The next draw has no outline unless it is enabled again.
    testing_support::BeginGlobalFrame();
    Font::DrawText(&main, 1.0f, u"A", {20, 20}, 1.0f, false, false, false);
    EXPECT_EQ(Pixel(24, 28), kRed);
    EXPECT_EQ(Pixel(19, 28), kBlack);
    EXPECT_EQ(Pixel(24, 44), kBlack);
}

TEST_F(FontDrawTest, DeferredTextWaitsForTheFlush)
{
    REQUIRE_GL_WINDOW(*window);
    Font::DrawText(&main, 1.0f, u"A", {10, 10}, 1.0f, false, false, true);
    Font::DrawText(&main, 1.0f, u"A", {30, 10}, 1.0f, false, false, true);
    EXPECT_EQ(Pixel(14, 18), kBlack);
    Font::Flush(&main, false);
    EXPECT_EQ(Pixel(14, 18), kRed);
    EXPECT_EQ(Pixel(34, 18), kRed);
    EXPECT_EQ(main.GetDeferredBatches()[0].size(), 2u);
}
