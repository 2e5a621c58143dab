/*
 * Keeps the bytes of a save file that cannot be read in full beside it, named after the save plus
 * ".unreadable-" and a local-time stamp, and prunes such copies down to kKeptUnreadableCopies.
 * KeepUnreadableSave copies through the file system's user root, but first looks for a copy with
 * the same bytes, so a file that stays broken is kept only once. SetAsideUnreadableSave renames a
 * file by path without reading it. Both take the stamp from the shared clock s_clock, try a
 * numbered suffix when a name is taken, and list and prune copies in name order.
 */
#include "UnreadableSaves.h"

#include "SaveFiles.h"

#include "Config/ConfigCheck.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::time_t SystemClock() { return std::time(nullptr); }

// Shared by both naming paths. SetUnreadableSaveClock swaps it, and passing null puts this default
// back.
UnreadableSaveClock s_clock = &SystemClock;

template <typename Str>
std::string FindFault(const Str& text)
{
    // Empty text passes the line-feed test, so only FindConfigTextFault can find a fault in it.
    // The test compares in the string's own character type, which lets one template serve both
    // overloads.
    std::string fault = FindConfigTextFault(text);
    if (fault.empty() && !text.empty() && text.back() != typename Str::value_type('\n'))
        fault = "it ends inside a line (cut short?)";
    return fault;
}

std::string Stamp(std::time_t when)
{
    std::tm local {};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below. The 14 digits sort in
    // time order as text.
    localtime_r(&when, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return stamp;
}

// The copies of a save in the folder, oldest first (the stamps sort so).
std::vector<std::string> ListCopies(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // Any entry that starts with the prefix counts, numbered ones such as "<stamp>-2"
            // included. The sort below places a base name before its numbered variants.
            if (name.compare(0, prefix.size(), prefix) == 0)
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The oldest copies go, so a file that breaks again and again does not fill
// the folder; `made`, the newest, stays.
void RemoveOldestCopies(const std::string& folder, std::vector<std::string> copies, const std::string& made)
{
    std::sort(copies.begin(), copies.end());
    // Keeps the last kKeptUnreadableCopies names. With 3 kept and 5 copies, i runs over 0 and 1
    // only, so the two oldest are unlinked. `made` is skipped even if it sorts among them.
    for (size_t i = 0; i + kKeptUnreadableCopies < copies.size(); ++i)
        if (copies[i] != made)
            ::unlink((folder + "/" + copies[i]).c_str());
}

// Whether the file at `path` has `count` bytes: a copy of another size (one
// set aside as too large, say) is never read to be compared.
bool HasSize(const std::string& path, size_t count)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && uint64_t(st.st_size) == uint64_t(count);
}

std::vector<uint8_t> ReadWhole(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(file);
    }
    return bytes;
}

} // namespace

std::string FindSaveTextFault(const std::string& text) { return FindFault(text); }

std::string FindSaveTextFault(const std::u16string& text) { return FindFault(text); }

std::string KeepUnreadableSave(const std::string& fileName, const std::string& why)
{
    FileNode& user = g_fileSystem.GetUserRoot();
    FileNode* node = user.FindChild(fileName);
    std::vector<uint8_t> bytes;
    if (node && node->IsFile())
        bytes = ReadWhole(node->GetPath());
    // The node is a file but gave no bytes, so there is nothing worth keeping and no copy is made.
    if (node && node->IsFile() && bytes.empty()) {
        Report(Severity::Error, fileName.c_str(), "%s: the file is empty; the defaults are used\n", fileName.c_str());
        return std::string();
    }
    // Reached when the user folder has no entry of that name, or the entry is not a file.
    if (bytes.empty()) {
        Report(Severity::Error, fileName.c_str(), "%s: cannot be read in full (%s); what could be read is used\n", fileName.c_str(), why.c_str());
        return std::string();
    }
    std::string folder = user.GetPath();
    // Trims a trailing slash so the "/" joins below do not double it; a bare "/" stays.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string prefix = fileName + ".unreadable-";
    std::vector<std::string> copies = ListCopies(folder, prefix);
    for (const std::string& copy : copies) {
        // Checking the size first means only a copy of equal length is read in full for the byte
        // comparison.
        if (HasSize(folder + "/" + copy, bytes.size()) && ReadWhole(folder + "/" + copy) == bytes) {
            Report(Severity::Error, fileName.c_str(), "%s: cannot be read in full (%s); its bytes are kept in \"%s\", what could be read is used\n",
                   fileName.c_str(), why.c_str(), copy.c_str());
            return copy;
        }
    }
    const std::string base = prefix + Stamp(s_clock());
    std::string name = base;
    FileNode::NewFile made = FileNode::NewFile::Failed;
    // Tries base, then base-2 up to base-98, so at most 98 names. Only Exists moves on; any other
    // result stops the loop.
    for (int n = 2; n < 100; ++n) {
        made = user.CreateNewFile(name, bytes.data(), bytes.size());
        if (made != FileNode::NewFile::Exists)
            break;
        name = base + "-" + std::to_string(n);
    }
    if (made != FileNode::NewFile::Created) {
        // Its bytes exist only in the file: a write-back would lose them.
        HoldSave(fileName);
        Report(Severity::Error, fileName.c_str(),
               "%s: cannot be read in full (%s) and no copy could be kept; what could be read is used, and nothing "
               "is written over it until the game starts again\n",
               fileName.c_str(), why.c_str());
        return std::string();
    }
    copies.push_back(name);
    RemoveOldestCopies(folder, copies, name);
    Report(Severity::Error, fileName.c_str(), "%s: cannot be read in full (%s); its bytes are kept as \"%s\", what could be read is used\n",
           fileName.c_str(), why.c_str(), name.c_str());
    return name;
}

std::string SetAsideUnreadableSave(const std::string& path, std::string& error)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".unreadable-";
    std::vector<std::string> copies = ListCopies(folder, prefix);
    const std::string base = prefix + Stamp(s_clock());
    std::string name = base;
    for (int n = 2; n < 100; ++n) {
        // A rename moves no byte: the file may be huge. It never replaces a
        // copy of the same name.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, (folder + "/" + name).c_str(), RENAME_NOREPLACE) == 0) {
            copies.push_back(name);
            RemoveOldestCopies(folder, copies, name);
            return name;
        }
        // Only a taken name is worth another try. errno still holds the failed rename's reason for
        // the message below.
        if (errno != EEXIST)
            break;
        name = base + "-" + std::to_string(n);
    }
    error = std::strerror(errno);
    return std::string();
}

void SetUnreadableSaveClock(UnreadableSaveClock clock) { s_clock = clock ? clock : &SystemClock; }
