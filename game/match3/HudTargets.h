#pragma once
// Where the board's flyers aim on screen: the HUD icon of the drops goal and
// of the field-objects goal, and the diamonds counter. The in-level scene (in
// the game shell) installs the source; without one every target is (0, 0).
#include "Render/PointF.h"

using HudPointHook = PointF (*)();

struct HudTargetHooks {
    HudPointHook dropGoal = nullptr;
    HudPointHook objectGoal = nullptr;
    HudPointHook diamonds = nullptr;
};

void SetHudTargetHooks(const HudTargetHooks& hooks);
PointF GetDropGoalTarget();
PointF GetObjectGoalTarget();
PointF GetDiamondsTarget();
