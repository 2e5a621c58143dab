#pragma once
#include "DecodedImage.h"
#include "Core/Diagnostics.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Image files decoded ahead on a few worker threads while the main thread
// goes on (the texture cache prefetches what a scene is about to bind). The
// workers only decode bytes handed to them: they never touch the file
// system, GL or a global; their reports are kept with the image and made on
// the main thread when it takes the image, so they come out where a decode
// on the spot would have made them.
//
//   queue.Submit("back0.jpg", "jpg", std::move(bytes));   // main thread
//   ...
//   ImageDecodeQueue::Result r;
//   if (queue.Take("back0.jpg", r)) ...                  // waits if needed
//
// Threads start at the first submission and are joined by Stop (at the
// engine's shutdown) or the destructor.
class ImageDecodeQueue {
public:
    // What a worker left: the image (without pixels when the file could not
    // be decoded) and the reports its decoder made.
    struct Result {
        DecodedImage image;
        std::vector<std::pair<Severity, std::string>> reports;
        std::vector<std::string> areas;
    };

    explicit ImageDecodeQueue(int threadCount = 2);
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    // Queues the decode of a file's bytes under its name, with the decoder of
    // the lower-case extension; nothing when that name is already queued or
    // decoded and not taken.
    void Submit(const std::string& name, const std::string& extension, std::vector<std::uint8_t> bytes);
    // True while the name is queued, being decoded, or decoded and not taken.
    bool Has(const std::string& name) const;
    // The decode of that name, waiting for it to end; false (nothing waited
    // for) when the name was never submitted or was taken already.
    bool Take(const std::string& name, Result& result);
    // Take without waiting: false, and the decode left in place, while it
    // still runs.
    bool TryTake(const std::string& name, Result& result);
    // Forgets the name's decode without waiting: a queued one never runs, a
    // running one is thrown away when it ends.
    void Discard(const std::string& name);
    // Passes a result's reports on to the current sink, in order.
    static void Replay(const Result& result);
    // Drops the queued decodes, lets the running ones end and joins the
    // threads; a later Submit starts them again.
    void Stop();

    // Decodes handed out by Take so far (for tests and benchmarks).
    int TakenCount() const;

private:
    struct Job;
    void Work();
    bool TakeLocked(const std::string& name, Result& result, bool wait, std::unique_lock<std::mutex>& lock);

    const int m_threadCount;
    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::deque<std::shared_ptr<Job>> m_queue;
    std::map<std::string, std::shared_ptr<Job>> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
    int m_taken = 0;
};
