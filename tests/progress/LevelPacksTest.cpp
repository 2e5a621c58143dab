// Level packs, their progress in the settings file, and the best scores.
#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"
#include "progress/LevelPacks.h"
#include "progress/Players.h"
#include "ProfileFiles.h"
#include "TestDiagnostics.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Writes pack descriptions and settings text into profile files and reads pack progress back, so
// tests can check it entry by entry.
class LevelPacks : public ProfileFiles {
protected:
    static void LoadPacks(const std::string& text)
    {
        PutScrambled("levelpacks.desc", text);
        // The text is stored under the file name, then loaded through LoadLevelPacks like a real
        // data file.
        LoadLevelPacks("levelpacks.desc");
    }
    // Packs of consecutive levels: {1, 3} and {4, 6} give 1-3 and 4-6.
    static void LoadRanges(const std::vector<std::pair<int, int>>& ranges)
    {
        std::string text;
        for (size_t p = 0; p < ranges.size(); ++p) {
            // {1, 3} as the first range gives a pack named "p0" with Levels = { 1, 2, 3 }: a comma
            // after every number except the last.
            text += "<LevelPack>\n{\n   Name = p" + std::to_string(p) + "\n   Levels = {";
            for (int n = ranges[p].first; n <= ranges[p].second; ++n)
                text += " " + std::to_string(n) + (n < ranges[p].second ? "," : "");
            text += " }\n}\n";
        }
        LoadPacks(text);
    }
    static std::vector<int> Progress(size_t pack)
    {
        std::vector<int> out;
        // Progress values in the pack's level order.
        for (const LevelPackEntry& entry : g_levelPacks[pack]->levels)
            out.push_back(entry.progress);
        return out;
    }
    static void ReadSettings(const std::string& text)
    {
        // Parses the text and applies its progress sections to the loaded packs.
        ConfigFile doc(text);
        ReadLevelPackProgress(doc);
    }
};

TEST(LevelId, KeysPadTheNumberByValue)
{
    // The number is padded with zeros to three characters: 7 gives "007" and -1 gives "0-1"; 1000
    // is already longer and is kept as it is.
    EXPECT_EQ((LevelId {-1, 0}).Key(), "level00-1");
    EXPECT_EQ((LevelId {7, 0}).Key(), "level007");
    EXPECT_EQ((LevelId {1000, 0}).Key(), "level1000");
}

TEST_F(LevelPacks, PacksReadTheirListsAndTheGameEnd)
{
    PutScrambled("levels.m", "Levels = { 1, 2 }\n");
    // The name in braces is unwrapped, the levels 0 and -1 are dropped, and the <Other> section is
    // ignored.
    LoadPacks("<LevelPack>\n{\n   Name = { forest }\n   Type = { 2 }\n   Levels = { 3, 0, -1, 4 }\n"
              "   Comics = { 4 }\n}\n<Other>\n{\n   Name = x\n}\n");
    ASSERT_EQ(g_levelPacks.size(), 1u);
    const LevelPack& pack = *g_levelPacks[0];
    EXPECT_EQ(pack.name, "forest");
    EXPECT_EQ(pack.type, 2);
    ASSERT_EQ(pack.levels.size(), 2u);
    EXPECT_EQ(pack.levels[0].number, 3);
    EXPECT_EQ(pack.levels[1].number, 4);
    // The game's end is one past the largest level number: 4 gives 5.
    EXPECT_EQ(g_gameEndLevel, (LevelId {5, 0}));
    EXPECT_EQ(FindLevelPackOfLevel(4), &pack);
    EXPECT_EQ(FindLevelPackOfLevel(0), nullptr);
    EXPECT_EQ(FindLevelPackByName("forest"), &pack);

    DestroyLevelPacks();
    LoadRanges({{1, 10}, {11, 20}});
    EXPECT_EQ(g_gameEndLevel, (LevelId {21, 0}));
    LoadPacks("<LevelPack>\n{\n   Name = empty\n}\n");
    // A pack with no levels gives an end of {1, 0}.
    EXPECT_EQ(g_gameEndLevel, (LevelId {1, 0}));
    LoadPacks("<LevelPack>\n{\n   Levels = { 2147483647 }\n}\n");
    // At the largest int the end stays 2147483647 rather than wrapping around.
    EXPECT_EQ(g_gameEndLevel, (LevelId {2147483647, 0}));

    DestroyLevelPacks();
    g_gameEndLevel = {0, 0};
    EXPECT_THAT(testing_support::CaptureReports([] { LoadLevelPacks("missing.desc"); }), HasSubstr("\"missing.desc\" is missing"));
    // A missing file is reported and leaves the end level as it was.
    EXPECT_EQ(g_gameEndLevel, (LevelId {0, 0}));
}

