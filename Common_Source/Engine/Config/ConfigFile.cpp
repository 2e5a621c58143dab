#include "Config/ConfigFile.h"

#include "Text/NumberText.h"
#include "Text/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Position of c in s[from, to), or `to`. Lines are short: a plain loop beats
// a library search's start-up cost on them.
template <typename C>
size_t FindIn(const C* s, size_t from, size_t to, C c)
{
    while (from < to && s[from] != c)
        ++from;
    return from < to ? from : to;
}

// The end of the line from `from` (the separator's position, or n) and the
// start of the first "//" lying wholly in it (or that end), in one pass.
template <typename C>
size_t LineEnd(const C* s, size_t from, size_t n, C sep, size_t& comment)
{
    comment = n;
    size_t i = from;
    for (; i < n && s[i] != sep; ++i)
        if (s[i] == C('/') && comment == n && i + 1 < n && s[i + 1] == C('/'))
            comment = i;
    if (comment > i)
        comment = i;
    return i;
}

inline std::string NarrowRange(const char* s, size_t count) { return std::string(s, count); }
inline std::string NarrowRange(const char16_t* s, size_t count)
{
    std::string out(count, '\0');
    for (size_t i = 0; i < count; ++i)
        out[i] = s[i] < 128 ? static_cast<char>(s[i]) : '?';
    return out;
}

// The range s[from, to) with whitespace trimmed at both ends.
template <typename C>
std::basic_string<C> TrimmedRange(const C* s, size_t from, size_t to)
{
    while (from < to && IsSpaceChar(s[from]))
        ++from;
    while (to > from && IsSpaceChar(s[to - 1]))
        --to;
    return std::basic_string<C>(s + from, to - from);
}

// Brace matching over the text as it stood before the parse. The parse only
// rewrites the line it is on (its comment goes) and the text before it, so
// every position from the current line's end on still holds its original
// character. A section that closes is skipped whole, so counting its braces
// directly costs nothing extra; one that never closes would send every later
// section line to the end of the text again (quadratic on deep or unclosed
// input): after the first such count these tables, built over the rest of
// the text, answer instead.
template <typename C>
class BraceIndex {
public:
    BraceIndex(const C* s, size_t from, size_t n)
    {
        for (size_t i = from; i < n; ++i)
            if (s[i] == C('{') || s[i] == C('}'))
                m_pos.push_back(i);
        // depth[k]: brace depth before brace k, relative to `from`.
        const size_t m = m_pos.size();
        std::vector<long> depth(m + 1, 0);
        for (size_t k = 0; k < m; ++k)
            depth[k + 1] = depth[k] + (s[m_pos[k]] == C('{') ? 1 : -1);
        // m_drop[k]: the first k' > k whose depth is below depth[k] (it is
        // then exactly one less), or none.
        m_drop.assign(m + 1, kNone);
        std::vector<size_t> open;
        for (size_t k = 0; k <= m; ++k) {
            while (!open.empty() && depth[k] < depth[open.back()]) {
                m_drop[open.back()] = k;
                open.pop_back();
            }
            open.push_back(k);
        }
    }

    // Counting braces from position `from` on with `depth` (1 or more) still
    // open: the position of the brace that brings the depth to 0, or npos.
    size_t Close(size_t from, long depth)
    {
        size_t k = IndexAt(from);
        for (; depth > 0 && k != kNone; --depth)
            k = m_drop[k];
        return k == kNone ? npos : m_pos[k - 1];
    }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    // The first brace at or after `from`. Questions come nearly in text
    // order: step from the last answer, search when it lies far off.
    size_t IndexAt(size_t from)
    {
        size_t k = m_cursor;
        for (int steps = 0; steps < 16; ++steps) {
            if (k > 0 && m_pos[k - 1] >= from)
                --k;
            else if (k < m_pos.size() && m_pos[k] < from)
                ++k;
            else
                return m_cursor = k;
        }
        return m_cursor = static_cast<size_t>(std::lower_bound(m_pos.begin(), m_pos.end(), from) - m_pos.begin());
    }

    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t> m_pos;  // positions of '{' and '}'
    std::vector<size_t> m_drop; // indexed by brace, one past the end too
    size_t m_cursor = 0;
};

