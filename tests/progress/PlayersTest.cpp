// Player profiles and "players.txt".
#include "progress/Buildings.h"
#include "Files/FileSystem.h"
#include "progress/Players.h"
#include "ProfileFiles.h"
#include "TestDiagnostics.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Fixture over ProfileFiles, which gives fresh folders and emptied registries per test, plus
// helpers that read back the saved players file and the registry.
class Players : public ProfileFiles {
protected:
    // The saved text, without its mark and scrambling.
    static std::u16string SavedText()
    {
        std::u16string text;
        // Passing true reads the file unscrambled; Find returns null for a missing file, so call
        // this only after a save.
        EXPECT_TRUE(g_fileSystem.Find("players.txt")->ReadTextW(text, true));
        return text;
    }
    static std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        // Ids come in the registry's own order, which is byte order of the Id strings, so "10"
        // sorts before "2".
        for (const auto& player : GetPlayers())
            ids.push_back(player->id);
        return ids;
    }
    // Reads the registries again from the saved file, as at the next start.
    static void Restart()
    {
        // All three steps are needed: players and their building maps are separate registries, and
        // ReadPlayers fills both from the file.
        DestroyPlayers();
        g_playerBuildings.clear();
        ReadPlayers("players.txt");
    }
};

TEST_F(Players, FirstStartMakesOneDefaultPlayerAndWritesNothing)
{
    LoadMillAndWell();
    // With no players.txt the default player is made in memory and nothing is reported; the file
    // appears only when SavePlayers runs.
    EXPECT_EQ(testing_support::CaptureReports([] { LoadPlayers(); }), "");

    ASSERT_EQ(GetPlayers().size(), 1u);
    ASSERT_NE(g_currentPlayer, nullptr);
    EXPECT_EQ(g_currentPlayer->id, "1");
    // The name is the string table's "player" entry, set by ProfileFiles::SetUp, followed by the
    // Id.
    EXPECT_EQ(GetCurrentPlayerName(), u"Player 1");
    EXPECT_EQ(GetCurrentPlayerLevel(), (LevelId {1, 0}));
    EXPECT_EQ(GetCurrentPlayerLevelText(), u"1");
    EXPECT_THAT(g_currentPlayer->money, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(FormatPlayerBuildings("1"), "{ mill, 0, well, 0 }");
    EXPECT_EQ(g_nextPlayerId, 2);
    EXPECT_EQ(g_fileSystem.Find("players.txt"), nullptr);

    ASSERT_TRUE(SavePlayers());
    // The saved layout is one block per player with keys indented by three spaces, then
    // NextPlayerId last.
    EXPECT_EQ(SavedText(), u"<UserPlayer>\n{\n   Id=1\n   Name=Player 1\n   CurrentLevel=1\n"
                           u"   Money={ 0, 0, 0, 0, 0, 0 }\n   Buildings={ mill, 0, well, 0 }\n}\n"
                           u"NextPlayerId=2\n");
}

TEST_F(Players, ListIsInByteOrderAndTheCurrentPlayerIsWrittenFirst)
{
    PutWide("players.txt", u"<Player>\n{\nId=3\nName=Cleo\n}\n<UserPlayer>\n{\nId=2\nName=Bo\n}\n"
                           u"<Player>\n{\nId=10\nName=Al\n}\nNextPlayerId=11\n");
    LoadPlayers();
    // Ids come out in byte order, not in number or file order; the <UserPlayer> block marks the
    // current player.
    EXPECT_THAT(Ids(), ElementsAre("10", "2", "3"));
    EXPECT_EQ(g_currentPlayer->id, "2");
    EXPECT_EQ(GetPlayerName(0), u"Al");
    // An index past the end, or a negative one, gives an empty name rather than failing.
    EXPECT_EQ(GetPlayerName(3), u"");
    EXPECT_EQ(GetPlayerName(-1), u"");

    ASSERT_TRUE(SavePlayers());
    const std::u16string text = SavedText();
    const size_t user = text.find(u"<UserPlayer>\n{\n   Id=2\n");
    const size_t ten = text.find(u"<Player>\n{\n   Id=10\n");
    const size_t three = text.find(u"<Player>\n{\n   Id=3\n");
    EXPECT_EQ(user, 0u);
    EXPECT_LT(ten, three);
    EXPECT_NE(three, std::u16string::npos);
    EXPECT_EQ(text.find(u"Id=2\n", text.find(u"Id=2\n") + 1), std::u16string::npos); // the current player once
    // "NextPlayerId=11\n" is 16 characters long, so this checks that it ends the file.
    EXPECT_EQ(text.rfind(u"NextPlayerId=11\n"), text.size() - 16);
}

TEST_F(Players, EntriesReadAsTheFormatSays)
{
    PutWide("players.txt", u"<UserPlayer>\n{\nId=1\nMoney={ 5 }\nCurrentLevel=\n}\n"
                           u"<Player>\n{\nId=2\nMoney={ 1, 2, 3, 4, 5, 6, 7, 8 }\nCurrentLevel=-4\n}\n"
                           u"NextPlayerId=3\n");
    const std::string report = testing_support::CaptureReports([] { LoadPlayers(); });
    const Player& one = *g_players[0];
    const Player& two = *g_players[1];
    // Money always has six slots: a single value is padded with zeros, and eight values are cut to
    // the first six.
    EXPECT_THAT(one.money, ElementsAre(5, 0, 0, 0, 0, 0));
    EXPECT_THAT(two.money, ElementsAre(1, 2, 3, 4, 5, 6));
    // An empty CurrentLevel reads as -1 and is reported; -4 is kept as written but also reported.
    EXPECT_EQ(one.currentLevel, (LevelId {-1, 0}));
    EXPECT_EQ(two.currentLevel.number, -4);
    EXPECT_THAT(report, HasSubstr("empty CurrentLevel"));
    EXPECT_THAT(report, HasSubstr("CurrentLevel -4"));
    EXPECT_EQ(FormatPlayerBuildings("2"), "{  }"); // no Buildings entry
}

// Stars never fall below 0; no number takes a value past 32 bits. One report
// names them all for the file, and the save writes what was read.
TEST_F(Players, NumbersOutOfRangeAreClampedWithOneReportForTheFile)
{
    LoadMillAndWell();
    PutWide("players.txt", u"<UserPlayer>\n{\nId=1\nCurrentLevel=99999999999999999999\n"
                           u"Money={ 0, 0, 0, 0, 0, -4 }\nBuildings={ mill, 0, well, 0 }\n}\n"
                           u"<Player>\n{\nId=2\nCurrentLevel=7\nMoney={ -4294967296, 1, 2, 3, 4, 4294967297 }\n"
                           u"Buildings={ mill, 0, well, 0 }\n}\n"
                           u"<Player>\n{\nId=3\nCurrentLevel=2147483647\n"
                           u"Money={ -2147483648, 0, 0, 0, 0, 2147483647 }\nBuildings={ mill, 0, well, 0 }\n}\n"
                           u"NextPlayerId=4\n");
    // Only values outside their range are reported, all in one line for the file; player 3 sits
    // exactly at the limits and is not named.
    EXPECT_EQ(testing_support::CaptureReports([] { LoadPlayers(); }),
              "Players: numbers of \"players.txt\" out of range, read as the nearest in range: player \"1\" "
              "CurrentLevel 99999999999999999999 as 2147483647, stars -4 as 0, player \"2\" Money slot 0 "
              "-4294967296 as -2147483648, stars 4294967297 as 2147483647\n");
    const Player& one = *g_players[0];
    const Player& two = *g_players[1];
    const Player& three = *g_players[2];
    // Stars is the last Money slot and is floored at 0; the other numbers clamp to the 32-bit
    // range.
    EXPECT_EQ(one.currentLevel.number, 2147483647);
    EXPECT_THAT(one.money, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(two.currentLevel.number, 7);
    EXPECT_THAT(two.money, ElementsAre(-2147483647 - 1, 1, 2, 3, 4, 2147483647));
    EXPECT_EQ(three.currentLevel.number, 2147483647);
    EXPECT_THAT(three.money, ElementsAre(-2147483647 - 1, 0, 0, 0, 0, 2147483647));

    ASSERT_TRUE(SavePlayers());
    const std::u16string saved = SavedText();
    // A block with no Name entry saves an empty Name line.
    EXPECT_NE(saved.find(u"   Id=1\n   Name=\n   CurrentLevel=2147483647\n   Money={ 0, 0, 0, 0, 0, 0 }\n"),
              std::u16string::npos);
    EXPECT_NE(saved.find(u"   Money={ -2147483648, 1, 2, 3, 4, 2147483647 }\n"), std::u16string::npos);
    // Read again: nothing left out of range, nothing reported.
    DestroyPlayers();
    g_playerBuildings.clear();
    // The values written back are already in range, so reading the saved file reports nothing.
    EXPECT_EQ(testing_support::CaptureReports([] { ReadPlayers("players.txt"); }), "");
}

TEST_F(Players, NamesThatWouldBreakTheFormatAreStoredSafely)
{
    LoadMillAndWell();
    const std::u16string names[] = {u"ab}", u"{ab", u"a//b", u"a///b"};
    // Braces become "?", and in a run of slashes each second slash of a pair does too, so "a///b"
    // becomes "a/?/b" and no "//" remains.
    const std::u16string stored[] = {u"ab?", u"?ab", u"a/?b", u"a/?/b"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto player = std::make_unique<Player>("1", names[i]);
        player->currentLevel = {9, 0};
        player->money[Player::kStarsSlot] = 4;
        g_currentPlayer = AddPlayer(std::move(player));
        g_nextPlayerId = 2;
        // The building list is full, so reading adds no entries and the list comes back exactly as
        // set.
        ParsePlayerBuildings("1", {"well", "2", "mill", "0"});
        bool saved = false;
        EXPECT_THAT(testing_support::CaptureReports([&] { saved = SavePlayers(); }), HasSubstr("stored with \"?\""));
        ASSERT_TRUE(saved);
        // Every save writes every name: each is reported once only.
        EXPECT_EQ(testing_support::CaptureReports([&] { saved = SavePlayers(); }), "");
        ASSERT_TRUE(saved);

        // Reading back gives the stored name, not the original one, and keeps the level, stars and
        // buildings.
        Restart();
        ASSERT_EQ(GetPlayers().size(), 1u);
        EXPECT_EQ(GetCurrentPlayerName(), stored[i]);
        EXPECT_EQ(g_currentPlayer->currentLevel.number, 9);
        EXPECT_EQ(GetCurrentPlayerStars(), 4);
        EXPECT_EQ(FormatPlayerBuildings("1"), "{ well, 2, mill, 0 }");
        DestroyPlayers();
        g_playerBuildings.clear();
    }
    std::u16string plain = u"Ann/Bo";
    // A single slash needs no change, so the call returns false.
    EXPECT_FALSE(MakeStorablePlayerName(plain));
}

TEST_F(Players, SavedFileReadsBackAndSavesByteForByte)
{
    LoadMillAndWell();
    PutWide("players.txt", u"<Player>\n{\nId=10\nName=Жанна Ёлкина\nCurrentLevel=12\nMoney={ 1, 0, 5, 0, 0, 7 }\n"
                           u"Buildings={ well, 1, tower, 3, mill, 9 }\n}\n"
                           u"<UserPlayer>\n{\nId=2\nName=Bo\nCurrentLevel=4\nMoney={ 0, 0, 0, 0, 0, 2 }\n"
                           u"Buildings={ mill, 1, well, 0 }\n}\n"
                           u"<Player>\n{\nId=3\nName=Cy\nCurrentLevel=1\n}\nNextPlayerId=11\n");
    std::string first;
    {
        testing_support::DiagnosticCapture capture; // the unknown "tower" is reported
        LoadPlayers();
        g_currentPlayer->currentLevel.isComics = 1; // not stored: reads back as 0
        ASSERT_TRUE(SavePlayers());
        // The first save is kept as bytes; saving again after a fresh read must match it exactly.
        first = UserFileBytes("players.txt");
        Restart();
        ASSERT_TRUE(SavePlayers());
    }

    EXPECT_EQ(UserFileBytes("players.txt"), first);
    // The file starts with the UTF-16 little-endian byte order mark.
    EXPECT_EQ(first.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(g_currentPlayer->currentLevel, (LevelId {4, 0}));
    EXPECT_EQ(GetPlayerName(0), u"Жанна Ёлкина");
    // The unknown "tower" keeps its place and level among the known buildings.
    EXPECT_EQ(FormatPlayerBuildings("10"), "{ well, 1, tower, 3, mill, 9 }");
    EXPECT_EQ(FormatPlayerBuildings("3"), "{ mill, 0, well, 0 }"); // no Buildings entry: both added
}

// An older save, or a pair dropped by hand: the map would lose the building
// for good. It comes back at level 0, with one report for the file.
TEST_F(Players, BuildingsAPlayerLacksAreAddedAtLevelZero)
{
    LoadMillAndWell();
    PutWide("players.txt", u"<UserPlayer>\n{\nId=1\nBuildings={ mill, 2 }\n}\n<Player>\n{\nId=2\n}\n"
                           u"<Player>\n{\nId=3\nBuildings={ well, 1, mill, 0 }\n}\nNextPlayerId=4\n");
    testing_support::DiagnosticCapture capture;
    LoadPlayers();
    const std::string report = capture.Text();
    // Players 1 and 2 lacked buildings and are counted; player 3 was complete and is not.
    EXPECT_EQ(report, "Players: 2 player(s) of \"players.txt\" lacked buildings that \"buildings.desc\" describes "
                      "(well, mill); added at level 0\n");
    // Missing buildings are appended after the ones the file listed.
    EXPECT_EQ(FormatPlayerBuildings("1"), "{ mill, 2, well, 0 }");
    EXPECT_EQ(FormatPlayerBuildings("2"), "{ mill, 0, well, 0 }");
    EXPECT_EQ(FormatPlayerBuildings("3"), "{ well, 1, mill, 0 }");
    ASSERT_NE(FindBuildingLevel("1", "well"), nullptr);
}

TEST_F(Players, BadFilesAreReportedAndRepaired)
{
    LoadMillAndWell();
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::string> ids;
        const char* current;
        int nextId;
        const char* report;
    };
    // Each case gives the file, the Ids kept, the current player, the repaired counter and a piece
    // of the report. A duplicate Id drops the second block. A low counter is raised to the highest
    // Id plus one, 12 + 1 = 13, and a missing counter or 0 becomes 2 + 1 = 3. A counter past 32
    // bits, or a top Id that leaves no room, ends at 2147483647.
    const Case cases[] = {
        {"duplicate Id", u"<UserPlayer>\n{\nId=4\nName=A\nBuildings={ mill, 2 }\n}\n<Player>\n{\nId=4\nName=B\nBuildings={ well, 1 }\n}\nNextPlayerId=5\n", {"4"}, "4", 5, "second block with Id \"4\""},
        {"low next Id", u"<UserPlayer>\n{\nId=7\n}\n<Player>\n{\nId=12\n}\nNextPlayerId=3\n", {"12", "7"}, "7", 13, "raised to 13"},
        {"no next Id", u"<UserPlayer>\n{\nId=2\n}\n", {"2"}, "2", 3, "no NextPlayerId"},
        {"no blocks", u"Name=stray\n", {"1"}, "1", 2, "no player block"},
        {"Id at the int limit", u"<UserPlayer>\n{\nId=2147483647\n}\nNextPlayerId=5\n", {"2147483647"}, "2147483647", 2147483647, "leaves no larger NextPlayerId"},
        {"Id past 64 bits", u"<UserPlayer>\n{\nId=9223372036854775807\n}\n<Player>\n{\nId=123456789012345678901234\n}\nNextPlayerId=5\n", {"123456789012345678901234", "9223372036854775807"}, "9223372036854775807", 2147483647, "Id 9223372036854775807 of \"players.txt\" leaves no larger"},
        {"next Id past the int range", u"<UserPlayer>\n{\nId=2\n}\nNextPlayerId=4294967299\n", {"2"}, "2", 2147483647, "NextPlayerId 4294967299 of \"players.txt\" is out of range"},
        {"next Id 0", u"<UserPlayer>\n{\nId=2\n}\nNextPlayerId=0\n", {"2"}, "2", 3, "NextPlayerId 0 of \"players.txt\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutWide("players.txt", c.text);
        EXPECT_THAT(testing_support::CaptureReports([] { LoadPlayers(); }), HasSubstr(c.report));
        EXPECT_EQ(Ids(), c.ids);
        ASSERT_NE(g_currentPlayer, nullptr);
        EXPECT_EQ(g_currentPlayer->id, c.current);
        EXPECT_EQ(g_nextPlayerId, c.nextId);
        // Every kept player has exactly one building map, and a dropped block leaves none behind.
        EXPECT_EQ(g_playerBuildings.size(), GetPlayers().size());
        DestroyPlayers();
        g_playerBuildings.clear();
    }

    // A file that is not UTF-16 (an odd number of bytes): the default player.
    {
        std::ofstream out(g_fileSystem.GetUserDirectory() + "/players.txt", std::ios::binary | std::ios::trunc);
        // Three bytes cannot be UTF-16 text. The file system is started again on the same folders
        // so that it finds this file, which was written around it.
        out << "abc";
    }
    const std::string data = g_fileSystem.GetDataDirectory();
    const std::string user = g_fileSystem.GetUserDirectory();
    g_fileSystem.Init(data, user);
    EXPECT_THAT(testing_support::CaptureReports([] { LoadPlayers(); }), HasSubstr("not UTF-16"));
    EXPECT_THAT(Ids(), ElementsAre("1"));
}

TEST_F(Players, FilesThatCannotBeReadInFullAreKeptBesideThem)
{
    LoadMillAndWell();
    PutWide("players.txt", u"<UserPlayer>\n{\n   Id=1\n   Name=Ann\n   CurrentLevel=7\n}\n"
                           u"<Player>\n{\n   Id=2\n   Name=Bo\n   CurrentLevel=3\n}\nNextPlayerId=3\n");
    const std::string good = UserFileBytes("players.txt");
    // An unscrambled UTF-16 little-endian file, made by putting a zero byte after each ASCII
    // character behind the byte order mark.
    std::string plain = "\xFF\xFE";
    for (char c : std::string("<UserPlayer>\n{\n   Id=5\n   Name=Hand\n}\nNextPlayerId=6\n"))
        plain += std::string {c, '\0'};
    std::string junk(600, '\0');
    // Fixed filler bytes that do not read as a players file.
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = char(i * 131 % 253);
    const struct {
        const char* what;
        std::string bytes;
        const char* report;
        std::vector<std::string> ids; // what could be read
        bool kept;
    } cases[] = {
        {"cut in half a character", good.substr(0, good.size() - 1), "cut short", {"1", "2"}, true},
        {"cut in a block", good.substr(0, good.size() * 3 / 4), "cannot be read in full (line 11", {"1"}, true},
        {"junk", junk, "players.txt: cannot be read in full", {"1"}, true},
        {"not scrambled", plain, "read as plain text", {"5"}, false},
    };
    const std::string user = g_fileSystem.GetUserDirectory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The user folder is emptied so that only this case's copy can be counted.
        for (const auto& entry : std::filesystem::directory_iterator(user))
            std::filesystem::remove(entry.path());
        std::ofstream(user + "/players.txt", std::ios::binary) << c.bytes;
        g_fileSystem.Init(g_fileSystem.GetDataDirectory(), user);
        testing_support::DiagnosticCapture capture;
        LoadPlayers();
        EXPECT_THAT(capture.Text(), HasSubstr(c.report));
        EXPECT_EQ(Ids(), c.ids);
        ASSERT_TRUE(SavePlayers());
        // The copies are counted after SavePlayers has rewritten players.txt.
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(user))
            if (entry.path().filename().string().rfind("players.txt.unreadable-", 0) == 0)
                copies.push_back(entry.path().filename().string());
        ASSERT_EQ(copies.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            // The copy must hold the very bytes that could not be read.
            EXPECT_TRUE(UserFileBytes(copies[0]) == c.bytes);
        }
        DestroyPlayers();
        g_playerBuildings.clear();
    }
}

// An Id or a Buildings item the file cannot hold, written back as read,
// would break the block at the next read: read with "?" in place, the file
// then saves and reads back the same.
TEST_F(Players, IdsAndBuildingsTheFileCannotHoldAreReadStorably)
{
    LoadMillAndWell();
    PutWide("players.txt", u"<UserPlayer>\n{\nId=a{\nName=Ann\n}\nBuildings=mill, 1, gone, {}\n}\nNextPlayerId=2\n");
    const std::string report = testing_support::CaptureReports([] { LoadPlayers(); });
    EXPECT_THAT(report, HasSubstr("player Id \"a{\" holds a brace or a control character; read as \"a?\""));
    EXPECT_THAT(report, HasSubstr("the Buildings of player \"a?\" hold a brace"));
    ASSERT_NE(g_currentPlayer, nullptr);
    EXPECT_EQ(g_currentPlayer->id, "a?");
    EXPECT_EQ(FormatPlayerBuildings("a?"), "{ mill, 1, gone, ??, well, 0 }");
    std::string first;
    {
        testing_support::DiagnosticCapture capture; // the unknown "gone"
        ASSERT_TRUE(SavePlayers());
        first = UserFileBytes("players.txt");
        Restart();
        ASSERT_TRUE(SavePlayers());
    }
    // Once repaired, saving, reading and saving again give the same bytes.
    EXPECT_EQ(UserFileBytes("players.txt"), first);
}

TEST_F(Players, NewPlayersFindAFreeIdWhenTheCounterIsAtItsLimit)
{
    PutWide("players.txt", u"<UserPlayer>\n{\nId=1\n}\n<Player>\n{\nId=2147483647\n}\nNextPlayerId=2147483647\n");
    testing_support::DiagnosticCapture capture;
    LoadPlayers();
    // The counter is at the limit and that Id is taken, so the lowest free Id, 2, is used and the
    // counter stays where it is.
    std::unique_ptr<Player> created = CreatePlayer();
    const Player* fresh = created.get();
    EXPECT_EQ(AddPlayer(std::move(created)), fresh);
    EXPECT_EQ(fresh->id, "2");
    EXPECT_EQ(fresh->name, u"Player 2");
    EXPECT_EQ(CreatePlayer()->id, "3"); // not listed: 2 again would not do
    EXPECT_THAT(capture.Text(),
                HasSubstr("Id 2147483647 (NextPlayerId) is taken and cannot be raised; the new player takes Id 2"));
    EXPECT_THAT(Ids(), ElementsAre("1", "2", "2147483647"));
    EXPECT_EQ(g_nextPlayerId, 2147483647);
}

TEST_F(Players, CreateRemoveLevelsAndStars)
{
    LoadPlayers();
    std::unique_ptr<Player> created = CreatePlayer();
    // A new player takes the counter's Id, 2, and once it is added the counter reads 3.
    EXPECT_EQ(created->id, "2");
    EXPECT_EQ(created->name, u"Player 2");
    Player* second = AddPlayer(std::move(created));
    // FindPlayer matches by Id through a probe player; the name plays no part.
    EXPECT_EQ(FindPlayer(Player("2", u"")), second);
    EXPECT_EQ(FindPlayer(Player("20", u"")), nullptr);
    EXPECT_EQ(g_nextPlayerId, 3);

    g_currentPlayer->currentLevel = {2147483646, 1};
    AdvanceCurrentPlayerLevel();
    AdvanceCurrentPlayerLevel();
    // Advancing stops at 2147483647 and keeps isComics.
    EXPECT_EQ(GetCurrentPlayerLevel(), (LevelId {2147483647, 1}));

    AddCurrentPlayerStars(5);
    AddCurrentPlayerStars(-9);
    // Stars stop at both ends: 5 - 9 gives 0, and 2147483647 + 1 stays 2147483647.
    EXPECT_EQ(GetCurrentPlayerStars(), 0);
    g_currentPlayer->money[Player::kStarsSlot] = 2147483647;
    AddCurrentPlayerStars(1);
    EXPECT_EQ(GetCurrentPlayerStars(), 2147483647);

    RemoveCurrentPlayer();
    // Removing the current player makes the remaining one current; with none left, the getters
    // fall back to fixed values.
    EXPECT_EQ(g_currentPlayer, second);
    RemoveCurrentPlayer();
    EXPECT_EQ(g_currentPlayer, nullptr);
    EXPECT_EQ(GetCurrentPlayerId(), "OfflinePlayerId");
    EXPECT_EQ(GetCurrentPlayerLevelText(), u"-1");
    EXPECT_EQ(GetCurrentPlayerStars(), 0);
    EXPECT_EQ(GetPlayerNameWidthSample(), u"WWWWWWWWWW");
}

} // namespace
