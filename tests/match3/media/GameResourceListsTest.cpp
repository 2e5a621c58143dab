// The board's textures found by name (field, backgrounds, elements, the
// obstacle atlas) and the game shell's lists and text keys.
#include "BoardLooks.h"
#include "TestPaths.h"

#include "match3/media/BoardTextures.h"
#include "Config/ConfigFile.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "shell/loading/GameResourceLists.h"
#include "Render/RenderState.h"
#include "Texture/Texture.h"
#include "Texture/TextureAtlas.h"
#include "Texture/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// These tests need the sample data loaded and are skipped otherwise.
class GameResourceLists : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
    }
    void TearDown() override { board_looks::Unload(); }
};

TEST_F(GameResourceLists, FieldTexturesLoadTheBordersAtOnceAndTheRestAtFirstBind)
{
    // The names are listed in FieldTexture index order.
    const char* names[FieldTexture::Count] = {"border_in.png", "border_out.png", "border_water_in.png",
                                              "border_water_out.png", "seltile.png", "tilelocked.png",
                                              "m3field2.png"};
    for (int i = 0; i < FieldTexture::Count; ++i) {
        SCOPED_TRACE(names[i]);
        Texture* t = g_fieldTextures[size_t(i)];
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(names[i], t->GetName());
        // Only the entries up to SelectedTile are expected to be loaded already; the rest load
        // when first bound.
        if (i <= FieldTexture::SelectedTile) {
            EXPECT_TRUE(t->IsLoaded());
        }
    }
    // The cover loads at its first bind (the board atlas is bound before a level).
    EXPECT_FALSE(g_fieldTextures[FieldTexture::TileLocked]->IsLoaded());
    // back0.jpg .. back2.jpg
    ASSERT_EQ(3u, g_backgroundTextures.size());
    EXPECT_EQ("back2.jpg", g_backgroundTextures[2]->GetName());
}

TEST_F(GameResourceLists, ElementTexturesAreFoundBeforeALevelAndFreedAfterIt)
{
    // The sample data provides four element textures, each found by name but not loaded yet.
    ASSERT_EQ(4u, g_elementTextures.size());
    Texture* first = g_elementTextures[0];
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(first->IsLoaded()); // loads at its first bind
    g_renderState.BindTexture(first);
    EXPECT_TRUE(first->IsLoaded());

    // Unloading frees the textures, empties the list and drops the obstacle atlas.
    UnloadElementTextures();
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_TRUE(g_elementTextures.empty());
    EXPECT_EQ(nullptr, g_obstaclesAtlas);
    UnloadElementTextures(); // an empty list: nothing to do
    LoadElementTextures();
    LoadObstaclesAtlas();
    EXPECT_EQ(first, GetElementTexture(0));
    // An index past the four entries gives null.
    EXPECT_EQ(nullptr, GetElementTexture(4));
    ASSERT_NE(nullptr, g_obstaclesAtlas);
    EXPECT_EQ("obstacles", g_obstaclesAtlas->GetName());
    // Loading the obstacle atlas loads its page texture as well.
    EXPECT_TRUE(g_obstaclesAtlas->GetPage()->IsLoaded());
}

TEST(GameResourceListsFiles, BackgroundsStopAtTheFirstMissingNumberAndMissingElementsStayNull)
{
    const std::string dir = testing_support::MakeTempDir("resource-lists");
    // Background 2 is missing, so the count stops at two and back3.jpg is never reached. Element
    // files 1 and 3 are missing, which leaves those positions null while the list still has four
    // entries.
    for (const char* name : {"back0.jpg", "back1.jpg", "back3.jpg", "elementf0.png", "elementf2.png"})
        std::ofstream(dir + "/" + name) << "x";
    g_fileSystem.Init(dir, dir + "/user");
    g_textureCache.RegisterAllImages();
    LoadBackgrounds();
    EXPECT_EQ(2u, g_backgroundTextures.size());

    g_elementTextures.clear();
    LoadElementTextures();
    ASSERT_EQ(4u, g_elementTextures.size());
    EXPECT_NE(nullptr, g_elementTextures[0]);
    EXPECT_EQ(nullptr, g_elementTextures[1]);
    EXPECT_NE(nullptr, g_elementTextures[2]);
    EXPECT_EQ(nullptr, g_elementTextures[3]);
    UnloadElementTextures(); // skips the nulls
    EXPECT_TRUE(g_elementTextures.empty());
    // This test has no fixture, so it clears the globals it filled itself.
    g_backgroundTextures.clear();
    g_textureCache.DeleteAllTextures();
}

TEST(GameResourceListsShell, TextureListsTutorialKeysAndComicsTexts)
{
    // A key missing from the config, such as the map textures here, leaves its list empty.
    ReadTextureLists(ConfigFile("GameTextures = { a.png, b.png }\nAdditionalTextures = { back0.jpg }\n"));
    EXPECT_EQ((std::vector<std::string> {"a.png", "b.png"}), g_textureLists.gameTextures);
    EXPECT_TRUE(g_textureLists.mapTextures.empty());
    EXPECT_EQ((std::vector<std::string> {"back0.jpg"}), g_textureLists.additionalTextures);

    // No current player yet: the level id {-1, not comics}.
    EXPECT_EQ("level00-1_tutorial2", GetTutorialKey(2));
    g_stringTable.Set("level00-1_tutorial1", u"click");
    // When a "_pc" variant of the key exists, its text is returned instead of the plain key's
    // text.
    g_stringTable.Set("level00-1_tutorial1_pc", u"press the mouse button");
    EXPECT_EQ(u"press the mouse button", GetTutorialText(1));
    g_stringTable.Set("hut_comics3", u"a hut");
    EXPECT_EQ(u"a hut", GetComicsText("hut", 3));
    // A comics key with no entry in the string table gives an empty string.
    EXPECT_EQ(u"", GetComicsText("hut", 4));
}

} // namespace
