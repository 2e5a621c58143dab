#pragma once
// Documents of the config text format: 'key = value' entries, '[header]'
// lines and '<Name> { body }' sections, with "//" comments. The reader is
// forgiving: it never fails and never reports; lines it cannot use are
// skipped. A section body is kept as raw text and parsed again by the reader
// that wants it (ConfigFile::SetText on a second document).
//
// Typical reader:
//   ConfigFile doc(text);
//   int lives = 5; doc.GetInt("Lives", lives);          // missing: unchanged
//   ConfigFile body;
//   while (doc.NextSection("<LevelPack>", body)) { ... body.GetInt(...) ... }
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ConfigEntry {
    std::string key;
    std::string value;
};

struct ConfigSection {
    std::string name; // with its angle brackets, e.g. "<LevelPack>"
    std::string body; // the raw text between the outer braces
};

class ConfigFile {
public:
    using EntryList = std::vector<ConfigEntry>;

    ConfigFile() = default;
    explicit ConfigFile(std::string text);
    // Replaces the text, empties the lists and parses again.
    void SetText(std::string text);

    // The first entry with exactly this key (the first one wins), or
    // entries.end().
    EntryList::const_iterator FindEntry(const std::string& key) const;
    // The value of FindEntry, or null.
    const std::string* FindValue(const std::string& key) const;

    // Lookups: false when the key is missing; the output is then untouched.
    bool GetInt(const std::string& key, int& out) const; // false also for an empty value
    bool GetIntList(const std::string& key, std::vector<int>& out) const;
    bool GetStringList(const std::string& key, std::vector<std::string>& out) const;
    // Conveniences over the same rules.
    bool GetString(const std::string& key, std::string& out) const;
    bool GetBool(const std::string& key, bool& out) const;     // ParseBool of the value
    bool GetFloat(const std::string& key, float& out) const;   // false for an empty value
    bool GetInt64(const std::string& key, int64_t& out) const; // false for an empty value

    // Walks the sections from the section cursor: the next section named
    // exactly `tag` is parsed into `body`; false when none is left. Set
    // sectionCursor to 0 to search from the start again.
    bool NextSection(const std::string& tag, ConfigFile& body);
    // The first section named `tag`, from the start; false when none.
    bool FindSection(const std::string& tag, ConfigFile& body);

    // Value parsers.
    // Empty: false, out untouched; else true and out = value is neither "0"
    // nor "false".
    static bool ParseBool(const std::string& value, bool& out);
    // Lists: tokens separated by ',' or ' ' (empty tokens count); cleared
    // first; always true.
    static bool ParseIntList(const std::string& value, std::vector<int>& out);
    static bool ParseFloatList(const std::string& value, std::vector<float>& out);
    static bool ParseStringList(const std::string& value, std::vector<std::string>& out);
    // "r, g, b" (alpha bits 24-31 kept) or "r, g, b, a" into 0xAARRGGBB; any
    // other count: false, colour untouched.
    static bool ParseColor(const std::string& value, uint32_t& color);
    // Exactly 4 numbers: true and out[0..3]; else false, out untouched.
    static bool ParseFloat4(const std::string& value, float* out);
    // Groups of 4 numbers divided by 255 (r, g, b, a); a short last group is
    // dropped; cleared first; always true.
    static bool ParseColorList(const std::string& value, std::vector<std::array<float, 4>>& out);

    // The document. The parse changes the text (comments and carriage
    // returns are erased).
    std::string text;
    std::vector<std::string> headers;
    EntryList entries;
    std::vector<ConfigSection> sections;
    unsigned sectionCursor = 0;

private:
    void Parse();
};

// The same document over UTF-16 text. Keys, header and section names are the
// narrowed (ToNarrow: non-ASCII becomes '?') forms of the wide ones.
struct ConfigEntryW {
    std::string key;
    std::u16string value;
};

struct ConfigSectionW {
    std::string name;
    std::u16string body;
};

class ConfigFileW {
public:
    using EntryList = std::vector<ConfigEntryW>;

    ConfigFileW() = default;
    explicit ConfigFileW(std::u16string text);
    void SetText(std::u16string text);

    EntryList::const_iterator FindEntry(const std::string& key) const;
    const std::u16string* FindValue(const std::string& key) const;

    // The value narrowed with ToNarrow; false when missing.
    bool GetString(const std::string& key, std::string& out) const;
    // The wide value; false when missing.
    bool GetWString(const std::string& key, std::u16string& out) const;
    // Decimal; false when missing or empty.
    bool GetInt(const std::string& key, int& out) const;
    bool GetIntList(const std::string& key, std::vector<int>& out) const;
    bool GetStringList(const std::string& key, std::vector<std::u16string>& out) const;

    bool NextSection(const std::string& tag, ConfigFileW& body);
    bool FindSection(const std::string& tag, ConfigFileW& body);

    static bool ParseIntList(const std::u16string& value, std::vector<int>& out);
    static bool ParseStringList(const std::u16string& value, std::vector<std::u16string>& out);

    std::u16string text;
    std::vector<std::string> headers;
    EntryList entries;
    std::vector<ConfigSectionW> sections;
    unsigned sectionCursor = 0;

private:
    void Parse();
};

// Token readers of the bitmap-font text format (one line of it).
// out = the text after the first occurrence of `key` up to the next space;
// every '"' is then removed from out (also when the key is missing, in which
// case out keeps its text otherwise).
void GetKeyValueToken(const std::string& line, const std::string& key, std::string& out);
// When `key` occurs and a ',' follows it: first = the text between them,
// second = the text after the ','; otherwise both untouched.
void GetKeyFloatPair(const std::string& line, const std::string& key, float& first, float& second);
