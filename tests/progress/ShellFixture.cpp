/*
 * Puts each shell test on fresh temporary data and user folders, with a fixed clock at s_now and
 * the game-shell globals, loaded flag, held saves and settings hooks reset in SetUp. TearDown
 * removes the clock, the save hook, the notification backend and the ad providers so no test
 * leaves them installed. File helpers go through the game's file system, passing true to read and
 * write the scrambled form.
 */
#include "ShellFixture.h"

#include "progress/GameNotifications.h"
#include "progress/LivesRefill.h"
#include "progress/SaveFiles.h"
#include "progress/SettingsFile.h"
#include "TestPaths.h"

#include "match3/levels/LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Frontends/AdHost.h"

#include <filesystem>

namespace shell_test {

int64_t ShellFixture::s_now = 0;

void ShellFixture::SetUp()
{
    m_dataDir = testing_support::MakeTempDir("shell-data");
    m_userDir = testing_support::MakeTempDir("shell-user");
    g_fileSystem.Init(m_dataDir, m_userDir);
    g_stringTable.Clear();
    // A fixed start time, so timers and copy names do not depend on the real clock.
    s_now = 1700000000;
    SetClockSource(&ShellFixture::Clock);

    ResetGameConfig();
    g_gameSettings = GameSettings();
    ResetSettings();
    g_gameStatistics = GameStatistics();
    g_livesRefillTimer.time = 0;
    g_livesRefillTimer.now = 0;
    g_levelTutorials.ClearCompleted();
    // Clearing the loaded flag makes the next SaveSettings refuse until a test loads.
    ForgetSettingsLoaded();
    ReleaseHeldSaves();
    InstallSettingsHooks();
    g_notifications.SetBackend(nullptr);
    g_notifications.SetEnabledFlag(false);
    g_adHost.RemoveAllProviders();
    g_adHost.timer = GameTimer();
    g_adHost.levelsBeforeInterstitial = 1;
}

void ShellFixture::TearDown()
{
    SetClockSource(nullptr);
    SetSettingsSaveHook(nullptr);
    g_notifications.SetBackend(nullptr);
    g_adHost.RemoveAllProviders();
}

std::string ShellFixture::ReadUserFile(const std::string& name)
{
    std::string text;
    // A missing file leaves the text empty instead of failing.
    if (FileNode* node = g_fileSystem.GetUserRoot().FindChild(name))
        node->ReadText(text, true);
    return text;
}

void ShellFixture::WriteUserFile(const std::string& name, const std::string& text)
{
    ASSERT_TRUE(g_fileSystem.GetUserRoot().WriteTextFile(name, text, true));
}

bool ShellFixture::UserFileExists(const std::string& name) const
{
    return std::filesystem::exists(std::filesystem::path(m_userDir) / name);
}

} // namespace shell_test
