/*
 * Checks MainThreadQueue, whose entries each hold a first task and an optional second one. RunOne
 * takes the oldest entry, runs its tasks in order and deletes both. Entries still queued when the
 * queue is destroyed are deleted without being run.
 */
#include "App/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Logs both its run and its destruction, so the log shows order and ownership.
struct Task : MainThreadTask {
    Task(std::string n, std::vector<std::string>* l) : name(std::move(n)),
                                                       log(l) { }
    ~Task() override { log->push_back("delete " + name); }
    void Run() override { log->push_back("run " + name); }
    std::string name;
    std::vector<std::string>* log;
};
} // namespace

TEST(MainThreadQueue, RunsOneEntryPerCallBothObjectsThenDeletesThem)
{
    std::vector<std::string> log;
    {
        MainThreadQueue queue;
        queue.RunOne(); // empty: nothing
        queue.Add(std::make_unique<Task>("a1", &log), std::make_unique<Task>("a2", &log));
        // A null second task is accepted; that entry runs only its first.
        queue.Add(std::make_unique<Task>("b1", &log), nullptr);
        queue.Add(std::make_unique<Task>("c1", &log), std::make_unique<Task>("c2", &log));
        EXPECT_EQ(queue.Count(), 3u);
        queue.RunOne();
        EXPECT_EQ(log, (std::vector<std::string> {"run a1", "run a2", "delete a1", "delete a2"}));
        EXPECT_EQ(queue.Count(), 2u);
        EXPECT_FALSE(queue.IsBusy());
        queue.RunOne();
        // Clearing after the b entry has run leaves only what the destructor does to the c entry.
        log.clear();
    }
    // Left at exit: deleted without running.
    EXPECT_EQ(log.size(), 2u);
    for (const std::string& entry : log)
        EXPECT_EQ(entry.rfind("delete", 0), 0u) << entry;
}
