// The players and player-name dialogs over a stand-in map on the sample
// layouts: rows, add, delete, rename, and what a name may hold. Every change
// writes "players.txt" at once.
#include "TestDiagnostics.h"
#include "MenuFixture.h"

#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "progress/Buildings.h"
#include "progress/Players.h"
#include "shell/menus/PlayersScene.h"

#include <gmock/gmock.h>

namespace menus_test {

using shell_test::MenuFixture;

// Fixture over MenuFixture that empties the global player list and building descriptions around
// every test; SetUp then loads buildings.desc and stops the test unless at least one description
// was read.
class PlayerScenes : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        DestroyPlayers();
        ClearDescBuildings();
        ASSERT_GT(LoadBuildings("buildings.desc"), 0);
    }
    void TearDown() override
    {
        // Cleared again after the base teardown, so no player or building description is left for
        // the next test.
        MenuFixture::TearDown();
        DestroyPlayers();
        ClearDescBuildings();
    }
    // Players by Id, each with new buildings; the first given is current.
    static void MakePlayers(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids) {
            // The display name is "P" followed by the Id's bytes widened to char16_t, so Id "1"
            // gets the name u"P1" that the rename tests find in the dialog's buffer.
            auto player = std::make_unique<Player>(id, u"P" + std::u16string(id, id + std::char_traits<char>::length(id)));
            // Level 3 and 7 stars are what ATypedNameReadsBackWithItsLevelAndStars expects to
            // survive a rename and a reload from the file.
            player->currentLevel = {3, 0};
            player->money[Player::kStarsSlot] = 7;
            Player* listed = AddPlayer(std::move(player));
            // The unique_ptr was moved into the list, so the Id is read through the pointer
            // AddPlayer returns.
            CreatePlayerBuildings(listed->id);
            // Set only while no player is current, so the first Id given becomes current and later
            // ones leave it alone.
            if (!g_currentPlayer)
                g_currentPlayer = listed;
        }
        // Set after all players are added, so a player made by the Add button takes Id "100"
        // unless a test overwrites this value.
        g_nextPlayerId = 100;
    }
    void Open() { OpenOver(g_playersScene, map); }
    PointF RowCentre(int row)
    {
        // Rows are counted from 0 here but the layout names count from 1: row 2 looks up
        // "rect_player3_mount".
        const GUIControl* mount = g_playersScene.FindControl("rect_player" + std::to_string(row + 1) + "_mount");
        EXPECT_NE(mount, nullptr);
        // The control's centre, shifted by the scene's mount offset, is the point clicks are sent
        // to; a missing control fails the EXPECT above and yields a zero point so the test can go
        // on.
        return mount ? mount->GetCentre() + g_playersScene.GetMountOffset() : PointF {};
    }
    Texture* LayoutTexture(const char* name)
    {
        const GUIControl* control = g_playersScene.FindControl(name);
        // The control name is streamed into the failure message, so a missing texture says which
        // control lacked it.
        EXPECT_TRUE(control && control->texture) << name;
        return control ? control->texture : nullptr;
    }
    // The current player's Id as "players.txt" holds it (the profiles are
    // read back from the file).
    static std::string SavedCurrentId()
    {
        // Discards the in-memory players and reloads them, so after this call g_players and
        // g_currentPlayer hold whatever the file holds; in the tests shown it is the last check.
        DestroyPlayers();
        LoadPlayers();
        // Empty when the file leaves no current player.
        return g_currentPlayer ? g_currentPlayer->id : std::string();
    }
    // Opens the name dialog from the players dialog.
    void OpenNameDialog()
    {
        Open();
        Click(g_playersScene.GetRenameButton());
        EXPECT_EQ(g_pendingScene, &g_playerNameScene);
        // Waits up to 40 frames for the pending switch to finish and the name dialog to reach
        // Active.
        for (int i = 0; i < 40 && !(g_currentScene == &g_playerNameScene &&
                                    g_playerNameScene.GetState() == SceneState::Active);
             ++i)
            Frames(1);
        // A failing ASSERT here only returns from this helper; the calling test keeps running.
        ASSERT_EQ(g_currentScene, &g_playerNameScene);
        ASSERT_EQ(g_playerNameScene.GetParent(), &g_playersScene);
    }
};

TEST_F(PlayerScenes, AtFourPlayersAddIsGreyAndSelectsNobodyOutsideARow)
{
    // Four players fill the four rows, so Add shows the grey texture in both its normal and
    // pressed looks and changes nothing.
    MakePlayers({"1", "2", "3", "4"});
    Open();
    Button* add = g_playersScene.GetAddButton();
    EXPECT_EQ(add->GetNormalLook().texture, LayoutTexture("button_add_gray"));
    EXPECT_EQ(add->GetPressedLook().texture, LayoutTexture("button_add_gray"));
    // The Add button's centre lies outside every row, so clicking it cannot also select a player.
    EXPECT_EQ(g_playersScene.HitTestRow(add->GetNormalLook().centre), -1);

    Click(add);
    EXPECT_EQ(g_players.size(), 4u);
    EXPECT_EQ(g_currentPlayer->id, "1");
    EXPECT_EQ(FileVersion("players.txt"), "missing") << "nothing changed, nothing written";

    // A click on a row still selects, and is written at once.
    ClickAt(RowCentre(2));
    // Row index 2 is the third row, which shows player "3".
    EXPECT_EQ(g_currentPlayer->id, "3");
    EXPECT_EQ(SavedCurrentId(), "3");
}

