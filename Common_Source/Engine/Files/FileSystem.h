#pragma once
// The resource file system: the data and the user folder are scanned once
// into trees of FileNode, and one flat index of every file by lower-cased
// bare name lets readers find files wherever they lie.
//
//   if (FileNode* node = g_fileSystem.Find("gameplay.desc")) {
//       std::string text;
//       if (node->ReadText(text, true)) ConfigFile doc(text); ...
//   }
//   g_fileSystem.GetUserRoot().WriteTextFile("settings.txt", text, true);
//
// The data folder is scanned with all its sub-folders; the user folder only
// for its own files (saves and test results are written there, and a file of
// the same name in a sub-folder, such as a backup, is not the save).
// Which file wins a name: a user file hides a data file; a file written by
// the program hides every scanned one; within the data tree the folder entry
// listed later (entries sorted by lower-cased name) wins.
#include "Files/FileNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileSystem {
public:
    FileSystem();
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // The folders Init scans (the application passes g_gameDataDirectory and
    // g_userDirectory).
    void SetDirectories(const std::string& dataDirectory, const std::string& userDirectory);
    // Empties the index, scans the data tree, then the user folder's own
    // files. A missing folder adds nothing. Save temporaries that a kill left
    // in the user folder (older than a minute) are removed first.
    void Init();
    void Init(const std::string& dataDirectory, const std::string& userDirectory);
    bool IsInitialised() const { return m_initialised; }
    // Back to not initialised, finding nothing and without a language, so a
    // test can start the game's start-up again.
    void Reset();

    // Language code ("de", ...); empty: no language variants.
    void SetLanguage(const std::string& language) { m_language = language; }
    const std::string& GetLanguage() const { return m_language; }
    void SetLogFileName(const std::string& name) { m_logFileName = name; }
    const std::string& GetLogFileName() const { return m_logFileName; }

    // The node of a file, or null. With a language set, the language variant
    // ("strings_de.txt" for "strings.txt") is tried first. Case-insensitive;
    // folders in the name are ignored.
    FileNode* Find(const std::string& name) const;
    // The index lookup alone (no language variant).
    FileNode* FindInIndex(const std::string& name) const;
    // base + "_" + language + "." + lower-cased extension.
    std::string LocalizedName(const std::string& name) const;

    // The file's bytes (cached until FreeFileData), or null when the file is
    // missing, unreadable or empty.
    const uint8_t* GetFileData(const std::string& name, size_t& size);
    void FreeFileData(const std::string& name);
    // FileNode::ReadText / ReadTextW of the found file; false when missing.
    bool ReadTextFile(const std::string& name, std::string& out, bool descramble);
    bool ReadTextFileW(const std::string& name, std::u16string& out, bool descramble);
    // Every indexed file with the extension webp, png, jpg or pvr, in index
    // order (a name found in both trees is listed twice). Cleared first.
    void ListImageFiles(std::vector<std::string>& names) const;

    FileNode& GetDataRoot() { return m_dataRoot; }
    FileNode& GetUserRoot() { return m_userRoot; }
    const std::string& GetDataDirectory() const { return m_dataDirectory; }
    const std::string& GetUserDirectory() const { return m_userDirectory; }

    // Index upkeep, used by FileNode.
    void AddToIndex(FileNode* node);
    void RemoveFromIndex(FileNode* node);
    const std::vector<FileNode*>& GetIndex() const { return m_index; }

private:
    std::string m_logFileName;
    std::string m_dataDirectory;
    std::string m_userDirectory;
    std::string m_language;
    bool m_initialised = false;
    std::vector<FileNode*> m_index;
    FileNode m_dataRoot;
    FileNode m_userRoot;
};

extern FileSystem g_fileSystem;

// Creates every missing folder of the path; true when it exists afterwards.
bool CreateDirectoryPath(const std::string& path);
