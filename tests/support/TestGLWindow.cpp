#include "TestGLWindow.h"

#include "Platform/GLContext.h"

#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace testing_support {

namespace {
// LeakSanitizer reports the GL driver's own allocations at exit. Once the
// driver's modules (the DRI driver, the GLX vendor library, LLVM) have been
// unloaded, their stacks no longer name them and the suppressions miss them,
// so keep every module loaded at this point for the life of the test process.
void KeepGLDriverLoaded()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::vector<std::string> modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &modules);
    for (const std::string& name : modules)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
} // namespace

TestGLWindow::TestGLWindow(int width, int height) : m_width(width),
                                                    m_height(height)
{
    if (!m_native.StartVideo() || !m_native.Create(0, 0, width, height)) {
        m_error = platform::LastWindowError();
        return;
    }
    m_context = platform::CreateGLContext(m_native.GetHandle(), &m_error);
    if (m_context)
        KeepGLDriverLoaded();
}

// The context goes before the native window.
TestGLWindow::~TestGLWindow() { platform::DestroyGLContext(m_context); }

void TestGLWindow::Swap() { platform::SwapGLWindow(m_native.GetHandle()); }

} // namespace testing_support
