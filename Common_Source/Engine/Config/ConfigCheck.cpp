#include "Config/ConfigCheck.h"

#include <cstdio>
#include <type_traits>
#include <vector>

namespace {

template <typename C>
bool IsBlank(C c)
{
    return c == C(' ') || c == C('\t') || c == C('\r');
}

template <typename C>
unsigned Unit(C c)
{
    return static_cast<std::make_unsigned_t<C>>(c);
}

std::string LineFault(size_t line, const char* what)
{
    char text[96];
    std::snprintf(text, sizeof text, "line %zu %s", line, what);
    return text;
}

// One pass over the lines with a stack of the open braces: a section's ('S')
// or a value's ('V'). Inside a value any line is part of it, as the reader
// takes everything up to the value's closing brace.
template <typename C>
std::string FindFault(const std::basic_string<C>& t)
{
    std::vector<std::pair<char, size_t>> open; // kind, line opened on
    const size_t n = t.size();
    size_t line = 1;
    size_t pos = 0;
    while (pos < n) {
        size_t end = pos;
        while (end < n && t[end] != C('\n'))
            ++end;
        for (size_t i = pos; i < end; ++i) {
            const unsigned c = Unit(t[i]);
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
                char what[64];
                std::snprintf(what, sizeof what, "holds the control character 0x%02X", c);
                return LineFault(line, what);
            }
        }
        // The line without its comment and blanks.
        size_t to = pos;
        while (to < end && !(t[to] == C('/') && to + 1 < end && t[to + 1] == C('/')))
            ++to;
        size_t from = pos;
        while (from < to && IsBlank(t[from]))
            ++from;
        while (to > from && IsBlank(t[to - 1]))
            --to;

        // What the line's braces open: a value's after '=', else a section's.
        char kind = 'S';
        size_t braceFrom = from;
        if (from < to && !open.empty() && open.back().first == 'V') {
            kind = 'V';
        } else if (from < to) {
            const C first = t[from];
            size_t eq = from;
            while (eq < to && t[eq] != C('='))
                ++eq;
            if (first == C('[')) {
                size_t close = from;
                while (close < to && t[close] != C(']'))
                    ++close;
                if (close == to)
                    return LineFault(line, "is a header without its \"]\"");
                braceFrom = to;
            } else if (first == C('<')) {
                size_t gt = from;
                while (gt < to && t[gt] != C('>'))
                    ++gt;
                if (gt == to)
                    return LineFault(line, "is a section name without its \">\"");
                braceFrom = gt + 1;
            } else if (first == C('{') || first == C('}')) {
                for (size_t i = from; i < to; ++i)
                    if (t[i] != C('{') && t[i] != C('}') && !IsBlank(t[i]))
                        return LineFault(line, "is no entry or section");
            } else if (eq < to) {
                kind = 'V';
                braceFrom = eq + 1;
                while (braceFrom < to && IsBlank(t[braceFrom]))
                    ++braceFrom;
                // A plain value's braces count only inside a section, whose
                // end the reader finds by counting every brace.
                if (open.empty() && (braceFrom == to || t[braceFrom] != C('{')))
                    braceFrom = to;
            } else {
                return LineFault(line, "is no entry or section");
            }
        }
        for (size_t i = braceFrom; i < to; ++i) {
            if (t[i] == C('{')) {
                open.emplace_back(kind, line);
            } else if (t[i] == C('}')) {
                if (open.empty())
                    return LineFault(line, "closes a brace that was never opened");
                open.pop_back();
                if (open.empty() || open.back().first != 'V')
                    kind = 'S';
            }
        }
        pos = end + 1;
        ++line;
    }
    if (!open.empty())
        return LineFault(open.front().second, "opens a brace that is never closed");
    return std::string();
}

} // namespace

std::string FindConfigTextFault(const std::string& text)
{
    return FindFault(text);
}

std::string FindConfigTextFault(const std::u16string& text)
{
    return FindFault(text);
}
