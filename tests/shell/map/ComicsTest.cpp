// Comics of "comics.desc": name patterns, the upgrade and level lookups with
// the pool, characters and speakers per page, page texts.
#include "shell/map/Comics.h"
#include "Files/StringTable.h"
#include "Platform/CRuntime.h"
#include "ProfileFiles.h"
#include "TestDiagnostics.h"

#include <gmock/gmock.h>

#include <set>

namespace {

// Each test starts and ends with ClearComics, so the global g_comicsList and g_randomUpgradeComics
// never carry records from one test into the next.
class ComicsTest : public ProfileFiles {
protected:
    void SetUp() override
    {
        ProfileFiles::SetUp();
        // ClearComics runs after the base SetUp, so the profile files are in place before the
        // comics are emptied.
        ClearComics();
    }
    void TearDown() override
    {
        ClearComics();
        ProfileFiles::TearDown();
    }
    // Block("intro", "1") gives "<Comics>\n{\n Name = intro\n Avatars = { 1 }\n}\n", and any extra
    // lines go just before the closing brace.
    static std::string Block(const std::string& name, const std::string& avatars, const std::string& extra = "")
    {
        return "<Comics>\n{\n Name = " + name + "\n Avatars = { " + avatars + " }\n" + extra + "}\n";
    }
    // Searches by exact name. On a miss it records a failure and still returns the first record so
    // the caller keeps a reference; at() throws if the list is empty.
    static const Comics& Named(const std::string& name)
    {
        for (const Comics& comics : g_comicsList)
            if (comics.name == name)
                return comics;
        ADD_FAILURE() << name;
        return g_comicsList.at(0);
    }
};

TEST_F(ComicsTest, NamePatterns)
{
    // There are eight blocks but only seven records, because the "<Other>" block is skipped even
    // though it is named level_3.
    ASSERT_EQ(LoadComicsText(Block("level_12", "1") + Block("upgrade_mill_2", "1") +
                                 Block("upgrade_random_1", "1") + Block("intro", "1") + Block("level_", "1") +
                                 Block("level_x", "1") + Block("upgrade_mill", "1") +
                                 "<Other>\n{\n Name = level_3\n}\n",
                             "test"),
              7);
    struct Case {
        const char* name;
        int level;
        const char* building;
        int upgradeLevel;
    };
    // Only a trailing number sets a level: "level_12" gives 12, and "upgrade_mill_2" gives
    // building mill at level 2. A random upgrade keeps its building but has level -1, and a name
    // with no number, such as "level_x" or "upgrade_mill", sets nothing.
    const Case cases[] = {
        {"level_12", 12, "", -1},
        {"upgrade_mill_2", -1, "mill", 2},
        {"upgrade_random_1", -1, "random", -1},
        {"intro", -1, "", -1},
        {"level_", -1, "", -1},
        {"level_x", -1, "", -1},
        {"upgrade_mill", -1, "", -1},
    };
    for (const Case& c : cases) {
        const Comics& comics = Named(c.name);
        EXPECT_EQ(comics.level, c.level) << c.name;
        EXPECT_EQ(comics.upgradeBuilding, c.building) << c.name;
        EXPECT_EQ(comics.upgradeLevel, c.upgradeLevel) << c.name;
    }
    // The pool holds list indices: "upgrade_random_1" is the third record, so its index is 2.
    EXPECT_THAT(g_randomUpgradeComics, testing::ElementsAre(2u));
    // A "level_" name without a number is not the level-0 comic.
    EXPECT_EQ(FindLevelComics(0), nullptr);
    ASSERT_NE(FindLevelComics(12), nullptr);
    EXPECT_EQ(FindLevelComics(12)->name, "level_12");
    EXPECT_EQ(FindLevelComics(3), nullptr);
}

TEST_F(ComicsTest, UpgradeLookupFirstRecordThenThePool)
{
    // There are two upgrade_mill_2 records. Five calls always return the first one (index 0), so
    // an exact match never goes to chance.
    LoadComicsText(Block("upgrade_mill_2", "1", " RightAvatars = { 7 }\n") + Block("upgrade_mill_2", "1, 1") +
                       Block("upgrade_random_a", "1") + Block("upgrade_random_b", "1, 2"),
                   "test");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FindUpgradeComics("mill", 2), &g_comicsList[0]);

    std::set<std::string> picked;
    // Seeding with 1 makes the draws repeatable, and 50 draws are expected to reach both pool
    // members.
    crt::srand(1);
    for (int i = 0; i < 50; ++i) {
        const Comics* comics = FindUpgradeComics("well", 1);
        ASSERT_NE(comics, nullptr);
        picked.insert(comics->name);
    }
    EXPECT_EQ(picked, (std::set<std::string> {"upgrade_random_a", "upgrade_random_b"}));

