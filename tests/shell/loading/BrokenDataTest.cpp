// Data and save files broken as a user meets them (junk, empty, stored
// unscrambled, cut): each gets one line naming the file and saying what was
// done instead, and its reader goes on with what it could read.
#include "TestDiagnostics.h"
#include "TestPaths.h"

#include "progress/Achievements.h"
#include "progress/Buildings.h"
#include "progress/LevelPacks.h"
#include "progress/Players.h"
#include "records/GameConfig.h"
#include "shell/menus/CreditsScene.h"

#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Scene/BaseScene.h"
#include "Text/StringScrambler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

// A throwaway scene whose only layout name is panel; the cases that call its LoadLayout write
// their files as panel.desc and panel.colors.
class LayoutScene : public BaseScene {
public:
    LayoutScene() : BaseScene(SceneId::Temp) { m_layoutNames = {"panel"}; }
};

// Returns the text scrambled as the readers expect stored files; the cases left unscrambled are
// the ones expected to be reported as read as plain text.
std::string Scrambled(std::string text)
{
    StringScrambler::Scramble(text);
    return text;
}

// Bytes no editor writes, as a file system glitch or a wrong copy leaves them.
std::string Junk(size_t count)
{
    std::string bytes(count, '\0');
    // Each byte is i * 89 % 251 + 1, so it lies in 1..251 and is never zero: for i = 3, 267 % 251
    // + 1 = 17.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = char(i * 89 % 251 + 1);
    return bytes;
}

// Empties every registry the cases' readers fill, so data left by one case cannot hide or fake
// what the next case reads.
void ClearRegistries()
{
    ResetGameConfig();
    g_stringTable.Clear();
    DestroyPlayers();
    ClearDescBuildings();
    DestroyLevelPacks();
    ClearScores();
}

TEST(BrokenData, EachFileIsNamedWithWhatWasDoneInstead)
{
    // Each case names the file to write, its bytes, the reader to run and a piece of text its
    // report must contain exactly once.
    const struct {
        const char* file;
        std::string bytes;
        std::function<void()> read;
        const char* report;
    } cases[] = {
        {"gameplay.desc", Junk(300), [] { LoadGameConfig("gameplay.desc"); },
         "Balance: \"gameplay.desc\" cannot be read in full ("},
        {"gameplay.desc", "", [] { LoadGameConfig("gameplay.desc"); },
         "Balance: \"gameplay.desc\" is empty; the built-in balance is used"},
        {"panel.desc", Junk(300), [] { LayoutScene().LoadLayout(true); },
         "Scene layout: \"panel.desc\" cannot be read in full"},
        {"panel.colors", Scrambled("<GUIControl>\n{\n   Name=title\n   Color={ 1, 2"), [] { LayoutScene().LoadLayout(true); },
         "Scene layout: \"panel.colors\" cannot be read in full (line 2 opens a brace that is never closed)"},
        {"strings.txt", "", [] { g_stringTable.Load("strings.txt"); },
         "String table 'strings.txt': the file is empty; no texts read from it"},
        {"credits.txt", Junk(301), [] { ReadCreditsFile(); }, "Credits: \"credits.txt\" is empty or no UTF-16 text"},
        {"credits.txt", "\xFF\xFE" + Junk(300), [] { ReadCreditsFile(); },
         "Credits: \"credits.txt\" is no UTF-16 text ("},
        {"ar.desc", Junk(300), [] { LoadAchievementRewards("ar.desc"); },
         "Achievements: \"ar.desc\" cannot be read in full"},
        {"ar.desc", "<Reward>\n{\n   Diamonds=5\n}\n", [] { LoadAchievementRewards("ar.desc"); },
         "Achievements: \"ar.desc\" is stored without scrambling; read as plain text"},
        {"scores.txt", Junk(300), [] { ReadScores("scores.txt"); }, "Scores: \"scores.txt\" cannot be read in full"},
        {"scores.txt", "Scores={ level001, 1, 500 }\n", [] { ReadScores("scores.txt"); },
         "Scores: \"scores.txt\" is stored without scrambling; read as plain text"},
        {"levelpacks.desc", Scrambled("<LevelPack>\n{\n   Name=a\n   Levels={ 1, 2 }\n}\n<LevelPack>\n{\n   Name=b\n"),
         [] { LoadLevelPacks("levelpacks.desc"); },
         "Level packs: \"levelpacks.desc\" cannot be read in full (line 7 opens a brace that is never closed); the "
         "packs it could read are used"},
        {"buildings.desc", Junk(300), [] { LoadBuildings("buildings.desc"); },
         "Buildings: \"buildings.desc\" cannot be read in full"},
        {"players.txt", "", [] { ReadPlayers("players.txt"); },
         "Players: \"players.txt\" has no <UserPlayer> block; a new player starts beside the 2 read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.report);
        // A fresh folder per case, so only this case's file is present.
        const std::string dir = testing_support::MakeTempDir("broken-data");
        std::string bytes = c.bytes;
        // For players.txt the case's bytes go unused: the file is written through the data root as
        // the game writes text, which needs the file system initialised first; it holds two
        // <Player> blocks and no <UserPlayer>.
        if (std::string(c.file) == "players.txt") {
            // Only <Player> blocks, as a hand edit leaves it: stored as the game stores it.
            g_fileSystem.Init(dir, dir + "/user");
            ASSERT_TRUE(g_fileSystem.GetDataRoot().WriteTextFileW(
                "players.txt", u"<Player>\n{\n   Id=1\n}\n<Player>\n{\n   Id=2\n}\nNextPlayerId=3\n"));
        } else {
            std::ofstream(dir + "/" + c.file, std::ios::binary) << bytes;
        }
        // Initialised after the write so the folder scan includes the new file, since a file made
        // after a scan is not found.
        g_fileSystem.Init(dir, dir + "/user");
        ClearRegistries();
        // Runs the reader and returns what it reported, as text.
        const std::string report = testing_support::CaptureReports(c.read);
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        // The first and last match coincide only when the text occurs once, so a report repeated
        // by the reader fails here.
        EXPECT_EQ(report.find(c.report), report.rfind(c.report)) << "said once: " << report;
    }
    // Leaves the registries and g_gameEndLevel reset for the tests that follow.
    ClearRegistries();
    g_gameEndLevel = {0, 0};
}

// What could be read is used: the packs before the cut, the keys of a plain
// balance file.
TEST(BrokenData, WhatCouldBeReadIsUsed)
{
    const std::string dir = testing_support::MakeTempDir("broken-data-used");
    // The second pack is cut inside its Levels list, before its closing brace.
    std::ofstream(dir + "/levelpacks.desc", std::ios::binary)
        << Scrambled("<LevelPack>\n{\n   Name=a\n   Levels={ 1, 2 }\n}\n<LevelPack>\n{\n   Name=b\n   Levels={ 3,");
    // Unscrambled on purpose: a plain balance file is still read for its keys.
    std::ofstream(dir + "/gameplay.desc", std::ios::binary) << "LivesMaxValue = 7\n";
    g_fileSystem.Init(dir, dir + "/user");
    ClearRegistries();
    testing_support::DiagnosticCapture capture; // the cut file
    LoadLevelPacks("levelpacks.desc");
    LoadGameConfig("gameplay.desc");
    // Only pack a, read before the cut, survives.
    ASSERT_EQ(g_levelPacks.size(), 1u);
    EXPECT_EQ(g_levelPacks[0]->name, "a");
    EXPECT_EQ(g_gameConfig.livesMaxValue, 7);
    ClearRegistries();
    g_gameEndLevel = {0, 0};
}

} // namespace
