/*
 * Decodes images on worker threads, keyed by name. Submit adds a job to the name map and the queue
 * and starts workers when none run. A worker pops a job, decodes it outside the lock while
 * catching its diagnostics, then marks it done and wakes waiters. Take waits for a named job,
 * TryTake returns only a finished one, and both remove it from the map. Replay reissues the caught
 * diagnostics on the caller's thread.
 */
#include "ImageDecodeQueue.h"

#include "ImageDecoders.h"

// The map, the queue and the running worker share the job, so a job discarded during its decode
// stays alive until the worker finishes.
struct ImageDecodeQueue::Job {
    std::string name;
    std::string extension;
    std::vector<std::uint8_t> bytes;
    Result result;
    bool done = false;
};

namespace {

// Keeps a worker's reports for the main thread.
class CollectingSink : public DiagnosticSink {
public:
    explicit CollectingSink(ImageDecodeQueue::Result& result) : m_result(result) { }
    void Write(const Diagnostic& diagnostic) override
    {
        // reports and areas are parallel lists filled at the same index, which Replay relies on.
        m_result.reports.emplace_back(diagnostic.severity, diagnostic.text);
        m_result.areas.emplace_back(diagnostic.area);
    }

private:
    ImageDecodeQueue::Result& m_result;
};

} // namespace

ImageDecodeQueue::ImageDecodeQueue(int threadCount) : m_threadCount(threadCount > 0 ? threadCount : 1) { }

ImageDecodeQueue::~ImageDecodeQueue() { Stop(); }

void ImageDecodeQueue::Submit(const std::string& name, const std::string& extension,
                              std::vector<std::uint8_t> bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A name that is pending, or finished but not yet taken, is ignored along with its new bytes.
    if (m_jobs.count(name))
        return;
    auto job = std::make_shared<Job>();
    job->name = name;
    job->extension = extension;
    job->bytes = std::move(bytes);
    m_jobs.emplace(name, job);
    m_queue.push_back(job);
    // This also restarts workers after a Stop, which emptied the thread list.
    if (m_threads.empty()) {
        m_stopping = false;
        for (int i = 0; i < m_threadCount; ++i)
            m_threads.emplace_back([this] { Work(); });
    }
    m_queued.notify_one();
}

bool ImageDecodeQueue::Has(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.count(name) != 0;
}

bool ImageDecodeQueue::Take(const std::string& name, Result& result)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return TakeLocked(name, result, true, lock);
}

bool ImageDecodeQueue::TryTake(const std::string& name, Result& result)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return TakeLocked(name, result, false, lock);
}

bool ImageDecodeQueue::TakeLocked(const std::string& name, Result& result, bool wait,
                                  std::unique_lock<std::mutex>& lock)
{
    auto it = m_jobs.find(name);
    if (it == m_jobs.end())
        return false;
    std::shared_ptr<Job> job = it->second;
    // TryTake gives up on an unfinished job but leaves it in the map for a later call.
    if (!wait && !job->done)
        return false;
    // The wait releases the lock, so workers can finish this job and others in the meantime.
    m_finished.wait(lock, [&job] { return job->done; });
    m_jobs.erase(name);
    result = std::move(job->result);
    ++m_taken;
    return true;
}

void ImageDecodeQueue::Discard(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_jobs.find(name);
    if (it == m_jobs.end())
        return;
    const std::shared_ptr<Job> job = it->second;
    // A job that is already running is no longer found by name but still finishes; its result is
    // dropped with its last shared owner.
    m_jobs.erase(it);
    for (auto queued = m_queue.begin(); queued != m_queue.end(); ++queued) {
        if (*queued == job) {
            m_queue.erase(queued);
            break;
        }
    }
}

void ImageDecodeQueue::Replay(const Result& result)
{
    for (size_t i = 0; i < result.reports.size(); ++i)
        Report(result.reports[i].first, result.areas[i].c_str(), "%s", result.reports[i].second.c_str());
}

void ImageDecodeQueue::Stop()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Queued decodes that no worker started are dropped; a Take of one
        // answers false from now on and the caller decodes on the spot.
        for (const auto& job : m_queue)
            m_jobs.erase(job->name);
        m_queue.clear();
        // Threads are joined outside the lock because each worker needs the mutex to see the stop
        // flag and to store its result.
        threads.swap(m_threads);
    }
    m_queued.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.clear();
}

int ImageDecodeQueue::TakenCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_taken;
}

void ImageDecodeQueue::Work()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = m_queue.front();
            m_queue.pop_front();
        }
        // Outside the lock: the job is this worker's alone until done is set.
        Result result;
        {
            CollectingSink sink(result);
            ScopedThreadDiagnosticSink scoped(sink);
            result.image = DecodeImage(job->extension, job->bytes.data(), job->bytes.size());
        }
        // The encoded bytes are freed as soon as decoding ends, not when the job is taken.
        std::vector<std::uint8_t>().swap(job->bytes);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            job->result = std::move(result);
            job->done = true;
        }
        m_finished.notify_all();
    }
}
