#pragma once
#include "Render/PointF.h"
#include "GUI/TextStyle.h"
#include "Render/RenderTypes.h"

#include <string>

class ConfigFile;
class Texture;

// One named rectangle of a scene layout, in screen pixels, with its texture
// and the text colours of its colour file. Scenes look controls up by name to
// draw pictures, fit text and place their buttons.
struct GUIControl {
    GUIControl() = default;
    // From a "<GUIControl>" section of a layout file: "Name", "Texture" (null
    // when missing, empty or not registered) and "Rect" (exactly four numbers,
    // else zeros) times the layout scale.
    GUIControl(const ConfigFile& section, float layoutScale);

    // A "<GUIControl>" section of a colour file sets all three text values; a
    // missing or bad key writes its default.
    void ApplyColors(const ConfigFile& section);

    PointF GetCentre() const { return {(rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2}; }
    PointF GetSize() const { return {rect.x1 - rect.x0, rect.y1 - rect.y0}; }

    // The texture as a quad of the rect's size centred at the point, in white
    // at the given opacity; nothing without a texture.
    void DrawAt(float alpha, PointF centre) const;
    // DrawAt with alpha 1 at the rect's centre.
    void Draw() const;
    // The texture stretched over the given rectangle, white.
    void DrawInRect(const RectF& target) const;

    std::string name;
    Texture* texture = nullptr;
    RectF rect;
    // Text colour (white), outline colour (opaque black) and outline offset
    // in percent (0: no outline).
    TextStyle style;
};
