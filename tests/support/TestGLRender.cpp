#include "TestGLRender.h"

#include "TestGLWindow.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "Texture/TextureCache.h"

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

void StopGlobalRenderer(RendererGLSdl* gl, const std::string& dataDir)
{
    g_textureCache.DeleteAllTextures();
    gl->Shutdown();
    gl->SetTargetWindow(nullptr);
    g_fileSystem.Init(dataDir + "/none", dataDir + "/none");
}

} // namespace testing_support
