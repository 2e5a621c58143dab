// The saves on a hostile machine: a save that cannot be opened, one whose
// unreadable bytes cannot be kept, and one far larger than any the game
// writes. None is ever written over, and none stops the start.
#include "ShellFixture.h"
#include "TestDiagnostics.h"

#include "progress/Buildings.h"
#include "progress/LevelPacks.h"
#include "progress/Players.h"
#include "progress/SaveFiles.h"
#include "progress/SettingsFile.h"
#include "progress/StatisticsFile.h"

#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include "Files/FileSystem.h"
#include "Files/StringTable.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <sys/resource.h>

namespace shell_test {
namespace {

namespace fs = std::filesystem;

const char* const kSaves[] = {"settings.txt", "players.txt", "statistics.txt"};

class HeldSaves : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        DestroyPlayers();
        g_stringTable.Set("player", u"Player");
        // A player's saves: 900 diamonds, level 7, a total score.
        LoadSettings();
        g_gameSettings.money[0] = 900;
        ASSERT_TRUE(SaveSettings());
        LoadPlayers();
        g_currentPlayer->currentLevel.number = 7;
        ASSERT_TRUE(SavePlayers());
        g_gameStatistics.totalScore = 4321;
        ASSERT_TRUE(SaveStatistics());
        for (const char* name : kSaves)
            m_good[name] = Bytes(name);
        ForgetState();
    }
    void TearDown() override
    {
        SetSaveOpener(nullptr);
        ReleaseHeldSaves();
        DestroyPlayers();
        ShellFixture::TearDown();
    }
    // What the next start finds in memory: nothing read yet.
    void ForgetState()
    {
        g_gameSettings = ::GameSettings();
        ResetSettings();
        ForgetSettingsLoaded();
        DestroyPlayers();
        g_gameStatistics = GameStatistics();
        g_fileSystem.Init(m_dataDir, m_userDir);
    }
    // The three saves' start-up reads and writes, then one more save of each
    // as play would make; what was reported.
    static std::string StartAndPlay()
    {
        testing_support::DiagnosticCapture capture;
        LoadSettings();
        EXPECT_TRUE(SaveSettings());
        LoadPlayers();
        EXPECT_TRUE(SavePlayers());
        LoadStatistics();
        EXPECT_TRUE(SaveStatistics());
        g_gameSettings.money[1] += 1;
        EXPECT_TRUE(SaveSettings());
        EXPECT_TRUE(SavePlayers());
        EXPECT_TRUE(SaveStatistics());
        return capture.Text();
    }
    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(fs::path(m_userDir) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names in the user folder that start with `prefix`.
    std::vector<std::string> Named(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_userDir))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
    std::map<std::string, std::string> m_good;
};

int OpenDenied(const char*, int)
{
    errno = EACCES;
    return -1;
}

// A save of mode 000 or of another user: reported with the reason, played on
// the defaults, and never written over in that session.
TEST_F(HeldSaves, ASaveThatCannotBeOpenedIsHeldNotReplaced)
{
    SetSaveOpener(&OpenDenied);
    const std::string report = StartAndPlay();
    for (const char* name : kSaves) {
        SCOPED_TRACE(name);
        EXPECT_THAT(report, testing::HasSubstr(std::string(name) + ": cannot be opened (Permission denied); the defaults are used"));
        EXPECT_EQ(Bytes(name), m_good[name]);
        EXPECT_TRUE(IsSaveHeld(name));
    }
    EXPECT_EQ(g_gameSettings.money[0], 0);
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 1); // a new player
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("empty")));

    // The next start, able to open them, reads them as they were.
    SetSaveOpener(nullptr);
    ReleaseHeldSaves();
    ForgetState();
    EXPECT_EQ(StartAndPlay(), "");
    EXPECT_EQ(g_gameSettings.money[0], 900);
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 7);
    EXPECT_EQ(g_gameStatistics.totalScore, 4321);
}

// A folder where a save belongs is named, not passed over in silence.
TEST_F(HeldSaves, AFolderInASavesPlaceIsReportedByName)
{
    for (const char* name : kSaves) {
        fs::remove(fs::path(m_userDir) / name);
        fs::create_directory(fs::path(m_userDir) / name);
    }
    ForgetState();
    const std::string report = StartAndPlay();
    for (const char* name : kSaves) {
        SCOPED_TRACE(name);
        EXPECT_THAT(report, testing::HasSubstr(std::string(name) + ": cannot be opened (Is a directory)"));
        EXPECT_TRUE(fs::is_directory(fs::path(m_userDir) / name));
    }
}

// The write-back never replaces a save whose bytes could not be kept (here
// the file-size limit stands in for a full disk: the copy fails, the small
// write-back would not).
TEST_F(HeldSaves, ASaveWhoseCopyFailsIsHeld)
{
    std::string junk(20000, '\0');
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = char(i * 7919 % 251);
    for (const char* name : kSaves)
        std::ofstream(fs::path(m_userDir) / name, std::ios::binary | std::ios::trunc) << junk;
    ForgetState();

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string report = StartAndPlay();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    for (const char* name : kSaves) {
        SCOPED_TRACE(name);
        EXPECT_THAT(report, testing::HasSubstr(std::string(name) + ": cannot be read in full"));
        EXPECT_THAT(report, testing::HasSubstr("nothing is written over it until the game starts again"));
        EXPECT_EQ(Bytes(name), junk);
        EXPECT_TRUE(Named(std::string(name) + ".unreadable-").empty());
    }
}

// A save larger than any the game writes is set aside unread (a sparse file
// of the bound and one byte: had it been read, 32 MB would be copied beside
// it); the game starts on the defaults and writes fresh saves.
TEST_F(HeldSaves, ASaveLargerThanAnyTheGameWritesIsSetAsideUnread)
{
    for (const char* name : kSaves)
        fs::resize_file(fs::path(m_userDir) / name, kLargestSaveBytes + 1);
    ForgetState();
    {
        // The screen step's early look neither reads nor moves it.
        testing_support::DiagnosticCapture quiet;
        LoadDisplaySettings();
        EXPECT_EQ(quiet.Text(), "");
        EXPECT_EQ(fs::file_size(fs::path(m_userDir) / "settings.txt"), kLargestSaveBytes + 1);
    }
    const std::string report = StartAndPlay();
    for (const char* name : kSaves) {
        SCOPED_TRACE(name);
        EXPECT_THAT(report, testing::HasSubstr(std::string(name) + ": 33554433 bytes, more than any save the game writes (at most 33554432 are read); set aside unread as \"" + name + ".unreadable-"));
        const std::vector<std::string> aside = Named(std::string(name) + ".unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::file_size(fs::path(m_userDir) / aside[0]), kLargestSaveBytes + 1);
        EXPECT_LT(fs::file_size(fs::path(m_userDir) / name), 4096u);
        EXPECT_FALSE(IsSaveHeld(name));
    }
    EXPECT_EQ(g_gameSettings.money[0], 0);

    // "scores.txt" is only read: refused, and left where it is.
    std::ofstream(fs::path(m_userDir) / "scores.txt").close();
    fs::resize_file(fs::path(m_userDir) / "scores.txt", kLargestSaveBytes + 1);
    g_fileSystem.Init(m_dataDir, m_userDir);
    testing_support::ExpectedErrors expected({"Scores: \"scores.txt\" has 33554433 bytes, more than the game reads (at most 33554432); no best scores"});
    LoadScores();
    EXPECT_EQ(fs::file_size(fs::path(m_userDir) / "scores.txt"), kLargestSaveBytes + 1);
}

} // namespace
} // namespace shell_test
