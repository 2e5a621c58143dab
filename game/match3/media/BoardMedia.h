#pragma once
// The one seam between the board and what it shows and plays: sounds by file
// name (through the sound manager, silent while it has no back-end) and the
// purely visual skeleton effects (no landing action) of the game effects.
// Headless (no skeleton loaded) nothing shows and the board runs the same:
// the random draws of the looks are taken either way, so a board draws the
// same random numbers with and without views.
#include "field/FieldTypes.h"
#include "Render/PointF.h"

#include <string>

namespace board_media {

// Loads the sample on first use and plays it (empty name: nothing).
void PlaySample(const std::string& file);

// The board's effects, defined with the game effects (GameEffects.cpp), which
// give their layers and looks. Looks without a landing action:
void SpawnChipBreakFX(PointF point, int chipKind);
void SpawnTileBreakFX(PointF point, int tileLayer);
// One of breakVariants break animations (id 1 with one variant, else
// 2 + rand() % n), the random number drawn even when show is false, so a
// game's random sequence is the same with and without views.
void SpawnObstacleFX(PointF point, const std::string& obstacleName, int number, int breakVariants, bool show);
void SpawnObstacleFXVariant(PointF point, const std::string& obstacleName, int number, int rowStep,
                            int columnStep);
void SpawnBonusFX(int colour, BonusKind bonusKind, PointF point);
void SpawnLineBoosterFX(float lifetimeMs, PointF point, BonusKind bonusKind);
// Rises 0.6 tiles from the point in the chip colour of colourIndex, from
// 200 ms on for 900 ms; nothing without font 0 or with a zero line height.
void SpawnFieldText(const std::u16string& text, PointF point, int colourIndex);
// Flyers to the HUD, which count when they land. cellRect and rect: left,
// top, right, bottom on screen (a diamond's cell, a field object's footprint).
void SpawnDiamondFly(const float cellRect[4]);
void SpawnDropFlyToGoal(int dropKind, PointF dropPosition);
void SpawnTotemFlyToGoal(const float rect[4], const std::string& objectName, float angle);

} // namespace board_media
