/*
 * A first-in, first-out queue of task pairs: Add fills it from any thread, and each RunOne call
 * takes one entry.
 */
#include "App/MainThreadQueue.h"

void MainThreadQueue::Add(std::unique_ptr<MainThreadTask> first, std::unique_ptr<MainThreadTask> second)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_entries.push_back(Entry {std::move(first), std::move(second)});
}

void MainThreadQueue::RunOne()
{
    // If another thread holds the lock, this frame skips the queue. The lock stays held while
    // tasks run, so other threads' Add calls wait for them.
    std::unique_lock<std::recursive_mutex> hold(m_lock, std::try_to_lock);
    if (!hold.owns_lock())
        return;
    const bool wasBusy = m_busy;
    // The previous value is restored, so a nested RunOne does not clear m_busy early.
    m_busy = true;
    if (!m_entries.empty()) {
        // Unlinked before it runs, so a task that runs the queue again cannot
        // take the same entry twice.
        Entry entry = std::move(m_entries.front());
        m_entries.pop_front();
        if (entry.first)
            entry.first->Run();
        if (entry.second)
            entry.second->Run();
        // Both tasks are destroyed while the lock is still held.
        entry.first.reset();
        entry.second.reset();
    }
    m_busy = wasBusy;
}

size_t MainThreadQueue::Count()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_entries.size();
}
