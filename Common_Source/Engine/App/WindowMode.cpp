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
    // The rule above sizes the board by the height only: on a portrait screen
    // its 12 columns came out wider than the screen. The board needs 12.6
    // tiles across (12 columns and a margin of 0.3 tile each side); where
    // they do not fit, the tile is the largest whole size that does,
    // floor(width / 12.6), in integers as width x 5 / 63. Where the board
    // fits, the tile is left as it was.
    if (width > 0 && static_cast<double>(result) * 63.0 > static_cast<double>(width) * 5.0)
        result = static_cast<float>(width * 5 / 63);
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
