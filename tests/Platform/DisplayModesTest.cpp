/*
 * ChooseFullscreenMode returns the index of the deepest mode, then the widest, then the tallest,
 * the first one on ties, and -1 for none.
 */
#include "DisplayModes.h"

#include <gtest/gtest.h>

TEST(DisplayModes, ChoosesDepthThenWidthThenHeightFirstOnATie)
{
    using platform::ChooseFullscreenMode;
    EXPECT_EQ(ChooseFullscreenMode({{32, 1920, 1080}, {32, 2560, 1440}, {16, 3840, 2160}}), 1);
    EXPECT_EQ(ChooseFullscreenMode({{24, 1280, 720}, {24, 1280, 1024}, {24, 1024, 2000}}), 1);
    EXPECT_EQ(ChooseFullscreenMode({{32, 800, 600}, {32, 800, 600}}), 0);
    EXPECT_EQ(ChooseFullscreenMode({}), -1);
}
