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
        {800, 600, 47.2f, 48},    // floor(66 x 0.9) = 59, x 0.8
        {1280, 800, 79.0f, 48},   // 800 / 1280 = 0.625
        {2560, 1080, 108.0f, 64}, // wide: the height decides
        {3840, 2160, 216.0f, 128},
        // The board's 12 columns and 0.3 tile of margin each side (12.6
        // tiles) must fit the width: floor(width / 12.6) where they do not.
        {1024, 1280, 81.0f, 48}, // 101.6 by the height: a 1280 px board
        {800, 1280, 63.0f, 48},  // 101.6 by the height
        {1080, 1920, 85.0f, 48}, // 152.8 by the height
        {1008, 1008, 80.0f, 48}, // 80 x 12.6 = 1008: just fits, kept
        {1007, 1008, 79.0f, 48}, // one pixel narrower: 79.9 floored
        {1000, 1000, 79.2f, 48}, // 79.2 x 12.6 = 997.9: fits, kept
        {1, 1, 0.0f, 48},        // the renderer's size before it starts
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
