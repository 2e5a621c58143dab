/*
 * Looks up values in .ini text line by line. FindIniValue scans for the section and then the key,
 * ParseIniInt reads an integer from the value found, and the Read functions load a whole file
 * first and then apply the same lookup. Names match without regard to case through SameName, and
 * whitespace is trimmed from headers, keys and values.
 */
#include "IniFile.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string Trim(const std::string& s)
{
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    return s.substr(begin, end - begin);
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Reads an optional sign and then digits, stopping at the first non-digit: "12abc" gives 12 and
// "abc" gives 0. Values past INT_MAX clamp to INT_MAX, or to INT_MIN when negative.
int LeadingInt(const std::string& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        negative = value[i] == '-';
        ++i;
    }
    long long result = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        result = result * 10 + (value[i] - '0');
        // Checked after every digit, so the long long never grows past about ten times INT_MAX.
        if (result > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -result : result);
}

} // namespace

int ParseIniInt(const std::string& text, const std::string& section, const std::string& key, int fallback)
{
    std::string value;
    return FindIniValue(text, section, key, value) ? LeadingInt(value) : fallback;
}

bool FindIniValue(const std::string& text, const std::string& section, const std::string& key, std::string& found)
{
    // An editor's UTF-8 byte-order mark would hide the first section's name.
    const bool marked = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream in(marked ? text.substr(3) : text);
    std::string line;
    bool inSection = false;
    bool sectionSeen = false;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        if (t[0] == '[') {
            // A header without its ']' takes the rest of the line as the name.
            const size_t close = t.find(']');
            const std::string name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            // Only the first section of a name counts.
            if (inSection)
                sectionSeen = true;
            // Once the matching section has ended, sectionSeen stays set and no later header
            // re-opens it, even one with the same name: in "[A] x=1 [B] [A] y=2", y is never
            // found.
            inSection = !sectionSeen && SameName(name, section);
            continue;
        }
        if (!inSection)
            continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        if (!SameName(Trim(t.substr(0, eq)), key))
            continue;
        std::string value = Trim(t.substr(eq + 1));
        // Matching quotes at both ends are removed and the inside is trimmed again, so a value of
        // " 5 " in quotes gives "5".
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        found = Trim(value);
        // Returns at the first matching key, so a later duplicate in the same section is never
        // read.
        return true;
    }
    return false;
}

namespace {

// Reads in binary mode so the bytes arrive unchanged; false only when the file cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
    return true;
}

} // namespace

int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int fallback)
{
    std::string text;
    // An unreadable file and an absent key both give fallback.
    return ReadWholeFile(path, text) ? ParseIniInt(text, section, key, fallback) : fallback;
}

bool ReadIniValue(const std::string& path, const std::string& section, const std::string& key, std::string& value)
{
    std::string text;
    return ReadWholeFile(path, text) && FindIniValue(text, section, key, value);
}

} // namespace platform
