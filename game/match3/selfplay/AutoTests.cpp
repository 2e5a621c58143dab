/*
 * Holds the parsed test list, the index of the test in play and the clock that names result files.
 * Read fills one AutoTest from a section, and AddResultRow appends a tab-separated row after a
 * run. SaveResults moves rows into a new file under the user root once kRowsPerFile have gathered,
 * or at once when forced; a failed write keeps the rows for a later save.
 */
#include "AutoTests.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "levels/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool g_autoTestEnabled = false;
std::vector<AutoTest> g_autoTests;
int g_autoTestIndex = 0;
bool g_autoTestForceStop = false;

namespace {

std::time_t SystemClock()
{
    return std::time(nullptr);
}

AutoTestClock s_clock = &SystemClock;

// Names tried for one second's file before the save gives up.
constexpr int kMaxNamesPerSecond = 1000;

// A share as a whole percent, cut toward zero; the tiny nudge keeps a share
// such as 7/10, a little under 0.7 as a float, at 70.
int WholePercent(float share)
{
    // Example: a share of -1 gives p = -100, nudged to -100.0001 and cut to -100; a share of 0.5
    // gives 50.
    const double p = double(share) * 100.0;
    return int(p + (p >= 0.0 ? 1e-4 : -1e-4));
}

} // namespace

void AutoTest::Read(const ConfigFile& section)
{
    std::vector<int> numbers;
    // The level changes only when the list holds exactly two numbers; otherwise the default stays.
    if (section.GetIntList("Level", numbers) && numbers.size() == 2)
        level = LevelId {numbers[0], numbers[1]};
    section.GetInt("Runs", runs);
    // Clamped only when the key is read: 150 becomes 100 and -5 becomes 0.
    if (section.GetInt("GoodHintsPctg", goodHintsPctg))
        goodHintsPctg = std::clamp(goodHintsPctg, 0, 100);
    section.GetBool("AddEndLevelBonus", addEndLevelBonus);
    section.GetIntList("Boosters", boosters);
}

void AutoTest::AddResultRow()
{
    const LevelRules& rules = g_levelRules;
    const int columns[] = {
        rules.movesMade,
        WholePercent(rules.GetChipsProgress()),
        WholePercent(rules.GetObjectsProgress()),
        WholePercent(rules.GetObstaclesProgress()),
        WholePercent(rules.GetDropsProgress()),
        rules.goalsDoneAtMoves,
    };
    std::string row;
    // Each value, the last one too, is followed by a tab, so the row lines up with the six header
    // columns in the same order.
    for (int value : columns)
        row += std::to_string(value) + "\t";
    rows.push_back(row + "\r\n");
}

std::string AutoTest::WriteHeader()
{
    std::string header;
    for (const char* name : {"Moves", "% chips", "% objects", "% obstacles", "% drops", "CompleteMoves"})
        header += std::string(name) + "\t";
    return header + "\r\n";
}

bool AutoTest::SaveResults(bool force)
{
    if (!force && rows.size() < kRowsPerFile)
        return true;
    // Runs a multiple of 50 have all gone out already: no empty table after them.
    if (force && rows.empty() && (wroteFile || levelMissing))
        return true;
    // Unforced, rows.size() is at least kRowsPerFile here, so the last kRowsPerFile rows go out
    // and any older ones stay. Forced with no rows, count is 0 and the file holds the header
    // alone.
    const size_t count = force ? rows.size() : kRowsPerFile;
    std::string text = WriteHeader();
    for (size_t i = rows.size() - count; i < rows.size(); ++i)
        text += rows[i];

    FileNode& user = g_fileSystem.GetUserRoot();
    // Two files in the same second (of this test, or of another copy of the
    // game on the same folder at the same moment) would share a name: the
    // file is only created where none is, and a taken name takes a number.
    const std::string base = AutoTestFileName(level, s_clock());
    std::string name = base;
    FileNode::NewFile made = FileNode::NewFile::Exists;
    // made starts as Exists so the first pass tries base. Each taken name leads to the next one,
    // base_2 up to base_999, and any other result of CreateNewFile ends the loop.
    for (int n = 2; made == FileNode::NewFile::Exists && n <= kMaxNamesPerSecond; ++n) {
        made = user.CreateNewFile(name, text.data(), text.size());
        if (made == FileNode::NewFile::Exists)
            name = base.substr(0, base.size() - 4) + "_" + std::to_string(n) + ".txt";
    }
    if (made != FileNode::NewFile::Created) {
        Report(Severity::Error, "AutoTest", "AutoTest: \"%s\" could not be written; its %zu rows are kept\n",
               name.c_str(), count);
        return false;
    }
    rows.erase(rows.end() - std::ptrdiff_t(count), rows.end());
    wroteFile = true;
    return true;
}

std::string AutoTestFileName(const LevelId& level, std::time_t when)
{
    std::tm local {};
    // localtime_r gives local time with years counted from 1900 and months from 0, hence the
    // corrections in the format call.
    localtime_r(&when, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string digits = std::to_string(level.number);
    // Two steps pad the number to three digits: 7 becomes "007", 42 becomes "042", and 123 stays.
    if (level.number < 10)
        digits = "0" + digits;
    if (level.number < 100)
        digits = "0" + digits;
    return "autotest_" + digits + "_" + stamp + ".txt";
}

void SetAutoTestClock(AutoTestClock clock)
{
    s_clock = clock ? clock : &SystemClock;
}

void AddAutoTest(const ConfigFile& section)
{
    AutoTest test;
    test.Read(section);
    g_autoTests.push_back(std::move(test));
}

void LoadAutoTestsFrom(const ConfigFile& document)
{
    document.GetBool("Enabled", g_autoTestEnabled);
    ConfigFile body;
    // Only sections named <AutoTest> count. Existing entries of g_autoTests are kept and the new
    // ones appended; one ConfigFile is reused through SetText.
    for (const ConfigSection& section : document.sections) {
        if (section.name != "<AutoTest>")
            continue;
        body.SetText(section.body);
        AddAutoTest(body);
    }
    g_autoTestIndex = 0;
    g_autoTestForceStop = false;
}

namespace {

bool ReadAutoTestsText(const std::string& fileName, std::string& text)
{
    FileNode* node = g_fileSystem.Find(fileName);
    return node && node->ReadText(text, false);
}

} // namespace

void LoadAutoTests(const std::string& fileName)
{
    std::string text;
    // Without a readable file, the test list and g_autoTestEnabled stay as they are; only the
    // index and the stop flag restart.
    if (!ReadAutoTestsText(fileName, text)) {
        g_autoTestIndex = 0;
        g_autoTestForceStop = false;
        return; // no file: the normal game
    }
    LoadAutoTestsFrom(ConfigFile(std::move(text)));
}

bool AutoTestModeIn(const std::string& fileName)
{
    std::string text;
    bool enabled = false;
    if (ReadAutoTestsText(fileName, text))
        ConfigFile(std::move(text)).GetBool("Enabled", enabled);
    return enabled;
}

void SaveStoppedAutoTests()
{
    for (AutoTest& test : g_autoTests)
        if (!test.rows.empty())
            test.SaveResults(true);
}

AutoTest* CurrentAutoTest()
{
    // Covers a negative index and one at or past the end, as after the last test.
    if (g_autoTestIndex < 0 || size_t(g_autoTestIndex) >= g_autoTests.size())
        return nullptr;
    return &g_autoTests[size_t(g_autoTestIndex)];
}
