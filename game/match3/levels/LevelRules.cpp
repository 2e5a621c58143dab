/*
 * Holds the current level's description and the state of one attempt in the global g_levelRules.
 * The loader calls PrepareGoals before the board exists, PlaceFieldObjects once it is built and
 * StartLevel at the end; from then on Update advances the clock, the board and the goal icons each
 * frame. Cut chips, drops, obstacles and field objects feed the goal counters, and IsComplete, the
 * progress fractions and the result record are derived from these. Chip colours come from a
 * shuffled 108-entry deck whose shares follow the Random weights.
 */
#include "LevelRules.h"

#include "media/BoardResources.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "field/Match3Field.h"
#include "Platform/CRuntime.h"
#include "field/ShuffleList.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "selfplay/AutoTests.h"
#include "Window/WarningBox.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <string_view>

LevelRules g_levelRules;

namespace {

// The highest chip-goal value that names a bonus kind; chip goals from FirstBonusGoal up to this
// value count bonuses.
constexpr int kMaxBonusGoal = GoalKind::FirstBonusGoal + kBonusKindCount - 1;

// The name is written only when it changes (goal icons are built every
// frame); the names are short, so they are compared here rather than through
// a library call.
void SetIconName(GoalIcon& icon, std::string_view name)
{
    bool same = icon.icon.size() == name.size();
    for (size_t i = 0; same && i < name.size(); ++i)
        same = icon.icon[i] == name[i];
    if (!same)
        icon.icon.assign(name.data(), name.size());
}

} // namespace

void ShowLevelLoadWarning(const char* text)
{
    // The automatic test mode runs unattended: a box would wait for a click
    // that never comes, so its warning goes to the diagnostics.
    if (g_autoTestEnabled) {
        Report(Severity::Warning, "Level", "%s: %s\n", kLevelLoadWarningCaption, text);
        return;
    }
    ShowWarningBox(kLevelLoadWarningCaption, text);
}

// ---------------------------------------------------------------- result

void LevelResult::Reset()
{
    time = 0;
    moves = seconds = goalsDoneAtMoves = goalsDoneAtSeconds = score = progress = stars = 0;
    endReason = EndReason::None;
    boostersUsed.clear();
}

void LevelResult::Update()
{
    const LevelRules& r = g_levelRules;
    // Wall-clock seconds (std::time) at the latest update.
    time = int64_t(std::time(nullptr));
    moves = r.movesMade;
    seconds = int(r.elapsed);
    goalsDoneAtMoves = r.goalsDoneAtMoves;
    goalsDoneAtSeconds = r.goalsDoneAtSeconds;
    score = r.score;
    // Percent, truncated: a progress of 0.756 gives 75.
    progress = int(r.GetProgress() * 100.0f);
    // Checked from gold down. Example: gold 5000, silver 3000, complete 1000 and a score of 3500
    // give 2 stars. When all three thresholds are 0, any score of 0 or more gives 3.
    stars = r.score >= r.goldScore ? 3 : r.score >= r.silverScore ? 2
                                     : r.score >= r.completeScore ? 1
                                                                  : 0;
}

// ---------------------------------------------------------------- description

LevelRules::LevelRules()
{
    ResetProgress();
}

bool LevelRules::CountsMoves()
{
    // Relax mode counts no moves, so movesMade stays 0 there.
    return g_gameSettings.levelCondition != GameMode::Relax;
}

void LevelRules::ResetDescription()
{
    timeLimit = 0.0f;
    fullMoves = 0;
    completeScore = silverScore = goldScore = 0;
    random.clear();
    chipsToCut.clear();
    colorsToCut.clear();
    boomerangColors.clear();
    scoreRequired = false;
    destroyObstaclesRequired = false;
    shuffleColors = true;
    dropsToFall.clear();
    maxDropsOnField = 0;
    diamondsToFall.clear();
    background.clear();
    bonusesOnFieldEnabled = true;
    scoreEnabled = true;
    puzzle = false;
    inGameActionRefillChipsNum.clear();
    maxColoredBonusesOnField = 0;
    coloredBonusDropDelay = 0;
}

void LevelRules::ResetProgress()
{
    elapsed = 0.0f;
    movesMade = 0;
    // -1 marks goals that are not yet done.
    goalsDoneAtMoves = -1;
    goalsDoneAtSeconds = -1;
    addEndLevelBonus = false;
    score = 0;
    lastGain = 0;
    lastColoredBonusMove = 0;
    result.Reset();
    goalIcons.clear();
}

