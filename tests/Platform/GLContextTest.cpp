/*
 * Opens a small window with a compatibility GL context, clears it red, reads one pixel back and
 * checks that GLEW resolved entry points newer than 1.1.
 */
#include "TestGLWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

TEST(GLContext, CompatibilityContextClearsAndReadsBack)
{
    testing_support::TestGLWindow win(64, 64);
    REQUIRE_GL_WINDOW(win);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_NE(glCreateProgram, nullptr); // entry points beyond 1.1 come through GLEW
}
