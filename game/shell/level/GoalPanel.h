#pragma once
// The goal list of the level as the HUD and the level-goal popup draw it: per
// goal a mount, the goal's icon, and the number still needed or a tick once
// the goal is met. The scene fills the rectangles every frame from its layout;
// the values are read from the goal list at drawing time.
#include "Render/RenderTypes.h"

#include <cstddef>
#include <vector>

struct GoalIcon;
class Texture;

struct GoalPanel {
    // At most this many goals are drawn: the layouts have four slots.
    static constexpr std::size_t kMaxGoals = 4;

    std::vector<RectF> mountRects;
    std::vector<RectF> iconRects;
    std::vector<RectF> numberRects;
    std::vector<RectF> tickRects;
    Texture* mountTexture = nullptr; // none: no mount
    Texture* tickTexture = nullptr;
    ColorF textColor {1, 1, 1, 1};
    ColorF outlineColor {1, 1, 1, 1};
    float outlineOffset = 0.0f;

    void Clear();
    // The panel's colours as the current default text style, with this alpha.
    void SetTextAlpha(float alpha) const;
    // Mounts, icons and ticks, then every number in one deferred font batch.
    void Render(const std::vector<GoalIcon>& goals) const;
};