void LevelRules::ValidateGoals()
{
    const int n = ColourCount();
    // The index loop below reads colorsToCut at every chipsToCut index, so it relies on
    // PrepareGoals having padded colorsToCut to at least that length.
    if (colorsToCut.size() > chipsToCut.size())
        colorsToCut.resize(chipsToCut.size());
    // Walks from the back, so erasing entry i shifts only entries that have already been checked.
    // A goal is kept if it is a colour kind 0..n-1 or a bonus goal 100..kMaxBonusGoal.
    for (size_t i = chipsToCut.size(); i-- > 0;) {
        const int c = colorsToCut[i];
        const bool colour = c >= 0 && c < n;
        const bool bonusGoal = c >= GoalKind::FirstBonusGoal && c <= kMaxBonusGoal;
        if (colour || bonusGoal)
            continue;
        Report(Severity::Warning, "Level",
               "Level: chip goal %d names colour value %d, which this level cannot collect; goal dropped\n",
               int(i) + 1, c);
        chipsToCut.erase(chipsToCut.begin() + long(i));
        colorsToCut.erase(colorsToCut.begin() + long(i));
        // chipsCut may be shorter than the goals (it is rebuilt right after validation), so its
        // entry is erased only when it exists.
        if (i < chipsCut.size())
            chipsCut.erase(chipsCut.begin() + long(i));
    }
}

void LevelRules::PrepareGoals()
{
    // A goal without a colour gets value 1, the second colour kind.
    while (colorsToCut.size() < chipsToCut.size())
        colorsToCut.push_back(1);
    ValidateGoals();
    // The counters are rebuilt after validation so they match the surviving goals one for one.
    chipsCut.assign(chipsToCut.size(), 0);
    BuildChipDeck();
    // The row list is padded with empty rows to at least 12.
    while (field.size() < 12)
        field.emplace_back();
    // Strips the on-board (+100) and collected (+200) markers, so every drop starts waiting: 205
    // becomes 5 and 103 becomes 3.
    for (int& d : dropsToFall) {
        if (d >= 200)
            d -= 200;
        else if (d >= 100)
            d -= 100;
    }
}

bool LevelRules::WeightsSumTo100() const
{
    // Summed in 64 bits, so large weights cannot overflow the test.
    int64_t sum = 0;
    for (int r : random)
        sum += r;
    return sum == 100;
}

int LevelRules::DealtColourCount() const
{
    if (random.empty() || !WeightsSumTo100())
        return ColourCount();
    return int(std::count_if(random.begin(), random.end(), [](int r) { return r > 0; }));
}

void LevelRules::BuildChipDeck()
{
    if (!random.empty()) {
        if (!WeightsSumTo100()) {
            ShowLevelLoadWarning("Sum of randoms should be 100!\nRandom reset to all equal!");
            random.clear();
        }
    }
    std::vector<float> thresholds;
    if (random.empty()) {
        // Without weights the colours share the range equally: n = 4 gives thresholds 25, 50, 75,
        // 100.
        const int n = std::max(1, ColourCount());
        for (int i = 1; i < n; ++i)
            thresholds.push_back(float(i * 100) / float(n));
        thresholds.push_back(100.0f);
    } else {
        int64_t running = 0;
        for (int r : random) {
            running += r;
            thresholds.push_back(float(running));
        }
    }
    chipDeck.assign(kChipDeckSize, 0);
    size_t i = 0;
    // Deck entry j sits at x = j*100/108 percent and takes the index of the first threshold above
    // x. Example with weights 50,30,20 (thresholds 50, 80, 100): entries 0..53 get colour 0,
    // 54..86 get colour 1 and 87..107 get colour 2. A zero weight repeats the previous threshold
    // and is skipped, so it gets no entries; the last threshold is never passed because x stays
    // below 100.
    for (int j = 0; j < kChipDeckSize; ++j) {
        const float x = float(j * 100) / 108.0f;
        while (i + 1 < thresholds.size() && x >= thresholds[i])
            ++i;
        chipDeck[size_t(j)] = int(i);
    }
    ShuffleList(chipDeck);
    // The start position is drawn modulo the threshold count (the number of colours), not the deck
    // size, so dealing starts near the front of the shuffled deck.
    deckIndex = unsigned(crt::rand()) % unsigned(thresholds.size());
}

int LevelRules::DrawChipColour()
{
    // A deck that has not been built deals colour 0.
    if (chipDeck.size() != size_t(kChipDeckSize))
        return 0;
    // The index moves before it is read and wraps at 108, so the deck is dealt over and over in
    // the same shuffled order.
    deckIndex = (deckIndex + 1) % unsigned(kChipDeckSize);
    return chipDeck[deckIndex];
}

