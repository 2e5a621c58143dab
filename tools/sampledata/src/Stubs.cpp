/*
 * Defines GenerateFonts, GenerateSounds and GenerateCursor with empty bodies, adding nothing.
 */
#include "DataSet.h"
#include "Generators.h"
void GenerateFonts(DataSet&, const std::filesystem::path&) {}
void GenerateSounds(DataSet&) {}
void GenerateCursor(DataSet&) {}
