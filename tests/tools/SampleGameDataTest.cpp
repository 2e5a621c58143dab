// The sample levels, obstacle descriptions, game balance and string tables
// through the game's own readers, without a diagnostic.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "progress/Achievements.h"
#include "progress/Buildings.h"
#include "shell/map/Comics.h"
#include "shell/map/MapDrawables.h"
#include "progress/LevelPacks.h"
#include "Config/ConfigFile.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Image/ImageDecoders.h"
#include "match3/levels/LevelRules.h"
#include "match3/field/Obstacle.h"
#include "Spine.h"
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineAtlas.h"
#include "TestDiagnostics.h"
#include "TestPaths.h"
#include "Text/TextUtils.h"
#include "records/GameConfig.h"
#include "progress/GameNotifications.h"

namespace {

// Zero-pads to at least three digits: 7 gives "level007.lvl", and 1234 gives "level1234.lvl".
std::string LevelFile(int number)
{
    std::string digits = std::to_string(number);
    while (digits.size() < 3)
        digits = "0" + digits;
    return "level" + digits + ".lvl";
}

// The first row of a sample picture with a pixel that is not transparent, and
// the picture's height; -1 when the picture does not decode.
std::pair<int, int> TopOpaqueRow(const std::string& file)
{
    // Reads the picture straight from the data folder rather than through the game's file system.
    std::ifstream in(testing_support::SampleDataDir() + "/" + file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string extension = file.substr(file.rfind('.') + 1);
    const DecodedImage image = DecodeImage(extension, bytes.data(), bytes.size());
    // Only format 2 is accepted. The scan reads byte 3 of each four-byte pixel as alpha, with rows
    // paddedWidth pixels apart.
    if (!image.ok() || image.format != 2)
        return {-1, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(size_t(y) * size_t(image.paddedWidth) + size_t(x)) * 4 + 3] > 25)
                return {y, image.height};
    // A fully transparent picture gives row -1 together with its real height.
    return {-1, image.height};
}

struct GameData : testing::Test {
    void SetUp() override
    {
        g_fileSystem.Init(testing_support::SampleDataDir(), testing_support::MakeTempDir("sampledata-game"));
        // Each test gets a new capture, created after the file system is set up.
        reports.emplace();
    }
    void TearDown() override
    {
        // The capture is checked and destroyed before the globals are cleared, so output from
        // clearing is not counted. Clearing leaves later tests a blank registry and string table.
        EXPECT_EQ(reports->Text(), "");
        reports.reset();
        ClearDescObstacles();
        g_stringTable.Clear();
    }
    // Wrapped in optional so the capture lives exactly from SetUp to TearDown.
    std::optional<testing_support::DiagnosticCapture> reports;
};

} // namespace

TEST_F(GameData, LevelsLoadWithObstaclesTheRegistryKnows)
{
    // LoadDescObstacles returns the number it loaded, and six are expected.
    ASSERT_EQ(LoadDescObstacles("obstacles.desc"), 6);
    // The test pairs these letters with the obstacle names by index: 'e' with rope, up to 'j' with
    // boxgen.
    const char* const letters = "efghij";
    const char* const names[] = {"rope", "wooden_box", "metal_box", "truck1", "truck2", "boxgen"};
    for (const char* name : names)
        EXPECT_NE(FindDescObstacle(name), nullptr) << name;

    int levels = 0;
    // Continues until the first level number with no file.
    for (int number = 1; g_fileSystem.Find(LevelFile(number)); ++number) {
        SCOPED_TRACE(LevelFile(number));
        ASSERT_TRUE(g_levelRules.Load(LevelFile(number)));
        EXPECT_GE(g_levelRules.ColourCount(), 3);
        EXPECT_GT(g_levelRules.fullMoves, 0);
        ASSERT_EQ(g_levelRules.field.size(), 9u);
        std::set<char> used(g_levelRules.field[0].begin(), g_levelRules.field[0].end());
        for (const auto& row : g_levelRules.field)
            used.insert(row.begin(), row.end());
        // An obstacle letter that appears in the field must resolve to a registered obstacle.
        for (int i = 0; i < 6; ++i)
            if (used.count(letters[i])) {
                EXPECT_NE(FindDescObstacle(names[i]), nullptr);
            }
        g_levelRules.PrepareGoals(); // builds the deck: a bad Random list would warn
        ++levels;
    }
    EXPECT_GE(levels, 10);
}