TEST_F(PlayerScenes, AddListsANewPlayerWithBuildingsAndKeepsTheCurrentOne)
{
    MakePlayers({"1", "2", "3"});
    Open();
    EXPECT_EQ(g_playersScene.GetAddButton()->GetNormalLook().texture, LayoutTexture("button_add"));
    Click(g_playersScene.GetAddButton());
    ASSERT_EQ(g_players.size(), 4u);
    EXPECT_EQ(g_currentPlayer->id, "1");
    // The new player has Id "100" from MakePlayers and gets its own buildings.
    EXPECT_NE(FindPlayerBuildings("100"), nullptr);
    EXPECT_NE(FileVersion("players.txt"), "missing");
    // One frame later four players are listed, so Add turns grey.
    Frames(1);
    EXPECT_EQ(g_playersScene.GetAddButton()->GetNormalLook().texture, LayoutTexture("button_add_gray"));
}

TEST_F(PlayerScenes, AnAddWhoseIdIsListedTakesAFreeIdAndKeepsThatPlayersBuildings)
{
    MakePlayers({"1", "2"});
    // Player "2"'s mill is raised to 2 so its buildings can be told apart from the new player's.
    BuildingLevel* mill = FindBuildingLevel("2", "mill");
    ASSERT_NE(mill, nullptr);
    mill->level = 2;
    g_nextPlayerId = 2; // a file whose NextPlayerId names a listed player
    Open();
    EXPECT_THAT(testing_support::CaptureReports([this] { Click(g_playersScene.GetAddButton()); }),
                testing::HasSubstr("the new player takes Id 3"));
    ASSERT_EQ(g_players.size(), 3u);
    // The new player is appended after the two existing ones, at index 2.
    EXPECT_EQ(g_players[2]->id, "3");
    ASSERT_NE(FindBuildingLevel("3", "mill"), nullptr);
    EXPECT_EQ(FindBuildingLevel("3", "mill")->level, 0);
    ASSERT_NE(FindBuildingLevel("2", "mill"), nullptr);
    // Player "2" keeps its mill at level 2 while the new player's mill starts at 0.
    EXPECT_EQ(FindBuildingLevel("2", "mill")->level, 2);
}

TEST_F(PlayerScenes, DeleteMakesTheFirstListedPlayerCurrentAndStopsAtOne)
{
    MakePlayers({"2", "10"}); // "2" current; listed byte-wise: "10", "2"
    Open();
    // The delete removes the current player "2", and "10", first in byte order, becomes current.
    Click(g_playersScene.GetDeleteButton());
    ASSERT_EQ(g_players.size(), 1u);
    EXPECT_EQ(g_currentPlayer->id, "10");
    EXPECT_EQ(FindPlayerBuildings("2"), nullptr);
    const std::string version = FileVersion("players.txt");
    EXPECT_NE(version, "missing");

    // After a frame only one player remains, so Delete shows grey.
    Frames(1);
    Button* del = g_playersScene.GetDeleteButton();
    EXPECT_EQ(del->GetNormalLook().texture, LayoutTexture("button_remove_gray"));
    EXPECT_EQ(del->GetPressedLook().texture, LayoutTexture("button_remove_gray"));
    // Deleting the last player is refused: the count stays 1 and the file's version does not
    // change.
    Click(del);
    EXPECT_EQ(g_players.size(), 1u);
    EXPECT_EQ(FileVersion("players.txt"), version);
    EXPECT_EQ(SavedCurrentId(), "10");
}

TEST_F(PlayerScenes, PlayersPastTheFourRowsAreNeitherHitNorSelected)
{
    MakePlayers({"1", "2", "3", "4", "5"});
    Open();
    const PointF row4 = RowCentre(3);
    const PointF row3 = RowCentre(2);
    // Where a fifth row would be, left of the buttons.
    const RectF mount = g_playersScene.GetControlRect("rect_player4_mount");
    // Ten units right of row 4's left edge and one row spacing below row 4: row4.y + (row4.y -
    // row3.y).
    const PointF fifth = {mount.x0 + g_playersScene.GetMountOffset().x + 10, row4.y + (row4.y - row3.y)};
    EXPECT_EQ(g_playersScene.HitTestRow(row4), 3);
    EXPECT_EQ(g_playersScene.HitTestRow(fifth), -1);
    ClickAt(fifth);
    EXPECT_EQ(g_currentPlayer->id, "1");
    // Add also leaves five players at five.
    Click(g_playersScene.GetAddButton());
    EXPECT_EQ(g_players.size(), 5u);
}

