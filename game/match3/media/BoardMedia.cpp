#include "BoardMedia.h"

#include "GameEffects.h"
#include "Sound/SoundManager.h"

namespace board_media {

void PlaySample(const std::string& file)
{
    if (file.empty())
        return;
    g_soundManager.LoadSample(file);
    g_soundManager.PlaySample(file);
}

void SpawnChipBreakFX(PointF point, int chipKind)
{
    ::SpawnChipBreakFX(point, chipKind);
}

void SpawnTileBreakFX(PointF point, int tileLayer)
{
    ::SpawnTileBreakFX(point, tileLayer);
}

void SpawnObstacleFX(PointF point, const std::string& obstacleName, int number, int breakVariants, bool show)
{
    ::SpawnObstacleFX(point, obstacleName, number, breakVariants, show);
}

void SpawnObstacleFXVariant(PointF point, const std::string& obstacleName, int number, int rowStep, int columnStep)
{
    ::SpawnObstacleFXVariant(point, obstacleName, number, rowStep, columnStep);
}

void SpawnBonusFX(int colour, BonusKind bonusKind, PointF point)
{
    ::SpawnBonusFX(colour, bonusKind, point);
}

void SpawnLineBoosterFX(float lifetimeMs, PointF point, BonusKind bonusKind)
{
    ::SpawnLineBoosterFX(lifetimeMs, point, bonusKind);
}

void SpawnFieldText(const std::u16string& text, PointF point, int colourIndex)
{
    ::SpawnFieldText(text, point, colourIndex);
}

void SpawnDiamondFly(float left, float top, float right, float bottom)
{
    const float rect[4] = {left, top, right, bottom};
    ::SpawnDiamondFly(rect);
}

void SpawnDropFlyToGoal(int dropKind, PointF dropPosition)
{
    ::SpawnDropFlyToGoal(dropKind, dropPosition);
}

void SpawnTotemFlyToGoal(const float rect[4], const std::string& objectName, float angle)
{
    ::SpawnTotemFlyToGoal(rect, objectName, angle);
}

} // namespace board_media