// The parse shared by the narrow and the wide document. The text loses its
// comments as lines are read; rather than erasing from the middle of the
// text (quadratic on large files) the kept characters are compacted toward
// the front: [0, w) is final text, [pos, n) is still unread.
template <typename Str, typename Entry, typename Section>
void ParseDocument(Str& t, std::vector<std::string>& headers, std::vector<Entry>& entries,
                   std::vector<Section>& sections)
{
    using C = typename Str::value_type;
    {
        const C crlf[2] = {C('\r'), C('\n')};
        if (t.find(crlf, 0, 2) != Str::npos)
            t.erase(std::remove(t.begin(), t.end(), C('\r')), t.end());
    }
    const size_t n = t.size();
    C* s = t.data();
    const C sep = FindIn(s, 0, n, C('\n')) < n ? C('\n') : C('\r');
    constexpr size_t npos = BraceIndex<C>::npos;
    // Brace searches read the current line [.., e) as it stands now; the
    // rest of the text is still as it came.
    std::optional<BraceIndex<C>> braces;
    size_t e = 0;
    // From `from` (at or after e) with `depth` braces open: the brace that
    // closes them, or npos.
    auto closeSection = [&](size_t from, long depth) {
        if (braces)
            return braces->Close(from, depth);
        for (size_t i = from; i < n; ++i) {
            if (s[i] == C('{'))
                ++depth;
            else if (s[i] == C('}') && --depth == 0)
                return i;
        }
        braces.emplace(s, e, n);
        return npos;
    };
    // The first '}' at or after e. The answers come in text order, so one
    // that lies ahead (or none at all) answers the later questions too.
    size_t closingFrom = npos;
    size_t closing = npos;
    auto nextClosing = [&]() {
        if (closingFrom == npos || (closing != npos && e > closing)) {
            closingFrom = e;
            closing = FindIn(s, e, n, C('}'));
            if (closing == n)
                closing = npos;
        }
        return closing;
    };

    size_t w = 0;
    size_t pos = 0;
    while (pos < n) {
        size_t comment = n;
        e = LineEnd(s, pos, n, sep, comment);
        if (comment < e) {
            // Erase [comment, e): slide the line's start up against e.
            const size_t gap = e - comment;
            std::memmove(s + pos + gap, s + pos, (comment - pos) * sizeof(C));
            pos += gap;
        }
        size_t ls = pos;
        while (ls < e && IsSpaceChar(s[ls]))
            ++ls;
        size_t resume = e;
        if (ls < e) {
            const C first = s[ls];
            if (first == C('[')) {
                const size_t close = FindIn(s, ls, e, C(']'));
                if (close < e)
                    headers.push_back(NarrowRange(s + ls, close + 1 - ls));
            } else if (first == C('<')) {
                const size_t gt = FindIn(s, ls, e, C('>'));
                if (gt < e) {
                    size_t q = gt + 1;
                    while (q < n && IsSpaceChar(s[q]))
                        ++q;
                    if (q < n && s[q] == C('{')) {
                        // Count braces from q until the depth is 0; the rest
                        // of this line is read as it stands now.
                        size_t close = npos;
                        if (q >= e) {
                            close = closeSection(q + 1, 1);
                        } else {
                            long depth = 0;
                            for (size_t i = q; i < e && close == npos; ++i) {
                                if (s[i] == C('{'))
                                    ++depth;
                                else if (s[i] == C('}') && --depth == 0)
                                    close = i;
                            }
                            if (close == npos)
                                close = closeSection(e, depth);
                        }
                        // A brace that is the text's last character ends the
                        // count there.
                        if (close == npos && (s[n - 1] == C('{') || s[n - 1] == C('}')) && n - 1 >= q)
                            close = n - 1;
                        if (close != npos) {
                            const size_t bodyStart = std::min(q + 1, close);
                            sections.push_back(Section {NarrowRange(s + ls, gt + 1 - ls),
                                                        Str(s + bodyStart, close - bodyStart)});
                            resume = close + 1; // the character after the brace is passed over
                        }
                    }
                }
            } else {
                const size_t eq = FindIn(s, ls, e, C('='));
                if (eq < e) {
                    size_t keyEnd = eq;
                    while (keyEnd > ls && IsSpaceChar(s[keyEnd - 1]))
                        --keyEnd;
                    size_t v = eq + 1;
                    while (v < e && IsSpaceChar(s[v]))
                        ++v;
                    Entry entry {NarrowRange(s + ls, keyEnd - ls), Str()};
                    if (v < e && s[v] == C('{')) {
                        const size_t open = FindIn(s, pos, e, C('{'));
                        size_t close = FindIn(s, open + 1, e, C('}'));
                        if (close == e)
                            close = nextClosing();
                        if (close != npos) {
                            entry.value = TrimmedRange(s, open + 1, close);
                            resume = close;
                        } else {
                            entry.value = TrimmedRange(s, v, e);
                        }
                    } else {
                        entry.value.assign(s + v, e - v);
                    }
                    entries.push_back(std::move(entry));
                }
            }
        }
        const size_t end = std::min(resume + 1, n);
        if (w != pos)
            std::memmove(s + w, s + pos, (end - pos) * sizeof(C));
        w += end - pos;
        pos = end;
    }
    t.resize(w);
}

