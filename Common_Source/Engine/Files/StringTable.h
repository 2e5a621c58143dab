#pragma once
// The localised string table: narrow keys to the wide texts the player reads,
// loaded from plain UTF-16 files ("strings.txt", "comics.txt",
// "tutorial.txt", each through the file system and so in the chosen
// language). Later files and later lines override earlier ones. Lookups never
// fail: a missing key answers the key itself.
//
// File syntax: 'key = text' per line, "//" and "/* */" comments, and
// 'key = { text that may span lines }'.
#include <string>
#include <vector>

class FileSystem;

struct StringEntry {
    std::string key;
    std::u16string text;
};

class StringTable {
public:
    using EntryList = std::vector<StringEntry>;

    // Reads the file (UTF-16, not scrambled) through g_fileSystem, or the
    // given file system, and adds its entries. A missing, empty or odd-sized
    // file adds nothing; an odd-sized one, or one without a single entry, is
    // reported.
    void Load(const std::string& fileName);
    void Load(const std::string& fileName, FileSystem& files);
    // Adds the entries of an already decoded text; answers how many lines
    // gave one.
    size_t LoadText(std::u16string text);

    // Replaces the text of the key or inserts a new entry.
    void Set(const std::string& key, const std::u16string& text);
    // First entry whose key is not less than `key` (byte order).
    EntryList::const_iterator LowerBound(const std::string& key) const;

    // The text; when missing, the key widened.
    std::u16string Get(const std::string& key) const;
    // The text; empty when missing.
    std::u16string GetOrEmpty(const std::string& key) const;
    // The text of key + "_pc" when present, else Get(key).
    std::u16string GetPreferPc(const std::string& key) const;
    // The entry's text or null.
    const std::u16string* Find(const std::string& key) const;

    void Clear() { m_entries.clear(); }
    const EntryList& GetEntries() const { return m_entries; }

private:
    void Merge(EntryList read);

    EntryList m_entries; // sorted by key, unique keys
};

extern StringTable g_stringTable;
