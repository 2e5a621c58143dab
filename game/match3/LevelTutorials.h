#pragma once
// The tutorial steps of the current level, as far as the board asks about
// them. Steps come from the level file's <Tutorial> section; until that
// reader exists no level has steps, so there is never a current step.
#include "FieldTypes.h"
#include "records/LevelId.h"

#include <string>
#include <vector>

class ConfigFile;
class ConfigWriter;

class Tutorial {
public:
    virtual ~Tutorial() = default;
    virtual bool WaitsForAction() const = 0;
    virtual bool LocksCell(const CellPos& cell) const = 0;
    virtual bool AdvancesOnClick() const = 0;
    virtual bool IsTileForAction() const { return false; }
};

class LevelTutorials {
public:
    // The current step, or null.
    Tutorial* Current() const { return nullptr; }
    bool HasCurrentStep() const { return Current() != nullptr; }
    bool IsFirstKeptStep() const { return false; }
    // Starts the level's tutorial (skipping steps already completed).
    void Begin(const std::string&) { }
    void Next() { }
    void NextAfterBooster() { }
    void Clear() { }
    void SetFocus(float, float) { }
    bool WaitsForAction() const { return Current() && Current()->WaitsForAction(); }
    bool LocksCell(const CellPos& c) const { return Current() && Current()->LocksCell(c); }

    // Levels whose tutorial was completed, kept in "settings.txt".
    bool IsCompleted(const LevelId& level) const;
    // Appends the level once; level number -1 (no level) is not recorded.
    void MarkCompleted(const LevelId& level);
    void ClearCompleted() { m_completed.clear(); }
    // The section `sectionName` with "Complete" = number, comics flag of each
    // completed level in order.
    void SaveCompleted(ConfigWriter& writer, const std::string& sectionName) const;
    // Replaces the list with the pairs of "Complete" (a lone last number is
    // ignored).
    void LoadCompleted(const ConfigFile& section);

private:
    std::vector<LevelId> m_completed;
};

extern LevelTutorials g_levelTutorials;