    ClearComics();
    LoadComicsText(Block("upgrade_mill_2", "1"), "test");
    // "mill" at level 1 has no record, and without a random record there is no pool to fall back
    // on.
    EXPECT_EQ(FindUpgradeComics("mill", 1), nullptr); // no pool
    EXPECT_EQ(FindUpgradeComics("Mill", 2), nullptr); // exact name
}

// Pages come from the Avatars list. Level_0 has no Avatars line and upgrade_mill_1 has an empty
// list, so both count as absent.
TEST_F(ComicsTest, ComicWithoutPagesIsNone)
{
    // It would open, show nothing and never close, locking the map.
    LoadComicsText("<Comics>\n{\n Name = level_0\n}\n" + Block("upgrade_mill_1", "") +
                       Block("upgrade_random_a", "1"),
                   "test");
    EXPECT_EQ(FindLevelComics(0), nullptr);
    EXPECT_EQ(FindUpgradeComics("mill", 1), nullptr); // its own record, not the pool's
    // The pool member has one page, so it still serves buildings with no record of their own.
    EXPECT_NE(FindUpgradeComics("well", 1), nullptr);

    ClearComics();
    LoadComicsText(Block("upgrade_random_a", ""), "test");
    // A pool whose only member has no pages yields nothing.
    EXPECT_EQ(FindUpgradeComics("well", 1), nullptr);
}

TEST_F(ComicsTest, CharactersAndSpeakersPerPage)
{
    // Each Avatars entry names the speaker of one page. RightAvatars, when given, names the
    // right-hand character per page.
    LoadComicsText(Block("one", "1, 1, 1") + Block("two", "1, 3, 1") +
                       Block("right", "1, 2, 1", " RightAvatars = { 4, 5, 6 }\n") +
                       Block("short", "1, 1, 5, 1", " RightAvatars = { 4 }\n"),
                   "test");
    const Comics& one = Named("one");
    EXPECT_EQ(one.PageCount(), 3);
    EXPECT_EQ(one.CharacterCount(), 1);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(one.SpeakerSideAt(page), 1); // every bubble on the left, mirrored

    const Comics& two = Named("two");
    EXPECT_EQ(two.CharacterCount(), 2);
    // Without RightAvatars, the right avatar is the first speaker other than 1, even on pages
    // where 1 speaks.
    EXPECT_EQ(two.RightAvatarAt(0), 3);
    EXPECT_EQ(two.RightAvatarAt(2), 3);
    // Speaker 1 is on side 1 and any other speaker is on side 2: the list 1, 3, 1 gives sides 1,
    // 2, 1.
    EXPECT_EQ(two.SpeakerSideAt(0), 1);
    EXPECT_EQ(two.SpeakerSideAt(1), 2);
    EXPECT_EQ(two.SpeakerSideAt(2), 1);

    // With RightAvatars given, page 2 takes the list's third entry.
    EXPECT_EQ(Named("right").RightAvatarAt(2), 6);
    // RightAvatars shorter than the pages: the first speaker other than 1.
    const Comics& shortList = Named("short");
    EXPECT_EQ(shortList.RightAvatarAt(0), 4);
    // Page 3 lies past the one-entry RightAvatars list, so it falls back to 5, the first speaker
    // other than 1 in 1, 1, 5, 1.
    EXPECT_EQ(shortList.RightAvatarAt(3), 5);
    EXPECT_EQ(shortList.SpeakerSideAt(9), 1); // past the pages: nothing read
}

TEST_F(ComicsTest, PageTextsAndFiles)
{
    // ExpectedErrors accepts exactly this one logged error. A missing file loads zero records.
    testing_support::ExpectedErrors expected({"Comics: \"comics.desc\" is missing or empty"});
    EXPECT_EQ(LoadComics("comics.desc"), 0);
    EXPECT_TRUE(g_comicsList.empty());
    EXPECT_EQ(FindUpgradeComics("mill", 1), nullptr);

    PutScrambled("comics.desc", Block("level_0", "1, 2") + Block("upgrade_random_x", "1"));
    ASSERT_EQ(LoadComics("comics.desc"), 2);
    // The text key is the comic's name plus "_comics" plus the page number counted from 1.
    g_stringTable.Set("level_0_comics1", u"Hello");
    const Comics& level0 = *FindLevelComics(0);
    EXPECT_EQ(GetComicsText(level0, 1), u"Hello");
    EXPECT_EQ(GetComicsText(level0, 2), u""); // missing: no bubble
    // kComicsTextSample is 35 UTF-16 units long.
    EXPECT_EQ(std::u16string(kComicsTextSample).size(), 35u);
    // ClearComics empties the pool as well as the list.
    ClearComics();
    EXPECT_TRUE(g_comicsList.empty());
    EXPECT_TRUE(g_randomUpgradeComics.empty());
}

} // namespace
