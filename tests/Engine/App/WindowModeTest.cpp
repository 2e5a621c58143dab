#include "../Scene/RecordingScene.h"

#include "App/WindowMode.h"
#include "Core/FrameGlobals.h"

#include <gtest/gtest.h>

TEST(WindowMode, TileAndCursorSizesFollowTheScreen)
{
    struct Case {
        int w, h;
        float tile;
        int cursor;
    } cases[] = {
        {1920, 1080, 108.0f, 64}, // 1080 / 1920 = 0.5625: no reduction
        {1024, 768, 60.8f, 48},   // floor(85 x 0.9) = 76, squarish: x 0.8
        {1280, 800, 79.0f, 48},   // 800 / 1280 = 0.625
        {1080, 1920, 152.8f, 96}, // portrait: floor(213 x 0.9) = 191, x 0.8
        {3840, 2160, 216.0f, 128},
        {1, 1, 0.0f, 48}, // the renderer's size before it starts
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TileSizeForScreen(c.w, c.h), c.tile) << c.w << "x" << c.h;
        EXPECT_EQ(CursorSizeForTileSize(TileSizeForScreen(c.w, c.h)), c.cursor) << c.w << "x" << c.h;
    }
    // The limits belong to the smaller size.
    struct Limit {
        float tile;
        int cursor;
    } limits[] = {{96.0f, 48}, {96.5f, 64}, {128.0f, 64}, {192.0f, 96}, {256.0f, 128}, {257.0f, 256}};
    for (const Limit& l : limits)
        EXPECT_EQ(CursorSizeForTileSize(l.tile), l.cursor) << l.tile;
}

TEST(WindowMode, ResizeWithoutASceneOnlySetsTheTileSize)
{
    // Start-up applies the window mode before any scene exists.
    g_currentScene = nullptr;
    g_tileSize = -1.0f;
    OnScreenResize();
    EXPECT_EQ(g_tileSize, 0.0f); // 1 x 1 screen

    std::vector<std::string> log;
    RecordingScene scene("S", &log);
    g_currentScene = &scene;
    OnScreenResize();
    g_currentScene = nullptr;
    EXPECT_EQ(log, (std::vector<std::string> {"S.OnResize"}));
}
