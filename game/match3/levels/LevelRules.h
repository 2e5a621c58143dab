#pragma once
// The current level: the description read from its level file and the play
// state of the attempt (goal counters, clock, moves, score, chip deck, goal
// icons and the result record). One global record, g_levelRules.
#include "records/LevelId.h"

#include <cstdint>
#include <string>
#include <vector>

class ConfigFile;

// One entry of the goal list the in-level scene draws.
struct GoalIcon {
    int target = 0;
    int current = 0;
    int kind = 0; // chip goal value (colour kind or 100 + j), 300 drops, 400 obstacles, 500 objects
    std::string icon;
};

namespace GoalKind {
constexpr int FirstBonusGoal = 100;
constexpr int Drops = 300;
constexpr int Obstacles = 400;
constexpr int Objects = 500;
} // namespace GoalKind

// Why an attempt ended: None while playing and at a normal end.
enum class EndReason : int32_t {
    None = 0,
    LeftToMap = 2,
    Restarted = 3,
    ShuffleFailed = 4,
};

// The result record of an attempt.
struct LevelResult {
    int64_t time = 0;
    std::string levelName;
    int moves = 0;
    int seconds = 0;
    int goalsDoneAtMoves = 0;
    int goalsDoneAtSeconds = 0;
    int score = 0;
    int progress = 0;
    int stars = 0;
    EndReason endReason = EndReason::None;
    std::vector<int> boostersUsed;

    void Reset();
    void Update();
};

constexpr int kChipDeckSize = 108;

class LevelRules {
public:
    LevelRules();

    // ---- description (keys of the level file)
    float timeLimit = 0.0f; // seconds; > 0 makes the level timed
    int fullMoves = 0;
    int completeScore = 0;
    int silverScore = 0;
    int goldScore = 0;
    std::vector<std::string> subset; // kept from the previous level when absent
    std::vector<int> random;
    std::vector<int> chipsToCut;
    std::vector<int> colorsToCut;
    std::vector<int> boomerangColors;
    bool scoreRequired = false;
    bool destroyObstaclesRequired = false;
    bool shuffleColors = true;
    std::vector<std::string> field;
    std::vector<std::string> fieldObjects;
    std::vector<int> dropsToFall; // id, +100 on the board, +200 collected
    int maxDropsOnField = 0;
    std::vector<int> diamondsToFall;
    std::string background; // texture name (bound by the drawing side)
    bool bonusesOnFieldEnabled = true;
    bool scoreEnabled = true;
    bool puzzle = false;
    std::vector<int> inGameActionRefillChipsNum;
    int maxColoredBonusesOnField = 0;
    int coloredBonusDropDelay = 0;

    // ---- play state
    std::vector<int> chipsCut;
    float elapsed = 0.0f; // seconds
    int movesMade = 0;
    int score = 0;
    int lastGain = 0;
    int initialPieces = 1;
    int initialObstacles = 1;
    int lastColoredBonusMove = 0;
    std::vector<int> chipDeck;
    unsigned deckIndex = 0;
    bool addEndLevelBonus = false;
    int goalsDoneAtMoves = -1;
    int goalsDoneAtSeconds = -1;
    LevelResult result;
    std::vector<GoalIcon> goalIcons;

    // ---- the level file
    // Reads a level file through the file system, descrambled. False when the
    // file is missing, unreadable, has no <Level> section first or lists no
    // colour: the caller must not start the level then.
    bool Load(const std::string& fileName);
    // Reads the keys of a <Level> section; false when the level is unusable.
    bool ReadLevelBlock(const ConfigFile& level);
    void ResetDescription();
    void ResetProgress();
    // Goal counters, missing goal colours, chip deck, empty rows, drop
    // markers: the level loader's first call, before the board exists.
    void PrepareGoals();
    void BuildChipDeck();
    // The next colour kind of the deck (used cyclically).
    int DrawChipColour();
    // Colour order, board start, progress, initial counts: the level loader's
    // last call, once the board is built.
    void StartLevel();
    // The field objects of the description go to the board, once it exists.
    void PlaceFieldObjects();

    // ---- goals and end tests
    void Update();
    void CountMove();
    void AddCutChip(int colourKind);
    // counts: n + 13 entries (colour kinds, then bonus kinds).
    int CountNeededChips(const std::vector<int>& counts) const;
    int SpawnNextDrop();
    bool IsComplete() const;
    bool CanContinue() const;
    bool CanAddEndLevelBonus() const;
    void SpendEndLevelBonusStep();
    // The share of the time limit used, for the HUD's clock: 0..1, and 1 when
    // the level has no time limit (never NaN, which would reach the drawing).
    float GetTimeFraction() const;
    float GetChipsProgress() const;
    float GetObstaclesProgress() const;
    float GetDropsProgress() const;
    float GetObjectsProgress() const;
    float GetProgress() const;
    void GetChipGoals(std::vector<int>& targets, std::vector<int>& counts, std::vector<int>& kinds) const;
    void GetDropGoals(std::vector<int>& totals, std::vector<int>& collected, std::vector<int>& kinds) const;
    void BuildGoalIcons();
    static bool AdvanceGoalIcon(std::vector<GoalIcon>& list, int kind, int& index);
    int GetActionChargeNeeded(int action) const;
    bool CanDropColoredBonus() const;

    int ColourCount() const { return int(subset.size()); }
    // Whether the Random weights add up to 100 (else the deck deals every
    // colour alike).
    bool WeightsSumTo100() const;
    // How many colours the chip deck can deal.
    int DealtColourCount() const;
    // Time or moves left (the part of CanContinue that ignores the goals).
    bool HasTurnsLeft() const;
    // Whether the level counts moves (not relax mode).
    static bool CountsMoves();

private:
    void ValidateGoals();
};

extern LevelRules g_levelRules;

// The level-load warning: a modal warning box over the game's window with
// this caption and the text, which returns once the player has closed it. In
// the automatic test mode, which nobody attends, the text goes to the
// diagnostics instead.
constexpr const char* kLevelLoadWarningCaption = "Level load warning";
void ShowLevelLoadWarning(const char* text);
