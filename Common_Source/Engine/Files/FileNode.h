#pragma once
// One file or folder of the data or user tree. Nodes are owned by their
// parent; the two roots belong to the FileSystem. Paths are joined with '/'.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileSystem;

class FileNode {
public:
    FileNode(FileSystem* owner, FileNode* parent, std::string name, bool isFile);
    FileNode(const FileNode&) = delete;
    FileNode& operator=(const FileNode&) = delete;

    bool IsFile() const { return m_isFile; }
    const std::string& GetName() const { return m_name; }
    // Lower-cased name (ASCII letters only): the key of lookups.
    const std::string& GetKey() const { return m_key; }
    FileNode* GetParent() const { return m_parent; }
    const std::vector<std::unique_ptr<FileNode>>& GetChildren() const { return m_children; }
    // Parent's path + '/' + name; a folder's path ends with '/'; a root's
    // path is its name (the directory it stands for).
    std::string GetPath() const;
    std::string GetExtension() const;

    // How deep a scan goes: the whole tree (the data folder), or only the
    // folder's own files (the user folder: a copy of a save in a sub-folder,
    // such as a backup, must never be taken for the save).
    enum class Depth { WholeTree,
                       OwnFilesOnly };
    // Makes this root stand for `path`: children dropped, then scanned.
    void OpenDirectory(const std::string& path, Depth depth = Depth::WholeTree);
    // Adds every entry of the folder, in sorted order (see FileNode.cpp);
    // with OwnFilesOnly its sub-folders are listed by name, not looked into.
    void ScanDirectory(Depth depth = Depth::WholeTree);
    // A new child at its sorted place ("thumbs.db" is passed over: null). A
    // file enters the index at once; a folder scans itself when asked to.
    FileNode* AddChild(const std::string& name, bool isFile, bool scanFolder = true);
    // The direct child of that name, case-insensitive, or null.
    FileNode* FindChild(const std::string& name) const;

    // Text of the file (bytes loaded, decoded, then released). True when the
    // text is not empty; `out` is emptied when nothing can be read.
    bool ReadText(std::string& out, bool descramble);
    bool ReadTextW(std::u16string& out, bool descramble);

    // Cached bytes: loaded whole on first need, empty when the file cannot
    // be read or is empty.
    void LoadBytes();
    void FreeBytes();
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

    // Folder nodes (in practice the user root): writes the file `name` among
    // the direct children, creating its node when needed. False for a file
    // node, an empty name or text, a folder of that name (reported), or a
    // failed write.
    bool WriteTextFile(const std::string& name, const std::string& text, bool scramble);
    // UTF-16, always scrambled, with a U+FEFF mark, little-endian.
    bool WriteTextFileW(const std::string& name, const std::u16string& text);

    // Folder nodes: creates the file `name` among the direct children with
    // the bytes, never replacing a file, whoever made it (another process
    // too): the bytes go to a temporary file, flushed, which is then linked
    // under the name; the link fails when the name is taken. Failures other
    // than a taken name are reported.
    enum class NewFile { Created,
                         Exists,
                         Failed };
    NewFile CreateNewFile(const std::string& name, const void* bytes, size_t count);

    // File nodes: false for a folder or an empty text.
    bool WriteText(const std::string& text, bool scramble);
    bool WriteTextW(const std::u16string& text);
    // Replaces the file's content safely: a temporary file in the same folder
    // is written, flushed to disk and renamed over the old one, so a failed
    // or interrupted write leaves the old file whole. The new file keeps the
    // old one's permissions plus its owner's read and write (a new file:
    // 0644 as the umask allows, at least 0600). Failures are reported on
    // standard error. The cached bytes are not touched.
    bool WriteBytes(const void* bytes, size_t count);

private:
    template <typename Write>
    bool WriteChildFile(const std::string& name, Write write);
    void RemoveChild(FileNode* child);

    FileSystem* m_owner;
    FileNode* m_parent;
    bool m_isFile;
    std::string m_name;
    std::string m_key;
    std::vector<std::unique_ptr<FileNode>> m_children;
    std::vector<uint8_t> m_bytes;
};
