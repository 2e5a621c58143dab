#pragma once
// "settings.txt": the settings record with the level-pack progress, the lives
// refill timer and the completed tutorials, as narrow config text stored
// scrambled in the user folder and rewritten whole on every change.
#include <string>

// The file's text, in the order the file is written.
std::string SettingsToText();
// Reads a settings text into the record (the text of a file; empty reads as a
// file without keys): switches, times, game mode, money, the timer, the
// tutorials and the pack progress. The rating counter ends at -1.
void ApplySettingsText(const std::string& text);

// The start-up's screen step: only FullScreen and CustomCursor from
// "settings.txt".
void LoadDisplaySettings();
// The file read descrambled through the file system (missing: empty text).
void ReadSettings(const std::string& fileName);
// Written safely to the user folder, scrambled; false when the write failed.
bool WriteSettings(const std::string& fileName);
// ReadSettings / WriteSettings of "settings.txt". SaveSettings writes only
// once LoadSettings has run, so that nothing overwrites a player's file with
// the defaults before it was read.
void LoadSettings();
bool SaveSettings();
// Whether LoadSettings has run (tests reset it).
bool AreSettingsLoaded();
void ForgetSettingsLoaded();

// The board's "save the settings now" hook points at SaveSettings.
void InstallSettingsHooks();

// The start-up's game data step: "levelpacks.desc", "gameplay.desc",
// "buildings.desc", then "settings.txt" read (its pack progress needs the
// packs) and written back.
void RunGameDataStartupStep();
