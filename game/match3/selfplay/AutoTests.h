#pragma once
// The automatic test mode: "autotests.desc" lists levels the game plays by
// itself a given number of times; after each run a row of the level's
// result is kept, and the rows go out as tab-separated files into the user
// folder ("autotest_<level>_<date and time>.txt"). The driver scenes are in
// the game shell (AutoTestScenes.h); the board that plays is AutoPlayField.
#include "records/LevelId.h"

#include <ctime>
#include <string>
#include <vector>

class ConfigFile;

struct AutoTest {
    // Rows kept before a file goes out without being forced.
    static constexpr size_t kRowsPerFile = 50;

    LevelId level {-1, 0};
    int runs = 0;
    // Randomness of the move pick: 0 always plays the best move.
    int goodHintsPctg = 0;
    bool addEndLevelBonus = false;
    std::vector<int> boosters; // read and kept, not used by the runs
    int runsDone = 0;
    std::vector<std::string> rows; // not written yet
    bool wroteFile = false;
    // Its level does not load: skipped, and no header-only file for it.
    bool levelMissing = false;

    // The keys of one <AutoTest> section over the defaults.
    void Read(const ConfigFile& section);
    // One row of the level's result now: moves made, % chips, % objects,
    // % obstacles, % drops (-100 for a goal the level does not have), the
    // moves at which the goals were complete (-1: never).
    void AddResultRow();
    // Unless forced, nothing before kRowsPerFile rows; then the header and
    // the rows (all when forced, else the last kRowsPerFile) into a new file,
    // and the written rows dropped. A forced save without rows writes the
    // header alone, and only for a test that wrote no file yet and whose
    // level is not missing.
    // False when the file could not be written (the rows are kept).
    bool SaveResults(bool force);
    static std::string WriteHeader();
};

// Set by "Enabled" in "autotests.desc"; the start-up, loading scene and
// level loader branch on it.
extern bool g_autoTestEnabled;
extern std::vector<AutoTest> g_autoTests;
extern int g_autoTestIndex;
// The player asked to stop (the pause button of the test scene).
extern bool g_autoTestForceStop;

// Reads the file (plain text) through the file system: "Enabled" and every
// <AutoTest> section; the index and the force stop start over. A missing file
// leaves the normal game.
void LoadAutoTests(const std::string& fileName);
// Whether the file turns the test mode on ("Enabled"), read before the tests
// are: the start-up decides on the saves' lock with it (LoadAutoTests comes
// later). False without the file.
bool AutoTestModeIn(const std::string& fileName);
// The same from a document (the tests' way in).
void LoadAutoTestsFrom(const ConfigFile& document);
void AddAutoTest(const ConfigFile& section);

// The program stops in the middle of the tests (a closed window, SIGTERM,
// Ctrl+C): the rows of the runs already played go out, each test's as a
// forced save writes them. A test without rows left writes nothing here (a
// run in play has no row yet).
void SaveStoppedAutoTests();

// The test named by g_autoTestIndex, or null.
AutoTest* CurrentAutoTest();

// The wall clock the result file names are stamped with (tests pin it).
using AutoTestClock = std::time_t (*)();
void SetAutoTestClock(AutoTestClock clock);
// "autotest_" + level number (three digits) + "_" + YYYYMMDDhhmmss + ".txt".
std::string AutoTestFileName(const LevelId& level, std::time_t when);