void LevelRules::StartLevel()
{
    if (shuffleColors)
        ShuffleList(g_colourOrder);
    if (g_currentField)
        g_currentField->Start();
    // Progress is reset after the board has started, so the attempt's clock, moves and score start
    // from zero.
    ResetProgress();
    if (Match3Field* f = CurrentMatch3Field()) {
        // Kept at 1 or more because the progress fractions divide by these counts.
        initialPieces = std::max(1, f->CountChips());
        initialObstacles = std::max(1, f->CountObstacles());
    }
}

void LevelRules::PlaceFieldObjects()
{
    Match3Field* f = CurrentMatch3Field();
    if (!f)
        return;
    // Cleared first, so placing the objects again does not add them twice.
    f->ClearFieldObjects();
    for (const std::string& item : fieldObjects)
        f->AddFieldObject(item);
}

// ---------------------------------------------------------------- goals

void LevelRules::Update()
{
    Match3Field* f = CurrentMatch3Field();
    if (f && f->IsClockRunning())
        elapsed += g_frameTime / 1000.0f;
    if (g_currentField)
        g_currentField->Update();
    BuildGoalIcons();
}

void LevelRules::CountMove()
{
    if (CountsMoves())
        movesMade += 1;
    // The result record is refreshed on every move, in relax mode too.
    result.Update();
}

void LevelRules::AddCutChip(int colourKind)
{
    const int n = ColourCount();
    // Colour kinds below n count as themselves; kinds from n up are bonuses and map to goal values
    // 100 + (kind - n): with n = 5, kind 7 counts as goal 102. Only the first unfinished goal with
    // that value is advanced, and a cut beyond every target counts nowhere.
    const int key = colourKind < n ? colourKind : GoalKind::FirstBonusGoal + colourKind - n;
    for (size_t i = 0; i < chipsToCut.size() && i < colorsToCut.size() && i < chipsCut.size(); ++i) {
        if (colorsToCut[i] == key && chipsCut[i] < chipsToCut[i]) {
            chipsCut[i] += 1;
            return;
        }
    }
}

int LevelRules::CountNeededChips(const std::vector<int>& counts) const
{
    const int n = ColourCount();
    int needed = 0;
    for (size_t i = 0; i < chipsToCut.size() && i < colorsToCut.size() && i < chipsCut.size(); ++i) {
        int kind = colorsToCut[i];
        // The reverse of AddCutChip's mapping: with n = 5, goal 102 reads counts[7]. Each goal
        // adds what it still misses, capped by the count available.
        if (kind > 99)
            kind = kind - GoalKind::FirstBonusGoal + n;
        const int missing = chipsToCut[i] - chipsCut[i];
        if (missing > 0 && kind >= 0 && size_t(kind) < counts.size())
            needed += std::min(missing, counts[size_t(kind)]);
    }
    return needed;
}

int LevelRules::SpawnNextDrop()
{
    // The first drop not yet on the board is marked as on the board. An id-0 entry is marked but
    // not returned, so the search goes on; 0 means no drop is left.
    for (int& d : dropsToFall) {
        if (d < 100) {
            const int id = d;
            d += 100;
            if (id != 0)
                return id;
        }
    }
    return 0;
}

bool LevelRules::IsComplete() const
{
    const Match3Field* f = CurrentMatch3Field();
    // A puzzle level is complete once the board holds no chips; its other goals are not checked.
    if (puzzle)
        return f && f->CountChips() == 0;
    for (size_t i = 0; i < chipsToCut.size(); ++i)
        if (i >= chipsCut.size() || chipsCut[i] < chipsToCut[i])
            return false;
    // Every drop must be collected (200 or more).
    for (int d : dropsToFall)
        if (d < 200)
            return false;
    if (destroyObstaclesRequired && f && !f->HasNoObstacles())
        return false;
    if (f && f->CountActiveFieldObjects() > 0)
        return false;
    return true;
}

bool LevelRules::HasTurnsLeft() const
{
    // A timed level ends when the clock reaches the limit; otherwise it ends when the moves are
    // used up, so fullMoves 0 leaves no turns at all.
    if (timeLimit > 0.0f)
        return timeLimit - elapsed > 0.0f;
    return fullMoves - movesMade > 0;
}

bool LevelRules::CanContinue() const
{
    return !IsComplete() && HasTurnsLeft();
}

