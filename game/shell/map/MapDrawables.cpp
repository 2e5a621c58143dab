/*
 * Loads "<DescMapDrawable>" blocks into g_descMapDrawables, kept sorted by name with one record
 * per name. AddMapDrawable parses a block and inserts it at its lower_bound place; a later block
 * with the same name is dropped. FindMapDrawable binary-searches the same order. Loads add to the
 * table; ClearMapDrawables empties it.
 */
#include "MapDrawables.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"

#include <algorithm>
#include <cmath>

std::vector<std::unique_ptr<DescMapDrawable>> g_descMapDrawables;

namespace {

// The lower_bound comparator: std::string's byte-wise < of a record's name against the key.
bool NameLess(const std::unique_ptr<DescMapDrawable>& record, const std::string& name)
{
    return record->name < name;
}

} // namespace

void DescMapDrawable::Parse(const ConfigFile& block)
{
    block.GetString("Name", name);
    block.GetBool("Localized", localized);
    block.GetBool("CompleteFXDeactivate", completeFXDeactivate);
    block.GetFloat("IntersceneFXDelay", intersceneFXDelay);
    block.GetFloat("IntersceneFXFlyTime", intersceneFXFlyTime);
    block.GetFloat("AnimationDelay", animationDelay);
    block.GetFloat("HScrollUpdateTime", hScrollUpdateTime);
    block.GetFloat("ZoomDelay", zoomDelay);
    block.GetFloat("ZoomScale", zoomScale);
    block.GetFloat("ZoomInTime", zoomInTime);
    block.GetFloat("ZoomStayTime", zoomStayTime);
    block.GetFloat("ZoomOutTime", zoomOutTime);
    // The scroll phase divides by this period: "inf" or "nan" would make it NaN.
    if (!std::isfinite(hScrollUpdateTime)) {
        Report(Severity::Warning, "Map drawables",
               "Map drawables: \"%s\" has a HScrollUpdateTime that is no finite number; it does not "
               "scroll\n",
               name.c_str());
        hScrollUpdateTime = 0.0f;
    }
}

DescMapDrawable* AddMapDrawable(const ConfigFile& block)
{
    auto record = std::make_unique<DescMapDrawable>();
    record->Parse(block);
    // With names "a" and "c" registered, "b" lands at index 1.
    auto at = std::lower_bound(g_descMapDrawables.begin(), g_descMapDrawables.end(), record->name, NameLess);
    // The duplicate's unique_ptr goes out of scope and destroys the new record.
    if (at != g_descMapDrawables.end() && (*at)->name == record->name)
        return at->get();
    // Later entries shift, but the records themselves stay on the heap, so pointers handed out
    // earlier stay valid across inserts.
    return g_descMapDrawables.insert(at, std::move(record))->get();
}

int LoadMapDrawablesText(const std::string& text, const std::string& source)
{
    ConfigFile doc(text);
    ConfigFile block;
    int read = 0;
    // Counts blocks, duplicates included, so the result can exceed the records added.
    while (doc.NextSection("<DescMapDrawable>", block)) {
        AddMapDrawable(block);
        ++read;
    }
    if (read == 0)
        Report(Severity::Error, "Map drawables",
               "Map drawables: %s describes no <DescMapDrawable>; the map has no pictures\n", source.c_str());
    return read;
}

int LoadMapDrawables(const std::string& fileName)
{
    std::string text;
    FileNode* node = g_fileSystem.Find(fileName);
    if (!node || !node->ReadText(text, true)) {
        Report(Severity::Error, "Map drawables",
               "Map drawables: \"%s\" is missing or empty; the map has no pictures\n", fileName.c_str());
        return 0;
    }
    return LoadMapDrawablesText(text, "\"" + fileName + "\"");
}

const DescMapDrawable* FindMapDrawable(const std::string& name)
{
    // A record whose block had no Name is therefore never found.
    if (name.empty())
        return nullptr;
    auto at = std::lower_bound(g_descMapDrawables.begin(), g_descMapDrawables.end(), name, NameLess);
    return at != g_descMapDrawables.end() && (*at)->name == name ? at->get() : nullptr;
}

// Destroys every record; MapObjects built earlier point into them and must be rebuilt.
void ClearMapDrawables() { g_descMapDrawables.clear(); }
