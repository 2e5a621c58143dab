/*
 * Prepares and clears the menu tests' shared game state, and drives their frames and clicks. SetUp
 * points the file system at the sample data and the temporary user folder, registers the images,
 * sets the 1280 x 800 screen and 80 px tiles, installs the recording sound host and the fixture's
 * services, loads the settings and leaves no scene current or pending. TearDown leaves the current
 * scene, deletes the GUI elements and detaches the scenes, services and sound host. FileVersion
 * tells saves apart by file metadata.
 */
#include "MenuFixture.h"

#include "TestPaths.h"

#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Texture/TextureCache.h"
#include "Sound/SoundManager.h"
#include "records/GameSettings.h"
#include "progress/SettingsFile.h"

#include <sys/stat.h>

#include <filesystem>

namespace shell_test {

// Answered live from g_gameSettings, so the sound and music switches follow whatever the dialogs
// write there.
bool MenuServices::IsSoundSwitchOn() { return g_gameSettings.sound; }
bool MenuServices::IsMusicSwitchOn() { return g_gameSettings.music; }

void MenuFixture::SetUp()
{
    ShellFixture::SetUp();
    m_dataDir = testing_support::SampleDataDir();
    ASSERT_TRUE(std::filesystem::exists(m_dataDir + "/common.desc")) << "no sample data in " << m_dataDir;
    g_fileSystem.Init(m_dataDir, m_userDir);
    g_textureCache.RegisterAllImages();
    g_renderState.SetScreenSize(kWidth, kHeight);
    g_tileSize = 80.0f;
    auto host = std::make_unique<FakeSoundHost>();
    sound = host.get();
    g_soundManager.InitWithHost(std::move(host));
    g_soundEnabled = true;
    g_gameServices = &services;
    LoadSettings();
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
}

void MenuFixture::TearDown()
{
    if (g_currentScene)
        g_currentScene->Leave(false);
    GUIRegistry::DeleteAll();
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
    g_gameServices = nullptr;
    g_soundManager.InitWithHost(nullptr);
    ShellFixture::TearDown();
}

void MenuFixture::OpenOver(BaseScene& dialog, BaseScene& parent)
{
    // If the parent is not already current, nothing is left current and the parent is switched to,
    // with 10 frames to come in.
    if (g_currentScene != &parent) {
        g_currentScene = nullptr;
        parent.SwitchTo();
        Frames(10);
    }
    dialog.SetParent(&parent);
    dialog.SwitchTo();
    for (int i = 0; i < 40 && !(g_currentScene == &dialog && dialog.GetState() == SceneState::Active); ++i)
        Frames(1);
    ASSERT_EQ(g_currentScene, &dialog);
    ASSERT_EQ(dialog.GetState(), SceneState::Active);
}

void MenuFixture::Frames(int count, float frameMs)
{
    for (int i = 0; i < count; ++i) {
        g_frameTime = frameMs;
        // The pending switch is applied before the update, so a scene requested during one frame
        // is updated from the next frame on.
        ApplySceneSwitch();
        if (g_currentScene)
            g_currentScene->Update();
        GUIRegistry::Update();
        g_soundManager.Update();
    }
}

void MenuFixture::ClickAt(PointF at)
{
    ASSERT_NE(g_currentScene, nullptr);
    g_currentScene->MouseDown(at.x, at.y);
    g_currentScene->MouseUp(at.x, at.y);
}

void MenuFixture::Click(const Button* button)
{
    ASSERT_NE(button, nullptr);
    ClickAt(button->GetNormalLook().centre);
}

std::string MenuFixture::FileVersion(const std::string& name) const
{
    struct stat info { };
    if (stat((m_userDir + "/" + name).c_str(), &info) != 0)
        return "missing";
    // The token joins the inode, the nanosecond part of the modification time and the size; a file
    // that cannot be stat'ed gives "missing".
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mtim.tv_nsec) + ":" +
           std::to_string(info.st_size);
}

} // namespace shell_test
