// Starts the real game executable as a player would, with an empty data
// folder and with the sample data, and closes it the way the system does
// (SIGTERM becomes a close request).
#include "TestPaths.h"
#include "Text/StringScrambler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// How a run went: its exit, what it wrote to standard error, and the frame
// count it reports at exit ("Frames drawn: N"; -1 when missing).
struct GameRun {
    bool exitedByItself = false;
    int status = 0;
    std::string errors;
    long long frames = -1;
};

// Starts the game in `work` (its data folder is work/data) with the user
// folder under `xdg` and its standard error into `errorFile`; the process id,
// or -1.
pid_t StartGame(const fs::path& work, const fs::path& xdg, const fs::path& errorFile)
{
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    if (pid == 0) {
        if (chdir(work.c_str()) != 0 || !freopen(errorFile.c_str(), "w", stderr))
            _exit(120);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        execl(GAME_EXECUTABLE, GAME_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(121);
    }
    return pid;
}

// Waits up to `limit` for the game to end; kills it (a failure) after that.
bool WaitForExit(pid_t pid, GameRun& run, std::chrono::seconds limit, const char* what)
{
    if (WaitFor([&] { return waitpid(pid, &run.status, WNOHANG) == pid; }, limit))
        return true;
    kill(pid, SIGKILL);
    waitpid(pid, &run.status, 0);
    ADD_FAILURE() << what << " (" << limit.count() << " s)";
    return false;
}

void ReadErrors(const fs::path& errorFile, GameRun& run)
{
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const size_t at = run.errors.rfind("Frames drawn: ");
    if (at != std::string::npos)
        run.frames = std::atoll(run.errors.c_str() + at + 14);
}

fs::path UserFolder(const fs::path& xdg)
{
    return xdg / "Brindleworks" / "Pinecone1";
}

// Starts the game and lets it run frames for a while once the start-up has
// written the settings back (the title screen's third frame: a loaded
// machine needs a while for the sample data), then asks it to close with
// SIGTERM.
GameRun RunGameIn(const fs::path& work, const fs::path& xdg, const fs::path& errorFile, int runMs)
{
    GameRun run;
    const pid_t pid = StartGame(work, xdg, errorFile);
    if (pid < 0)
        return run;

    // Start-up step 3 writes the settings back, data or not.
    const fs::path settings = UserFolder(xdg) / "settings.txt";
    const bool started = WaitFor(
        [&] {
            if (!run.exitedByItself && waitpid(pid, &run.status, WNOHANG) == pid)
                run.exitedByItself = true;
            return run.exitedByItself || fs::exists(settings);
        },
        std::chrono::seconds(60));
    if (run.exitedByItself || !started) {
        if (!started) {
            kill(pid, SIGKILL);
            waitpid(pid, &run.status, 0);
            ADD_FAILURE() << "no settings.txt after 60 s";
        }
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs)); // frames run meanwhile
        kill(pid, SIGTERM);
        WaitForExit(pid, run, std::chrono::seconds(60), "the game did not end after the close request");
    }
    ReadErrors(errorFile, run);
    return run;
}

// Starts the game and waits for it to end by itself (the test mode quits
// after its last test).
GameRun RunGameToItsEnd(const fs::path& work, const fs::path& xdg, const fs::path& errorFile,
                        std::chrono::seconds limit)
{
    GameRun run;
    const pid_t pid = StartGame(work, xdg, errorFile);
    if (pid < 0)
        return run;
    run.exitedByItself = WaitForExit(pid, run, limit, "the test mode did not quit by itself");
    ReadErrors(errorFile, run);
    return run;
}

// The run lasted until the close request, ended with exit code 0 and drew
// frames; false (with the failures reported) otherwise.
bool ClosedCleanlyAfterFrames(const GameRun& run)
{
    EXPECT_FALSE(run.exitedByItself) << "the game ended by itself, status " << run.status << "\n"
                                     << run.errors;
    EXPECT_TRUE(WIFEXITED(run.status)) << "ended by signal " << (WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_GT(run.frames, 0) << run.errors;
    return !run.exitedByItself && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0 && run.frames > 0;
}

// The whole text of a file ("" when missing).
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The line of `text` that starts with `key` ("" when none).
std::string LineOf(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key, 0) == 0)
            return line;
    }
    return "";
}

// The value list of a "Key = { a, b, ... }" line as numbers.
std::vector<long long> NumbersOf(const std::string& line)
{
    std::vector<long long> numbers;
    const size_t open = line.find('{');
    if (open == std::string::npos)
        return numbers;
    std::istringstream values(line.substr(open + 1));
    for (std::string value; std::getline(values, value, ',');) {
        if (value.find_first_of("0123456789") != std::string::npos)
            numbers.push_back(std::atoll(value.c_str()));
    }
    return numbers;
}

} // namespace

TEST(RunGame, StartsWithEmptyDataRunsFramesAndClosesCleanlyOnRequest)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const fs::path work = testing_support::MakeTempDir("run-game");
    const fs::path xdg = work / "xdg";
    fs::create_directories(work / "data");
    fs::create_directories(xdg);

    const GameRun run = RunGameIn(work, xdg, work / "stderr.txt", 1500);
    if (!ClosedCleanlyAfterFrames(run))
        return;

    // Only the start-up's write-back of the settings (and the save folder's
    // empty lock file, left on purpose); nothing is saved at exit.
    for (const auto& entry : fs::recursive_directory_iterator(xdg)) {
        const fs::path name = entry.path().filename();
        EXPECT_TRUE(entry.is_directory() || name == "settings.txt" || (name == ".lock" && fs::is_empty(entry.path())))
            << "written: " << entry.path();
    }
}

