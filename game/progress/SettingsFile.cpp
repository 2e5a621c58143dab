/*
 * Turns g_gameSettings, the level-pack progress, the lives refill timer and the completed
 * tutorials into "settings.txt" text and back. ReadSettingsText gets the bytes through
 * ReadSaveBytes and descrambles them, falling back to a plain reading. ApplySettingsText fills the
 * record from that text. LoadSettings marks the settings loaded, and only then does SaveSettings
 * write, unless the save is held. The game data step loads the pack descriptions before the
 * settings, since the pack progress needs them.
 */
#include "SettingsFile.h"

#include "Buildings.h"
#include "LevelPacks.h"
#include "LivesRefill.h"
#include "SaveFiles.h"
#include "SavedNumbers.h"
#include "UnreadableSaves.h"

#include "match3/levels/LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Files/TextDecoding.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace {

const char* const kSettingsFileName = "settings.txt";
// Set only by LoadSettings; while false SaveSettings writes nothing and answers false.
bool g_settingsLoaded = false;

// The total play time must stay within 1..INT32_MAX: 0 would set the install
// time again on the next frame.
int32_t ClampedTotalGameTime(int64_t value)
{
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (value >= 0 && value <= kMax)
        return int32_t(value);
    // Below 0 becomes 1, e.g. -5 reads as 1; above the int range, e.g. 3000000000, reads as
    // 2147483647; either is reported.
    const int32_t clamped = value < 0 ? 1 : int32_t(kMax);
    Report(Severity::Warning, "settings.txt",
           "settings.txt: TotalGameTime %lld out of range, read as %d\n", static_cast<long long>(value), clamped);
    return clamped;
}

// Diamonds and lives never fall below 0; the other slots are only kept.
const SavedNumberRange kMoneyRanges[] = {NotNegative("diamonds"), {"slot 1"}, NotNegative("lives"), {"slot 3"}, {"slot 4"}, {"slot 5"}};
// Ties the range table to the money slots, so the index used in ApplySettingsText never runs past
// kMoneyRanges.
static_assert(std::size(kMoneyRanges) == std::tuple_size<decltype(GameSettings::money)>::value,
              "one range per money slot");

// Shared by the early screen step and the full read, so both take these two keys the same way.
void ReadDisplaySwitches(const ConfigFile& doc)
{
    doc.GetBool("FullScreen", g_gameSettings.fullScreen);
    doc.GetBool("CustomCursor", g_gameSettings.customCursor);
}

// The file's text as stored (scrambled) or, when only that reads as whole
// config text, as a plain text edited by hand. With `report`, a file that
// cannot be read in full is reported and its bytes kept before the write-back
// (or, when it cannot be opened, it is held; when too large, set aside).
std::string ReadSettingsText(const std::string& fileName, bool report)
{
    std::string text;
    std::vector<uint8_t> bytes;
    // Missing, held or set aside: empty text, which applies as a file without keys.
    if (ReadSaveBytes(fileName, bytes, report) != SaveRead::Read)
        return text;
    DecodeText(bytes.data(), bytes.size(), text, true);
    std::string fault = text.empty() ? "it is empty" : FindSaveTextFault(text);
    if (fault.empty())
        return text;
    std::string plain;
    DecodeText(bytes.data(), bytes.size(), plain, false);
    // The plain reading is used only when it is non-empty and without a fault; otherwise the
    // faulty descrambled text is returned after all.
    if (!plain.empty() && FindSaveTextFault(plain).empty()) {
        if (report)
            Report(Severity::Warning, fileName.c_str(), "%s: stored without scrambling (edited by hand?); read as plain text\n", fileName.c_str());
        return plain;
    }
    // Only the full read keeps the bytes; the early look neither keeps nor reports.
    if (report)
        KeepUnreadableSave(fileName, fault);
    return text;
}

} // namespace

