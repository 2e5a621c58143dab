/*
 * Holds texts by key, read from UTF-16 "key = text" files and kept in one vector sorted by key
 * with a single entry per key. Load finds the file through a FileSystem, decodes it and reports
 * why nothing was read. LoadText parses the lines into a list, and Merge sorts that list and folds
 * it into the table, which keeps it sorted. Set, Find and the getters all depend on that order for
 * their binary searches. Get falls back to the key itself, GetOrEmpty to an empty text, and
 * GetPreferPc tries a "_pc" variant first.
 */
#include "Files/StringTable.h"

#include "Core/Diagnostics.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "Text/TextUtils.h"

#include <algorithm>
#include <iterator>

StringTable g_stringTable;

void StringTable::Load(const std::string& fileName) { Load(fileName, g_fileSystem); }

void StringTable::Load(const std::string& fileName, FileSystem& files)
{
    FileNode* node = files.Find(fileName);
    if (!node)
        return;
    // The size is taken here because ReadTextW releases the bytes after decoding; it tells an
    // empty file apart from one that is not UTF-16.
    node->LoadBytes();
    const size_t size = node->GetBytes().size();
    std::u16string text;
    if (!node->ReadTextW(text, false)) {
        if (size > 0)
            Report(Severity::Error, "String table",
                   "String table '%s': not UTF-16 text (%zu bytes); no texts read from it\n", fileName.c_str(), size);
        else
            Report(Severity::Error, "String table", "String table '%s': the file is empty; no texts read from it\n",
                   fileName.c_str());
        return;
    }
    // This is computed before `text` is moved into LoadText.
    const bool blank = std::all_of(text.begin(), text.end(), [](char16_t c) { return IsSpaceChar(c); });
    if (LoadText(std::move(text)) > 0)
        return;
    if (blank)
        Report(Severity::Error, "String table",
               "String table '%s': the file holds only blanks; no texts read from it\n", fileName.c_str());
    else
        Report(Severity::Error, "String table",
               "String table '%s': no 'key = text' line found; is it UTF-16 text?\n", fileName.c_str());
}

size_t StringTable::LoadText(std::u16string text)
{
    StripCommentsW(text);
    // Lines are split at '\n' when the text has one, otherwise at '\r'.
    const char16_t sep = text.find(u'\n') != std::u16string::npos ? u'\n' : u'\r';
    const size_t n = text.size();
    const size_t npos = std::u16string::npos;
    // Every search stays inside its line, or jumps past what it read, so the
    // read is linear in the text; the entries are sorted in once at the end.
    EntryList read;
    size_t pos = 0;
    while (pos < n) {
        size_t e = text.find(sep, pos);
        if (e == npos)
            e = n;
        size_t next = e + 1;
        size_t ls = pos;
        while (ls < e && IsSpaceChar(text[ls]))
            ++ls;
        // A line with no '=' adds nothing. The key is the text before the first '=', with blanks
        // trimmed on both sides.
        const size_t eq = std::find(text.begin() + ls, text.begin() + e, u'=') - text.begin();
        if (eq < e) {
            std::string key = ToNarrow(text.substr(ls, eq - ls));
            TrimRight(key);
            size_t v = eq + 1;
            while (v < e && IsSpaceChar(text[v]))
                ++v;
            std::u16string value;
            // A value opening with '{' runs to the next '}' and may cross lines, so "k = {a"
            // followed by the line "b}" gives "a", sep, "b". With no '}' the value is the rest of
            // the text and the read ends there.
            if (v < e && text[v] == u'{') {
                const size_t close = text.find(u'}', v + 1);
                if (close == npos) {
                    value = text.substr(v + 1);
                    next = n;
                } else {
                    value = text.substr(v + 1, close - v - 1);
                    // The rest of the line holding the '}' is ignored.
                    const size_t lineEnd = text.find(sep, close);
                    next = lineEnd == npos ? n : lineEnd + 1;
                }
            } else {
                // Blanks before a plain value are skipped, but those at its end are kept.
                value = text.substr(v, e - v);
            }
            read.push_back(StringEntry {std::move(key), std::move(value)});
        }
        pos = next;
    }
    const size_t count = read.size();
    Merge(std::move(read));
    return count;
}

// Later lines override earlier ones, and the read entries override the
// table's: a stable sort keeps file order among equal keys, the last wins.
void StringTable::Merge(EntryList read)
{
    auto byKey = [](const StringEntry& a, const StringEntry& b) { return a.key < b.key; };
    // A stable sort keeps file order within each run of equal keys, so only the last entry of a
    // run is kept.
    std::stable_sort(read.begin(), read.end(), byKey);
    EntryList merged;
    merged.reserve(m_entries.size() + read.size());
    auto old = m_entries.begin();
    // Example: the table holds a and c, and the read entries sort to b1, b2, c. b1 is skipped, a
    // is moved over, b2 goes in, and the read c replaces the old c.
    for (size_t i = 0; i < read.size(); ++i) {
        if (i + 1 < read.size() && read[i + 1].key == read[i].key)
            continue;
        while (old != m_entries.end() && old->key < read[i].key)
            merged.push_back(std::move(*old++));
        if (old != m_entries.end() && old->key == read[i].key)
            ++old;
        merged.push_back(std::move(read[i]));
    }
    // Old entries whose keys come after the last read key are appended unchanged.
    std::move(old, m_entries.end(), std::back_inserter(merged));
    m_entries = std::move(merged);
}

void StringTable::Set(const std::string& key, const std::u16string& text)
{
    // Inserting at the lower bound keeps the vector sorted, and an existing key is overwritten in
    // place.
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const StringEntry& e, const std::string& k) { return e.key < k; });
    if (at != m_entries.end() && at->key == key)
        at->text = text;
    else
        m_entries.insert(at, StringEntry {key, text});
}

StringTable::EntryList::const_iterator StringTable::LowerBound(const std::string& key) const
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                            [](const StringEntry& e, const std::string& k) { return e.key < k; });
}

const std::u16string* StringTable::Find(const std::string& key) const
{
    auto at = LowerBound(key);
    return (at != m_entries.end() && at->key == key) ? &at->text : nullptr;
}

std::u16string StringTable::Get(const std::string& key) const
{
    const std::u16string* text = Find(key);
    // A missing key gives the key itself, widened, so a missing "title" shows as u"title".
    return text ? *text : ToWide(key);
}

std::u16string StringTable::GetOrEmpty(const std::string& key) const
{
    const std::u16string* text = Find(key);
    return text ? *text : std::u16string();
}

std::u16string StringTable::GetPreferPc(const std::string& key) const
{
    // The "_pc" entry wins when present; otherwise Get's key fallback applies.
    if (const std::u16string* text = Find(key + "_pc"))
        return *text;
    return Get(key);
}