TEST_F(GameData, BalanceAndStringTablesLoad)
{
    // The balance tables are expected to hold 5 tile scores and 4 unlock levels.
    ASSERT_TRUE(LoadGameConfig("gameplay.desc"));
    EXPECT_EQ(g_gameConfig.scorePerTile.size(), 5u);
    EXPECT_EQ(g_gameConfig.inGameActionUnlockLevel.size(), 4u);

    // Both tables load into the one global string table, so keys from either file can be looked
    // up.
    g_stringTable.Load("strings.txt");
    g_stringTable.Load("tutorial.txt");
    EXPECT_EQ(g_stringTable.GetOrEmpty("window_header"), u"Pinecone");
    for (const char* key : {"levelgoal_header", "levelend_complete", "levelend_failed", "levelend_click",
                            "pause_header", "loading", "level001_tutorial1", "level001_tutorial2"})
        EXPECT_FALSE(g_stringTable.GetOrEmpty(key).empty()) << key;
    // A text in braces keeps its line breaks.
    EXPECT_EQ(g_stringTable.GetOrEmpty("level012_tutorial1"),
              u"Stuck? The hammer\nsmashes one cell of\nyour choice, whatever\nis in it. Click to go on.");
    // The reminder texts reach a notification service as UTF-8, escapes decoded.
    for (const char* key : {"notify_ping1", "notify_ping2", "notify_action"})
        EXPECT_FALSE(g_stringTable.GetOrEmpty(key).empty()) << key;
    // The expected text ends in a four-byte UTF-8 sequence, which shows that an escape in the
    // table comes out as UTF-8.
    EXPECT_EQ(GetNotificationText("notify_lives_full"), "Your lives are full again! \xF0\x9F\x8C\xB2");
}

TEST_F(GameData, SkeletonListsLoadIntoThePoolAndEveryAnimationPlays)
{
    size_t listed = 0;
    for (const char* list : {"common.ani", "game.ani"}) {
        std::string text;
        EXPECT_TRUE(g_fileSystem.ReadTextFile(list, text, true)) << list;
        FlattenLineBreaks(text);
        std::vector<std::string> names;
        EXPECT_TRUE(ConfigFile(text).GetStringList("Animations", names)) << list;
        // A skeleton with screen-shape variants ("scene_...") loads as two.
        for (const std::string& name : names)
            listed += SpineAnimation::HasOrientationVariants(name) && !SpineAnimation::HasOrientationSuffix(name) ? 2 : 1;
        // Each list is loaded right after its names are counted, so the pool size can be compared
        // with the running total.
        SpineAnimation::LoadResourceList(1.0f, list, 1.0f, 1.0f);
    }
    EXPECT_GE(listed, 20u);
    EXPECT_EQ(g_spineAnimations.size(), listed);
    // Iterates a copy of the shared pointers, so the loop does not depend on g_spineAnimations
    // staying unchanged during playback.
    const std::vector<std::shared_ptr<SpineAnimation>> pool = g_spineAnimations;
    for (const auto& instance : pool) {
        SCOPED_TRACE(instance->name);
        const spSkeletonData* data = instance->GetSkeletonData();
        ASSERT_NE(data, nullptr);
        // Plays with the last skin, or with "" when the skeleton has no skins.
        const std::string skin = data->skins.empty() ? "" : data->skins.back()->name;
        for (const auto& animation : data->animations) {
            EXPECT_GT(instance->GetAnimationLength(animation->name), 0.0f) << animation->name;
            instance->Play(skin, animation->name, false);
            // Each animation is started, advanced by one 50-unit frame through UpdateAll, and
            // stopped before the next one starts.
            g_frameTime = 50.0f;
            SpineAnimation::UpdateAll();
            instance->Stop();
        }
    }
    // All animations are deleted before the atlases.
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
}

