/*
 * Both progress directions are empty: nothing is written or read.
 */
#include "LevelPacks.h"

void WriteLevelPackProgress(ConfigWriter&) { }

void ReadLevelPackProgress(ConfigFile&) { }