// Tokens of a list value: separated by ',' or ' ', only spaces skipped.
template <typename C, typename AddToken>
void Tokenize(const std::basic_string<C>& v, AddToken add)
{
    const size_t n = v.size();
    size_t i = 0;
    for (;;) {
        size_t b = i;
        while (b < n && v[b] == C(' '))
            ++b;
        if (b >= n)
            return;
        size_t t = b;
        while (t < n && v[t] != C(',') && v[t] != C(' '))
            ++t;
        add(v.data() + b, t - b);
        if (t >= n)
            return;
        i = t + 1;
    }
}

template <typename Entries>
auto FindEntryIn(const Entries& entries, const std::string& key)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == key; });
}

template <typename Doc, typename Section>
bool NextSectionIn(Doc& doc, const std::vector<Section>& sections, const std::string& tag, Doc& body)
{
    while (doc.sectionCursor < sections.size()) {
        const Section& section = sections[doc.sectionCursor++];
        if (section.name == tag) {
            body.SetText(section.body);
            return true;
        }
    }
    return false;
}

} // namespace

// ---- ConfigFile ----------------------------------------------------------

ConfigFile::ConfigFile(std::string newText) { SetText(std::move(newText)); }

void ConfigFile::SetText(std::string newText)
{
    text = std::move(newText);
    headers.clear();
    entries.clear();
    sections.clear();
    Parse();
}

void ConfigFile::Parse()
{
    sectionCursor = 0;
    ParseDocument(text, headers, entries, sections);
}

ConfigFile::EntryList::const_iterator ConfigFile::FindEntry(const std::string& key) const
{
    return FindEntryIn(entries, key);
}

const std::string* ConfigFile::FindValue(const std::string& key) const
{
    auto it = FindEntry(key);
    return it == entries.end() ? nullptr : &it->value;
}

bool ConfigFile::GetInt(const std::string& key, int& out) const
{
    const std::string* value = FindValue(key);
    if (!value || value->empty())
        return false;
    out = ReadInt(*value);
    return true;
}

bool ConfigFile::GetInt64(const std::string& key, int64_t& out) const
{
    const std::string* value = FindValue(key);
    if (!value || value->empty())
        return false;
    out = ReadInt64(*value);
    return true;
}

bool ConfigFile::GetFloat(const std::string& key, float& out) const
{
    const std::string* value = FindValue(key);
    if (!value || value->empty())
        return false;
    out = ReadFloat(*value);
    return true;
}

bool ConfigFile::GetIntList(const std::string& key, std::vector<int>& out) const
{
    const std::string* value = FindValue(key);
    return value && ParseIntList(*value, out);
}

bool ConfigFile::GetStringList(const std::string& key, std::vector<std::string>& out) const
{
    const std::string* value = FindValue(key);
    return value && ParseStringList(*value, out);
}

bool ConfigFile::GetString(const std::string& key, std::string& out) const
{
    const std::string* value = FindValue(key);
    if (!value)
        return false;
    out = *value;
    return true;
}

bool ConfigFile::GetBool(const std::string& key, bool& out) const
{
    const std::string* value = FindValue(key);
    return value && ParseBool(*value, out);
}

bool ConfigFile::NextSection(const std::string& tag, ConfigFile& body)
{
    return NextSectionIn(*this, sections, tag, body);
}

bool ConfigFile::FindSection(const std::string& tag, ConfigFile& body)
{
    sectionCursor = 0;
    return NextSection(tag, body);
}

bool ConfigFile::ParseBool(const std::string& value, bool& out)
{
    if (value.empty())
        return false;
    out = value != "0" && value != "false";
    return true;
}

bool ConfigFile::ParseIntList(const std::string& value, std::vector<int>& out)
{
    out.clear();
    Tokenize(value, [&](const char* s, size_t n) { out.push_back(ReadInt(std::string_view(s, n))); });
    return true;
}

bool ConfigFile::ParseFloatList(const std::string& value, std::vector<float>& out)
{
    out.clear();
    Tokenize(value, [&](const char* s, size_t n) { out.push_back(ReadFloat(std::string_view(s, n))); });
    return true;
}

bool ConfigFile::ParseStringList(const std::string& value, std::vector<std::string>& out)
{
    out.clear();
    Tokenize(value, [&](const char* s, size_t n) { out.push_back(TrimmedRange(s, 0, n)); });
    return true;
}

