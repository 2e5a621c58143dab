#pragma once
// The map panorama's pictures: the layout controls of the map whose names are
// map drawables, each a textured rectangle, some drifting their texture
// sideways without end. What is drawn follows the current player's building
// levels.
//
// The map's camera is the identity view: no operation of this game starts a
// zoom, so the objects are always drawn with the view matrix as it stands.
#include "Render/PointF.h"
#include "Render/RenderState.h"
#include "Render/RenderTypes.h"

#include <string>
#include <vector>

class DescMapDrawable;
class Texture;
struct GUIControl;

struct MapObject {
    const DescMapDrawable* drawable = nullptr;
    RectF rect;                 // the control's rect, scaled as the map's layout
    Texture* texture = nullptr; // none draws nothing
    float scrollTime = 0.0f;    // ms of sideways drift, kept below one period

    // The rect moved by the offset, tinted: one quad, or, for a drifting
    // texture, two quads meeting at the seam where the texture wraps.
    void Render(PointF offset, const ColorF& tint, RenderState& state = g_renderState) const;
};

// The objects of the map's layout controls, last control first, so that the
// layout's first control is drawn last, on top. A localised drawable uses the
// control named name + "_" + language when a language is set, and makes no
// object when that control is missing.
void BuildObjects(const std::vector<GUIControl>& controls, const std::string& language,
                  std::vector<MapObject>& objects);
// Draws, in list order, the objects whose drawable a level of the current
// player's buildings names (the offline player's without a current one).
void RenderObjects(const std::vector<MapObject>& objects, PointF scrollOffset, const ColorF& tint,
                   RenderState& state = g_renderState);
// Advances the drift of every drifting object by the frame's time (ms).
void UpdateObjects(std::vector<MapObject>& objects, float frameTime);
