/*
 * Loads the sample data's graphics into a test process and removes them again. Load checks for the
 * sample data before changing anything, then points the file system at it, swaps a LoadingRecorder
 * into the render state and loads the board's resources. Unload frees those resources and swaps
 * the saved game renderer back in.
 */
#include "BoardLooks.h"

#include "TestPaths.h"

#include "match3/field/BaseField.h"
#include "match3/media/BoardLoad.h"
#include "match3/media/BoardTextures.h"
#include "match3/media/ChipGraphics.h"
#include "Config/ConfigFile.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "match3/field/Obstacle.h"
#include "Render/RenderState.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Texture/TextureCache.h"

#include <filesystem>
#include <memory>

namespace board_looks {

namespace {
// Holds the renderer that Load displaced, until Unload hands it back.
std::unique_ptr<Renderer> g_gameRenderer;
// The recorder is not owned here, because the render state owns it after the swap.
LoadingRecorder* g_recorder = nullptr;
} // namespace

bool Load(float tileSize)
{
    const std::string dir = testing_support::SampleDataDir();
    // Returning here leaves every global untouched.
    if (!std::filesystem::exists(dir + "/game.ani"))
        return false;
    g_fileSystem.Init(dir, testing_support::MakeTempDir("board-looks"));
    auto recorder = std::make_unique<LoadingRecorder>();
    recorder->width = 1280;
    recorder->height = 800;
    g_recorder = recorder.get();
    g_gameRenderer = g_renderState.SwapRenderer(std::move(recorder));
    g_renderState.Init();
    g_textureCache.RegisterAllImages();
    g_textureCache.LoadAtlasGroup("", "");
    g_tileSize = tileSize;
    g_fxHost.Clear();
    board_load::LoadStartupResources();
    board_load::LoadLevelResources();
    return true;
}

void Unload()
{
    board_load::UnloadResources();
    g_textureCache.DeleteAllAtlases();
    g_textureCache.DeleteAllTextures();
    // The renderer is swapped back only if Load saved one, so calling Unload without Load does not
    // change the render state.
    if (g_gameRenderer)
        g_renderState.SwapRenderer(std::move(g_gameRenderer));
    g_recorder = nullptr;
}

LoadingRecorder* Recorder()
{
    return g_recorder;
}

Texture* Find(const std::string& name)
{
    return g_textureCache.Find(name);
}

void Frame(float ms)
{
    g_frameTime = ms;
    SpineAnimation::UpdateAll();
    g_fxHost.Update();
}

} // namespace board_looks
