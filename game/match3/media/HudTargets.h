#pragma once
// Where the board's flyers aim on screen: the HUD icon of the drops goal and
// of the field-objects goal, the diamonds counter and the diamond icon the
// flying diamonds shrink into. The in-level scene (in the game shell)
// installs the source; without one every point is (0, 0) and the icon an
// empty rectangle there.
#include "Render/PointF.h"

#include <array>

// left, top, right, bottom
using HudRect = std::array<float, 4>;
using HudPointHook = PointF (*)();
using HudRectHook = HudRect (*)();

struct HudTargetHooks {
    HudPointHook dropGoal = nullptr;
    HudPointHook objectGoal = nullptr;
    HudPointHook diamonds = nullptr;
    HudRectHook diamondIcon = nullptr;
};

void SetHudTargetHooks(const HudTargetHooks& hooks);
PointF GetDropGoalTarget();
PointF GetObjectGoalTarget();
PointF GetDiamondsTarget();
HudRect GetDiamondIconTarget();
