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

// Skeleton effects of the board (layers and looks as the game effects give).
void SpawnChipBreakFX(PointF point, int chipKind);
void SpawnTileBreakFX(PointF point, int tileLayer);
// One of breakVariants break animations (id 1 with one variant, else
// 2 + rand() % n), drawn even when show is false.
void SpawnObstacleFX(PointF point, const std::string& obstacleName, int number, int breakVariants, bool show);
void SpawnObstacleFXVariant(PointF point, const std::string& obstacleName, int number, int rowStep,
                            int columnStep);
void SpawnBonusFX(int colour, BonusKind bonusKind, PointF point);
void SpawnLineBoosterFX(float lifetimeMs, PointF point, BonusKind bonusKind);
void SpawnFieldText(const std::u16string& text, PointF point, int colourIndex);
void SpawnDiamondFly(float left, float top, float right, float bottom);
void SpawnDropFlyToGoal(int dropKind, PointF dropPosition);
// A collected field object flies to its goal icon: rect is left, top, right,
// bottom of its footprint on screen.
void SpawnTotemFlyToGoal(const float rect[4], const std::string& objectName, float angle);

} // namespace board_media
