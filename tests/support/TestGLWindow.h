#pragma once
#include "Platform/NativeWindow.h"

#include <string>

namespace testing_support {

// A hidden native window with a current OpenGL context (the game's pixel
// format), for tests that draw through the real renderer and read the frame
// back. Needs a display (the test command runs under Xvfb); when none is
// available ok() is false and the test should skip.
class TestGLWindow {
public:
    TestGLWindow(int width = 320, int height = 240);
    ~TestGLWindow();
    TestGLWindow(const TestGLWindow&) = delete;
    TestGLWindow& operator=(const TestGLWindow&) = delete;

    bool ok() const { return m_context != nullptr; }
    const std::string& error() const { return m_error; }
    platform::WindowHandle window() const { return m_native.GetHandle(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void Swap();

private:
    platform::NativeWindow m_native;
    void* m_context = nullptr;
    int m_width;
    int m_height;
    std::string m_error;
};

} // namespace testing_support

// Skip the current test when no GL window could be made.
#define REQUIRE_GL_WINDOW(win)                                     \
    do {                                                           \
        if (!(win).ok())                                           \
            GTEST_SKIP() << "no OpenGL window: " << (win).error(); \
    } while (0)