TEST_F(GameData, BuildingsLoadWithPricesTheSampleLevelsCanPay)
{
    // LoadBuildings returns the number of buildings, and five are expected.
    ASSERT_EQ(LoadBuildings("buildings.desc"), 5);
    int total = 0;
    for (const auto& building : g_descBuildings) {
        SCOPED_TRACE(building->name);
        // The scenery has one level: it names the pictures everyone sees.
        EXPECT_GE(building->LevelCount(), building->name == "scenery" ? 1 : 2);
        // The unlock lists are indexed by level, so their lengths must match.
        EXPECT_EQ(building->unlockBuilding.size(), building->unlockPrice.size());
        // Level 0 is the starting state, so prices are summed from level 1. Across all buildings
        // the sum must stay at 12 or below.
        for (int level = 1; level < building->LevelCount(); ++level) {
            total += building->unlockPrice[size_t(level)];
            const std::string& required = building->unlockBuilding[size_t(level)];
            // A required building must exist, and the required level must be below that building's
            // level count.
            if (!required.empty()) {
                ASSERT_NE(FindDescBuilding(required), nullptr);
                EXPECT_LT(building->unlockLevel[size_t(level)], FindDescBuilding(required)->LevelCount());
            }
        }
        // Every picture name starts with the building name and an underscore, such as "mill_" for
        // the mill.
        for (int level = 0; level < building->LevelCount(); ++level)
            for (const std::string& drawable : *building->DrawablesAt(level))
                EXPECT_EQ(drawable.rfind(building->name + "_", 0), 0u) << drawable;
    }
    EXPECT_LE(total, 12);
    ClearDescBuildings();
}

