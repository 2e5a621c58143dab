#pragma once
// Writers of the config text format (the subset the save files use): one
// 'key=value' line per key, sections as a name line, a "{" line, the content
// indented by 3 more spaces and a "}" line. Every line ends with a line feed.
// Nothing is quoted or escaped; numbers are plain decimals in any locale.
//
//   ConfigWriter root;
//   root.WriteBool("Sound", true);
//   ConfigWriter timer = root.BeginSection("<LivesRefillTimer>");
//   timer.WriteInt64("Time", 0);
//   root.EndSection(timer);
//   g_fileSystem.GetUserRoot().WriteTextFile("settings.txt", root.GetText(), true);
#include <cstdint>
#include <string>
#include <vector>

class ConfigWriter {
public:
    explicit ConfigWriter(int indent = 0) : m_indent(indent) { }

    // Writes the name and "{" lines; returns the child writer for the
    // section's content (indent + 3), to be handed back to EndSection.
    ConfigWriter BeginSection(const std::string& name);
    // The child's text, then the "}" line.
    void EndSection(const ConfigWriter& child);

    void WriteBool(const std::string& key, bool value); // 1 / 0
    void WriteInt(const std::string& key, int32_t value);
    void WriteInt64(const std::string& key, int64_t value);
    void WriteString(const std::string& key, const std::string& value);
    void WriteIntList(const std::string& key, const std::vector<int>& values); // "{ 1, 2 }", "{ }"

    // Raw value pieces, for a line begun by the key writers.
    void PutInt64(int64_t value);
    void PutIntList(const std::vector<int>& values);

    const std::string& GetText() const { return m_text; }
    int GetIndent() const { return m_indent; }

private:
    void BeginKey(const std::string& key);

    std::string m_text;
    int m_indent = 0;
};

// The same layout in UTF-16; keys, section names and narrow values are
// widened with ToWide.
class ConfigWriterW {
public:
    explicit ConfigWriterW(int indent = 0) : m_indent(indent) { }

    ConfigWriterW BeginSection(const std::string& name);
    void EndSection(const ConfigWriterW& child);

    void WriteString(const std::string& key, const std::string& value);
    void WriteWString(const std::string& key, const std::u16string& value);
    void WriteBool(const std::string& key, bool value);
    void WriteInt(const std::string& key, int32_t value);
    void WriteInt64(const std::string& key, int64_t value);
    void WriteIntList(const std::string& key, const std::vector<int>& values);

    void PutIntList(const std::vector<int>& values);

    const std::u16string& GetText() const { return m_text; }
    int GetIndent() const { return m_indent; }

private:
    void BeginKey(const std::string& key);

    std::u16string m_text;
    int m_indent = 0;
};

// The config text cannot hold a line break, a control character, a brace or
// "//" inside a value: the value would end early, close or open a section,
// or lose its end as a comment (and the file would no longer read as whole).
// Replaces each of them (for "//" its second '/') with '?'; true when the
// value changed. Tabs stay.
bool MakeStorableValue(std::string& value);
bool MakeStorableValue(std::u16string& value);
