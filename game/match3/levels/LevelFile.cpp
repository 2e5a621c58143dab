// Reading a level file into the level rules.
#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "LevelRules.h"
#include "LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include <algorithm>
#include <climits>

namespace {

// Board rows: split at line feeds (carriage returns when there is none);
// tabs and line-break characters become blanks. Rows are not trimmed.
std::vector<std::string> SplitFieldRows(const std::string& text)
{
    std::vector<std::string> rows;
    // Example: "ab\r\ncd" splits at the line feeds into "ab " and "cd"; "ab\rcd" has no line feed,
    // so it splits at the carriage return into "ab" and "cd".
    const char separator = text.find('\n') != std::string::npos ? '\n' : '\r';
    size_t pos = 0;
    while (true) {
        const size_t end = text.find(separator, pos);
        // When no separator is left, the rest of the text becomes the last row, so a trailing
        // separator yields an empty last row: "ab\n" gives "ab" and "".
        std::string row = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        for (char& ch : row)
            if (ch == '\t' || ch == '\r' || ch == '\n')
                ch = ' ';
        rows.push_back(std::move(row));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return rows;
}

} // namespace

bool LevelRules::Load(const std::string& fileName)
{
    // Progress and the result record are cleared and the level name recorded before reading, so
    // they hold even when the load then fails.
    ResetProgress();
    result.levelName = fileName;
    std::string text;
    if (!g_fileSystem.ReadTextFile(fileName, text, true)) {
        Report(Severity::Error, "Level", "Level: \"%s\" is missing or unreadable\n", fileName.c_str());
        return false;
    }
    ConfigFile doc(text);
    // Only the first section is looked at; any later top-level sections are ignored.
    if (doc.sections.empty() || doc.sections[0].name != "<Level>") {
        Report(Severity::Error, "Level", "Level: \"%s\" has no <Level> section first\n", fileName.c_str());
        return false;
    }
    // The <Level> body is parsed as a document of its own, so that its nested <FieldObjects> and
    // <Tutorial> sections can be found in it.
    const ConfigFile level(doc.sections[0].body);
    if (!ReadLevelBlock(level)) {
        Report(Severity::Error, "Level", "Level: \"%s\" cannot be played\n", fileName.c_str());
        return false;
    }
    return true;
}

bool LevelRules::ReadLevelBlock(const ConfigFile& level)
{
    // ResetDescription leaves subset alone, so a level without a Subset key keeps the previous
    // level's colours; every other key falls back to its default.
    ResetDescription();
    g_gameConfig.obstacleTimingFactor = 1.0f;

    level.GetStringList("Subset", subset);
    level.GetIntList("Random", random);
    level.GetIntList("ChipsToCut", chipsToCut);
    // Goal colours up to 6 are 1-based in the file and become colour kinds: 3 becomes 2. Larger
    // values such as the bonus goals 100 and up are kept as written.
    if (level.GetIntList("ColorsToCut", colorsToCut)) {
        // The lowest int has no colour below it: it stays, and the goal
        // check drops it with a word.
        for (int& c : colorsToCut)
            if (c <= 6 && c != INT_MIN)
                c -= 1;
    }
    if (level.GetIntList("BoomerangColors", boomerangColors)) {
        for (int& c : boomerangColors) {
            // Valid colours 1..kMaxColour+1 become 0..kMaxColour, and an invalid one ends as -1.
            if (c < 1 || c > CellKind::kMaxColour + 1) {
                Report(Severity::Warning, "Level",
                       "Level: boomerang colour %d is no chip colour (1..%d); it matches no chip\n", c,
                       CellKind::kMaxColour + 1);
                c = 0; // read as "no colour", -1 below
            }
            c -= 1;
        }
    }
    level.GetIntList("DropsToFall", dropsToFall);
    level.GetInt("MaxDropsOnField", maxDropsOnField);
    level.GetIntList("DiamondsToFall", diamondsToFall);
    level.GetInt("CompleteScore", completeScore);
    level.GetInt("SilverScore", silverScore);
    level.GetInt("GoldScore", goldScore);
    // In time mode FullMoves is read as a time limit of 3 seconds per move: 20 gives 60 seconds.
    // fullMoves becomes 0, so HasTurnsLeft looks only at the clock.
    if (level.GetInt("FullMoves", fullMoves) && g_gameSettings.levelCondition == GameMode::Time) {
        timeLimit = float(fullMoves) * 3.0f;
        fullMoves = 0;
    }
    level.GetBool("ScoreRequired", scoreRequired);
    level.GetBool("DestroyObstaclesRequired", destroyObstaclesRequired);
    level.GetBool("ShuffleColors", shuffleColors);
    level.GetBool("Puzzle", puzzle);

    std::string fieldText;
    level.GetString("Field", fieldText);
    field = SplitFieldRows(fieldText);

    fieldObjects.clear();
    ConfigFile objects;
    ConfigFile lookup = level;
    if (lookup.FindSection("<FieldObjects>", objects)) {
        // Keys Object1, Object2, ... are read in order; the first missing or empty key ends the
        // list, so any objects after a gap are ignored.
        for (int e = 1;; ++e) {
            std::string value;
            if (!objects.GetString("Object" + std::to_string(e), value) || value.empty())
                break;
            fieldObjects.push_back(value);
        }
    }
    // The first <Tutorial> section gives the level's steps; none clears them.
    ConfigFile tutorial;
    ConfigFile tutorialLookup = level;
    if (tutorialLookup.FindSection("<Tutorial>", tutorial))
        g_levelTutorials.Read(tutorial);
    else
        g_levelTutorials.Clear();

    background.clear();
    level.GetString("Background", background);
    level.GetBool("BonusesOnFieldEnabled", bonusesOnFieldEnabled);
    level.GetBool("ScoreEnabled", scoreEnabled);
    level.GetIntList("InGameActionRefillChipsNum", inGameActionRefillChipsNum);
    level.GetInt("MaxColoredBonusesOnField", maxColoredBonusesOnField);
    level.GetInt("ColoredBonusDropDelay", coloredBonusDropDelay);

    // Checks that keep later lookups inside their lists.
    if (subset.empty()) {
        Report(Severity::Error, "Level", "Level: no chip colours (Subset)\n");
        return false;
    }
    // BuildGoalIcons takes the first character of an entry as the skin digit of a goal icon's
    // name, so each entry must start with 1..9.
    for (std::string& entry : subset) {
        if (entry.empty() || entry[0] < '1' || entry[0] > '9') {
            Report(Severity::Warning, "Level",
                   "Level: colour \"%s\" does not start with a skin digit 1..9; read as \"1\"\n", entry.c_str());
            entry = "1";
        }
    }
    // Fewer weights than colours are kept as they are; only the surplus is cut.
    if (random.size() > subset.size()) {
        Report(Severity::Warning, "Level",
               "Level: %d colour weights for %d colours; the extra weights are dropped\n", int(random.size()),
               int(subset.size()));
        random.resize(subset.size());
    }
    for (int& weight : random) {
        if (weight < 0) {
            Report(Severity::Warning, "Level", "Level: colour weight %d is below 0; read as 0\n", weight);
            weight = 0;
        }
    }
    // A refill that can deal a single colour matches for ever: such a level
    // is refused like one without colours. (A puzzle level's deck only fills
    // its "0" cells.)
    const int dealt = DealtColourCount();
    if (!puzzle && dealt < 2) {
        Report(Severity::Error, "Level",
               "Level: the chip deck deals %d colour(s); a level that refills needs at least 2\n", dealt);
        return false;
    }
    return true;
}
