/*
 * Builds each display suite's world in a fixed order: window, skip when there is no GL, check for
 * the sample data, start the renderer, make the user folder, then the file system, images, atlases
 * and tile size. TearDown undoes only what a started renderer needs.
 */
#include "SampleScreenTest.h"

#include "TestGLRender.h"
#include "TestPaths.h"

#include "App/WindowMode.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Texture/TextureCache.h"

#include <filesystem>
#include <utility>

namespace testing_support {

SampleScreenTest::SampleScreenTest(int width, int height, std::string requiredFile, std::string userTag)
    : m_width(width),
      m_height(height),
      m_requiredFile(std::move(requiredFile)),
      m_userTag(std::move(userTag))
{
}

void SampleScreenTest::SetUp()
{
    window = std::make_unique<TestGLWindow>(m_width, m_height);
    REQUIRE_GL_WINDOW(*window);
    dataDir = SampleDataDir();
    ASSERT_TRUE(std::filesystem::exists(dataDir + "/" + m_requiredFile))
        << "no " << m_requiredFile << " in the sample data in " << dataDir;
    ASSERT_TRUE(StartGlobalRenderer(*window, &gl));
    userDir = MakeTempDir(m_userTag);
    g_fileSystem.Init(dataDir, userDir);
    g_textureCache.RegisterAllImages();
    g_textureCache.LoadAtlasGroup("", "");
    g_tileSize = TileSizeForScreen(m_width, m_height);
}

void SampleScreenTest::TearDown()
{
    // gl stays null only when SetUp returned before the renderer start (skip or missing data); a
    // failed start still sets it, so it is stopped here.
    if (gl) {
        g_textureCache.DeleteAllAtlases();
        StopGlobalRenderer(gl, dataDir);
    }
}

} // namespace testing_support
