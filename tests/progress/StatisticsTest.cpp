/*
 * Tests the statistics file: merging a JSON document into the counters takes the larger value per
 * slot, values that are not 32-bit integers count as zero, and a document of the wrong shape
 * changes nothing. It also covers the saved layout, a save-and-load round trip, copies kept beside
 * files that cannot be read, and counters that stop at their 32-bit limits, including through a
 * real match on a BoardFixture board. The Statistics fixture only inherits ShellFixture's fresh
 * folders and reset globals.
 */
#include "BoardFixture.h"
#include "ShellFixture.h"
#include "TestDiagnostics.h"

#include "progress/StatisticsFile.h"

#include "records/Counters.h"
#include "records/GameStatistics.h"

#include "Files/FileSystem.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace shell_test {
namespace {

class Statistics : public ShellFixture { };

// Exact text of a save with every counter at zero: 13 bonus, 8 chain, 4 action and 6 obstacle
// slots, keys in alphabetical order.
const char* const kFreshStatistics = "{\n"
                                     "   \"Bonuses\" : [ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 ],\n"
                                     "   \"Chains\" : [ 0, 0, 0, 0, 0, 0, 0, 0 ],\n"
                                     "   \"InGameActions\" : [ 0, 0, 0, 0 ],\n"
                                     "   \"Obstacles\" : [ 0, 0, 0, 0, 0, 0 ],\n"
                                     "   \"TotalScore\" : 0\n"
                                     "}\n";

TEST_F(Statistics, FreshSaveIsTheStyledDocument)
{
    ASSERT_TRUE(SaveStatistics());
    EXPECT_EQ(ReadUserFile("statistics.txt"), kFreshStatistics);
}

TEST_F(Statistics, MergeTakesSignedIntegersByMaximum)
{
    MergeStatisticsJson(R"({"Chains":[1,2,3]})");
    EXPECT_EQ(g_gameStatistics.chains, (std::array<int32_t, 8> {1, 2, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g_gameStatistics.bonuses, (std::array<int32_t, 13> {}));
    EXPECT_EQ(g_gameStatistics.totalScore, 0);

    // The merge keeps the larger value per slot: chains [1, 2, 3] against [0, 5, 1, …] give [1, 5,
    // 3, 1, …]; the two nines past slot 8 are dropped, and -4 against 0 keeps 0.
    MergeStatisticsJson(R"({"Chains":[0,5,1,1,1,1,1,1,9,9], "Obstacles":[-4, 2]})");
    EXPECT_EQ(g_gameStatistics.chains, (std::array<int32_t, 8> {1, 5, 3, 1, 1, 1, 1, 1}));
    EXPECT_EQ(g_gameStatistics.obstacles, (std::array<int32_t, 6> {0, 2, 0, 0, 0, 0}));
}

TEST_F(Statistics, ValuesThatAreNot32BitIntegersCountAsZero)
{
    // A fraction, a whole number written with a decimal point, a string, values past either end of
    // int32 and the largest uint64 all merge as 0.
    const char* const texts[] = {
        R"({"TotalScore":5.5})",
        R"({"TotalScore":5.0})",
        R"({"TotalScore":"12"})",
        R"({"TotalScore":-3000000000})",
        R"({"TotalScore":5000000000})",
        R"({"TotalScore":18446744073709551615})",
    };
    for (const char* text : texts) {
        g_gameStatistics.totalScore = 0;
        MergeStatisticsJson(text);
        EXPECT_EQ(g_gameStatistics.totalScore, 0) << text;
    }
    // Inside one array only the bad elements count as 0; 7 is taken, 2.0 is not.
    MergeStatisticsJson(R"({"Bonuses":[-3000000000, 5000000000, 7, 2.0], "InGameActions":[1,2], "TotalScore":9})");
    EXPECT_EQ(g_gameStatistics.bonuses[0], 0);
    EXPECT_EQ(g_gameStatistics.bonuses[1], 0);
    EXPECT_EQ(g_gameStatistics.bonuses[2], 7);
    EXPECT_EQ(g_gameStatistics.bonuses[3], 0);
    EXPECT_EQ(g_gameStatistics.inGameActions, (std::array<int32_t, 4> {1, 2, 0, 0}));
    EXPECT_EQ(g_gameStatistics.totalScore, 9);
}

TEST_F(Statistics, BadDocumentsChangeNothing)
{
    g_gameStatistics.chains[2] = 4;
    g_gameStatistics.totalScore = 10;
    // A non-object root, a cut document, empty text, a bare string, 5000 nested brackets at the
    // top and inside Chains, and wrong member types. The counters set above must survive every
    // one.
    const std::string texts[] = {
        "[1, 2, 3]",
        "{\"Chains\": [1, 2",
        "",
        "\"text\"",
        std::string(5000, '['),
        "{\"Chains\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
        R"({"Chains":{"0":9}, "Bonuses":7})",
    };
    // The two messages these documents are expected to report.
    testing_support::ExpectedErrors expected({"Statistics: not a JSON document, counters kept", "Statistics: Exceeded stackLimit"});
    for (const std::string& text : texts) {
        MergeStatisticsJson(text);
        EXPECT_EQ(g_gameStatistics.chains, (std::array<int32_t, 8> {0, 0, 4, 0, 0, 0, 0, 0}));
        EXPECT_EQ(g_gameStatistics.bonuses, (std::array<int32_t, 13> {}));
        EXPECT_EQ(g_gameStatistics.totalScore, 10);
    }
}

TEST_F(Statistics, SaveResetLoadGivesTheSameCounters)
{
    GameStatistics& s = g_gameStatistics;
    for (size_t i = 0; i < s.chains.size(); ++i)
        s.chains[i] = int32_t(i * 3 + 1);
    // A bonus at the 32-bit maximum must survive the save and load unchanged.
    s.bonuses[12] = std::numeric_limits<int32_t>::max();
    s.obstacles[5] = 6;
    s.inGameActions[3] = 2;
    s.totalScore = 123456;
    const GameStatistics saved = s;
    ASSERT_TRUE(SaveStatistics());
    s = GameStatistics();
    LoadStatistics();
    EXPECT_EQ(s.chains, saved.chains);
    EXPECT_EQ(s.bonuses, saved.bonuses);
    EXPECT_EQ(s.obstacles, saved.obstacles);
    EXPECT_EQ(s.inGameActions, saved.inGameActions);
    EXPECT_EQ(s.totalScore, saved.totalScore);
}

TEST_F(Statistics, FilesThatCannotBeReadInFullAreKeptBesideThem)
{
    const struct {
        const char* what;
        std::string text; // stored scrambled
        const char* report;
    } cases[] = {
        {"cut", std::string(kFreshStatistics).substr(0, 60), "it is no JSON document"},
        {"no object", "[1, 2, 3]\n", "it is no JSON object"},
        {"a counter past 32 bits", "{ \"Chains\" : [ 5, 3000000000 ] }\n", "Chains holds a value that is no 32-bit"},
        {"trailing junk", std::string(kFreshStatistics) + "junk", "it is no JSON document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteUserFile("statistics.txt", c.text);
        testing_support::DiagnosticCapture capture;
        LoadStatistics();
        const std::string report = capture.Text();
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        EXPECT_NE(report.find("statistics.txt.unreadable-"), std::string::npos) << report;
        // The folder is emptied and the file system set up again, so each case starts without the
        // copy kept by the last.
        std::filesystem::remove_all(m_userDir);
        std::filesystem::create_directories(m_userDir);
        g_fileSystem.Init(m_dataDir, m_userDir);
    }
    // A plain document edited by hand reads as it is.
    std::ofstream(m_userDir + "/statistics.txt") << "{ \"TotalScore\" : 77 }\n";
    g_fileSystem.Init(m_dataDir, m_userDir);
    testing_support::DiagnosticCapture capture;
    LoadStatistics();
    EXPECT_NE(capture.Text().find("read as plain text"), std::string::npos);
    EXPECT_EQ(g_gameStatistics.totalScore, 77);
}

TEST_F(Statistics, MissingFileLeavesZeros)
{
    LoadStatistics();
    EXPECT_EQ(g_gameStatistics.totalScore, 0);
    EXPECT_EQ(g_gameStatistics.chains, (std::array<int32_t, 8> {}));
}

TEST_F(Statistics, CountersHoldAtTheirLimits)
{
    g_gameStatistics.chains[3] = std::numeric_limits<int32_t>::max();
    AddSaturating(g_gameStatistics.chains[3], 1);
    EXPECT_EQ(g_gameStatistics.chains[3], std::numeric_limits<int32_t>::max());
    // Counts {4, 1, 0, …}: slot 0 still reads 0 afterwards although its count is 4, and slot 1
    // stays at the maximum instead of wrapping.
    int counts[13] = {4, 1};
    g_gameStatistics.bonuses[1] = std::numeric_limits<int32_t>::max();
    AddBonusStatistics(counts);
    EXPECT_EQ(g_gameStatistics.bonuses[0], 0);
    EXPECT_EQ(g_gameStatistics.bonuses[1], std::numeric_limits<int32_t>::max());
    int32_t low = std::numeric_limits<int32_t>::min();
    AddSaturating(low, -1);
    EXPECT_EQ(low, std::numeric_limits<int32_t>::min());
}

TEST_F(Statistics, ACounterAtItsLimitStaysThereThroughAMatch)
{
    BoardFixture f(QuietBoard());
    g_gameStatistics.chains.fill(std::numeric_limits<int32_t>::max());
    // A row of three would add to chains[3], which is already at the maximum and must stay there.
    ASSERT_TRUE(f.Move({1, 2}, {0, 2})); // a row of three
    EXPECT_EQ(g_gameStatistics.chains[3], std::numeric_limits<int32_t>::max());
}

} // namespace
} // namespace shell_test
