#include "Files/FileNode.h"

#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Files/TextDecoding.h"
#include "Text/StringScrambler.h"
#include "Text/TextUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Closes a descriptor when it goes out of scope.
struct FdCloser {
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct DirCloser {
    DIR* dir = nullptr;
    ~DirCloser()
    {
        if (dir)
            ::closedir(dir);
    }
};

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const uint8_t* data, size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, data, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

// The mode of a file the game makes: read and write for its owner always,
// read for others as the umask allows (0644 under the usual 022, 0600 under
// 077). umask() can only be read by setting it; no other thread of the game
// creates files meanwhile.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return (0644 & ~mask) | 0600;
}

bool IsPlainFileName(const std::string& name)
{
    return name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

FileNode::FileNode(FileSystem* owner, FileNode* parent, std::string name, bool isFile)
    : m_owner(owner),
      m_parent(parent),
      m_isFile(isFile),
      m_name(std::move(name)),
      m_key(ToLowerAscii(m_name))
{
}

std::string FileNode::GetPath() const
{
    if (!m_parent)
        return m_name;
    std::string path = m_parent->GetPath();
    if (path.empty() || path.back() != '/')
        path += '/';
    path += m_name;
    if (!m_isFile)
        path += '/';
    return path;
}

std::string FileNode::GetExtension() const { return GetFileExtension(m_name); }

void FileNode::OpenDirectory(const std::string& path, Depth depth)
{
    m_children.clear();
    m_name = path;
    m_key = ToLowerAscii(path);
    ScanDirectory(depth);
}

void FileNode::ScanDirectory(Depth depth)
{
    if (m_isFile || m_name.empty())
        return;
    DirCloser dir {::opendir(GetPath().c_str())};
    if (!dir.dir)
        return;
    const int dirFd = ::dirfd(dir.dir);
    // The listing is sorted so that the same folders always give the same
    // index order (and the same winner between two files of one name).
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* entry = ::readdir(dir.dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st { };
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            // Links to files are files; links to folders are not followed.
            if (::fstatat(dirFd, name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode))
                continue;
        } else if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            continue; // devices, pipes and sockets are no resources
        }
        entries.emplace_back(name, !S_ISDIR(st.st_mode));
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const std::string ka = ToLowerAscii(a.first), kb = ToLowerAscii(b.first);
        return ka != kb ? ka < kb : a.first < b.first;
    });
    // Folders stay known by name (a save's name taken by a folder is then
    // reported as such) but, for OwnFilesOnly, are not looked into.
    for (const auto& [name, isFile] : entries)
        AddChild(name, isFile, depth == Depth::WholeTree);
}

FileNode* FileNode::AddChild(const std::string& name, bool isFile, bool scanFolder)
{
    auto node = std::make_unique<FileNode>(m_owner, this, name, isFile);
    if (node->m_key == "thumbs.db")
        return nullptr;
    auto at = std::lower_bound(m_children.begin(), m_children.end(), node->m_key,
                               [](const std::unique_ptr<FileNode>& c, const std::string& key) { return c->m_key < key; });
    FileNode* raw = m_children.insert(at, std::move(node))->get();
    if (isFile) {
        if (m_owner)
            m_owner->AddToIndex(raw);
    } else if (scanFolder) {
        raw->ScanDirectory();
    }
    return raw;
}

FileNode* FileNode::FindChild(const std::string& name) const
{
    const std::string key = ToLowerAscii(name);
    auto at = std::lower_bound(m_children.begin(), m_children.end(), key,
                               [](const std::unique_ptr<FileNode>& c, const std::string& k) { return c->m_key < k; });
    return (at != m_children.end() && (*at)->m_key == key) ? at->get() : nullptr;
}

void FileNode::RemoveChild(FileNode* child)
{
    if (m_owner)
        m_owner->RemoveFromIndex(child);
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [child](const std::unique_ptr<FileNode>& c) { return c.get() == child; }),
                     m_children.end());
}

bool FileNode::ReadText(std::string& out, bool descramble)
{
    out.clear();
    if (!m_isFile)
        return false;
    LoadBytes();
    DecodeText(m_bytes.data(), m_bytes.size(), out, descramble);
    FreeBytes();
    return !out.empty();
}

bool FileNode::ReadTextW(std::u16string& out, bool descramble)
{
    out.clear();
    if (!m_isFile)
        return false;
    LoadBytes();
    DecodeTextW(m_bytes.data(), m_bytes.size(), out, descramble);
    FreeBytes();
    return !out.empty();
}

