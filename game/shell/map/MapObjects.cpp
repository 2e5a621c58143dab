/*
 * Turns the map layout's controls into MapObjects, draws the ones the current player's buildings
 * name, and advances their drift. BuildObjects pairs each control that has a drawable description
 * with its rect and texture, or with its language variant. UpdateObjects keeps each scrollTime
 * wrapped inside its drift period. RenderObjects filters by the names the player's buildings
 * collect and calls MapObject::Render, which splits a drifting texture into two quads at the seam.
 * Objects hold raw pointers to drawable records and textures, so they are rebuilt when the layout
 * or the drawable table changes.
 */
#include "MapObjects.h"

#include "progress/Buildings.h"
#include "MapDrawables.h"
#include "progress/Players.h"
#include "Render/RenderState.h"
#include "Scene/GUIControl.h"
#include "Texture/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

// The depth given to every quad.
constexpr float kDepth = 2.0f;

// Linear search; the first control with the name wins.
const GUIControl* FindNamed(const std::vector<GUIControl>& controls, const std::string& name)
{
    for (const GUIControl& control : controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

// The drift period in ms, or 0 for a drawable that does not drift.
double DriftPeriod(const MapObject& object)
{
    // !(x > 0) also rejects negative and NaN values. A value of 2.5 gives 2500 ms.
    if (!object.drawable || !(object.drawable->hScrollUpdateTime > 0.0f))
        return 0.0;
    return 1000.0 * double(object.drawable->hScrollUpdateTime);
}

} // namespace

void MapObject::Render(PointF offset, const ColorF& tint, RenderState& state) const
{
    if (!texture)
        return;
    state.BindTexture(texture);
    // Centre and half sizes use fabs, so a rect with swapped edges draws the same.
    const float cx = (rect.x0 + rect.x1) / 2 + offset.x;
    const float cy = (rect.y0 + rect.y1) / 2 + offset.y;
    const float halfW = std::fabs(rect.x1 - rect.x0) / 2;
    const float halfH = std::fabs(rect.y1 - rect.y0) / 2;
    const float left = cx - halfW, right = cx + halfW;
    const float top = cy - halfH, bottom = cy + halfH;
    auto quad = [&](float x0, float x1, float u0, float u1) {
        state.DrawQuad({x0, top, kDepth}, {x1, top, kDepth}, {x0, bottom, kDepth}, {x1, bottom, kDepth},
                       UVRect {u0, 0.0f, u1, 1.0f}, tint, tint, tint, tint);
    };
    const double period = DriftPeriod(*this);
    if (period <= 0.0) {
        quad(left, right, 0.0f, 1.0f);
        return;
    }
    // In double: the scroll time in float ms would round the phase coarsely.
    const double f = std::fmod(double(scrollTime), period) / period;
    const float seam = float(double(left) + f * double(right - left));
    const float uSeam = float(1.0 - f);
    quad(left, seam, uSeam, 1.0f);
    quad(seam - 1.0f, right, 0.0f, uSeam); // one pixel of overlap hides the join
}

void BuildObjects(const std::vector<GUIControl>& controls, const std::string& language,
                  std::vector<MapObject>& objects)
{
    // Cleared first: a rebuild replaces the list and restarts every drift at 0.
    objects.clear();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        const DescMapDrawable* drawable = FindMapDrawable(control->name);
        if (!drawable)
            continue;
        const GUIControl* source = &*control;
        // With no language set, a localised drawable uses its own control.
        if (drawable->localized && !language.empty()) {
            source = FindNamed(controls, control->name + "_" + language);
            if (!source)
                continue;
        }
        objects.push_back({drawable, source->rect, source->texture, 0.0f});
    }
}

void RenderObjects(const std::vector<MapObject>& objects, PointF scrollOffset, const ColorF& tint,
                   RenderState& state)
{
    // Without the current player's buildings nothing is drawn.
    const PlayerBuildings* player = FindPlayerBuildings(GetCurrentPlayerId());
    if (!player)
        return;
    std::vector<std::string> shown;
    player->CollectDrawables(shown);
    // Sorted for binary_search; duplicate names do no harm.
    std::sort(shown.begin(), shown.end());
    for (const MapObject& object : objects)
        if (std::binary_search(shown.begin(), shown.end(), object.drawable->name))
            object.Render(scrollOffset, tint, state);
}

void UpdateObjects(std::vector<MapObject>& objects, float frameTime)
{
    for (MapObject& object : objects) {
        const double period = DriftPeriod(object);
        // Kept within one period: the phase is the same, and a float that
        // grew for hours would advance in coarse steps or not at all.
        if (period > 0.0)
            object.scrollTime = float(std::fmod(double(object.scrollTime) + double(frameTime), period));
    }
}
