/*
 * Reads a save whole, within a size bound, through a replaceable open function, and keeps the set
 * of saves that must not be written this session. ReadSaveBytes finds the save's node,
 * ReadWholeFile opens, checks and reads it, and ReadSaveBytes then turns a failure into a report
 * plus either a rename aside or a hold in s_heldSaves. IsSaveHeld is what the Save functions ask
 * before writing. Every open goes through s_opener, which SetSaveOpener can swap.
 */
#include "SaveFiles.h"

#include "UnreadableSaves.h"

#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int SystemOpen(const char* path, int flags) { return ::open(path, flags); }

// Used by every open in ReadWholeFile; SetSaveOpener puts SystemOpen back when given null.
SaveOpener s_opener = &SystemOpen;
// Keyed by file name, so holding a save twice leaves one entry; ReleaseHeldSaves empties it.
std::set<std::string> s_heldSaves;

// Closes the descriptor on every return of ReadWholeFile, the error returns after a successful
// open included; -1 (a failed open) is skipped.
struct FdCloser {
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The path of a file or folder node, without a folder's trailing '/'.
std::string NodePath(const FileNode& node)
{
    std::string path = node.GetPath();
    // The size check keeps a lone "/" as it is.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The file at `path`, whole, when it is no larger than kLargestSaveBytes;
// else `size` is over the bound and nothing is read. Answers why it cannot
// be read (empty when it could). O_NONBLOCK: a pipe put in a save's place
// must not stop the start.
std::string ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, uint64_t& size)
{
    size = 0;
    FdCloser file {s_opener(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return std::strerror(errno);
    struct stat st { };
    if (::fstat(file.fd, &st) != 0)
        return std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode))
        return "it is no plain file";
    size = uint64_t(st.st_size);
    // Too large: the reason stays empty and `bytes` stays empty, so the caller tells this case
    // apart only by `size`.
    if (size > kLargestSaveBytes)
        return std::string();
    bytes.reserve(size_t(size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // errno is copied first, so the reported reason is the read's own.
            const int error = errno;
            bytes.clear();
            return std::strerror(error);
        }
        if (got == 0)
            break;
        // A file that grows while it is read stays within the bound too.
        if (bytes.size() + size_t(got) > kLargestSaveBytes) {
            // `size` becomes the count so far, over the bound: with 32 MiB less 10 bytes read and
            // 65536 more arriving, the caller sees a size above kLargestSaveBytes and treats the
            // save as too large.
            size = bytes.size() + size_t(got);
            bytes.clear();
            return std::string();
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // The bytes actually read, which can differ from the fstat size when the file changed
    // meanwhile.
    size = bytes.size();
    return std::string();
}

} // namespace

SaveRead ReadSaveBytes(const std::string& fileName, std::vector<uint8_t>& bytes, bool report)
{
    // Cleared first, so every answer but Read leaves `bytes` empty.
    bytes.clear();
    // A folder by the save's name is not in the file system's index of files.
    FileNode* node = g_fileSystem.GetUserRoot().FindChild(fileName);
    // A folder found in the user root is kept, so ReadWholeFile answers EISDIR and the save is
    // held; a file, or no child, goes to the index.
    if (!node || node->IsFile())
        node = g_fileSystem.Find(fileName);
    if (!node)
        return SaveRead::Missing;
    const std::string path = NodePath(*node);
    uint64_t size = 0;
    const std::string why = ReadWholeFile(path, bytes, size);
    const bool tooLarge = why.empty() && size > kLargestSaveBytes;
    if (why.empty() && !tooLarge)
        return SaveRead::Read;
    // The early look: any failure reads as a missing save, with nothing renamed or held.
    if (!report)
        return SaveRead::Missing;
    if (tooLarge) {
        const unsigned long long got = size, most = kLargestSaveBytes;
        std::string error;
        const std::string aside = SetAsideUnreadableSave(path, error);
        if (!aside.empty()) {
            Report(Severity::Error, fileName.c_str(),
                   "%s: %llu bytes, more than any save the game writes (at most %llu are read); set aside unread as "
                   "\"%s\", the defaults are used\n",
                   fileName.c_str(), got, most, aside.c_str());
            return SaveRead::SetAside;
        }
        // The rename failed: held instead, so no write replaces the oversized file.
        HoldSave(fileName);
        Report(Severity::Error, fileName.c_str(),
               "%s: %llu bytes, more than any save the game writes (at most %llu are read), and it cannot be set aside "
               "(%s); the defaults are used, and nothing is written over it until the game starts again\n",
               fileName.c_str(), got, most, error.c_str());
        return SaveRead::Held;
    }
    // Every other reason: a failed open, a folder, a file that is no plain file, or a read error.
    HoldSave(fileName);
    Report(Severity::Error, fileName.c_str(),
           "%s: cannot be opened (%s); the defaults are used, and nothing is written over it until the game starts "
           "again\n",
           fileName.c_str(), why.c_str());
    return SaveRead::Held;
}

bool IsLargerThanAnySave(const std::string& fileName, uint64_t& size)
{
    size = 0;
    const FileNode* node = g_fileSystem.Find(fileName);
    struct stat st { };
    // A missing node or a failed stat answers false with `size` 0.
    if (!node || ::stat(node->GetPath().c_str(), &st) != 0)
        return false;
    size = uint64_t(st.st_size);
    return size > kLargestSaveBytes;
}

void HoldSave(const std::string& fileName) { s_heldSaves.insert(fileName); }

bool IsSaveHeld(const std::string& fileName) { return s_heldSaves.count(fileName) != 0; }

void ReleaseHeldSaves() { s_heldSaves.clear(); }

void SetSaveOpener(SaveOpener opener) { s_opener = opener ? opener : &SystemOpen; }