TEST_F(LevelPacks, SavedProgressOpensTheLevelAfterTheLastCompleted)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> packs;
        std::string settings;
        std::vector<std::vector<int>> progress;
    };
    // Each case gives the packs, the saved settings and the progress expected for each pack
    // afterwards. In "cut, padded and clamped", 9 is clamped to 4, -2 to 0, the fourth value is
    // dropped, and p1's single value is padded with zeros. The progress of "gone" is applied to no
    // pack.
    const Case cases[] = {
        {"next in the pack", {{1, 3}}, "<LevelPackProgress>\n{\nName=p0\nProgressMain={ 2, 2, 0 }\n}\n", {{2, 2, 1}}},
        {"next pack", {{1, 3}, {4, 6}}, "<LevelPackProgress>\n{\nName=p0\nProgressMain={ 2, 2, 2 }\n}\n", {{2, 2, 2}, {1, 0, 0}}},
        {"nothing saved", {{1, 3}, {4, 6}}, "", {{1, 0, 0}, {0, 0, 0}}},
        {"cut, padded and clamped", {{1, 3}, {4, 6}}, "<LevelPackProgress>\n{\nName=p0\nProgressMain={ 9, -2, 1, 4 }\n}\n<LevelPackProgress>\n{\nName=p1\nProgressMain={ 1 }\n}\n", {{4, 0, 1}, {1, 0, 0}}},
        {"nameless section continues", {{1, 2}, {3, 4}}, "<LevelPackProgress>\n{\nName=p1\nProgressMain={ 0, 0 }\n}\n<LevelPackProgress>\n{\nProgressMain={ 3, 0 }\n}\n", {{1, 0}, {3, 1}}},
        {"unknown pack", {{1, 2}}, "<LevelPackProgress>\n{\nName=gone\nProgressMain={ 2, 2 }\n}\n", {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DestroyLevelPacks();
        LoadRanges(c.packs);
        testing_support::CaptureReports([&] { ReadSettings(c.settings); }); // a clamped value is reported
        for (size_t p = 0; p < c.progress.size(); ++p)
            EXPECT_EQ(Progress(p), c.progress[p]) << "pack " << p;
    }
}

TEST_F(LevelPacks, ProgressWritesAndReadsBack)
{
    LoadRanges({{1, 3}, {4, 5}});
    // Entries are {number, progress, tries}: level 1 has progress 3 and 4 tries.
    g_levelPacks[0]->levels[0] = {1, 3, 4};
    g_levelPacks[0]->levels[1] = {2, 1, 7};
    ConfigWriter writer;
    WriteLevelPackProgress(writer);
    // One section per pack with three-space indents; entries never changed write 0.
    EXPECT_EQ(writer.GetText(), "<LevelPackProgress>\n{\n   Name=p0\n   ProgressMain={ 3, 1, 0 }\n   TriesMain={ 4, 7, 0 }\n}\n"
                                "<LevelPackProgress>\n{\n   Name=p1\n   ProgressMain={ 0, 0 }\n   TriesMain={ 0, 0 }\n}\n");
    DestroyLevelPacks();
    LoadRanges({{1, 3}, {4, 5}});
    ReadSettings(writer.GetText());
    EXPECT_EQ(g_levelPacks[0]->levels[0].tries, 4);
    EXPECT_EQ(g_levelPacks[0]->levels[1].tries, 7);
    // Level 2 is already open at 1, so reading back opens nothing more.
    EXPECT_EQ(Progress(0), std::vector<int>({3, 1, 0}));
}

// A broken "levelpacks.desc" names fewer packs (or none): the progress of
// the others goes through every save unchanged and is back with the packs.
TEST_F(LevelPacks, ProgressOfPacksTheDataDoesNotNameIsKeptThroughSaves)
{
    // The progress of three packs, with their tries, that a broken description may leave
    // unmatched.
    const std::string saved = "<LevelPackProgress>\n{\n   Name=p0\n   ProgressMain={ 4, 3, 2 }\n   TriesMain={ 1, 2, 3 }\n}\n"
                              "<LevelPackProgress>\n{\n   Name=p1\n   ProgressMain={ 2, 1 }\n   TriesMain={ 5, 6 }\n}\n"
                              "<LevelPackProgress>\n{\n   Name=p2\n   ProgressMain={ 1 }\n   TriesMain={ 7 }\n}\n";
    const std::vector<std::pair<int, int>> broken[] = {{}, {{1, 3}}};
    for (const auto& packs : broken) {
        SCOPED_TRACE(packs.size());
        DestroyLevelPacks();
        testing_support::DiagnosticCapture capture;
        if (packs.empty())
            LoadPacks("<LevelPack>\n{\n   Name = p0\n   Levels = { 1, 2"); // cut: no pack
        else
            LoadRanges(packs);
        ReadSettings(saved);
        EXPECT_THAT(capture.Text(),
                    HasSubstr(packs.empty() ? "progress of 3 pack(s) (\"p0\", \"p1\", \"p2\") names no loaded pack"
                                            : "progress of 2 pack(s) (\"p1\", \"p2\") names no loaded pack"));
        ConfigWriter first;
        WriteLevelPackProgress(first);
        // Progress for unnamed packs is kept and written back, so the save matches the input byte
        // for byte.
        EXPECT_EQ(first.GetText(), saved);
        // A second save, after reading the first back, is the same.
        ReadSettings(first.GetText());
        ConfigWriter second;
        WriteLevelPackProgress(second);
        // A second round trip gives the same text, so repeated saves lose nothing.
        EXPECT_EQ(second.GetText(), saved);
    }
    DestroyLevelPacks();
    LoadRanges({{1, 3}, {4, 5}, {6, 6}});
    ReadSettings(saved);
    EXPECT_EQ(Progress(1), std::vector<int>({2, 1}));
    // Once the packs exist again, the kept progress and tries are applied to them, and the store
    // of unmatched progress is empty.
    EXPECT_EQ(g_levelPacks[2]->levels[0].tries, 7);
    EXPECT_TRUE(g_unknownPackProgress.empty());
}

// A pack name that settings.txt cannot hold (a line break inside braces, a
// brace, "//", a control character) would break the file and lose the
// pack's progress at the next read: it is read with "?" in their place.
TEST_F(LevelPacks, PackNamesTheSettingsCannotHoldAreMadeStorable)
{
    EXPECT_THAT(testing_support::CaptureReports([] {
                    // A line break inside the braces, or a brace in the name, is replaced by "?":
                    // "a{b}" becomes "a?b?".
                    LoadPacks("<LevelPack>\n{\n   Name = { deep\n woods }\n   Levels = { 1, 2 }\n}\n"
                              "<LevelPack>\n{\n   Name = a{b}\n   Levels = { 3 }\n}\n");
                }),
                HasSubstr("it is read as \"deep? woods\""));
    ASSERT_EQ(g_levelPacks.size(), 2u);
    EXPECT_EQ(g_levelPacks[1]->name, "a?b?");
    g_levelPacks[0]->levels[0].progress = 3;
    g_levelPacks[1]->levels[0].progress = 2;
    ConfigWriter writer;
    WriteLevelPackProgress(writer);
    for (const auto& pack : g_levelPacks)
        for (LevelPackEntry& entry : pack->levels)
            entry.progress = 0;
    // After all progress is cleared, reading the written text under the changed names restores it,
    // which shows the names survive in settings.txt.
    ReadSettings(writer.GetText());
    EXPECT_EQ(Progress(0), std::vector<int>({3, 0}));
    EXPECT_EQ(Progress(1), std::vector<int>({2}));
}

TEST_F(LevelPacks, TriesStarsAndTheWayForward)
{
    // Comics = { 2 } adds one comic, which {2, 1} reaches as the comic after level 2.
    LoadPacks("<LevelPack>\n{\n   Name = a\n   Levels = { 1, 2, 3, 4, 2147483647 }\n   Comics = { 2 }\n}\n");
    LevelPack& pack = *g_levelPacks[0];
    pack.levels[0].progress = 3;
    pack.levels[1].progress = 1;
    pack.levels[2].progress = 4;
    pack.levels[3].progress = 2;

    EXPECT_EQ(pack.CountTry({1, 0}), &pack.levels[0]);
    // The entry is found, but a completed level (progress 3) counts no more tries.
    EXPECT_EQ(pack.levels[0].tries, 0); // completed: no more tries counted
    pack.CountTry({2, 0});
    EXPECT_EQ(pack.levels[1].tries, 1);
    EXPECT_EQ(pack.CountTry({2, 1}), &pack.comics[0]);
    EXPECT_EQ(pack.comics[0].tries, 1);
    EXPECT_EQ(pack.CountTry({3, 1}), nullptr);
    // No comic follows level 3, and level 9 is not in the pack, so both give nullptr.
    EXPECT_EQ(pack.CountTry({9, 0}), nullptr);
    pack.levels[1].tries = 2147483647;
    pack.CountTry({2, 0});
    // Tries stop at the largest int instead of wrapping.
    EXPECT_EQ(pack.levels[1].tries, 2147483647);

    // A level with progress p of 2 or more is worth p - 1 stars: 3, 1, 4 and 2 give 2 + 0 + 3 + 1
    // = 6.
    EXPECT_EQ(CountTotalStars(), 2 + 0 + 3 + 1);
    int32_t counts[3] = {10, 0, 0};
    CountLevelsByStars(counts);
    // Counts are added to, not reset. Indexes 0 to 2 hold 1, 2 and 3 stars, so 10 becomes 11, and
    // the level with 0 stars is not counted.
    EXPECT_THAT(counts, ElementsAre(11, 1, 1));
    LevelId last;
    FindLastCompletedLevel(last);
    EXPECT_EQ(last, (LevelId {4, 0}));
    FindLastOpenLevel(last);
    // Level 2147483647 is still at 0, so the last open level is also level 4.
    EXPECT_EQ(last, (LevelId {4, 0}));

    // The last completed level opens the next; the largest number has none.
    LevelId next {-5, 0};
    AdvanceLevel({3, 0}, next);
    // Level 3 is not the last completed level, so next keeps its old value.
    EXPECT_EQ(next, (LevelId {-5, 0}));
    AdvanceLevel({4, 0}, next);
    // next becomes the number plus one, 5, while the pack's following entry, level 2147483647, is
    // opened to 1.
    EXPECT_EQ(next, (LevelId {5, 0}));
    EXPECT_EQ(pack.levels[4].progress, 1);
    pack.levels[4].progress = 2;
    AdvanceLevel({2147483647, 0}, next);
    // From the largest level, next becomes the game's end level.
    EXPECT_EQ(next, g_gameEndLevel);
    pack.UnlockNextLevel({2147483647, 0}, next);
    // Unlocking directly after the largest number keeps that number instead of overflowing.
    EXPECT_EQ(next, (LevelId {2147483647, 0}));
}

TEST_F(LevelPacks, ScoresKeepTheBestPerPlayerAndLevel)
{
    // Items come in groups of key, player and score. The repeated lvl1/p1 pair keeps the higher
    // score, 500, and the trailing "x" is an incomplete group of 1.
    PutScrambled("scores.txt", "Scores = { lvl1, p1, 500, lvl1, p1, 300, lvl1, p2, 200, lvl2, p1, 2147483647, x }\n");
    EXPECT_THAT(testing_support::CaptureReports([] { LoadScores(); }), HasSubstr("incomplete group of 1"));
    // Three pairs remain, sorted by key and then by player.
    ASSERT_EQ(g_scoreTable.size(), 3u);
    EXPECT_EQ(g_scoreTable[0].key, "lvl1");
    EXPECT_EQ(g_scoreTable[0].playerId, "p1");
    EXPECT_EQ(g_scoreTable[0].score, 500);
    EXPECT_EQ(g_scoreTable[1].playerId, "p2");
    EXPECT_EQ(g_scoreTable[1].score, 200);

    g_currentPlayer = AddPlayer(std::make_unique<Player>("p1", u"P"));
    EXPECT_EQ(SumCurrentPlayerScores(), 2147483647); // 500 + the largest int, clamped
    g_currentPlayer = AddPlayer(std::make_unique<Player>("p2", u"Q"));
    EXPECT_EQ(SumCurrentPlayerScores(), 200);

    EXPECT_FALSE(RecordBestScore("p2", "lvl1", 100));
    EXPECT_TRUE(RecordBestScore("p2", "lvl1", 300));
    // A new pair with score 0 is not recorded.
    EXPECT_FALSE(RecordBestScore("z", "new", 0));
    // Pairs that spell the same sort key stay apart.
    EXPECT_TRUE(RecordBestScore("c", "ab", 1));
    EXPECT_TRUE(RecordBestScore("bc", "a", 2));
    // Recording the same score again does not count as a new best.
    EXPECT_FALSE(RecordBestScore("c", "ab", 1));

    ClearScores();
    PutScrambled("scores.txt", "Scores = { a, b }\n");
    EXPECT_THAT(testing_support::CaptureReports([] { LoadScores(); }), HasSubstr("incomplete group of 2"));
    // Two items are one incomplete group, so after ClearScores the table stays empty.
    EXPECT_TRUE(g_scoreTable.empty());
}

} // namespace
