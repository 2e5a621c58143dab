#include "TestGLRender.h"

#include "TestGLWindow.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "Texture/TextureCache.h"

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
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    // Translucent drawing leaves alpha below 255 in the frame buffer.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, (dir / fileName).c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

void StopGlobalRenderer(RendererGLSdl* gl, const std::string& dataDir)
{
    g_textureCache.DeleteAllTextures();
    gl->Shutdown();
    gl->SetTargetWindow(nullptr);
    g_fileSystem.Init(dataDir + "/none", dataDir + "/none");
}

} // namespace testing_support
