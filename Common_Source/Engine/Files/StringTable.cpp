#include "Files/StringTable.h"

#include "Files/FileSystem.h"
#include "Text/TextUtils.h"

#include <algorithm>

StringTable g_stringTable;

void StringTable::Load(const std::string& fileName) { Load(fileName, g_fileSystem); }

void StringTable::Load(const std::string& fileName, FileSystem& files)
{
    std::u16string text;
    if (FileNode* node = files.Find(fileName))
        if (node->ReadTextW(text, false))
            LoadText(std::move(text));
}

void StringTable::LoadText(std::u16string text)
{
    StripCommentsW(text);
    const char16_t sep = text.find(u'\n') != std::u16string::npos ? u'\n' : u'\r';
    const size_t n = text.size();
    const size_t npos = std::u16string::npos;
    size_t pos = 0;
    while (pos < n) {
        size_t e = text.find(sep, pos);
        if (e == npos)
            e = n;
        size_t next = e + 1;
        size_t ls = pos;
        while (ls < e && IsSpaceChar(text[ls]))
            ++ls;
        const size_t eq = text.find(u'=', ls);
        if (eq != npos && eq < e) {
            std::string key = ToNarrow(text.substr(ls, eq - ls));
            TrimRight(key);
            size_t v = eq + 1;
            while (v < e && IsSpaceChar(text[v]))
                ++v;
            std::u16string value;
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
                value = text.substr(v, e - v);
            }
            Set(key, value);
        }
        pos = next;
    }
}

void StringTable::Set(const std::string& key, const std::u16string& text)
{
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
    return text ? *text : ToWide(key);
}

std::u16string StringTable::GetOrEmpty(const std::string& key) const
{
    const std::u16string* text = Find(key);
    return text ? *text : std::u16string();
}

std::u16string StringTable::GetPreferPc(const std::string& key) const
{
    if (const std::u16string* text = Find(key + "_pc"))
        return *text;
    return Get(key);
}
