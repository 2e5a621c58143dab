#include "FileLock.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileLock;

// One holder at a time, within a process as between two; released, the
// file is free again, and the lock file stays where it was.
TEST(FileLock, OneHolderAtATimeInOneProcess)
{
    const std::string path = testing_support::MakeTempDir("file-lock") + "/.lock";
    FileLock first;
    FileLock second;
    EXPECT_EQ(first.Take(path), FileLock::Result::Taken);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(first.Path(), path);
    EXPECT_EQ(second.Take(path), FileLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_EQ(second.Take(path), FileLock::Result::Taken);
    EXPECT_TRUE(std::filesystem::exists(path));

    std::string error;
    FileLock nowhere;
    EXPECT_EQ(nowhere.Take(path + "-missing/.lock", &error), FileLock::Result::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(nowhere.IsHeld());
}

// Another process holds the file; killed (no release of its own), it leaves
// no lock behind.
TEST(FileLock, AKilledHolderLeavesNoLockBehind)
{
    const std::string path = testing_support::MakeTempDir("file-lock-kill") + "/.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held;
        const char taken = held.Take(path) == FileLock::Result::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(taken, 'y');

    FileLock mine;
    EXPECT_EQ(mine.Take(path), FileLock::Result::HeldElsewhere);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(mine.Take(path), FileLock::Result::Taken);
}
