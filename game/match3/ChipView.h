#pragma once
// What a cell shows: the kind, bonus, tile layers and obstacle currently on
// display and the animation playing. The skeletons themselves come with the
// skeletal-animation runtime; until a view holds one, every animation request
// is recorded as "nothing playing", so views always rest (animation 0).
#include "FieldTypes.h"

#include <string>

class ChipView {
public:
    // Rebuilds the chip look from Kind and Bonus.
    void Refresh();
    // Plays a chip animation (names of the chip graphics); nothing without a
    // chip skeleton.
    void Play(int animationIndex, bool loop, float wantedMs);
    // Returns every skeleton to the pool.
    void Release();
    void RefreshTiles();
    // Shows an obstacle by name and hit points (empty / 0: none).
    void SetObstacle(const std::string& name, int hitPoints);
    void RefreshObstacle();
    void PlayObstacle(int animationIndex, bool loop, float wantedMs);
    void PlayObstacleStand() { PlayObstacle(0, true, 0.0f); }
    // Marks the cell where drops leave the board.
    void ShowDropArrow();

    bool HasChipSkeleton() const { return false; }
    bool HasObstacleSkeleton() const { return false; }
    // A view rests when its obstacle (if shown) or its chip plays "stand".
    bool IsResting() const { return obstacleName.empty() ? animation == 0 : obstacleAnimation == 0; }

    int kind = 200;
    BonusKind bonus = BonusKind::None;
    float scale = 1.0f;
    int animation = 0;
    int tileLayers = 0;
    std::string obstacleName;
    int obstacleHitPoints = 0;
    int obstacleAnimation = 0;
    bool dropArrow = false;
};