bool ConfigFile::ParseColor(const std::string& value, uint32_t& color)
{
    std::vector<int> numbers;
    ParseIntList(value, numbers);
    if (numbers.size() != 3 && numbers.size() != 4)
        return false;
    uint32_t alpha = color & 0xFF000000u;
    if (numbers.size() == 4)
        alpha = (static_cast<uint32_t>(numbers[3]) & 0xFFu) << 24;
    color = alpha | (static_cast<uint32_t>(numbers[0]) & 0xFFu) << 16 |
            (static_cast<uint32_t>(numbers[1]) & 0xFFu) << 8 | (static_cast<uint32_t>(numbers[2]) & 0xFFu);
    return true;
}

bool ConfigFile::ParseFloat4(const std::string& value, float* out)
{
    std::vector<float> numbers;
    ParseFloatList(value, numbers);
    if (numbers.size() != 4)
        return false;
    std::copy(numbers.begin(), numbers.end(), out);
    return true;
}

bool ConfigFile::ParseColorList(const std::string& value, std::vector<std::array<float, 4>>& out)
{
    std::vector<float> numbers;
    ParseFloatList(value, numbers);
    out.clear();
    for (size_t i = 0; i + 4 <= numbers.size(); i += 4)
        out.push_back({numbers[i] / 255.0f, numbers[i + 1] / 255.0f, numbers[i + 2] / 255.0f, numbers[i + 3] / 255.0f});
    return true;
}

// ---- ConfigFileW ---------------------------------------------------------

ConfigFileW::ConfigFileW(std::u16string newText) { SetText(std::move(newText)); }

void ConfigFileW::SetText(std::u16string newText)
{
    text = std::move(newText);
    headers.clear();
    entries.clear();
    sections.clear();
    Parse();
}

void ConfigFileW::Parse()
{
    sectionCursor = 0;
    ParseDocument(text, headers, entries, sections);
}

ConfigFileW::EntryList::const_iterator ConfigFileW::FindEntry(const std::string& key) const
{
    return FindEntryIn(entries, key);
}

const std::u16string* ConfigFileW::FindValue(const std::string& key) const
{
    auto it = FindEntry(key);
    return it == entries.end() ? nullptr : &it->value;
}

bool ConfigFileW::GetString(const std::string& key, std::string& out) const
{
    const std::u16string* value = FindValue(key);
    if (!value)
        return false;
    out = ToNarrow(*value);
    return true;
}

bool ConfigFileW::GetWString(const std::string& key, std::u16string& out) const
{
    const std::u16string* value = FindValue(key);
    if (!value)
        return false;
    out = *value;
    return true;
}

bool ConfigFileW::GetInt(const std::string& key, int& out) const
{
    const std::u16string* value = FindValue(key);
    if (!value || value->empty())
        return false;
    out = ReadIntW(*value);
    return true;
}

bool ConfigFileW::GetIntList(const std::string& key, std::vector<int>& out) const
{
    const std::u16string* value = FindValue(key);
    return value && ParseIntList(*value, out);
}

bool ConfigFileW::GetStringList(const std::string& key, std::vector<std::u16string>& out) const
{
    const std::u16string* value = FindValue(key);
    return value && ParseStringList(*value, out);
}

bool ConfigFileW::NextSection(const std::string& tag, ConfigFileW& body)
{
    return NextSectionIn(*this, sections, tag, body);
}

bool ConfigFileW::FindSection(const std::string& tag, ConfigFileW& body)
{
    sectionCursor = 0;
    return NextSection(tag, body);
}

bool ConfigFileW::ParseIntList(const std::u16string& value, std::vector<int>& out)
{
    out.clear();
    Tokenize(value, [&](const char16_t* s, size_t n) { out.push_back(ReadIntW(std::u16string_view(s, n))); });
    return true;
}

bool ConfigFileW::ParseStringList(const std::u16string& value, std::vector<std::u16string>& out)
{
    out.clear();
    Tokenize(value, [&](const char16_t* s, size_t n) { out.push_back(TrimmedRange(s, 0, n)); });
    return true;
}

// ---- bitmap-font token readers -------------------------------------------

void GetKeyValueToken(const std::string& line, const std::string& key, std::string& out)
{
    const size_t at = line.find(key);
    if (at != std::string::npos) {
        const size_t start = at + key.size();
        const size_t space = line.find(' ', start);
        out = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
    }
    out.erase(std::remove(out.begin(), out.end(), '"'), out.end());
}

void GetKeyFloatPair(const std::string& line, const std::string& key, float& first, float& second)
{
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return;
    const size_t start = at + key.size();
    const size_t comma = line.find(',', start);
    if (comma == std::string::npos)
        return;
    first = ReadFloat(std::string_view(line).substr(start, comma - start));
    second = ReadFloat(std::string_view(line).substr(comma + 1));
}
