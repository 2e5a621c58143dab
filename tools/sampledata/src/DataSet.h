#pragma once
// The files of the data set, collected in memory by name and written out at
// the end in name order, so that every run produces the same folder.
#include <filesystem>
#include <map>
#include <string>

class DataSet {
public:
    // Adds a file stored as it is (images, sounds, skeletons, plain text).
    void Add(const std::string& name, std::string bytes);
    // Adds a narrow text stored scrambled with the build key.
    void AddScrambled(const std::string& name, std::string text);
    // Adds a UTF-8 text stored as UTF-16 little-endian with a byte-order mark.
    void AddUtf16(const std::string& name, const std::string& utf8Text);

    bool Has(const std::string& name) const { return m_files.count(name) != 0; }
    const std::map<std::string, std::string>& Files() const { return m_files; }
    bool Failed() const { return m_failed; }
    void Fail(const std::string& message);

    // Replaces the contents of the folder with the collected files.
    bool WriteTo(const std::filesystem::path& folder);

private:
    std::map<std::string, std::string> m_files;
    bool m_failed = false;
};

// The stored-text scrambling of narrow text (XOR with the build key); applying
// it twice restores the text.
void ScrambleStoredText(std::string& text);
