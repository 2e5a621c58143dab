// Starts the real game executable as a player would, with an empty data
// folder and with the sample data, and closes it the way the system does
// (SIGTERM becomes a close request).
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
// folder under `xdg`, lets it run frames for a while once the start-up has
// written the settings back (the title screen's third frame: a loaded
// machine needs a while for the sample data), then asks it to close with
// SIGTERM.
GameRun RunGameIn(const fs::path& work, const fs::path& xdg, const fs::path& errorFile, int runMs)
{
    GameRun run;
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return run;
    }
    if (pid == 0) {
        if (chdir(work.c_str()) != 0 || !freopen(errorFile.c_str(), "w", stderr))
            _exit(120);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        execl(GAME_EXECUTABLE, GAME_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(121);
    }

    // Start-up step 3 writes the settings back, data or not.
    const fs::path settings = xdg / "Brindleworks" / "Pinecone1" / "settings.txt";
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
        if (!WaitFor([&] { return waitpid(pid, &run.status, WNOHANG) == pid; }, std::chrono::seconds(60))) {
            kill(pid, SIGKILL);
            waitpid(pid, &run.status, 0);
            ADD_FAILURE() << "the game did not end after the close request";
        }
    }
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const size_t at = run.errors.rfind("Frames drawn: ");
    if (at != std::string::npos)
        run.frames = std::atoll(run.errors.c_str() + at + 14);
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

// What the sample data does not give the map yet: its layout, drawables
// and comics (the map's sample data comes with the map's own work).
bool IsStillMissing(const std::string& line)
{
    for (const char* pending : {"(scene Map)", "MapScene: \"rect_map_border\"", "ComicsScene: \"rect_scene_border\"",
                                "\"mapdecals.desc\" is missing", "\"comics.desc\" is missing"}) {
        if (line.find(pending) != std::string::npos)
            return true;
    }
    return false;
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

    // Only the start-up's write-back of the settings; nothing is saved at exit.
    for (const auto& entry : fs::recursive_directory_iterator(xdg))
        EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "settings.txt")
            << "written: " << entry.path();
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
        if (line.rfind("ALSA lib ", 0) == 0 || line.rfind("Frames drawn: ", 0) == 0 || IsStillMissing(line))
            continue;
        said += line + "\n";
    }
    EXPECT_EQ(said, "");
}
