/*
 * Implements the ProfileFiles fixture: each test gets its own new data and user temp folders, with
 * every progress registry and the string table emptied on both sides of the test. The helpers
 * write user files through the game's own file system, so the files are stored as the game stores
 * them. They read raw bytes straight from disk.
 */
#include "ProfileFiles.h"

#include "progress/Achievements.h"
#include "progress/Buildings.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "progress/LevelPacks.h"
#include "progress/Players.h"
#include "progress/SaveFiles.h"
#include "TestPaths.h"

#include <fstream>
#include <sstream>

namespace {

void ResetRegistries()
{
    DestroyPlayers();
    ReleaseBuildings();
    DestroyLevelPacks();
    g_gameEndLevel = {0, 0};
    ClearScores();
    ReleaseAchievements();
    ReleaseHeldSaves();
    g_stringTable.Clear();
}

} // namespace

void ProfileFiles::SetUp()
{
    ResetRegistries();
    g_fileSystem.Init(testing_support::MakeTempDir("shell-data"), testing_support::MakeTempDir("shell-user"));
    // Default player names are this entry plus the Id, as in "Player 1".
    g_stringTable.Set("player", u"Player");
}

void ProfileFiles::TearDown() { ResetRegistries(); }

void ProfileFiles::PutScrambled(const std::string& name, const std::string& text)
{
    ASSERT_TRUE(g_fileSystem.GetUserRoot().WriteTextFile(name, text, true));
}

void ProfileFiles::PutWide(const std::string& name, const std::u16string& text)
{
    ASSERT_TRUE(g_fileSystem.GetUserRoot().WriteTextFileW(name, text));
}

std::string ProfileFiles::UserFileBytes(const std::string& name)
{
    // A missing file leaves the stream failed, so nothing is copied and an empty string is
    // returned.
    std::ifstream in(g_fileSystem.GetUserDirectory() + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ProfileFiles::LoadMillAndWell()
{
    // The top level of well unlocks through mill_1; the call must report 2 buildings loaded.
    ASSERT_EQ(LoadBuildingsText("<Building>\n{\n Name = mill\n UnlockBuilding = { none, none, none }\n"
                                " UnlockPrice = { 0, 1, 2 }\n Drawables0 = { mill_0 }\n Drawables1 = { mill_1 }\n"
                                " Drawables2 = { mill_2, mill_2_sails }\n}\n"
                                "<Building>\n{\n Name = well\n UnlockBuilding = { none, none, mill_1 }\n"
                                " UnlockPrice = { 0, 1, 2 }\n Drawables0 = { well_0 }\n Drawables1 = { well_1 }\n"
                                " Drawables2 = { well_2 }\n}\n",
                                "test"),
              2);
}