// Every picture a building level names is a map drawable with a control of
// the map layout whose texture exists; every building but the scenery has
// its tooltip in the middle of the map, just above its pictures; the comics
// have their texts.
TEST_F(GameData, MapPicturesTooltipsAndComicsAgree)
{
    ASSERT_EQ(LoadBuildings("buildings.desc"), 5);
    // Five buildings and seventeen map drawables are expected.
    ASSERT_EQ(LoadMapDrawables("mapdecals.desc"), 17);
    std::string text;
    ASSERT_TRUE(g_fileSystem.ReadTextFile("map.desc", text, true));
    ConfigFile layout(std::move(text));
    ConfigFile control;
    std::map<std::string, std::vector<int>> rects;
    std::map<std::string, std::string> textures;
    // Records the Rect and the Texture of each layout control by name. Controls without a Texture
    // get no entry, so a later textures[] lookup gives "".
    while (layout.NextSection("<GUIControl>", control)) {
        std::string name, texture;
        control.GetString("Name", name);
        if (control.GetString("Texture", texture)) {
            EXPECT_NE(g_fileSystem.Find(texture), nullptr) << texture;
            textures[name] = texture;
        }
        std::vector<int> rect;
        // A control without a Rect gets an empty vector, which later fails the size checks.
        control.GetIntList("Rect", rect);
        rects[name] = rect;
    }
    for (const auto& building : g_descBuildings) {
        SCOPED_TRACE(building->name);
        for (int level = 0; level < building->LevelCount(); ++level)
            for (const std::string& drawable : *building->DrawablesAt(level)) {
                EXPECT_NE(FindMapDrawable(drawable), nullptr) << drawable;
                // Each drawable needs exactly one layout control of the same name.
                EXPECT_EQ(rects.count(drawable), 1u) << drawable;
            }
        // Every level bought for stars shows other pictures than the level
        // before it, so the upgrade changes the map.
        auto texturesAt = [&](int level) {
            std::set<std::string> shown;
            for (const std::string& drawable : *building->DrawablesAt(level))
                shown.insert(textures[drawable]);
            return shown;
        };
        for (int level = 1; level < building->LevelCount(); ++level) {
            // Only levels with a positive price must change the set of textures shown.
            if (building->unlockPrice[size_t(level)] > 0) {
                EXPECT_NE(texturesAt(level), texturesAt(level - 1)) << "level " << level;
            }
        }
        if (building->name == "scenery")
            continue;
        // A screen of aspect 1.7 shows 2611 of the 4608 units, centred.
        const std::vector<int>& tooltip = rects["rect_tooltip_" + building->name];
        ASSERT_EQ(tooltip.size(), 4u);
        // 2304 is half of 4608, and 1300 is just under half of 2611 (1305.5), so the tooltip lies
        // inside the centred view.
        EXPECT_GT(tooltip[0], 2304 - 1300);
        EXPECT_LT(tooltip[2], 2304 + 1300);
        // At every level that offers an upgrade the tooltip floats just above
        // the top of each picture shown (at most 130 units, 68 pixels on a
        // screen 800 high), over the picture's middle.
        for (int level = 0; level + 1 < building->LevelCount(); ++level)
            for (const std::string& drawable : *building->DrawablesAt(level)) {
                SCOPED_TRACE(drawable);
                const std::vector<int>& picture = rects[drawable];
                ASSERT_EQ(picture.size(), 4u);
                const auto [row, height] = TopOpaqueRow(textures[drawable]);
                ASSERT_GE(row, 0) << textures[drawable];
                // Maps the first opaque row into layout units. For a rect from y 1000 to 1400 and
                // row 50 of 200, the top is 1000 + 0.25 × 400 = 1100.
                const double top = picture[1] + double(row) / height * (picture[3] - picture[1]);
                EXPECT_LE(tooltip[3], top);
                EXPECT_GE(tooltip[3], top - 130);
                const int middle = (picture[0] + picture[2]) / 2;
                EXPECT_LT(tooltip[0], middle);
                EXPECT_GT(tooltip[2], middle);
            }
        // Smoke at each level a building can be raised from.
        for (int level = 0; level + 1 < building->LevelCount(); ++level) {
            std::vector<std::string> smoke;
            // Each smoke name must have a layout control with "1" appended to it.
            building->GetSmokeRectNames(level, smoke);
            for (const std::string& name : smoke)
                EXPECT_EQ(rects.count(name + "1"), 1u) << name;
        }
    }
    // Buildings and drawables are cleared before the comics load.
    ClearMapDrawables();
    ClearDescBuildings();

    ASSERT_EQ(LoadComics("comics.desc"), 5);
    g_stringTable.Load("comics.txt");
    // There must be comics for level 0 and for the mill's first upgrade, and every page of every
    // comic must have a non-empty text.
    ASSERT_NE(FindLevelComics(0), nullptr);
    EXPECT_NE(FindUpgradeComics("mill", 1), nullptr);
    for (const Comics& comics : g_comicsList)
        for (int page = 1; page <= comics.PageCount(); ++page)
            EXPECT_FALSE(GetComicsText(comics, page).empty()) << comics.name << " " << page;
    ClearComics();
}

TEST_F(GameData, LevelPacksScoresAndAchievementRewardsLoad)
{
    ASSERT_EQ(LoadLevelPacks("levelpacks.desc"), 2);
    // The game ends at level 13, so levels 1 to 12 must each belong to a pack.
    EXPECT_EQ(g_gameEndLevel, (LevelId {13, 0}));
    for (int number = 1; number < g_gameEndLevel.number; ++number)
        EXPECT_NE(FindLevelPackOfLevel(number), nullptr) << number;
    LoadScores();
    EXPECT_FALSE(g_scoreTable.empty());
    // Achievements are created before their rewards load. Each reward must be positive.
    CreateAchievements();
    LoadAchievementRewards("ar.desc");
    for (int id = 0; id < kAchievementCount; ++id)
        EXPECT_GT(GetAchievementReward(id), 0) << id;
    // Releases achievements, scores and level packs so that no state carries over to later tests.
    ReleaseAchievements();
    ClearScores();
    DestroyLevelPacks();
}
