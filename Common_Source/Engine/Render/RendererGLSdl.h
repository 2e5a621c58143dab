#pragma once
#include "Render/RendererOpenGL.h"

#include "Platform/WindowHandle.h"

// The game's renderer: the OpenGL renderer on a context of its own on the game
// window (through the platform's GL context layer). The application names the window
// with SetTargetWindow before Init; the screen size is the window's drawable
// size. Full-screen handling stays with the window.
class RendererGLSdl : public RendererOpenGL {
public:
    RendererGLSdl() = default;
    ~RendererGLSdl() override = default;

    void SetTargetWindow(platform::WindowHandle window) { m_window = window; }
    platform::WindowHandle GetTargetWindow() const { return m_window; }
    bool HasContext() const { return m_context != nullptr; }

    bool Init() override;
    void Shutdown() override;
    int GetWidth() override;
    int GetHeight() override;

private:
    platform::WindowHandle m_window = nullptr;
    void* m_context = nullptr;
};
