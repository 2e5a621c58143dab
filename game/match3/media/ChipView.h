#pragma once
// What a cell shows: the skeletons of its chip, its tile layers, its obstacle
// and the drop-exit arrow, taken from the Spine pool (marked not reusable
// while held) and handed back (handler cleared, stopped, reusable) whenever
// the view lets one go, its destruction included. Without a loaded skeleton
// a part simply shows nothing and its animations are not played, so a view
// without skeletons always rests.
#include "SpineAnimation/SpineHandle.h"
#include "field/FieldTypes.h"

#include <string>

class SpineAnimation;

class ChipView {
public:
    ChipView() = default;
    ~ChipView();
    // The skeletons' completion handlers point at the view: it stays put.
    ChipView(const ChipView&) = delete;
    ChipView& operator=(const ChipView&) = delete;

    // Rebuilds the chip look from kind and bonus, playing "stand" looped.
    void Refresh();
    // Plays a chip animation (index of the chip animation table); a one-shot
    // with wantedMs > 0 is sped to last that long. Nothing without a chip.
    void Play(int animationIndex, bool loop, float wantedMs);
    // Hands every skeleton back to the pool.
    void Release();
    // A "tiles" skeleton standing still in the setup pose of the layer count.
    void RefreshTiles();
    // Shows an obstacle by name and hit points (empty / 0: none).
    void SetObstacle(const std::string& name, int hitPoints);
    void RefreshObstacle();
    void PlayObstacle(int animationIndex, bool loop, float wantedMs);
    void PlayObstacleStand() { PlayObstacle(0, true, 0.0f); }
    // Marks the cell where drops leave the board.
    void ShowDropArrow();

    bool HasChipSkeleton() const { return bool(chipSkeleton); }
    bool HasTileSkeleton() const { return bool(tileSkeleton); }
    bool HasObstacleSkeleton() const { return bool(obstacleSkeleton); }
    bool HasDropArrow() const { return bool(dropArrowSkeleton); }
    // A view rests when its obstacle (if shown) or its chip plays "stand".
    bool IsResting() const { return obstacleName.empty() ? animation == 0 : obstacleAnimation == 0; }

    // A view that never takes skeletons (the shuffle's scratch cells).
    void SetHeadless(bool on);

    int kind = 200;
    BonusKind bonus = BonusKind::None;
    float scale = 1.0f;
    int animation = 0;
    int tileLayers = 0;
    std::string obstacleName;
    int obstacleHitPoints = 0;
    int obstacleAnimation = 0;
    SpineHandle chipSkeleton;
    SpineHandle tileSkeleton;
    SpineHandle obstacleSkeleton;
    SpineHandle dropArrowSkeleton;
    // The cell is a drop exit (set with or without a skeleton to show it).
    bool dropArrow = false;

private:
    // An idle pool instance of that name kept for this view, scaled; null
    // when headless or when the name was never loaded.
    SpineAnimation* Take(const std::string& name);
    static void LetGo(SpineHandle& handle);
    static bool OnChipAnimationEnd(void* view);
    static bool OnObstacleAnimationEnd(void* view);

    bool m_headless = false;
};
