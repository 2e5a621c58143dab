#pragma once
#include "Render/RenderTypes.h"
#include "Render/RendererGLSdl.h"

#include <ostream>
#include <string>

namespace testing_support {

class TestGLWindow;

// One pixel read back from the frame.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// Points the global render state at the window, initialises it and loads the
// "default" and "multiply" shaders from the sample data sources. *gl is set
// before anything can fail, so StopGlobalRenderer can still undo a failed start.
// False when the renderer could not be initialised.
bool StartGlobalRenderer(const TestGLWindow& window, RendererGLSdl** gl);
// Resets the global render state's viewport and matrices and clears to black.
void BeginGlobalFrame();
// Writes the window's frame (width x height from the top-left corner) as a PNG
// into <build>/screenshots/<fileName>, alpha forced opaque; false on failure.
bool SaveScreenshot(RendererGLSdl& gl, int width, int height, const std::string& fileName);
// How many pixels of the rectangle (window pixels from the top-left corner)
// pass the test, a callable taking an Rgb.
template <typename Test>
int CountPixels(RendererGLSdl* gl, const RectF& r, Test test)
{
    const int x = static_cast<int>(r.x0), y = static_cast<int>(r.y0);
    const int w = static_cast<int>(r.x1 - r.x0), h = static_cast<int>(r.y1 - r.y0);
    const auto p = gl->ReadPixels(x, y, w, h);
    int n = 0;
    for (int i = 0; i < w * h; ++i)
        n += test(Rgb {p[i * 4], p[i * 4 + 1], p[i * 4 + 2]}) ? 1 : 0;
    return n;
}
// Drops the cached textures, shuts the renderer down, detaches it from the
// window and points the file system at nothing.
void StopGlobalRenderer(RendererGLSdl* gl, const std::string& dataDir);

} // namespace testing_support
