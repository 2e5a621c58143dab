/*
 * Render helpers for display tests. StartGlobalRenderer and StopGlobalRenderer bracket a suite
 * around the global render state. BeginGlobalFrame resets each frame. SaveScreenshot writes the
 * read-back frame through libpng's simplified API. PixelMask answers where the hits of a rectangle
 * read by ReadPixelMask lie: how many there are, their bounding box and their runs of rows.
 */
#include "TestGLRender.h"

#include "TestGLWindow.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "Texture/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <png.h>

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool StartGlobalRenderer(const TestGLWindow& window, RendererGLSdl** gl)
{
    *gl = static_cast<RendererGLSdl*>(g_renderState.GetRenderer());
    (*gl)->SetTargetWindow(window.window());
    // The target window is set first, so Init runs against that window's context.
    if (!g_renderState.Init())
        return false;
    g_shaderRegistry.LoadShaderList({"default", "multiply"}, ReadSampleText);
    return true;
}

void BeginGlobalFrame()
{
    Renderer* r = g_renderState.GetRenderer();
    r->ResetViewport();
    r->SetWorldMatrix(g_renderState.GetWorldMatrix());
    r->SetProjectionMatrix(g_renderState.GetProjectionMatrix());
    r->Clear(0, 0, 0, 1);
}

bool SaveScreenshot(RendererGLSdl& gl, int width, int height, const std::string& fileName)
{
    std::vector<std::uint8_t> rgba = gl.ReadPixels(0, 0, width, height);
    // A short read fails rather than writing garbage: 320 by 240 must give 307200 bytes.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    // Translucent drawing leaves alpha below 255 in the frame buffer.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::error_code ec;
    // A failure here is ignored; the write below then fails and returns false.
    std::filesystem::create_directories(dir, ec);
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, (dir / fileName).c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

int PixelMask::Count() const
{
    int n = 0;
    for (const bool hit : hits)
        n += hit ? 1 : 0;
    return n;
}

RectF PixelMask::Bounds() const
{
    // Start at impossible extremes so the first hit sets all four; x1 still negative means no hit.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (hits[size_t(y) * size_t(width) + size_t(x)]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    // Plus one makes the right and bottom edges exclusive: a single hit in column 3 with rect.x0
    // at 10 gives x 13 to 14.
    return {rect.x0 + float(x0), rect.y0 + float(y0), rect.x0 + float(x1 + 1), rect.y0 + float(y1 + 1)};
}

std::vector<std::pair<int, int>> PixelMask::RowRuns(int minPerRow) const
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = 0; y < height; ++y) {
        int n = 0;
        for (int x = 0; x < width; ++x)
            n += hits[size_t(y) * size_t(width) + size_t(x)] ? 1 : 0;
        const int row = int(rect.y0) + y;
        // Each qualifying row extends the open run and a row below the threshold closes it. With
        // minPerRow 2, row counts 3, 4, 0, 5 and rect.y0 at 100 give runs 100–101 and 103–103.
        if (n >= minPerRow) {
            if (inRun)
                runs.back().second = row;
            else
                runs.push_back({row, row});
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return runs;
}

void StopGlobalRenderer(RendererGLSdl* gl, const std::string& dataDir)
{
    g_textureCache.DeleteAllTextures();
    gl->Shutdown();
    gl->SetTargetWindow(nullptr);
    // The file system is re-initialised on a "none" path under the data folder in place of the
    // sample and user folders.
    g_fileSystem.Init(dataDir + "/none", dataDir + "/none");
}

} // namespace testing_support