TEST_F(PlayerScenes, RenamingWritesOnceOnOk)
{
    MakePlayers({"1", "2"});
    OpenNameDialog();
    EXPECT_EQ(g_playerNameScene.GetBuffer(), u"P1");
    const std::string before = FileVersion("players.txt");
    // The backspace removes the '1' of u"P1", then "Anna" is appended, giving u"PAnna".
    for (char16_t c : std::u16string(u"\bAnna"))
        g_playerNameScene.Char(c);
    // Two frames let the dialog update, to show that neither typing nor updating saves.
    Frames(2);
    EXPECT_EQ(g_playerNameScene.GetBuffer(), u"PAnna");
    EXPECT_EQ(FileVersion("players.txt"), before) << "typing writes nothing";

    Click(g_playerNameScene.GetOkButton());
    EXPECT_EQ(g_currentPlayer->name, u"PAnna");
    EXPECT_NE(FileVersion("players.txt"), before);
    EXPECT_EQ(g_pendingScene, &g_playersScene);
    const std::string after = FileVersion("players.txt");
    // Waits up to 30 frames for the switch back to the players dialog, so a save made while
    // leaving would change the version.
    for (int i = 0; i < 30 && g_currentScene != &g_playersScene; ++i)
        Frames(1);
    EXPECT_EQ(g_currentScene, &g_playersScene);
    EXPECT_EQ(FileVersion("players.txt"), after) << "written once";
}

TEST_F(PlayerScenes, OkOnAnEmptyNameStaysAndCancelKeepsTheName)
{
    MakePlayers({"1"});
    OpenNameDialog();
    g_playerNameScene.SetBuffer(u"");
    // With an empty name, OK neither leaves the dialog nor renames nor writes.
    Click(g_playerNameScene.GetOkButton());
    EXPECT_EQ(g_pendingScene, nullptr);
    EXPECT_EQ(g_currentPlayer->name, u"P1");
    EXPECT_EQ(FileVersion("players.txt"), "missing");

    g_playerNameScene.SetBuffer(u"Zed");
    // Cancel leaves the dialog but drops the typed "Zed".
    Click(g_playerNameScene.GetCancelButton());
    EXPECT_EQ(g_pendingScene, &g_playersScene);
    EXPECT_EQ(g_currentPlayer->name, u"P1");
    EXPECT_EQ(FileVersion("players.txt"), "missing");
}

TEST_F(PlayerScenes, CharAcceptsNameCharactersUpToTen)
{
    // Each case resets the buffer before one Char call, so cases do not affect each other; the
    // Cyrillic pair shows 1103 accepted and 1104 refused, and the slash pair shows a second slash
    // in a row refused.
    const struct {
        const char* what;
        std::u16string start;
        char16_t typed;
        std::u16string result;
    } cases[] = {
        {"letter", u"Ab", u'c', u"Abc"},
        {"an 11th character", u"ABCDEFGHIJ", u'K', u"ABCDEFGHIJ"},
        {"blank", u"Ab", 32, u"Ab"},
        {"Cyrillic A", u"Ab", 1040, u"Ab\u0410"},
        {"Cyrillic ya", u"", 1103, u"\u044F"},
        {"past Cyrillic", u"", 1104, u""},
        {"accented", u"", 233, u"\u00E9"},
        {"control", u"", 13, u""},
        {"open brace", u"Ab", u'{', u"Ab"},
        {"close brace", u"Ab", u'}', u"Ab"},
        {"one slash", u"Ab", u'/', u"Ab/"},
        {"slash after slash", u"Ab/", u'/', u"Ab/"},
        {"backspace", u"Ab", 8, u"A"},
        {"backspace on empty", u"", 8, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Char is tested on the buffer alone, without opening the dialog.
        g_playerNameScene.SetBuffer(c.start);
        g_playerNameScene.Char(c.typed);
        EXPECT_EQ(g_playerNameScene.GetBuffer(), c.result);
    }
}

TEST_F(PlayerScenes, ATypedNameReadsBackWithItsLevelAndStars)
{
    MakePlayers({"1", "2"});
    OpenNameDialog();
    g_playerNameScene.SetBuffer(u"");
    // The name holds '=', '<', '>', '[', ']' and ',' to check that they read back from
    // "players.txt" without disturbing the other fields.
    for (char16_t c : std::u16string(u"A=<c>[d],e"))
        g_playerNameScene.Char(c);
    ASSERT_EQ(g_playerNameScene.GetBuffer(), u"A=<c>[d],e");
    Click(g_playerNameScene.GetOkButton());
    // Thirty frames let the dialog finish leaving before the players are reloaded from the file.
    Frames(30);

    DestroyPlayers();
    LoadPlayers();
    ASSERT_NE(g_currentPlayer, nullptr);
    EXPECT_EQ(g_currentPlayer->id, "1");
    EXPECT_EQ(g_currentPlayer->name, u"A=<c>[d],e");
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 3);
    EXPECT_EQ(g_currentPlayer->money[Player::kStarsSlot], 7);
    EXPECT_EQ(g_players.size(), 2u);
}

} // namespace menus_test
