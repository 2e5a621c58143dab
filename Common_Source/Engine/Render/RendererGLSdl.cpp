/*
 * Creates and releases an OpenGL context on the window given by SetTargetWindow, sets a fixed
 * starting GL state, then hands over to the OpenGL renderer base. Init needs the window to be set
 * first. Calling Init again while a context exists returns true and changes nothing. Shutdown runs
 * the base teardown while the context is still current, and only then releases the context. Width
 * and height come from the window's drawable size, or 0 when that query fails.
 */
#include "Render/RendererGLSdl.h"

#include "Core/Diagnostics.h"
#include "Platform/GLContext.h"

#include <GL/glew.h>

bool RendererGLSdl::Init()
{
    // Without a window no context can be made.
    if (!m_window)
        return false;
    if (m_context)
        return true; // already running on this window
    std::string error;
    m_context = platform::CreateGLContext(m_window, &error);
    if (!m_context) {
        Report(Severity::Error, "Renderer", "RendererGLWinDesktop: Can't Create A GL Rendering Context!\n");
        return false;
    }
    // On failure the context is destroyed and m_context reset, so a later Init starts afresh.
    if (!platform::MakeGLContextCurrent(m_window, m_context)) {
        Report(Severity::Error, "Renderer", "RendererGLWinDesktop: Can't Activate The GL Rendering Context!\n");
        platform::DestroyGLContext(m_context);
        m_context = nullptr;
        return false;
    }

    // This sizes the viewport to the drawable through GetWidth and GetHeight.
    ResetViewport();
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthRange(0.0, 1.0);
    glPolygonOffset(1.0f, 1.0f);
    // GLEW was started by the context layer.

    RendererOpenGL::Init();
    // Must follow the base Init, which fills the extension string this searches as a substring.
    SetFramebufferObjects(GetExtensions().find("GL_EXT_framebuffer_object") != std::string::npos);
    return true;
}

void RendererGLSdl::Shutdown()
{
    // The programs are deleted while their context is still current.
    RendererOpenGL::Shutdown();
    if (m_context) {
        // A failed release is only reported; the context is destroyed anyway.
        if (!platform::MakeGLContextCurrent(m_window, nullptr))
            Report(Severity::Error, "Renderer", "RendererGLWinDesktop: Release Of DC And RC Failed!\n");
        platform::DestroyGLContext(m_context);
        m_context = nullptr;
    }
}

int RendererGLSdl::GetWidth()
{
    int width = 0;
    int height = 0;
    // Both sizes come from one query; a failure yields 0, not the base default of 1.
    if (!platform::GetGLDrawableSize(m_window, &width, &height))
        return 0;
    return width;
}

int RendererGLSdl::GetHeight()
{
    int width = 0;
    int height = 0;
    if (!platform::GetGLDrawableSize(m_window, &width, &height))
        return 0;
    return height;
}