float LevelRules::GetTimeFraction() const
{
    if (!(timeLimit > 0.0f))
        return 1.0f;
    const float fraction = elapsed / timeLimit;
    if (!(fraction >= 0.0f)) // also NaN
        return 0.0f;
    return fraction < 1.0f ? fraction : 1.0f;
}

bool LevelRules::CanAddEndLevelBonus() const
{
    // The end-level bonus runs only on a completed level that is not a puzzle, has turns left and
    // allows at most 1000 moves.
    return IsComplete() && addEndLevelBonus && !puzzle && HasTurnsLeft() && fullMoves <= 1000;
}

void LevelRules::SpendEndLevelBonusStep()
{
    // Each bonus step uses up endLevelBonusTimeStep of the clock, or one move, until HasTurnsLeft
    // turns false.
    if (timeLimit > 0.0f) {
        elapsed += g_gameConfig.endLevelBonusTimeStep;
    } else {
        if (CountsMoves())
            movesMade += 1;
        result.Update();
    }
    if (!bonusesOnFieldEnabled) {
        score += g_gameConfig.endLevelBonusScoreStep;
        lastGain = g_gameConfig.endLevelBonusScoreStep;
    }
}

float LevelRules::GetChipsProgress() const
{
    // -1 means the level has no goal of this kind; GetProgress leaves such fractions out.
    if (chipsToCut.empty())
        return -1.0f;
    long long got = 0, total = 0;
    for (size_t i = 0; i < chipsToCut.size(); ++i) {
        const int cut = i < chipsCut.size() ? chipsCut[i] : 0;
        // Cuts are capped at their target, so overshooting one goal cannot make up for another.
        got += std::min(cut, chipsToCut[i]);
        total += chipsToCut[i];
    }
    return total > 0 ? float(got) / float(total) : 1.0f;
}

float LevelRules::GetObstaclesProgress() const
{
    if (!destroyObstaclesRequired)
        return -1.0f;
    const Match3Field* f = CurrentMatch3Field();
    const int now = f ? f->CountObstacles() : 0;
    // Example: 10 obstacles at the start and 4 left give 0.6; more than the initial count gives 0.
    return 1.0f - std::min(1.0f, float(now) / float(std::max(1, initialObstacles)));
}

float LevelRules::GetDropsProgress() const
{
    if (dropsToFall.empty())
        return -1.0f;
    int collected = 0;
    for (int d : dropsToFall)
        if (d >= 200)
            ++collected;
    return float(collected) / float(dropsToFall.size());
}

float LevelRules::GetObjectsProgress() const
{
    const Match3Field* f = CurrentMatch3Field();
    if (!f || f->FieldObjects().empty())
        return -1.0f;
    return 1.0f - float(f->CountActiveFieldObjects()) / float(f->FieldObjects().size());
}

float LevelRules::GetProgress() const
{
    const Match3Field* f = CurrentMatch3Field();
    // A puzzle level's progress is the share of its initial chips removed.
    if (puzzle)
        return 1.0f - float(f ? f->CountChips() : 0) / float(std::max(1, initialPieces));
    float sum = 0.0f;
    int present = 0;
    for (float p : {GetChipsProgress(), GetObstaclesProgress(), GetDropsProgress(), GetObjectsProgress()}) {
        if (p >= 0.0f) {
            sum += p;
            ++present;
        }
    }
    // A level without goals is complete at once.
    return present > 0 ? sum / float(present) : 1.0f;
}

void LevelRules::GetChipGoals(std::vector<int>& targets, std::vector<int>& counts, std::vector<int>& kinds) const
{
    targets = chipsToCut;
    counts.assign(chipsToCut.size(), 0);
    // Goals without a colour show as kind 1, the default PrepareGoals also gives them.
    kinds.assign(chipsToCut.size(), 1);
    for (size_t i = 0; i < chipsToCut.size(); ++i) {
        if (i < chipsCut.size())
            counts[i] = chipsCut[i];
        if (i < colorsToCut.size())
            kinds[i] = colorsToCut[i];
    }
}

void LevelRules::GetDropGoals(std::vector<int>& totals, std::vector<int>& collected, std::vector<int>& kinds) const
{
    totals.clear();
    collected.clear();
    kinds.clear();
    for (int d : dropsToFall) {
        // d % 100 is the drop id whatever its markers: 205 and 5 both count as id 5.
        const int id = d % 100;
        auto it = std::find(kinds.begin(), kinds.end(), id);
        if (it == kinds.end()) {
            kinds.push_back(id);
            totals.push_back(1);
            collected.push_back(d >= 200 ? 1 : 0);
        } else {
            const size_t k = size_t(it - kinds.begin());
            totals[k] += 1;
            if (d >= 200)
                collected[k] += 1;
        }
    }
}

