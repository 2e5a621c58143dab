#pragma once

// The native window as the GL context layer and the renderer see it: an opaque
// handle. Only the platform library knows what it points to; null is no window.
namespace platform {

struct NativeWindowHandle;
using WindowHandle = NativeWindowHandle*;

} // namespace platform
