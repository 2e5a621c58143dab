#pragma once
#include "Render/RenderTypes.h"
#include "Render/RendererGLSdl.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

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
// The pixels of a rectangle (window pixels) that pass a test, row by row
// from the top: where a text or a picture landed.
struct PixelMask {
    RectF rect; // where the mask was read, rounded to whole pixels
    int width = 0;
    int height = 0;
    std::vector<bool> hits;

    int Count() const;
    // The smallest rectangle (window pixels) holding every hit; all zero
    // when nothing hit.
    RectF Bounds() const;
    // The runs of rows with at least minPerRow hits, each as its first and
    // last row (window pixels): the lines of a text.
    std::vector<std::pair<int, int>> RowRuns(int minPerRow) const;
};
template <typename Test>
PixelMask ReadPixelMask(RendererGLSdl* gl, const RectF& r, Test test)
{
    PixelMask mask;
    const int x = static_cast<int>(r.x0), y = static_cast<int>(r.y0);
    mask.width = static_cast<int>(r.x1 - r.x0);
    mask.height = static_cast<int>(r.y1 - r.y0);
    mask.rect = {float(x), float(y), float(x + mask.width), float(y + mask.height)};
    const auto p = gl->ReadPixels(x, y, mask.width, mask.height);
    mask.hits.resize(size_t(mask.width) * size_t(mask.height));
    for (size_t i = 0; i < mask.hits.size(); ++i)
        mask.hits[i] = test(Rgb {p[i * 4], p[i * 4 + 1], p[i * 4 + 2]});
    return mask;
}
// Drops the cached textures, shuts the renderer down, detaches it from the
// window and points the file system at nothing.
void StopGlobalRenderer(RendererGLSdl* gl, const std::string& dataDir);

} // namespace testing_support
