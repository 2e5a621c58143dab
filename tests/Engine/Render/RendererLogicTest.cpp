// The OpenGL renderer's arithmetic that needs no context.
#include "Render/RendererGLSdl.h"
#include "Render/RendererOpenGL.h"

#include <gtest/gtest.h>

namespace {

// Each channel is multiplied by 255, truncated and stored as a byte: 0.3 * 255 = 76.5 gives 76.
TEST(RendererOpenGL, ColorToBytesTruncatesAndKeepsTheLowByte)
{
    struct Case {
        float in[4];
        std::uint8_t out[4];
    } cases[] = {
        {{1.0f, 0.5f, 0.0f, 0.999f}, {255, 127, 0, 254}},
        {{0.1f, 0.2f, 0.3f, 0.4f}, {25, 51, 76, 102}},
        {{2.0f, 1.004f, -0.5f, -0.001f}, {254, 0, 129, 0}}, // 510, 256, -127 (0x81), -0 wrap to the low byte
    };
    RendererOpenGL r;
    for (const Case& c : cases) {
        std::uint8_t out[4] = {9, 9, 9, 9};
        r.ColorToBytes(out, c.in[0], c.in[1], c.in[2], c.in[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.out[i]) << c.in[i];
    }
}

TEST(RendererOpenGL, SwapRedBlueWorksInPlace)
{
    RendererOpenGL r;
    std::uint8_t pixel[4] = {1, 2, 3, 4};
    // Passing one buffer as both source and destination checks that red and blue swap without one
    // overwriting the other.
    r.SwapRedBlue(pixel, pixel);
    EXPECT_EQ(pixel[0], 3);
    EXPECT_EQ(pixel[1], 2);
    EXPECT_EQ(pixel[2], 1);
    EXPECT_EQ(pixel[3], 4);
}

TEST(RendererOpenGL, ScissorBoxFlipsToTheBottomLeftOrigin)
{
    struct Case {
        float x0, y0, x1, y1;
        int windowHeight;
        int x, y, w, h;
    } cases[] = {
        {10, 20, 110, 70, 600, 10, 530, 100, 50},
        {0.9f, 0.9f, 50.5f, 10.7f, 100, 0, 89, 49, 9},
    };
    for (const Case& c : cases) {
        // y is flipped as windowHeight - y1 and every value truncates: 100 - 10.7 = 89.3 gives 89,
        // and the width 50.5 - 0.9 = 49.6 gives 49.
        const auto box = RendererOpenGL::ComputeScissorBox(c.x0, c.y0, c.x1, c.y1, c.windowHeight);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.w);
        EXPECT_EQ(box.height, c.h);
    }
}

TEST(RendererOpenGL, WithoutFramebufferObjectsRenderToTextureDoesNothing)
{
    // No context exists in this test, so this also shows that no GL call is made.
    RendererOpenGL r;
    GpuTexture target;
    target.glName = 3;
    target.imageWidth = target.imageHeight = 16;
    r.BeginRenderToTexture(&target);
    // framebuffer stays 0, so no framebuffer object was made for the target.
    EXPECT_EQ(target.framebuffer, 0);
    r.EndRenderToTexture();
    r.EndRenderToTexture(); // unpaired: still nothing
}

TEST(RendererGLSdl, WithoutAWindowInitFailsAndTheScreenIsEmpty)
{
    RendererGLSdl r;
    // With no window, Init fails and the renderer reports zero size and no non-power-of-two
    // support.
    EXPECT_FALSE(r.Init());
    EXPECT_FALSE(r.HasContext());
    EXPECT_EQ(r.GetWidth(), 0);
    EXPECT_EQ(r.GetHeight(), 0);
    EXPECT_FALSE(r.SupportsNonPowerOfTwo());
    r.Shutdown(); // harmless without a context
}

} // namespace
