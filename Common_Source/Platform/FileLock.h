#pragma once
#include <string>

// An advisory lock on a file, held by this object for as long as it lives (or
// until Release). The system drops it when the process ends, however it ends
// (a crash, SIGKILL), so a lock left by a dead process never stands in the
// way. Two objects, in one process or in two, never hold one file at once.
namespace platform {

class FileLock {
public:
    enum class Result {
        Taken,         // this object holds the file now
        HeldElsewhere, // another holder has it
        Failed,        // the file could not be opened or locked
    };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Opens the file (creating it, empty, when missing) and locks it without
    // waiting; a lock held before is released first. On Failed, *error gets
    // the system's reason.
    Result Take(const std::string& path, std::string* error = nullptr);
    void Release();

    bool IsHeld() const { return m_fd >= 0; }
    // The file held; empty when none.
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace platform
