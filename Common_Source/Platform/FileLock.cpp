#include "FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::Take(const std::string& path, std::string* error)
{
    Release();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error)
            *error = std::strerror(errno);
        return Result::Failed;
    }
    // flock, not fcntl: its lock belongs to this open file, so a second
    // holder in the same process is refused as one in another process is.
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return Result::HeldElsewhere;
        if (error)
            *error = std::strerror(why);
        return Result::Failed;
    }
    m_fd = fd;
    m_path = path;
    return Result::Taken;
}

void FileLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the file drops its lock
    m_fd = -1;
    m_path.clear();
}

} // namespace platform
