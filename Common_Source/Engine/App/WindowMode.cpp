#include "App/WindowMode.h"

#include "Core/FrameGlobals.h"
#include "Scene/BaseScene.h"
#include "Services/EngineServices.h"
#include "Window/AppWindow.h"

#include <cmath>

float TileSizeForScreen(int width, int height)
{
    double tile = std::floor(static_cast<double>(height / 9) * 0.9);
    const bool squarish = width <= 0 || static_cast<float>(height) / static_cast<float>(width) > 0.74f;
    float result = static_cast<float>(tile);
    if (squarish)
        result *= 0.8f;
    return result;
}

int CursorSizeForTileSize(float tileSize)
{
    const float s = tileSize * 0.5f;
    if (s <= 48.0f)
        return 48;
    if (s <= 64.0f)
        return 64;
    if (s <= 96.0f)
        return 96;
    if (s <= 128.0f)
        return 128;
    return 256;
}

void OnScreenResize()
{
    services::UpdateScreenSize();
    g_tileSize = TileSizeForScreen(static_cast<int>(services::ScreenWidth()), static_cast<int>(services::ScreenHeight()));
    if (services::IsFileSystemReady())
        services::ReloadAtlasGroup();
    // Start-up applies the window mode before the first scene exists.
    if (g_currentScene)
        g_currentScene->OnResize();
}

void ApplyWindowMode(bool fullscreen)
{
    if (!g_appWindow)
        return;
    g_appWindow->SetFullscreen(fullscreen);
    OnScreenResize();
    g_appWindow->SetCursorSize(CursorSizeForTileSize(g_tileSize));
}
