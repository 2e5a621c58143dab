/*
 * Builds a level's tutorial as a list of steps, walks through them one at a time, and keeps the
 * levels whose tutorial was finished. Read clears everything, turns each numbered "TutorialN" line
 * into a step through CreateStep and stores it with Add. Begin picks the first step to show and
 * starts it. Next starts each following step until the list runs out, which records m_level
 * through MarkCompleted. The completed list survives Clear and moves to and from settings through
 * SaveCompleted and LoadCompleted.
 */
#include "LevelTutorials.h"

#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"

#include <algorithm>
#include <cstdlib>

LevelTutorials g_levelTutorials;

namespace {

LevelId NoPlayedLevel()
{
    return LevelId {-1, 0};
}

// Never null, because SetCurrentLevelHook puts NoPlayedLevel back for a null hook, so
// GetPlayedLevel calls it unchecked.
CurrentLevelHook s_currentLevelHook = &NoPlayedLevel;

bool ParseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol reads a leading number and stops at the first other character, so "12x" gives 12.
    // Only text without a number up front fails. Values beyond the 32-bit range are clamped.
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return false;
    out = int(std::clamp<long>(v, INT32_MIN, INT32_MAX));
    return true;
}

// (row, column) pairs from items[1] up to "bonuscells" or the end; the pairs
// after "bonuscells" are not used, a lone number is ignored.
std::vector<CellPos> ReadCells(const std::vector<std::string>& items)
{
    std::vector<int> numbers;
    for (size_t i = 1; i < items.size() && items[i] != "bonuscells"; ++i) {
        int v = 0;
        // A bad item is still pushed as 0, so the items after it keep their row and column
        // pairing.
        if (!ParseInt(items[i], v))
            Report(Severity::Warning, "Tutorial",
                   "Tutorial: \"%s\" is not a cell coordinate; read as 0\n", items[i].c_str());
        numbers.push_back(v);
    }
    std::vector<CellPos> cells;
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
        const CellPos p {numbers[i], numbers[i + 1]};
        if (p.row < 0 || p.row >= kFieldRows || p.column < 0 || p.column >= kFieldColumns)
            Report(Severity::Warning, "Tutorial", "Tutorial: cell (%d, %d) is off the board\n", p.row, p.column);
        cells.push_back(p);
    }
    return cells;
}

} // namespace

void SetCurrentLevelHook(CurrentLevelHook hook)
{
    s_currentLevelHook = hook ? hook : &NoPlayedLevel;
}

LevelId GetPlayedLevel()
{
    return s_currentLevelHook();
}

bool TileForActionTutorial::LocksCell(const CellPos& cell) const
{
    // True for every cell not in the list, so only the listed cells stay usable; an empty list
    // locks the whole board.
    return std::find(cells.begin(), cells.end(), cell) == cells.end();
}

LevelTutorials::LevelTutorials() = default;
LevelTutorials::~LevelTutorials() = default;

std::unique_ptr<Tutorial> LevelTutorials::CreateStep(std::vector<std::string> items)
{
    // Flags are read from the end: "notext" must come before "firstlaunch".
    bool firstLaunch = false;
    bool showText = true;
    // find matches anywhere in the item, so a last item that merely contains the word also counts
    // as the flag.
    if (!items.empty() && items.back().find("firstlaunch") != std::string::npos) {
        firstLaunch = true;
        items.pop_back();
    }
    if (!items.empty() && items.back().find("notext") != std::string::npos) {
        showText = false;
        items.pop_back();
    }
    if (items.empty())
        return nullptr;

    std::unique_ptr<Tutorial> step;
    const std::string& kind = items[0];
    if (kind == "text") {
        step = std::make_unique<TextTutorial>();
    } else if (kind == "touchaction") {
        int action = 4;
        // Without a second item, or when it does not parse, the action stays 4.
        if (items.size() > 1 && !ParseInt(items[1], action)) {
            Report(Severity::Warning, "Tutorial",
                   "Tutorial: touchaction \"%s\" is not an action number; no action\n", items[1].c_str());
            action = 4;
        }
        step = std::make_unique<TouchActionTutorial>(action);
    } else if (kind == "tileforaction" || kind == "applyaction") {
        std::unique_ptr<TileForActionTutorial> target;
        if (kind == "tileforaction")
            target = std::make_unique<TileForActionTutorial>();
        else
            target = std::make_unique<ApplyActionTutorial>();
        target->cells = ReadCells(items);
        step = std::move(target);
    } else {
        return nullptr;
    }
    step->firstLaunchOnly = firstLaunch;
    step->showText = showText;
    return step;
}

void LevelTutorials::Add(std::unique_ptr<Tutorial> step)
{
    if (step)
        m_steps.push_back(std::move(step));
}