void FileNode::LoadBytes()
{
    if (!m_isFile || !m_bytes.empty())
        return;
    FdCloser file {::open(GetPath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return;
    struct stat st { };
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return; // unreadable: the bytes stay empty
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    m_bytes = std::move(bytes);
}

void FileNode::FreeBytes() { std::vector<uint8_t>().swap(m_bytes); }

template <typename Write>
bool FileNode::WriteChildFile(const std::string& name, Write write)
{
    if (m_isFile || name.empty())
        return false;
    if (!m_parent && m_name.empty()) {
        Report(Severity::Error, "Files", "Cannot write '%s': no folder set\n", name.c_str());
        return false;
    }
    if (!IsPlainFileName(name)) {
        Report(Severity::Error, "Files", "Cannot write '%s': not a plain file name\n", name.c_str());
        return false;
    }
    FileNode* child = FindChild(name);
    if (child && !child->IsFile()) {
        std::string path = child->GetPath();
        path.pop_back(); // a folder's path ends with '/'
        Report(Severity::Error, "Files", "Cannot write '%s': a folder has that name\n", path.c_str());
        return false;
    }
    const bool created = child == nullptr;
    if (created) {
        child = AddChild(name, true);
        if (!child)
            return false;
    }
    const bool ok = write(*child);
    // A node made for a file that could not be written would hide a data
    // file of the same name: take it back out.
    if (!ok && created)
        RemoveChild(child);
    return ok;
}

bool FileNode::WriteTextFile(const std::string& name, const std::string& text, bool scramble)
{
    if (text.empty())
        return false;
    return WriteChildFile(name, [&](FileNode& child) { return child.WriteText(text, scramble); });
}

bool FileNode::WriteTextFileW(const std::string& name, const std::u16string& text)
{
    if (text.empty())
        return false;
    return WriteChildFile(name, [&](FileNode& child) { return child.WriteTextW(text); });
}

bool FileNode::WriteText(const std::string& text, bool scramble)
{
    if (!m_isFile || text.empty())
        return false;
    std::string copy = text;
    if (scramble)
        StringScrambler::Scramble(copy);
    return WriteBytes(copy.data(), copy.size());
}

bool FileNode::WriteTextW(const std::u16string& text)
{
    if (!m_isFile || text.empty())
        return false;
    std::u16string copy = text;
    StringScrambler::ScrambleW(copy);
    std::vector<uint8_t> bytes;
    bytes.reserve(2 * (copy.size() + 1));
    bytes.push_back(0xFF);
    bytes.push_back(0xFE);
    for (char16_t unit : copy) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return WriteBytes(bytes.data(), bytes.size());
}

FileNode::NewFile FileNode::CreateNewFile(const std::string& name, const void* bytes, size_t count)
{
    if (m_isFile || name.empty() || (!m_parent && m_name.empty()) || !IsPlainFileName(name)) {
        Report(Severity::Error, "Files", "Cannot create '%s': no folder or not a plain file name\n", name.c_str());
        return NewFile::Failed;
    }
    std::string folder = GetPath();
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string path = folder + "/" + name;
    std::string temp = folder + "/." + name + ".tmp-XXXXXX";
    FdCloser file {::mkstemp(temp.data())};
    if (file.fd < 0) {
        Report(Severity::Error, "Files", "Cannot create '%s': %s\n", path.c_str(), std::strerror(errno));
        return NewFile::Failed;
    }
    const bool written = ::fchmod(file.fd, NewFileMode()) == 0 && WriteAll(file.fd, static_cast<const uint8_t*>(bytes), count) &&
                         ::fsync(file.fd) == 0;
    int error = errno;
    const bool closed = ::close(file.fd) == 0;
    file.fd = -1;
    NewFile result = NewFile::Failed;
    if (written && closed) {
        // link() never replaces its target: of two writers of one name
        // exactly one succeeds, and the name only ever shows whole content.
        if (::link(temp.c_str(), path.c_str()) == 0) {
            result = NewFile::Created;
        } else if (errno == EEXIST) {
            result = NewFile::Exists;
        } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
            // A file system without hard links: an exclusive create, still
            // never replacing, though a kill may leave it short.
            FdCloser direct {::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
            if (direct.fd < 0) {
                result = errno == EEXIST ? NewFile::Exists : NewFile::Failed;
                error = errno;
            } else if (WriteAll(direct.fd, static_cast<const uint8_t*>(bytes), count) && ::fsync(direct.fd) == 0) {
                result = NewFile::Created;
            } else {
                error = errno;
                ::unlink(path.c_str()); // ours, and short
            }
        } else {
            error = errno;
        }
    } else if (written) {
        error = errno;
    }
    ::unlink(temp.c_str());
    if (result == NewFile::Failed) {
        Report(Severity::Error, "Files", "Cannot create '%s': %s\n", path.c_str(), std::strerror(error));
        return result;
    }
    if (result == NewFile::Created) {
        if (!FindChild(name))
            AddChild(name, true);
        FdCloser dir {::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        if (dir.fd >= 0)
            ::fsync(dir.fd);
    }
    return result;
}

bool FileNode::WriteBytes(const void* bytes, size_t count)
{
    if (!m_isFile)
        return false;
    const std::string path = GetPath();
    const std::string folder = ParentFolder(path);
    std::string temp = folder + "/." + m_name + ".tmp-XXXXXX";
    FdCloser file {::mkstemp(temp.data())};
    if (file.fd < 0) {
        Report(Severity::Error, "Files", "Cannot write '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // Keep the permissions of the file being replaced, but never take away
    // its owner's read and write (a file of mode 000 would read as empty at
    // every later start); a new file gets the usual ones.
    struct stat old { };
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? ((old.st_mode & 07777) | 0600) : NewFileMode();
    const bool written = ::fchmod(file.fd, mode) == 0 && WriteAll(file.fd, static_cast<const uint8_t*>(bytes), count) &&
                         ::fsync(file.fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(file.fd) == 0;
    file.fd = -1;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = !written ? writeErrno : errno;
        ::unlink(temp.c_str());
        Report(Severity::Error, "Files", "Cannot write '%s': %s\n", path.c_str(), std::strerror(error));
        return false;
    }
    // The rename itself reaches the disk with the folder.
    FdCloser dir {::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        ::fsync(dir.fd);
    return true;
}
