/*
 * Reads "<Comics>" blocks from a config text into g_comicsList and answers the map's lookups for
 * them. LoadComics reads the file through the file system and hands the text to LoadComicsText,
 * which parses each block with Comics::Parse and appends it. Parse works out from the name a level
 * number, a building and building level, or membership of the random pool. Pool members also get
 * their position recorded in g_randomUpgradeComics, so the two vectors are cleared together.
 * Lookups return the first match in file order and, through WithPages, treat a comic without pages
 * as none.
 */
#include "Comics.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Platform/CRuntime.h"
#include "Text/NumberText.h"

#include <algorithm>

// Only ever appended to or cleared. A second load without ClearComics adds duplicates, and the
// lookups keep finding the earlier ones.
std::vector<Comics> g_comicsList;
// Holds indices into g_comicsList, so it stays valid only while that list is appended to or
// cleared together with it.
std::vector<size_t> g_randomUpgradeComics;
const char* const kComicsRandomTag = "random";
const char16_t* const kComicsTextSample = u"12345678901234567890123456789012345";

namespace {

constexpr char kLevelTag[] = "level_";
constexpr char kUpgradeTag[] = "upgrade_";

// False past the end, so a name that ends at "level_" or at the second "_" is rejected instead of
// read out of range.
bool StartsWithDigit(const std::string& text, size_t at)
{
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// Matches anywhere in the text, not only at the start.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

void Comics::Parse(const ConfigFile& block)
{
    block.GetString("Name", name);
    // The level branch is tested first, so a name holding both tags is a level comic. The number
    // is read only at index 6, so "xlevel_3" (index 6 is '_') is reported.
    if (Contains(name, kLevelTag)) {
        // The number starts at the seventh character, as in "level_12". A
        // name without a number there would read as level 0 and show at
        // the very first map visit: it is reported and never chosen.
        if (StartsWithDigit(name, 6))
            level = ReadInt(std::string_view(name).substr(6));
        else
            Report(Severity::Warning, "Comics",
                   "Comics: \"%s\" names no level number after \"level_\"; it is never shown\n",
                   name.c_str());
    } else if (Contains(name, kUpgradeTag) && !Contains(name, kComicsRandomTag)) {
        // "upgrade_mill_2": the building between the first two "_", the
        // level after the second.
        const size_t first = name.find('_');
        // first is the name's first '_', which is the one of "upgrade_" only when the name starts
        // with it. For "upgrade_mill_2": first 7, second 12, building substr(8, 4) = "mill", level
        // read from index 13 = 2.
        const size_t second = name.find('_', first + 1);
        if (second != std::string::npos && StartsWithDigit(name, second + 1)) {
            upgradeBuilding = name.substr(first + 1, second - first - 1);
            upgradeLevel = ReadInt(std::string_view(name).substr(second + 1));
        } else {
            Report(Severity::Warning, "Comics",
                   "Comics: \"%s\" is no \"upgrade_<building>_<level>\" name; it is never shown\n",
                   name.c_str());
        }
    } else if (Contains(name, kUpgradeTag)) {
        // The pool marker. upgradeLevel stays -1, and LoadComicsText files the comic in
        // g_randomUpgradeComics by this value.
        upgradeBuilding = kComicsRandomTag;
    }
    block.GetIntList("Avatars", avatars);
    block.GetIntList("RightAvatars", rightAvatars);
}

int Comics::CharacterCount() const
{
    // All-1 speakers, or no pages at all, give 1. For example, {1, 1} gives 1 and {1, 3} gives 2.
    return std::all_of(avatars.begin(), avatars.end(), [](int32_t id) { return id == 1; }) ? 1 : 2;
}

int32_t Comics::RightAvatarAt(int page) const
{
    // A negative page or one past the list falls back to the speakers. With avatars {1, 4, 1} and
    // no RightAvatars, every page gives 4. With only 1s it gives 0.
    if (page >= 0 && size_t(page) < rightAvatars.size())
        return rightAvatars[size_t(page)];
    for (int32_t id : avatars)
        if (id != 1)
            return id;
    return 0;
}

int Comics::SpeakerSideAt(int page) const
{
    // The range check runs before indexing, so an out-of-range page reads as side 1.
    return page >= 0 && page < PageCount() && avatars[size_t(page)] != 1 ? 2 : 1;
}

int LoadComicsText(const std::string& text, const std::string& source)
{
    // One block object is reused for every section; each Comics starts from its defaults.
    ConfigFile doc(text);
    ConfigFile block;
    int added = 0;
    while (doc.NextSection("<Comics>", block)) {
        Comics comics;
        comics.Parse(block);
        // A page-less comic is still stored and pooled; the lookups hide it.
        if (comics.avatars.empty())
            Report(Severity::Warning, "Comics",
                   "Comics: \"%s\" in %s has no pages; it is never shown\n", comics.name.c_str(),
                   source.c_str());
        // The index is taken before the push_back, so it is the position the comic is about to
        // take.
        if (comics.upgradeBuilding == kComicsRandomTag)
            g_randomUpgradeComics.push_back(g_comicsList.size());
        g_comicsList.push_back(std::move(comics));
        ++added;
    }
    // No block is an error, but the list keeps whatever earlier loads added.
    if (added == 0)
        Report(Severity::Error, "Comics",
               "Comics: %s describes no <Comics>; the map shows no comics\n", source.c_str());
    return added;
}

int LoadComics(const std::string& fileName)
{
    std::string text;
    FileNode* node = g_fileSystem.Find(fileName);
    // A missing file or a failed read adds nothing and returns 0.
    if (!node || !node->ReadText(text, true)) {
        Report(Severity::Error, "Comics",
               "Comics: \"%s\" is missing or empty; the map shows no comics\n", fileName.c_str());
        return 0;
    }
    // Quoted so the reports read like the missing-file one.
    return LoadComicsText(text, "\"" + fileName + "\"");
}

// The count is dropped; a failure shows only in the reports.
void RunComicsStartupStep() { LoadComics("comics.desc"); }

namespace {

// Null stays null; a comic with no pages becomes null.
const Comics* WithPages(const Comics* comics) { return comics && !comics->avatars.empty() ? comics : nullptr; }

} // namespace

// An exact match wins even when it has no pages: then the result is null and the pool is not
// tried.
const Comics* FindUpgradeComics(const std::string& building, int32_t level)
{
    for (const Comics& comics : g_comicsList)
        if (comics.upgradeBuilding == building && comics.upgradeLevel == level)
            return WithPages(&comics);
    // An empty pool gives none and keeps the modulo below from dividing by zero.
    if (g_randomUpgradeComics.empty())
        return nullptr;
    // One pool entry is picked; if it has no pages, the result is null even when other pool
    // entries have pages.
    const size_t pick = size_t(crt::rand()) % g_randomUpgradeComics.size();
    return WithPages(&g_comicsList[g_randomUpgradeComics[pick]]);
}

const Comics* FindLevelComics(int32_t level)
{
    // Comics that are not level comics keep level -1 and never match, not even a request for -1.
    for (const Comics& comics : g_comicsList)
        if (comics.level == level && comics.level >= 0)
            return WithPages(&comics);
    return nullptr;
}

std::u16string GetComicsText(const Comics& comics, int page)
{
    // For "level_12", page 1, the key is "level_12_comics1".
    return g_stringTable.GetOrEmpty(comics.name + "_comics" + std::to_string(page));
}

void ClearComics()
{
    // Cleared together because the pool holds positions in the list.
    g_comicsList.clear();
    g_randomUpgradeComics.clear();
}