// The same on the generated sample data: the start-up reads the shaders,
// images and atlases without a word and frames are drawn.
TEST(RunGame, StartsOnTheSampleDataAndDrawsFrames)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const fs::path work = testing_support::MakeTempDir("run-game-sample");
    const fs::path xdg = work / "xdg";
    fs::create_directories(xdg);
    fs::create_directory_symlink(testing_support::SampleDataDir(), work / "data");

    const GameRun run = RunGameIn(work, xdg, work / "stderr.txt", 5000);
    if (!ClosedCleanlyAfterFrames(run))
        return;
    // The frame count is the only thing the game says: no data file was
    // reported. The sound library's complaints about a missing sound card
    // are not the game's.
    std::istringstream lines(run.errors);
    std::string said;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ALSA lib ", 0) == 0 || line.rfind("Frames drawn: ", 0) == 0)
            continue;
        said += line + "\n";
    }
    EXPECT_EQ(said, "");
}

// The automatic test mode as a tester runs it: a copy of the data folder
// whose "autotests.desc" lists levels to play. The game plays them alone,
// writes one result table per test into the user folder and quits; the
// player's saves stay as the normal game left them.
TEST(RunGame, PlaysTheAutomaticTestsAloneAndLeavesThePlayersSavesAlone)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const fs::path work = testing_support::MakeTempDir("run-game-autotests");
    const fs::path xdg = work / "xdg";
    const fs::path user = UserFolder(xdg);
    fs::create_directories(xdg);
    fs::copy(testing_support::SampleDataDir(), work / "data", fs::copy_options::recursive);

    // Enabled with no tests: the start-up runs (settings written back) and
    // the game quits at once.
    WriteFile(work / "data" / "autotests.desc", "Enabled = { 1 }\n");
    const GameRun first = RunGameToItsEnd(work, xdg, work / "stderr1.txt", std::chrono::seconds(120));
    ASSERT_TRUE(first.exitedByItself) << first.errors;
    ASSERT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << first.status << "\n"
                                                                           << first.errors;
    // The settings file is stored scrambled.
    std::string before = ReadFile(user / "settings.txt");
    StringScrambler::Scramble(before);
    ASSERT_NE(before, "") << first.errors;

    // Two runs of a level without a chip goal, one of a diamonds level, and
    // a test with no runs (skipped, its table written empty).
    WriteFile(work / "data" / "autotests.desc", R"(Enabled = { 1 }
<AutoTest>
{
   Level = { 11, 0 }
   Runs = { 2 }
}
<AutoTest>
{
   Level = { 5, 0 }
   Runs = { 1 }
}
<AutoTest>
{
   Level = { 2, 0 }
   Runs = { 0 }
}
)");
    const GameRun second = RunGameToItsEnd(work, xdg, work / "stderr2.txt", std::chrono::seconds(600));
    ASSERT_TRUE(second.exitedByItself) << second.errors;
    ASSERT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 0) << second.status << "\n"
                                                                             << second.errors;

    struct Expected {
        const char* prefix;
        int rows;
    };
    const Expected tables[] = {{"autotest_011_", 2}, {"autotest_005_", 1}, {"autotest_002_", 0}};
    const std::string header = "Moves\t% chips\t% objects\t% obstacles\t% drops\tCompleteMoves\t\r\n";
    const std::regex row(R"((-?[0-9]+\t){6}\r\n)");
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(user))
        written.push_back(entry.path().filename().string());
    for (const Expected& table : tables) {
        SCOPED_TRACE(table.prefix);
        std::vector<std::string> files;
        for (const std::string& name : written) {
            if (name.rfind(table.prefix, 0) == 0)
                files.push_back(name);
        }
        ASSERT_EQ(files.size(), 1u);
        // "autotest_NNN_YYYYMMDDhhmmss.txt"
        EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(autotest_[0-9]{3}_[0-9]{14}\.txt)"))) << files[0];
        const std::string text = ReadFile(user / files[0]);
        ASSERT_EQ(text.substr(0, header.size()), header);
        std::vector<std::string> rows;
        for (size_t at = header.size(); at < text.size();) {
            const size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "a row without CR LF: " << text.substr(at);
            rows.push_back(text.substr(at, end + 2 - at));
            at = end + 2;
        }
        ASSERT_EQ(rows.size(), size_t(table.rows)) << text;
        for (const std::string& r : rows) {
            EXPECT_TRUE(std::regex_match(r, row)) << r;
            // Level 11 has no chip goal: its column says so.
            if (std::string(table.prefix) == "autotest_011_") {
                EXPECT_EQ(r.substr(r.find('\t') + 1, 5), "-100\t") << r;
            }
        }
    }

    // Nothing of the player's was spent or written: the settings are as the
    // first run left them (money, lives refill, pack progress) and no
    // profile or statistics file appeared.
    std::string after = ReadFile(user / "settings.txt");
    StringScrambler::Scramble(after);
    const std::vector<long long> moneyBefore = NumbersOf(LineOf(before, "Money"));
    const std::vector<long long> moneyAfter = NumbersOf(LineOf(after, "Money"));
    ASSERT_GE(moneyBefore.size(), 3u) << before;
    ASSERT_EQ(moneyAfter.size(), moneyBefore.size()) << after;
    EXPECT_EQ(moneyAfter[0], moneyBefore[0]);
    EXPECT_EQ(moneyAfter[2], moneyBefore[2]);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(user / "players.txt"));
    EXPECT_FALSE(fs::exists(user / "statistics.txt"));
}
