#include "BoardMedia.h"

#include "Platform/CRuntime.h"
#include "Sound/SoundManager.h"

namespace board_media {

void PlaySample(const std::string& file)
{
    if (file.empty())
        return;
    g_soundManager.LoadSample(file);
    g_soundManager.PlaySample(file);
}

void SpawnChipBreakFX(PointF, int) { }
void SpawnTileBreakFX(PointF, int) { }

void SpawnObstacleFX(PointF, const std::string&, int, int breakVariants)
{
    // The variant is drawn even while nothing is shown, keeping the random
    // sequence of a game the same with and without visuals.
    if (breakVariants > 1)
        (void)crt::rand();
}

void SpawnObstacleFXVariant(PointF, const std::string&, int, int, int) { }
void SpawnBonusFX(int, BonusKind, PointF) { }
void SpawnLineBoosterFX(float, PointF, BonusKind) { }
void SpawnFieldText(const std::u16string&, PointF, int) { }
void SpawnDiamondFly(float, float, float, float) { }
void SpawnDropFlyToGoal(int, PointF) { }
void SpawnTotemFlyToGoal(const float[4], const std::string&, float) { }

} // namespace board_media