void LevelTutorials::Clear()
{
    m_centerOffset.clear();
    DeleteSteps();
    m_firstKept = m_current = -1;
    // m_completed is left alone, so the records survive between levels.
    m_level = LevelId {-1, 0};
}

void LevelTutorials::DeleteSteps()
{
    m_steps.clear();
}

void LevelTutorials::Read(const ConfigFile& section)
{
    Clear();
    for (int n = 1;; ++n) {
        std::vector<std::string> items;
        const std::string key = "Tutorial" + std::to_string(n);
        // The numbering stops at the first missing or empty line: with Tutorial1, Tutorial2 and
        // Tutorial4, only the first two are read.
        if (!section.GetStringList(key, items) || items.empty())
            break;
        std::unique_ptr<Tutorial> step = CreateStep(items);
        if (!step) {
            Report(Severity::Warning, "Tutorial",
                   "Tutorial: %s has no known kind (\"%s\"); no step made\n", key.c_str(), items[0].c_str());
            // An unknown kind still uses up its number, so the following lines are still read.
            continue;
        }
        Add(std::move(step));
    }
    std::string offset;
    if (section.GetString("CenterOffset", offset))
        ConfigFile::ParseFloatList(offset, m_centerOffset);
}

void LevelTutorials::Begin(const LevelId& level)
{
    const bool completed = IsCompleted(level);
    size_t i = 0;
    // Only leading firstlaunch steps are skipped, and only for a completed level; a firstlaunch
    // step after a normal one stays.
    while (i < m_steps.size() && m_steps[i]->firstLaunchOnly && completed)
        ++i;
    if (i >= m_steps.size()) {
        // Every step was skipped: Clear leaves no current step, so IsActive is false and m_level
        // is none again.
        Clear();
        return;
    }
    m_firstKept = int(i);
    m_current = int(i);
    m_level = level;
    m_steps[i]->Start();
}

Tutorial* LevelTutorials::Current() const
{
    if (m_current < 0 || size_t(m_current) >= m_steps.size())
        return nullptr;
    return m_steps[size_t(m_current)].get();
}

void LevelTutorials::Next()
{
    // Past the last step m_current stays out of range, so a later Next only calls MarkCompleted
    // again, which adds nothing twice.
    if (Current()) {
        ++m_current;
        if (Tutorial* step = Current())
            step->Start();
        else
            MarkCompleted(m_level); // the last step is done: recorded in this call
        return;
    }
    MarkCompleted(m_level);
}

void LevelTutorials::NextAfterBooster()
{
    const Tutorial* step = Current();
    // Only touch-action steps and apply-kind steps advance here; a tile-for-action step keeps
    // waiting for its target.
    if (step && (dynamic_cast<const TouchActionTutorial*>(step) || step->IsApplyKind()))
        Next();
}

void LevelTutorials::SetFocus(PointF point)
{
    // Only an offset of exactly two numbers applies: with offset 0.5, -1 and g_tileSize 80, point
    // (100, 200) becomes (140, 120).
    if (m_centerOffset.size() == 2)
        m_focus = PointF {point.x + m_centerOffset[0] * g_tileSize, point.y + m_centerOffset[1] * g_tileSize};
    else
        m_focus = point;
}

bool LevelTutorials::IsCompleted(const LevelId& level) const
{
    return std::find(m_completed.begin(), m_completed.end(), level) != m_completed.end();
}

void LevelTutorials::MarkCompleted(const LevelId& level)
{
    if (level.number != -1 && !IsCompleted(level))
        m_completed.push_back(level);
}

void LevelTutorials::SaveCompleted(ConfigWriter& writer, const std::string& sectionName) const
{
    std::vector<int> pairs;
    pairs.reserve(m_completed.size() * 2);
    for (const LevelId& level : m_completed) {
        // Two ints per level: {5, not comics} and {2, comics} write 5, 0, 2, 1.
        pairs.push_back(level.number);
        pairs.push_back(level.isComics);
    }
    ConfigWriter section = writer.BeginSection(sectionName);
    section.WriteIntList("Complete", pairs);
    writer.EndSection(section);
}

void LevelTutorials::LoadCompleted(const ConfigFile& section)
{
    m_completed.clear();
    std::vector<int> pairs;
    section.GetIntList("Complete", pairs);
    if (pairs.size() % 2 != 0)
        Report(Severity::Warning, "Tutorial",
               "Tutorials: \"Complete\" holds an odd count of numbers; the last is dropped\n");
    // Five numbers give two levels, and the fifth is dropped.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        m_completed.push_back(LevelId {pairs[i], pairs[i + 1]});
}
