#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

// Work handed to the main thread: each entry holds two objects; the frame
// loop runs at most one entry per frame (both objects' Run, then deletes
// both). The lock is only tried by the frame loop, never waited for there.
class MainThreadTask {
public:
    virtual ~MainThreadTask() = default;
    virtual void Run() = 0;
};

class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    // Entries still queued at exit are deleted without running.
    ~MainThreadQueue() = default;

    // Queues an entry (either object may be null); any thread.
    void Add(std::unique_ptr<MainThreadTask> first, std::unique_ptr<MainThreadTask> second);
    // Runs and deletes the first entry; returns at once when the lock is held.
    void RunOne();
    size_t Count();
    bool IsBusy() const { return m_busy; }

private:
    struct Entry {
        std::unique_ptr<MainThreadTask> first;
        std::unique_ptr<MainThreadTask> second;
    };
    // Recursive: a task may queue further work while it runs.
    std::recursive_mutex m_lock;
    std::list<Entry> m_entries;
    bool m_busy = false;
};

extern MainThreadQueue g_mainThreadQueue;
