/*
 * Answers the flyers' HUD target queries from the hooks installed by SetHudTargetHooks; an unset
 * hook yields (0, 0) or an all-zero rectangle.
 */
#include "HudTargets.h"

namespace {

HudTargetHooks s_hooks;

PointF Ask(HudPointHook hook)
{
    return hook ? hook() : PointF {0.0f, 0.0f};
}

} // namespace

void SetHudTargetHooks(const HudTargetHooks& hooks)
{
    // Replaces all four hooks at once, so a null one here clears an earlier hook.
    s_hooks = hooks;
}

PointF GetDropGoalTarget()
{
    return Ask(s_hooks.dropGoal);
}

PointF GetObjectGoalTarget()
{
    return Ask(s_hooks.objectGoal);
}

PointF GetDiamondsTarget()
{
    return Ask(s_hooks.diamonds);
}

HudRect GetDiamondIconTarget()
{
    return s_hooks.diamondIcon ? s_hooks.diamondIcon() : HudRect {0.0f, 0.0f, 0.0f, 0.0f};
}
