#pragma once
// The parts of the sample data set, each adding its files to the data set.
#include <filesystem>

class DataSet;

void GenerateBoardTextures(DataSet& data); // borders, tiles, backgrounds, icons
void GenerateSkeletons(DataSet& data);     // Spine skeletons, atlases, resource lists
void GenerateFonts(DataSet& data, const std::filesystem::path& fontDir);
void GenerateSounds(DataSet& data);           // effects and music loops
void GenerateCursor(DataSet& data);           // "cursor.cur"
void GenerateCommonWidgets(DataSet& data);    // the shared dialog pictures "cmn_*.png"
void GenerateGameSceneWidgets(DataSet& data); // the in-level HUD and popup pictures
void GenerateMapWidgets(DataSet& data);       // the map panorama, buildings, map buttons, comics
void GenerateMenuWidgets(DataSet& data);      // settings, players, credits, consent and intro pictures
void GenerateSplashes(DataSet& data);         // "splash1.jpg", shown before the title
// Loading hints, title picture and bar, level-end popup, pause buttons, rating star.
void GenerateShellDialogWidgets(DataSet& data, const std::filesystem::path& fontDir);
void StoreTextFiles(DataSet& data, const std::filesystem::path& textDir);
