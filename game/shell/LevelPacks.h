#pragma once
// The player's progress through the level packs, as far as the settings file
// needs it: one <LevelPackProgress> section per loaded pack. No pack is
// loaded yet ("levelpacks.desc" is read by a later piece of the shell), so
// both directions have nothing to do for now.
class ConfigFile;
class ConfigWriter;

// One section per loaded pack (Name, ProgressMain, TriesMain).
void WriteLevelPackProgress(ConfigWriter& writer);
// Walks the document's <LevelPackProgress> sections into the loaded packs.
void ReadLevelPackProgress(ConfigFile& doc);