void LevelRules::BuildGoalIcons()
{
    // Built every frame: the icons are rewritten in place, so that the list
    // and the names keep their storage (the same icons as GetChipGoals
    // and the other goals give).
    size_t count = 0;
    // Reuses the icon at the current position and appends one only past the end of the list; the
    // resize at the end drops icons left from an earlier frame.
    auto next = [this, &count]() -> GoalIcon& {
        if (count == goalIcons.size())
            goalIcons.emplace_back();
        return goalIcons[count++];
    };
    const int n = ColourCount();
    for (size_t i = 0; i < chipsToCut.size(); ++i) {
        GoalIcon& icon = next();
        icon.target = chipsToCut[i];
        icon.current = i < chipsCut.size() ? chipsCut[i] : 0;
        icon.kind = i < colorsToCut.size() ? colorsToCut[i] : 1;
        constexpr std::string_view kChipIcon = "goal_chip";
        char name[32] = "goal_chip";
        char* end = name + kChipIcon.size();
        // Colour goals are named "goal_chip" plus the skin digit of the colour's slot, or '0' when
        // the slot is out of range: kind 2 in a slot whose entry is "4a" gives "goal_chip4". Kinds
        // from 6 up append their number, so goal 101 gives "goal_chip101".
        if (icon.kind < 6) {
            const int slot = GetColourSlot(icon.kind);
            if (icon.kind >= 0 && icon.kind < n && slot >= 0 && slot < n && !subset[size_t(slot)].empty())
                *end++ = subset[size_t(slot)].front();
            else
                *end++ = '0';
        } else {
            end = std::to_chars(end, name + sizeof name, icon.kind).ptr;
        }
        SetIconName(icon, std::string_view(name, size_t(end - name)));
    }
    auto add = [&next](int target, int current, int kind, std::string_view name) {
        GoalIcon& icon = next();
        icon.target = target;
        icon.current = current;
        icon.kind = kind;
        SetIconName(icon, name);
    };
    Match3Field* f = CurrentMatch3Field();
    if (destroyObstaclesRequired && f)
        add(initialObstacles, initialObstacles - f->CountObstacles(), GoalKind::Obstacles, "goal_obstacle");
    if (!dropsToFall.empty()) {
        int got = 0;
        for (int d : dropsToFall)
            if (d >= 200)
                ++got;
        add(int(dropsToFall.size()), got, GoalKind::Drops, "goal_drop");
    }
    if (f && !f->FieldObjects().empty()) {
        const int all = int(f->FieldObjects().size());
        add(all, all - f->CountActiveFieldObjects(), GoalKind::Objects, "goal_object");
    }
    // Trims the icons that were not rewritten this frame.
    goalIcons.resize(count);
}

bool LevelRules::AdvanceGoalIcon(std::vector<GoalIcon>& list, int kind, int& index)
{
    for (size_t i = 0; i < list.size(); ++i) {
        // Advances only the first unfinished icon of that kind and reports its index; false when
        // every icon of that kind is full.
        if (list[i].kind == kind && list[i].current < list[i].target) {
            list[i].current += 1;
            index = int(i);
            return true;
        }
    }
    return false;
}

int LevelRules::GetActionChargeNeeded(int action) const
{
    int value = 0;
    // The level's own value for the action wins. Otherwise the game's refill count is scaled by
    // the factor for the number of colours: with 5 colours, speeds[5] = 1.5 and a refill count of
    // 20 give 30. The result is always at least 1.
    if (!inGameActionRefillChipsNum.empty() && action >= 0 && size_t(action) < inGameActionRefillChipsNum.size()) {
        value = inGameActionRefillChipsNum[size_t(action)];
    } else {
        // A level list that stops short falls back to the game balance.
        const size_t n = subset.size();
        const std::vector<float>& speeds = g_gameConfig.inGameActionRefillSpeedByColorsNum;
        const float factor = speeds.size() > n ? speeds[n] : 1.0f;
        value = int(float(g_gameConfig.RefillChipsNum(action)) * factor);
    }
    return std::max(1, value);
}

bool LevelRules::CanDropColoredBonus() const
{
    const Match3Field* f = CurrentMatch3Field();
    if (!f)
        return false;
    const int count =
        f->Cells().Count([](const FieldCell& cell) { return cell.bonus != BonusKind::None && cell.kind != CellKind::ColourlessBonus; });
    return count < maxColoredBonusesOnField && movesMade >= lastColoredBonusMove + coloredBonusDropDelay;
}
