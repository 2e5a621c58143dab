/*
 * Records which chip and obstacle animation each cell view is playing. Without a skeleton, a Play
 * request is dropped and the recorded index stays as it was. SetObstacle ignores an unchanged name
 * and hit-point count, and zero or fewer hit points clear the name.
 */
#include "ChipView.h"

void ChipView::Refresh()
{
    animation = 0;
}

void ChipView::Play(int animationIndex, bool, float)
{
    if (!HasChipSkeleton())
        return;
    animation = animationIndex;
}

void ChipView::Release()
{
    animation = 0;
    obstacleAnimation = 0;
    dropArrow = false;
}

void ChipView::RefreshTiles() { }

void ChipView::SetObstacle(const std::string& name, int hitPoints)
{
    if (name == obstacleName && hitPoints == obstacleHitPoints)
        return;
    obstacleName = name;
    obstacleHitPoints = hitPoints;
    RefreshObstacle();
}

void ChipView::RefreshObstacle()
{
    obstacleAnimation = 0;
    if (obstacleHitPoints <= 0)
        obstacleName.clear();
}

void ChipView::PlayObstacle(int animationIndex, bool, float)
{
    if (!HasObstacleSkeleton())
        return;
    obstacleAnimation = animationIndex;
}

void ChipView::ShowDropArrow()
{
    dropArrow = true;
}
