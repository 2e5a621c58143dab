// Starts the real game executable as a player would, with an empty data
// folder, and closes it the way the system does (SIGTERM becomes a close
// request).
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

} // namespace

TEST(RunGame, StartsWithEmptyDataRunsFramesAndClosesCleanlyOnRequest)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const fs::path work = testing_support::MakeTempDir("run-game");
    const fs::path xdg = work / "xdg";
    fs::create_directories(work / "data");
    fs::create_directories(xdg);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir(work.c_str()) != 0)
            _exit(120);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        execl(GAME_EXECUTABLE, GAME_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(121);
    }

    // The user folder is made right after the window, before the first frame.
    const fs::path user = xdg / "Brindleworks" / "Pinecone1";
    int status = 0;
    bool exited = false;
    const bool started = WaitFor(
        [&] {
            if (!exited && waitpid(pid, &status, WNOHANG) == pid)
                exited = true;
            return exited || fs::is_directory(user);
        },
        std::chrono::seconds(60));
    ASSERT_FALSE(exited) << "the game ended by itself, status " << status;
    ASSERT_TRUE(started) << "no user folder after 60 s";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // frames run meanwhile

    kill(pid, SIGTERM);
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(60));
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game did not end after the close request";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Nothing is saved at exit (and nothing else wrote there either).
    for (const auto& entry : fs::recursive_directory_iterator(xdg))
        EXPECT_TRUE(entry.is_directory()) << "written: " << entry.path();
}
