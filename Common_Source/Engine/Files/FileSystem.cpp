/*
 * Keeps the global file system that lets the program find resource files by bare name. Init clears
 * the flat index, removes save temporaries cut off by earlier runs, and has the two roots rescan
 * their folders: the whole data tree, then only the user folder's own files. The nodes add
 * themselves to the index through AddToIndex as they are scanned, and AddToIndex keeps it sorted
 * by key. Each lookup drops any folder part, lower-cases the name and binary-searches that index.
 * Byte and text reads are passed to the node found, whose cached bytes stay until FreeFileData.
 */
#include "Files/FileSystem.h"

#include "Core/Diagnostics.h"
#include "Text/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

FileSystem g_fileSystem;

namespace {

// The bare name: everything after the last '\', then after the last '/'.
std::string StripDirectory(const std::string& name)
{
    std::string bare = name;
    // Both separators are handled, in this order, so "a\b/c.txt" gives "b/c.txt" after the '\' and
    // then "c.txt" after the '/'.
    size_t at = bare.rfind('\\');
    if (at != std::string::npos)
        bare.erase(0, at + 1);
    at = bare.rfind('/');
    if (at != std::string::npos)
        bare.erase(0, at + 1);
    return bare;
}

bool KeyLess(const FileNode* node, const std::string& key) { return node->GetKey() < key; }

// A save goes to ".<name>.tmp-XXXXXX" (mkstemp) and is renamed over the file
// once it is on disk: one of these left behind was cut off by a kill.
bool IsSaveTemporaryName(const std::string& name)
{
    const size_t tag = name.rfind(".tmp-");
    // The name must start with '.', have at least one character between that dot and ".tmp-", and
    // end with exactly six characters after ".tmp-" (size minus tag equals 11). The six must all
    // be letters or digits, checked next.
    if (name.size() < 2 || name[0] != '.' || tag == std::string::npos || tag < 2 || name.size() - tag != 11)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(tag) + 5, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the save temporaries of earlier runs from the user folder. One
// younger than a minute may still be written by another running copy.
void RemoveStaleTemporaries(const std::string& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        struct stat st { };
        // AT_SYMLINK_NOFOLLOW makes a link look like a link, so S_ISREG turns away links and
        // folders. Only regular files last changed 60 seconds or more ago are removed.
        if (!IsSaveTemporaryName(name) || ::fstatat(::dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || now - st.st_mtime < 60)
            continue;
        if (::unlinkat(::dirfd(dir.get()), name.c_str(), 0) == 0)
            Report(Severity::Note, "Files",
                   "Removed '%s' from '%s': a save cut off by an earlier run\n", name.c_str(), folder.c_str());
    }
}

} // namespace

// Both roots start with an empty name and no parent, and find nothing until Init opens their
// folders.
FileSystem::FileSystem() : m_dataRoot(this, nullptr, std::string(), false),
                           m_userRoot(this, nullptr, std::string(), false)
{
}

FileSystem::~FileSystem() = default;

void FileSystem::SetDirectories(const std::string& dataDirectory, const std::string& userDirectory)
{
    m_dataDirectory = dataDirectory;
    m_userDirectory = userDirectory;
}

void FileSystem::Init()
{
    // OpenDirectory drops the roots' old children, so clearing the index first leaves no pointer
    // into them. The rescan then fills the index again.
    m_index.clear();
    m_dataRoot.OpenDirectory(m_dataDirectory);
    // The removal comes before the user scan, so a stale temporary never enters the index.
    if (!m_userDirectory.empty())
        RemoveStaleTemporaries(m_userDirectory);
    // Saves and test results live in the user folder itself.
    m_userRoot.OpenDirectory(m_userDirectory, FileNode::Depth::OwnFilesOnly);
    m_initialised = true;
}

void FileSystem::Init(const std::string& dataDirectory, const std::string& userDirectory)
{
    SetDirectories(dataDirectory, userDirectory);
    Init();
}

void FileSystem::Reset()
{
    // The trees keep their nodes until the next Init, but nothing can reach them through Find.
    m_index.clear();
    m_language.clear();
    m_initialised = false;
}

FileNode* FileSystem::Find(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    // With "de" set, the variant built by LocalizedName is tried first, and the plain name is only
    // looked up when there is no such file.
    if (!m_language.empty())
        if (FileNode* node = FindInIndex(LocalizedName(name)))
            return node;
    return FindInIndex(name);
}

FileNode* FileSystem::FindInIndex(const std::string& name) const
{
    const std::string key = ToLowerAscii(StripDirectory(name));
    // A name ending in '/' or '\' leaves an empty key and finds nothing.
    if (key.empty())
        return nullptr;
    // lower_bound lands on the first node with that key, which AddToIndex makes the one added
    // last.
    auto at = std::lower_bound(m_index.begin(), m_index.end(), key, KeyLess);
    return (at != m_index.end() && (*at)->GetKey() == key) ? *at : nullptr;
}

std::string FileSystem::LocalizedName(const std::string& name) const
{
    if (m_language.empty())
        return name;
    std::string base, extension;
    SplitFileExtension(name, base, extension);
    return base + "_" + m_language + "." + extension;
}

const uint8_t* FileSystem::GetFileData(const std::string& name, size_t& size)
{
    FileNode* node = Find(name);
    if (!node)
        return nullptr;
    node->LoadBytes();
    // An empty or unreadable file gives null, and `size` is left as it was.
    if (node->GetBytes().empty())
        return nullptr;
    size = node->GetBytes().size();
    return node->GetBytes().data();
}

void FileSystem::FreeFileData(const std::string& name)
{
    if (FileNode* node = Find(name))
        node->FreeBytes();
}

bool FileSystem::ReadTextFile(const std::string& name, std::string& out, bool descramble)
{
    FileNode* node = Find(name);
    return node && node->ReadText(out, descramble);
}

bool FileSystem::ReadTextFileW(const std::string& name, std::u16string& out, bool descramble)
{
    FileNode* node = Find(name);
    return node && node->ReadTextW(out, descramble);
}

void FileSystem::ListImageFiles(std::vector<std::string>& names) const
{
    names.clear();
    for (const FileNode* node : m_index) {
        const std::string extension = node->GetExtension();
        if (extension == "webp" || extension == "png" || extension == "jpg" || extension == "pvr")
            names.push_back(node->GetName());
    }
}

void FileSystem::AddToIndex(FileNode* node)
{
    // Before every node of the same name: the one added last is found.
    auto at = std::lower_bound(m_index.begin(), m_index.end(), node->GetKey(), KeyLess);
    // The index is a vector, so each insertion shifts the entries after it.
    m_index.insert(at, node);
}

void FileSystem::RemoveFromIndex(FileNode* node)
{
    // Every occurrence of the node is erased, by a linear pass.
    m_index.erase(std::remove(m_index.begin(), m_index.end(), node), m_index.end());
}

bool CreateDirectoryPath(const std::string& path)
{
    if (path.empty())
        return false;
    // The search starts at 1, so the leading '/' of an absolute path gives no empty first part.
    // For "/a/b" this makes "/a", then "/a/b", then stops at npos. EEXIST is accepted for parts
    // that already exist, so the final stat checks that the path really is a folder and not a
    // file.
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            break;
    }
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
