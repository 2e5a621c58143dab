/*
 * Builds and prints a JSON tree. operator[] and Set make the value an object and either find a
 * member by linear search or append it, and Push makes it an array. Dump prints through DumpTo,
 * which puts each element of the first three levels on its own indented line and prints deeper
 * levels compactly.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

Json& Json::operator[](const std::string& key)
{
    // Only the kind changes here. An existing member is found by key, so keys stay unique and keep
    // the order in which they were first added.
    m_kind = Kind::Object;
    for (auto& member : m_members)
        if (member.first == key)
            return member.second;
    m_members.emplace_back(key, Object());
    return m_members.back().second;
}

Json& Json::Set(const std::string& key, Json value)
{
    // Set goes through operator[], so setting an existing key replaces its value in place without
    // moving it.
    Json& slot = (*this)[key];
    slot = std::move(value);
    return slot;
}

Json& Json::Push(Json value)
{
    m_kind = Kind::Array;
    m_items.push_back(std::move(value));
    return m_items.back();
}

static void AppendNumber(std::string& out, double value)
{
    if (std::fabs(value) < 1e-9)
        value = 0;
    char buffer[32];
    // Whole values under 1e9 print with %d. Other values get four decimals, then lose their
    // trailing zeros and any bare dot, so 2.5 prints "2.5000" and becomes "2.5".
    if (value == std::floor(value) && std::fabs(value) < 1e9)
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    out += text;
}

static void AppendString(std::string& out, const std::string& text)
{
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Json::DumpTo(std::string& out, int depth) const
{
    // Line breaks down to the animation level, compact below it.
    const bool breakLines = depth < 3;
    // Depth 0 indents with a newline and one space, and depth 2 with a newline and three spaces.
    // Closing brackets never get a newline.
    const std::string indent = breakLines ? "\n" + std::string(depth + 1, ' ') : "";
    switch (m_kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += m_number != 0 ? "true" : "false"; break;
    case Kind::Number: AppendNumber(out, m_number); break;
    case Kind::String: AppendString(out, m_text); break;
    case Kind::Array:
        out += '[';
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (i > 0)
                out += ',';
            out += indent;
            m_items[i].DumpTo(out, depth + 1);
        }
        out += ']';
        break;
    case Kind::Object:
        out += '{';
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (i > 0)
                out += ',';
            out += indent;
            AppendString(out, m_members[i].first);
            out += ':';
            m_members[i].second.DumpTo(out, depth + 1);
        }
        out += '}';
        break;
    }
}

std::string Json::Dump() const
{
    std::string out;
    DumpTo(out, 0);
    out += '\n';
    return out;
}
