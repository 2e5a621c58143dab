// Building descriptions, players' building levels, the unlock test and the
// map's upgrade.
#include "progress/Buildings.h"
#include "progress/Players.h"
#include "ProfileFiles.h"
#include "TestDiagnostics.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using Names = std::vector<std::string>;

namespace {

// Loads building descriptions from text and sets up a current player whose building levels come
// from name/level pairs.
class Buildings : public ProfileFiles {
protected:
    // The Part's example: tower { none, none, mill_2 } at { 0, 5, 10 }, and
    // the mill it waits for.
    void LoadTowerAndMill()
    {
        // LoadBuildingsText returns how many buildings it added. UnlockPrice[n] is what level n
        // costs: from 15 stars, the upgrade to level 1 costs 5 (leaving 10) and the upgrade to
        // level 2 costs 10 (leaving 0). Level 2 also needs mill at level 2.
        ASSERT_EQ(LoadBuildingsText("<Building>\n{\n Name = tower\n UnlockBuilding = { none, none, mill_2 }\n"
                                    " UnlockPrice = { 0, 5, 10 }\n}\n"
                                    "<Building>\n{\n Name = mill\n UnlockBuilding = { none, none, none }\n"
                                    " UnlockPrice = { 0, 0, 0 }\n}\n",
                                    "test"),
                  2);
    }
    // A current player "1" with the given stars and building pairs.
    static Player& MakeCurrent(int stars, const Names& buildings)
    {
        // The player is registered, then becomes current so upgrades can spend its stars.
        g_currentPlayer = AddPlayer(std::make_unique<Player>("1", u"P"));
        g_currentPlayer->money[Player::kStarsSlot] = stars;
        // Levels are read as pairs, so {"tower", "0", "mill", "1"} puts tower at 0 and mill at 1.
        ParsePlayerBuildings("1", buildings);
        return *g_currentPlayer;
    }
};

TEST_F(Buildings, UpgradeNeedsStarsAndTheRequiredBuilding)
{
    LoadTowerAndMill();
    Player& player = MakeCurrent(4, {"tower", "0", "mill", "1"});
    BuildingLevel& tower = *FindBuildingLevel("1", "tower");
    BuildingLevel& mill = *FindBuildingLevel("1", "mill");

    EXPECT_TRUE(IsUpgradeUnlocked("1", tower)); // level 1 has no requirement
    EXPECT_FALSE(UpgradeBuilding(tower));       // 4 stars < 5
    // A refused upgrade writes nothing to players.txt.
    EXPECT_EQ(UserFileBytes("players.txt"), "");

    player.money[Player::kStarsSlot] = 15;
    ASSERT_TRUE(UpgradeBuilding(tower));
    EXPECT_EQ(tower.level, 1);
    EXPECT_EQ(player.money[Player::kStarsSlot], 10);
    EXPECT_NE(UserFileBytes("players.txt"), ""); // saved at once

    EXPECT_FALSE(IsUpgradeUnlocked("1", tower)); // mill 1 < 2
    EXPECT_FALSE(UpgradeBuilding(tower));
    mill.level = 2;
    EXPECT_TRUE(IsUpgradeUnlocked("1", tower));
    ASSERT_TRUE(UpgradeBuilding(tower));
    EXPECT_EQ(tower.level, 2);
    EXPECT_EQ(player.money[Player::kStarsSlot], 0);

    // The last level: nothing further is offered, whatever the stars.
    player.money[Player::kStarsSlot] = 100;
    EXPECT_TRUE(IsUpgradeUnlocked("1", tower));
    // Once the level is unlocked, CanUpgradeBuilding still refuses, because NextLevelPrice returns
    // -1 past the last level.
    EXPECT_FALSE(CanUpgradeBuilding(tower));
    EXPECT_FALSE(UpgradeBuilding(tower));
    EXPECT_EQ(tower.level, 2);
    EXPECT_EQ(tower.building->NextLevelPrice(2), -1);
}

TEST_F(Buildings, RequirementsAndDrawablesPerLevel)
{
    // An empty entry and "none" both mean no requirement. "well_1" splits into the name "well" and
    // the level 1. Only the <Building> section counts, so the result is 1.
    ASSERT_EQ(LoadBuildingsText("<Building>\n{\n Name = mill\n UnlockBuilding = { none, , none, well_1 }\n"
                                " UnlockPrice = { 0, 1, 1, 1 }\n Drawables0 = { mill_0 }\n"
                                " Drawables2 = { mill_2, mill_2b }\n}\n"
                                "<Other>\n{\n Name = ignored\n}\n",
                                "test"),
              1);
    const DescBuilding& mill = *FindDescBuilding("mill");
    EXPECT_THAT(mill.unlockBuilding, ElementsAre("", "", "", "well"));
    EXPECT_THAT(mill.unlockLevel, ElementsAre(-1, -1, -1, 1));
    // Level 1 has no key of its own: it shows level 0's; level 3 repeats 2.
    ASSERT_EQ(mill.drawables.size(), 4u);
    EXPECT_THAT(mill.drawables[1], ElementsAre("mill_0"));
    EXPECT_THAT(mill.drawables[3], ElementsAre("mill_2", "mill_2b"));
    // Level 1 gets its own copy of level 0's list, not a reference to it.
    EXPECT_NE(&mill.drawables[1], &mill.drawables[0]);

    Names smoke;
    mill.GetSmokeRectNames(2, smoke);
    // Each smoke name is "rect_" + drawable + "_smoke".
    EXPECT_THAT(smoke, ElementsAre("rect_mill_2_smoke", "rect_mill_2b_smoke"));
    mill.GetSmokeRectNames(4, smoke); // past the last level: nothing
    // Past the last level the call adds nothing and does not clear the vector, so the two earlier
    // names stay.
    EXPECT_EQ(smoke.size(), 2u);

    // "none" above level 0 is no requirement; a requirement naming a
    // building the player lacks is not reached.
    ParsePlayerBuildings("1", {"mill", "1"});
    // At level 1, the requirement for level 2 is "none", so the upgrade is open.
    EXPECT_TRUE(IsUpgradeUnlocked("1", *FindBuildingLevel("1", "mill")));
    FindBuildingLevel("1", "mill")->level = 2;
    // At level 2, the next requirement is well at level 1, and this player has no well.
    EXPECT_FALSE(IsUpgradeUnlocked("1", *FindBuildingLevel("1", "mill")));
}

TEST_F(Buildings, PlayerOrderIsKeptForDrawingAndSaving)
{
    LoadMillAndWell();
    PlayerBuildings& player = *ParsePlayerBuildings("1", {"well", "1", "mill", "2"});
    Names drawn;
    player.CollectDrawables(drawn);
    // Drawables follow the player's pair order (well before mill), not the order of the
    // descriptions.
    EXPECT_THAT(drawn, ElementsAre("well_1", "mill_2", "mill_2_sails"));
    EXPECT_EQ(FormatPlayerBuildings("1"), "{ well, 1, mill, 2 }");

    CreatePlayerBuildings("2");
    // New players get every described building at level 0.
    EXPECT_EQ(FormatPlayerBuildings("2"), "{ mill, 0, well, 0 }");
    ParsePlayerBuildings("3", {});
    EXPECT_EQ(FormatPlayerBuildings("3"), "{  }");
    // An empty list and an unknown player both format as braces with two spaces inside.
    EXPECT_EQ(FormatPlayerBuildings("nobody"), "{  }");

    DeletePlayerBuildings("1");
    EXPECT_EQ(FindPlayerBuildings("1"), nullptr);
    EXPECT_NE(FindPlayerBuildings("2"), nullptr);
}

TEST_F(Buildings, UnknownNamesAndNegativeLevelsAreKeptButInert)
{
    LoadMillAndWell();
    PlayerBuildings* parsed = nullptr;
    const std::string report = testing_support::CaptureReports(
        [&] { parsed = ParsePlayerBuildings("1", {"tower", "4", "mill", "1", "well", "-3", "barn", "x", "mill"}); });
    PlayerBuildings& player = *parsed;
    EXPECT_THAT(report, HasSubstr("\"tower\""));
    EXPECT_THAT(report, HasSubstr("\"barn\""));
    EXPECT_THAT(report, HasSubstr("level -3"));
    EXPECT_THAT(report, HasSubstr("lone item \"mill\""));

    // The map walks described buildings only; the save keeps every pair in
    // its place and drops the lone last item.
    ASSERT_EQ(player.levels.size(), 2u);
    // The save keeps the raw text of every complete pair, "x" included.
    EXPECT_EQ(FormatPlayerBuildings("1"), "{ tower, 4, mill, 1, well, -3, barn, x }");

    const BuildingLevel& well = *FindBuildingLevel("1", "well");
    Names drawn;
    player.CollectDrawables(drawn);
    // Well at -3 and the unknown names draw nothing; only mill_1 is drawn.
    EXPECT_THAT(drawn, ElementsAre("mill_1"));
    EXPECT_FALSE(IsUpgradeUnlocked("1", well));
    EXPECT_EQ(well.building->NextLevelPrice(well.level), -1);
    g_currentPlayer = AddPlayer(std::make_unique<Player>("1", u"P"));
    g_currentPlayer->money[Player::kStarsSlot] = 50;
    EXPECT_FALSE(UpgradeBuilding(*FindBuildingLevel("1", "well")));
    // Even with 50 stars, a negative level is never upgraded and keeps its value.
    EXPECT_EQ(FindBuildingLevel("1", "well")->level, -3);

    // A level past the last shows nothing and offers nothing.
    FindBuildingLevel("1", "mill")->level = 7;
    drawn.clear();
    player.CollectDrawables(drawn);
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(UpgradeBuilding(*FindBuildingLevel("1", "mill")));
}

TEST_F(Buildings, MismatchedListsAndBadFilesAreReported)
{
    int added = 0;
    std::string report = testing_support::CaptureReports([&] {
        // One requirement but three prices; drawables exist only for level 0.
        added = LoadBuildingsText("<Building>\n{\n Name = long_hall\n UnlockBuilding = { none }\n"
                                  " UnlockPrice = { 0, 5, 10 }\n Drawables0 = { hall_0 }\n}\n",
                                  "test");
    });
    ASSERT_EQ(added, 1);
    EXPECT_THAT(report, HasSubstr("\"long_hall\""));
    EXPECT_THAT(report, HasSubstr("1 UnlockBuilding and 3 UnlockPrice"));

    // Three levels by price, one by requirement and drawables: the levels
    // past it have neither.
    const DescBuilding& hall = *FindDescBuilding("long_hall");
    // The level count follows the longer price list, not the requirement list.
    EXPECT_EQ(hall.LevelCount(), 3);
    EXPECT_EQ(hall.DrawablesAt(1), nullptr);
    const BuildingLevel atOne {&hall, 1};
    // No requirement entry exists for the next level, so it counts as unlocked; reaching level 2
    // costs 10.
    EXPECT_TRUE(IsUpgradeUnlocked("1", atOne));
    EXPECT_EQ(hall.NextLevelPrice(1), 10);

    report = testing_support::CaptureReports([&] {
        // The missing file is reported and adds nothing.
        EXPECT_EQ(LoadBuildings("buildings.desc"), 0);
        PutScrambled("buildings.desc", "Name = nothing here\n");
        EXPECT_EQ(LoadBuildings("buildings.desc"), 0);
    });
    EXPECT_THAT(report, HasSubstr("missing or empty"));
    EXPECT_THAT(report, HasSubstr("describes no <Building>"));
    // A failed load keeps the descriptions loaded earlier, so long_hall is still there.
    EXPECT_EQ(g_descBuildings.size(), 1u);
}

} // namespace
