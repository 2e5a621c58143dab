/*
 * Builds config text in memory: each writer appends lines at its own indent to its own string. A
 * section is nested through a child writer that starts empty at the deeper indent; EndSection
 * copies the child's text in and closes the brace, so the child's content appears only after that
 * call. Anything the parent writes between BeginSection and EndSection lands between the "{" line
 * and the child's content. Values are appended as given; MakeStorableValue is a separate step for
 * the caller.
 */
#include "Config/ConfigWriter.h"

#include "Text/NumberText.h"
#include "Text/TextUtils.h"

#include <type_traits>

namespace {

// Indent added per nesting level: root lines at 0 spaces, a section's content at 3, a nested
// section's at 6.
constexpr int kSectionIndent = 3;

template <typename Str>
bool MakeStorable(Str& value)
{
    using C = typename Str::value_type;
    bool changed = false;
    for (size_t i = 0; i < value.size(); ++i) {
        // Unsigned so that bytes above 0x7F in UTF-8 text are not read as negative and taken for
        // control characters.
        const auto unit = static_cast<std::make_unsigned_t<C>>(value[i]);
        const bool control = (unit < 0x20 && unit != '\t') || unit == 0x7F;
        const bool brace = value[i] == C('{') || value[i] == C('}');
        // Tests the unit before, which may already be '?': "///" becomes "/?/", since the third
        // '/' follows a '?'.
        const bool comment = value[i] == C('/') && i > 0 && value[i - 1] == C('/');
        if (control || brace || comment) {
            value[i] = C('?');
            changed = true;
        }
    }
    return changed;
}

} // namespace

bool MakeStorableValue(std::string& value) { return MakeStorable(value); }

bool MakeStorableValue(std::u16string& value) { return MakeStorable(value); }

// ---- ConfigWriter ----------------------------------------------------------

ConfigWriter ConfigWriter::BeginSection(const std::string& name)
{
    m_text.append(m_indent, ' ').append(name).append("\n");
    m_text.append(m_indent, ' ').append("{\n");
    // The child's text is empty and separate from this one, so nothing it writes shows up here
    // until EndSection.
    return ConfigWriter(m_indent + kSectionIndent);
}

void ConfigWriter::EndSection(const ConfigWriter& child)
{
    // The child's lines already carry the deeper indent; only the closing brace uses this writer's
    // indent.
    m_text.append(child.m_text);
    m_text.append(m_indent, ' ').append("}\n");
}

void ConfigWriter::BeginKey(const std::string& key)
{
    m_text.append(m_indent, ' ').append(key).append("=");
}

void ConfigWriter::WriteBool(const std::string& key, bool value)
{
    BeginKey(key);
    m_text.append(value ? "1\n" : "0\n");
}

// Widened to int64 so both sizes share one decimal path.
void ConfigWriter::WriteInt(const std::string& key, int32_t value) { WriteInt64(key, value); }

void ConfigWriter::WriteInt64(const std::string& key, int64_t value)
{
    BeginKey(key);
    PutInt64(value);
    m_text += '\n';
}

void ConfigWriter::WriteString(const std::string& key, const std::string& value)
{
    BeginKey(key);
    m_text.append(value).append("\n");
}

void ConfigWriter::WriteIntList(const std::string& key, const std::vector<int>& values)
{
    BeginKey(key);
    PutIntList(values);
    m_text += '\n';
}

void ConfigWriter::PutInt64(int64_t value) { m_text.append(IntToText(value)); }

void ConfigWriter::PutIntList(const std::vector<int>& values)
{
    // An empty list still gets braces, e.g. "{ }"; {1, 2} becomes "{ 1, 2 }".
    if (values.empty()) {
        m_text.append("{ }");
        return;
    }
    m_text.append("{ ");
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_text.append(", ");
        m_text.append(IntToText(values[i]));
    }
    m_text.append(" }");
}

// ---- ConfigWriterW ---------------------------------------------------------

ConfigWriterW ConfigWriterW::BeginSection(const std::string& name)
{
    // Names and keys are ASCII-narrow here and widened per call; the value path (WriteWString)
    // takes UTF-16 as is.
    m_text.append(m_indent, u' ').append(ToWide(name)).append(u"\n");
    m_text.append(m_indent, u' ').append(u"{\n");
    return ConfigWriterW(m_indent + kSectionIndent);
}

void ConfigWriterW::EndSection(const ConfigWriterW& child)
{
    m_text.append(child.m_text);
    m_text.append(m_indent, u' ').append(u"}\n");
}

void ConfigWriterW::BeginKey(const std::string& key)
{
    m_text.append(m_indent, u' ').append(ToWide(key)).append(u"=");
}

void ConfigWriterW::WriteString(const std::string& key, const std::string& value)
{
    WriteWString(key, ToWide(value));
}

void ConfigWriterW::WriteWString(const std::string& key, const std::u16string& value)
{
    BeginKey(key);
    m_text.append(value).append(u"\n");
}

void ConfigWriterW::WriteBool(const std::string& key, bool value)
{
    BeginKey(key);
    m_text.append(value ? u"1\n" : u"0\n");
}

void ConfigWriterW::WriteInt(const std::string& key, int32_t value) { WriteInt64(key, value); }

void ConfigWriterW::WriteInt64(const std::string& key, int64_t value)
{
    BeginKey(key);
    m_text.append(IntToTextW(value)).append(u"\n");
}

void ConfigWriterW::WriteIntList(const std::string& key, const std::vector<int>& values)
{
    BeginKey(key);
    PutIntList(values);
    m_text += u'\n';
}

void ConfigWriterW::PutIntList(const std::vector<int>& values)
{
    if (values.empty()) {
        m_text.append(u"{ }");
        return;
    }
    m_text.append(u"{ ");
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_text.append(u", ");
        m_text.append(IntToTextW(values[i]));
    }
    m_text.append(u" }");
}