std::string SettingsToText()
{
    const GameSettings& s = g_gameSettings;
    ConfigWriter writer;
    writer.WriteBool("Sound", s.sound);
    writer.WriteBool("Music", s.music);
    writer.WriteBool("PushNotifications", s.pushNotifications);
    writer.WriteBool("FullScreen", s.fullScreen);
    writer.WriteBool("CustomCursor", s.customCursor);
    writer.WriteBool("FirstLaunch", s.firstLaunch);
    writer.WriteBool("CheckGDPR", s.checkGdpr);
    writer.WriteInt64("InstallTime", s.installTime);
    writer.WriteInt("TotalGameTime", s.totalGameTime);
    writer.WriteInt("RateCount", s.rateCount);
    writer.WriteInt("LevelCondition", int(s.levelCondition));
    WriteLevelPackProgress(writer);
    writer.WriteIntList("Money", std::vector<int>(s.money.begin(), s.money.end()));
    ConfigWriter timer = writer.BeginSection("<LivesRefillTimer>");
    g_livesRefillTimer.Save(timer);
    writer.EndSection(timer);
    // Written only when the list has entries.
    if (!s.justAchievedAchievements.empty())
        writer.WriteIntList("JustAchievedAchievements", s.justAchievedAchievements);
    g_levelTutorials.SaveCompleted(writer, "<Tutorials>");
    return writer.GetText();
}

void ApplySettingsText(const std::string& text)
{
    GameSettings& s = g_gameSettings;
    const ConfigFile doc(text);
    doc.GetBool("Sound", s.sound);
    doc.GetBool("Music", s.music);
    doc.GetBool("PushNotifications", s.pushNotifications);
    ReadDisplaySwitches(doc);
    doc.GetBool("FirstLaunch", s.firstLaunch);
    doc.GetBool("CheckGDPR", s.checkGdpr);
    doc.GetInt64("InstallTime", s.installTime);
    // Read in 64 bits, so a value past the int range reaches the clamp instead of being cut.
    int64_t totalGameTime = 0;
    if (doc.GetInt64("TotalGameTime", totalGameTime))
        s.totalGameTime = ClampedTotalGameTime(totalGameTime);
    doc.GetInt("RateCount", s.rateCount);
    int levelCondition = 0;
    // With no LevelCondition key the mode is set from 0, not left as it was.
    doc.GetInt("LevelCondition", levelCondition);
    s.levelCondition = GameMode(levelCondition);

    // Every section in file order: a later timer section wins.
    for (const ConfigSection& section : doc.sections) {
        if (section.name == "<LivesRefillTimer>")
            g_livesRefillTimer.Load(ConfigFile(section.body));
        else if (section.name == "<Tutorials>")
            g_levelTutorials.LoadCompleted(ConfigFile(section.body));
    }
    // The pack progress reads its own ConfigFile made from the same text.
    ConfigFile packs(text);
    ReadLevelPackProgress(packs);

    // A Money list shorter than the slots leaves the rest as ResetMoney set them; extra entries
    // are ignored.
    ResetMoney();
    std::vector<std::string> money;
    std::string clamps;
    if (doc.GetStringList("Money", money))
        for (size_t i = 0; i < money.size() && i < s.money.size(); ++i)
            s.money[i] = ReadSavedNumber(money[i], kMoneyRanges[i], clamps);
    if (!clamps.empty())
        Report(Severity::Warning, "settings.txt",
               "settings.txt: Money out of range, read as the nearest in range: %s\n", clamps.c_str());
    // The rating dialog is never offered.
    s.rateCount = -1;
}

void LoadDisplaySettings()
{
    // Without reporting: an unreadable or oversized save reads as no keys, with no hold or rename.
    ReadDisplaySwitches(ConfigFile(ReadSettingsText(kSettingsFileName, false)));
}

void ReadSettings(const std::string& fileName)
{
    ApplySettingsText(ReadSettingsText(fileName, true));
}

bool WriteSettings(const std::string& fileName)
{
    return g_fileSystem.GetUserRoot().WriteTextFile(fileName, SettingsToText(), true);
}

void LoadSettings()
{
    ReadSettings(kSettingsFileName);
    g_settingsLoaded = true;
}

bool SaveSettings()
{
    // A held save answers true without writing, so callers see no failure.
    if (g_playerSavesHeld || IsSaveHeld(kSettingsFileName))
        return true;
    return g_settingsLoaded && WriteSettings(kSettingsFileName);
}

bool AreSettingsLoaded()
{
    return g_settingsLoaded;
}

void ForgetSettingsLoaded()
{
    g_settingsLoaded = false;
}

void InstallSettingsHooks()
{
    // The write's result is dropped by the hook.
    SetSettingsSaveHook([] { SaveSettings(); });
}

void RunGameDataStartupStep()
{
    LoadLevelPacks("levelpacks.desc");
    LoadGameConfig("gameplay.desc");
    LoadBuildings("buildings.desc");
    LoadSettings();
    // Written straight back after the read, through the same held and loaded checks.
    SaveSettings();
}
