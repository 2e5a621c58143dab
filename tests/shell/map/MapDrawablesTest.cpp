// The map drawable descriptions of "mapdecals.desc": defaults, the first
// block of a name winning, the sorted registry and its lookups.
#include "shell/map/MapDrawables.h"
#include "ProfileFiles.h"
#include "TestDiagnostics.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

// Clearing before and after each test keeps the global registry g_descMapDrawables from leaking
// between tests.
class MapDrawables : public ProfileFiles {
protected:
    void SetUp() override
    {
        ProfileFiles::SetUp();
        ClearMapDrawables();
    }
    void TearDown() override
    {
        ClearMapDrawables();
        ProfileFiles::TearDown();
    }
    // Block("Name = sky") gives "<DescMapDrawable>\n{\nName = sky\n}\n".
    static std::string Block(const std::string& body) { return "<DescMapDrawable>\n{\n" + body + "\n}\n"; }
};

TEST_F(MapDrawables, DefaultsAndEveryKey)
{
    // "plain" sets only its name and shows the defaults. "full" sets every key, each to a value
    // other than its default.
    ASSERT_EQ(LoadMapDrawablesText(Block("Name = plain") +
                                       Block("Name = full\n Localized = 1\n CompleteFXDeactivate = 0\n"
                                             " IntersceneFXDelay = 1.5\n IntersceneFXFlyTime = 2.5\n"
                                             " AnimationDelay = 3\n HScrollUpdateTime = 20\n ZoomDelay = 4\n"
                                             " ZoomScale = 2\n ZoomInTime = 500\n ZoomStayTime = 600\n"
                                             " ZoomOutTime = 700"),
                                   "test"),
              2);
    const DescMapDrawable* plain = FindMapDrawable("plain");
    ASSERT_NE(plain, nullptr);
    // By default Localized is off, CompleteFXDeactivate is on, IntersceneFXFlyTime and ZoomScale
    // are 1, the three zoom times are 1000, and every other value is 0.
    EXPECT_FALSE(plain->localized);
    EXPECT_TRUE(plain->completeFXDeactivate);
    EXPECT_EQ(plain->intersceneFXDelay, 0.0f);
    EXPECT_EQ(plain->intersceneFXFlyTime, 1.0f);
    EXPECT_EQ(plain->animationDelay, 0.0f);
    EXPECT_EQ(plain->hScrollUpdateTime, 0.0f);
    EXPECT_EQ(plain->zoomDelay, 0.0f);
    EXPECT_EQ(plain->zoomScale, 1.0f);
    EXPECT_EQ(plain->zoomInTime, 1000.0f);
    EXPECT_EQ(plain->zoomStayTime, 1000.0f);
    EXPECT_EQ(plain->zoomOutTime, 1000.0f);

    const DescMapDrawable* full = FindMapDrawable("full");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->localized);
    EXPECT_FALSE(full->completeFXDeactivate);
    EXPECT_EQ(full->intersceneFXDelay, 1.5f);
    EXPECT_EQ(full->intersceneFXFlyTime, 2.5f);
    EXPECT_EQ(full->animationDelay, 3.0f);
    EXPECT_EQ(full->hScrollUpdateTime, 20.0f);
    EXPECT_EQ(full->zoomDelay, 4.0f);
    EXPECT_EQ(full->zoomScale, 2.0f);
    EXPECT_EQ(full->zoomInTime, 500.0f);
    EXPECT_EQ(full->zoomStayTime, 600.0f);
    EXPECT_EQ(full->zoomOutTime, 700.0f);
}

TEST_F(MapDrawables, FirstBlockOfANameWinsAndTheRegistryIsSorted)
{
    // "river" appears twice: the second block, with 5 and Localized set, is dropped entirely. The
    // "<Other>" block is skipped even though it has a name.
    LoadMapDrawablesText(Block("Name = river\n HScrollUpdateTime = 20") + Block("Name = hills") +
                             Block("Name = river\n HScrollUpdateTime = 5\n Localized = 1") +
                             Block("Name = Zeta") + "<Other>\n{\n Name = ignored\n}\n",
                         "test");
    ASSERT_EQ(g_descMapDrawables.size(), 3u);
    // The sort is by byte value: 'Z' (0x5A) comes before 'h' (0x68).
    EXPECT_EQ(g_descMapDrawables[0]->name, "Zeta"); // byte-wise: capitals first
    EXPECT_EQ(g_descMapDrawables[1]->name, "hills");
    EXPECT_EQ(g_descMapDrawables[2]->name, "river");
    EXPECT_EQ(FindMapDrawable("river")->hScrollUpdateTime, 20.0f);
    EXPECT_FALSE(FindMapDrawable("river")->localized);
    EXPECT_EQ(FindMapDrawable("ignored"), nullptr);
    // Lookup needs the exact name: the prefix "rive" and the longer "river_de" both miss.
    EXPECT_EQ(FindMapDrawable("rive"), nullptr);
    EXPECT_EQ(FindMapDrawable("river_de"), nullptr);
}

TEST_F(MapDrawables, ValueRules)
{
    struct Case {
        const char* line;
        bool localized;
        float scroll;
    };
    // Localized is false for "false", "0" or nothing, and true for any other word, "no" included.
    // HScrollUpdateTime keeps a negative value, but nothing, inf or nan give 0.
    const Case cases[] = {
        {"Localized = false", false, 0.0f},
        {"Localized = 0", false, 0.0f},
        {"Localized = no", true, 0.0f},
        {"Localized = yes", true, 0.0f},
        {"Localized =", false, 0.0f},
        {"HScrollUpdateTime =", false, 0.0f},
        {"HScrollUpdateTime = -3", false, -3.0f},
        {"HScrollUpdateTime = inf", false, 0.0f},
        {"HScrollUpdateTime = nan", false, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case clears first. Otherwise the first block named "d" would win and later cases
        // would read its values.
        ClearMapDrawables();
        LoadMapDrawablesText(Block(std::string("Name = d\n ") + c.line), "test");
        const DescMapDrawable* d = FindMapDrawable("d");
        ASSERT_NE(d, nullptr) << c.line;
        EXPECT_EQ(d->localized, c.localized) << c.line;
        EXPECT_EQ(d->hScrollUpdateTime, c.scroll) << c.line;
    }
}

TEST_F(MapDrawables, NamelessBlockIsNeverFoundAndMissingFileGivesNone)
{
    // A block without a Name is still registered, yet a lookup for the empty name finds nothing.
    LoadMapDrawablesText(Block("Localized = 1"), "test");
    EXPECT_EQ(g_descMapDrawables.size(), 1u);
    EXPECT_EQ(FindMapDrawable(""), nullptr);

    ClearMapDrawables();
    // A missing file logs this one error and loads zero drawables.
    testing_support::ExpectedErrors expected({"Map drawables: \"mapdecals.desc\" is missing or empty"});
    EXPECT_EQ(LoadMapDrawables("mapdecals.desc"), 0);
    EXPECT_TRUE(g_descMapDrawables.empty());

    PutScrambled("mapdecals.desc", Block("Name = sky") + Block("Name = hills"));
    // The file written by PutScrambled loads back through LoadMapDrawables as two drawables.
    EXPECT_EQ(LoadMapDrawables("mapdecals.desc"), 2);
    EXPECT_NE(FindMapDrawable("sky"), nullptr);
    ClearMapDrawables();
    EXPECT_TRUE(g_descMapDrawables.empty());
}

} // namespace
