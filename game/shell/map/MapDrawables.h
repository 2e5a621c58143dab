#pragma once
// The descriptions of the map's pictures from "mapdecals.desc": which layout
// controls of the map are map drawables, whether a drawable has one control
// per language and whether its texture drifts sideways. Timing and zoom
// values are kept as read; nothing in this game uses them.
#include <memory>
#include <string>
#include <vector>

class ConfigFile;

class DescMapDrawable {
public:
    DescMapDrawable() = default;
    virtual ~DescMapDrawable() = default;
    // Reads the keys of one "<DescMapDrawable>" block; a missing or empty key
    // keeps its default, the first entry of a key wins.
    virtual void Parse(const ConfigFile& block);

    std::string name;
    bool localized = false;
    bool completeFXDeactivate = true;
    float intersceneFXDelay = 0.0f;
    float intersceneFXFlyTime = 1.0f;
    float animationDelay = 0.0f;
    float hScrollUpdateTime = 0.0f; // seconds per sideways wrap; 0 or less: no scroll
    float zoomDelay = 0.0f;
    float zoomScale = 1.0f;
    float zoomInTime = 1000.0f;
    float zoomStayTime = 1000.0f;
    float zoomOutTime = 1000.0f;
};

// Sorted by name (byte-wise), one record per name.
extern std::vector<std::unique_ptr<DescMapDrawable>> g_descMapDrawables;

// Parses the block and registers it at its sorted place; when the name is
// registered already the new record is dropped and the registered one
// returned (the first block of a name wins).
DescMapDrawable* AddMapDrawable(const ConfigFile& block);
// Every "<DescMapDrawable>" block of the file (read through the file system,
// descrambled). Returns how many blocks were read.
int LoadMapDrawables(const std::string& fileName);
// The same from a text already descrambled; `source` names it in reports.
int LoadMapDrawablesText(const std::string& text, const std::string& source);
// The record of exactly this name, or null (also for an empty name).
const DescMapDrawable* FindMapDrawable(const std::string& name);
void ClearMapDrawables();
