// The config reader on arbitrary text, narrow and UTF-16: every section body
// parsed again as the readers do, every value through every value parser.
#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"
#include "Files/TextDecoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void UseValue(const std::string& value)
{
    bool flag = false;
    ConfigFile::ParseBool(value, flag);
    std::vector<int> ints;
    ConfigFile::ParseIntList(value, ints);
    std::vector<float> floats;
    ConfigFile::ParseFloatList(value, floats);
    std::vector<std::string> strings;
    ConfigFile::ParseStringList(value, strings);
    uint32_t color = 0xFF000000u;
    ConfigFile::ParseColor(value, color);
    float four[4];
    ConfigFile::ParseFloat4(value, four);
    std::vector<std::array<float, 4>> colors;
    ConfigFile::ParseColorList(value, colors);
    std::string token;
    GetKeyValueToken(value, "id=", token);
    float a = 0, b = 0;
    GetKeyFloatPair(value, "xy=", a, b);
}

void Walk(ConfigFile& doc, int depth)
{
    for (const ConfigEntry& entry : doc.entries) {
        UseValue(entry.value);
        int number = 0;
        doc.GetInt(entry.key, number);
        if (doc.FindEntry(entry.key) == doc.entries.end())
            std::abort(); // every key read must be found again
    }
    if (depth > 64)
        return;
    ConfigFile body;
    for (const ConfigSection& section : doc.sections) {
        body.SetText(section.body);
        Walk(body, depth + 1);
    }
}

void WalkW(ConfigFileW& doc, int depth)
{
    for (const ConfigEntryW& entry : doc.entries) {
        std::vector<int> ints;
        ConfigFileW::ParseIntList(entry.value, ints);
        std::vector<std::u16string> strings;
        ConfigFileW::ParseStringList(entry.value, strings);
        std::string narrow;
        doc.GetString(entry.key, narrow);
    }
    if (depth > 64)
        return;
    ConfigFileW body;
    for (const ConfigSectionW& section : doc.sections) {
        body.SetText(section.body);
        WalkW(body, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the variant, the rest is the file.
    const uint8_t mode = data[0];
    ++data;
    --size;
    if (mode & 1) {
        std::u16string text;
        DecodeTextW(data, size, text, (mode & 2) != 0);
        ConfigFileW doc(text);
        WalkW(doc, 0);
    } else {
        std::string text;
        DecodeText(data, size, text, (mode & 2) != 0);
        ConfigFile doc(text);
        if (doc.text.size() > text.size())
            std::abort(); // the parse only ever removes text
        Walk(doc, 0);
        // What the writer makes of the entries reads back as a document too.
        ConfigWriter writer;
        for (const ConfigEntry& entry : doc.entries)
            writer.WriteString(entry.key, entry.value);
        ConfigFile again(writer.GetText());
    }
    return 0;
}
