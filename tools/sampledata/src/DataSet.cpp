/*
 * Keeps the generated files in memory by name until WriteTo puts them in a folder. Text can be
 * stored as given, scrambled, or as UTF-16 little-endian with a byte-order mark. Fail prints to
 * stderr and sets a flag without stopping, so later steps still run and WriteTo reports the
 * failure at the end.
 */
#include "DataSet.h"

#include <cstdio>
#include <fstream>
#include <utf8.h>

#include "Text/StringScrambler.h"

void ScrambleStoredText(std::string& text) { StringScrambler::Scramble(text); }

void DataSet::Fail(const std::string& message)
{
    std::fprintf(stderr, "sampledata: %s\n", message.c_str());
    m_failed = true;
}

void DataSet::Add(const std::string& name, std::string bytes)
{
    // A duplicate name fails and keeps the first file.
    if (m_files.count(name) != 0) {
        Fail("two files named " + name);
        return;
    }
    m_files.emplace(name, std::move(bytes));
}

void DataSet::AddScrambled(const std::string& name, std::string text)
{
    ScrambleStoredText(text);
    Add(name, std::move(text));
}

void DataSet::AddUtf16(const std::string& name, const std::string& utf8Text)
{
    // Validation comes first because the conversion below is unchecked; invalid text adds no file.
    if (!utf8::is_valid(utf8Text.begin(), utf8Text.end())) {
        Fail(name + " is not valid UTF-8");
        return;
    }
    std::u16string wide;
    utf8::unchecked::utf8to16(utf8Text.begin(), utf8Text.end(), std::back_inserter(wide));
    // The mark is FF FE, then each unit low byte first: 'A' becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : wide) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    Add(name, std::move(bytes));
}

bool DataSet::WriteTo(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    // Errors from creating or listing the folder are ignored; a later failed write still reports
    // them.
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Stale files from an earlier run (a renamed level, say) must not linger.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
    for (const auto& [name, bytes] : m_files) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Stops at the first failed write, leaving later files unwritten.
        if (!out) {
            Fail("cannot write " + (folder / name).string());
            return false;
        }
    }
    // Also false when any earlier step called Fail.
    return !m_failed;
}
