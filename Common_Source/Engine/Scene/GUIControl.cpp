/*
 * Turns one layout section into a named rectangle, scaled to the screen and given a texture, and
 * lets a colour-file section override its text style afterwards. Controls draw themselves as
 * textured quads through the shared render state. LoadLayout constructs every control of a layout
 * before it applies that layout's colour file.
 */
#include "Scene/GUIControl.h"

#include "Config/ConfigFile.h"
#include "Render/RenderState.h"
#include "Texture/TextureCache.h"

namespace {

// "r, g, b" or "r, g, b, a" of 0..255; anything else gives the default.
ColorF ReadColor(const ConfigFile& section, const char* key, const ColorF& fallback)
{
    const std::string* value = section.FindValue(key);
    uint32_t argb = 0xFFFFFFFFu; // three numbers keep an opaque alpha
    if (!value || !ConfigFile::ParseColor(*value, argb))
        return fallback;
    // ParseColor packs alpha, red, green and blue from the high byte to the low one: 0xFFFF8000
    // gives red 1, green 128/255 (about 0.5), blue 0 and alpha 1.
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

} // namespace

GUIControl::GUIControl(const ConfigFile& section, float layoutScale)
{
    section.GetString("Name", name);
    std::string textureName;
    if (section.GetString("Texture", textureName) && !textureName.empty())
        texture = g_textureCache.FindPreferVariant(textureName, "");
    float values[4] = {0, 0, 0, 0};
    if (const std::string* value = section.FindValue("Rect"))
        ConfigFile::ParseFloat4(*value, values);
    rect = {values[0] * layoutScale, values[1] * layoutScale, values[2] * layoutScale, values[3] * layoutScale};
}

void GUIControl::ApplyColors(const ConfigFile& section)
{
    const TextStyle defaults;
    style.color = ReadColor(section, "Color", defaults.color);
    style.outlineColor = ReadColor(section, "OutlineColor", defaults.outlineColor);
    // Reset first, so a missing OutlineOffsetPctg key gives the default rather than an earlier
    // value.
    style.outlineOffset = defaults.outlineOffset;
    section.GetFloat("OutlineOffsetPctg", style.outlineOffset);
}

void GUIControl::DrawAt(float alpha, PointF centre) const
{
    if (!texture)
        return;
    const PointF size = GetSize();
    g_renderState.BindTexture(texture);
    g_renderState.DrawQuadCentered({centre.x, centre.y}, {size.x, size.y}, UVRect {}, ColorF {1, 1, 1, alpha});
}

void GUIControl::Draw() const { DrawAt(1.0f, GetCentre()); }

void GUIControl::DrawInRect(const RectF& target) const
{
    if (!texture)
        return;
    g_renderState.BindTexture(texture);
    g_renderState.DrawQuadCentered({(target.x0 + target.x1) / 2, (target.y0 + target.y1) / 2},
                                   {target.x1 - target.x0, target.y1 - target.y0}, UVRect {}, ColorF {});
}
