#pragma once
// The tutorial steps of the current level, as far as the board asks about
// them. Steps come from the level file's <Tutorial> section; until that
// reader exists no level has steps, so there is never a current step.
#include "FieldTypes.h"

#include <string>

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
};

extern LevelTutorials g_levelTutorials;
