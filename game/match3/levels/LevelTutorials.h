#pragma once
// The tutorial steps of the current level: what each step locks (cells, the
// pause, action, apply and cancel buttons) until the player does what it asks,
// the current step, and the levels whose tutorial was completed (kept in
// "settings.txt"). Steps come from the level file's <Tutorial> section.
#include "field/FieldTypes.h"
#include "Render/PointF.h"
#include "records/LevelId.h"

#include <memory>
#include <string>
#include <vector>

class ConfigFile;
class ConfigWriter;

// One step. The operations answer what the step locks; the board and the
// in-level scene ask the current step directly.
class Tutorial {
public:
    virtual ~Tutorial() = default;
    virtual bool WaitsForAction() const = 0;               // no hint, no move search, a click does not advance
    virtual bool LocksCell(const CellPos& cell) const = 0; // cell clicks and drags
    virtual int GetSpareValue() const { return 0; }
    virtual bool IsTileForKind() const { return false; } // the step is done when an action target is picked
    virtual bool AdvancesOnClick() const = 0;
    virtual bool LocksPause() const = 0;
    virtual bool LocksAction(int action) const = 0;
    virtual bool LocksApply() const = 0;
    virtual bool LocksCancel() const { return true; }
    virtual bool ChargesAction(int) const { return false; } // the action shows full and works without charge
    virtual bool IsSpareLock() const { return false; }
    virtual bool IsApplyKind() const { return false; }
    virtual bool IsSpareLock2() const { return false; }
    virtual void OnSpareEvent(int) { }
    virtual void Start() { }

    bool firstLaunchOnly = false; // skipped when the level's tutorial was completed before
    bool showText = true;         // false for a step marked "notext" (recorded, not read)
};

// A text to read: any click on the board moves on.
class TextTutorial : public Tutorial {
public:
    bool WaitsForAction() const override { return false; }
    bool LocksCell(const CellPos&) const override { return false; }
    bool AdvancesOnClick() const override { return true; }
    bool LocksPause() const override { return false; }
    bool LocksAction(int) const override { return true; }
    bool LocksApply() const override { return true; }
};

// The player must press the button of one in-game action (4: none, every
// action button is locked).
class TouchActionTutorial : public Tutorial {
public:
    explicit TouchActionTutorial(int actionIndex) : action(actionIndex) { }
    bool WaitsForAction() const override { return true; }
    bool LocksCell(const CellPos&) const override { return true; }
    bool AdvancesOnClick() const override { return false; }
    bool LocksPause() const override { return true; }
    bool LocksAction(int a) const override { return a != action; }
    bool LocksApply() const override { return true; }
    bool ChargesAction(int a) const override { return a == action; }

    int action = 4;
};

// The player must pick one of the cells as the target of an in-game action.
class TileForActionTutorial : public Tutorial {
public:
    bool WaitsForAction() const override { return true; }
    bool LocksCell(const CellPos& cell) const override;
    bool IsTileForKind() const override { return true; }
    bool AdvancesOnClick() const override { return false; }
    bool LocksPause() const override { return true; }
    bool LocksAction(int) const override { return true; }
    bool LocksApply() const override { return true; }

    std::vector<CellPos> cells;
};

// As above, with the apply button free.
class ApplyActionTutorial : public TileForActionTutorial {
public:
    bool IsTileForKind() const override { return false; }
    bool LocksApply() const override { return false; }
    bool IsApplyKind() const override { return true; }
};

// The level being played (the current player's level). The game shell
// installs the source; without it there is no level: {-1, not comics}.
using CurrentLevelHook = LevelId (*)();
void SetCurrentLevelHook(CurrentLevelHook hook);
LevelId GetPlayedLevel();

class LevelTutorials {
public:
    LevelTutorials();
    ~LevelTutorials();
    LevelTutorials(const LevelTutorials&) = delete;
    LevelTutorials& operator=(const LevelTutorials&) = delete;

    // Reads a <Tutorial> section: "Tutorial1", "Tutorial2" ... up to the first
    // missing one, then "CenterOffset". Bad lines are reported and skipped.
    void Read(const ConfigFile& section);
    // A step from the items of one line, or null for an unknown kind.
    static std::unique_ptr<Tutorial> CreateStep(std::vector<std::string> items);
    void Add(std::unique_ptr<Tutorial> step);
    // Makes the first kept step current: leading "firstlaunch" steps are
    // skipped on a level whose tutorial was completed before.
    void Begin(const LevelId& level);
    bool IsActive() const { return Current() != nullptr; }
    // The current step is done; past the last step the level is recorded as
    // completed (once; the board saves the settings then).
    void Next();
    // Next, when the current step asks to use or apply an action.
    void NextAfterBooster();
    // Focus = point + CenterOffset tiles (when the level gives one).
    void SetFocus(PointF point);
    void SetFocus(float x, float y) { SetFocus(PointF {x, y}); }
    PointF GetFocus() const { return m_focus; }
    void DeleteSteps();
    // Steps, offset, current step and level emptied.
    void Clear();

    Tutorial* Current() const;
    bool HasCurrentStep() const { return IsActive(); }
    int CurrentIndex() const { return m_current; }
    bool IsFirstKeptStep() const { return m_current >= 0 && m_current == m_firstKept; }
    size_t StepCount() const { return m_steps.size(); }
    const Tutorial* Step(size_t i) const { return i < m_steps.size() ? m_steps[i].get() : nullptr; }
    const LevelId& Level() const { return m_level; }
    bool WaitsForAction() const { return Current() && Current()->WaitsForAction(); }
    bool LocksCell(const CellPos& c) const { return Current() && Current()->LocksCell(c); }

    // Levels whose tutorial was completed, kept in "settings.txt".
    bool IsCompleted(const LevelId& level) const;
    // Appends the level once; level number -1 (no level) is not recorded.
    void MarkCompleted(const LevelId& level);
    void ClearCompleted() { m_completed.clear(); }
    const std::vector<LevelId>& Completed() const { return m_completed; }
    // The section `sectionName` with "Complete" = number, comics flag of each
    // completed level in order.
    void SaveCompleted(ConfigWriter& writer, const std::string& sectionName) const;
    // Replaces the list with the pairs of "Complete" (a lone last number is
    // ignored).
    void LoadCompleted(const ConfigFile& section);

private:
    std::vector<std::unique_ptr<Tutorial>> m_steps;
    std::vector<float> m_centerOffset;
    PointF m_focus;
    int m_firstKept = -1;
    int m_current = -1;
    LevelId m_level {-1, 0};
    std::vector<LevelId> m_completed;
};

extern LevelTutorials g_levelTutorials;
