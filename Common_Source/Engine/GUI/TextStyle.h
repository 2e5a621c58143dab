#pragma once
#include "Render/RenderTypes.h"

// The text colours of a layout control: colour, outline colour and outline
// offset in percent (0 or less: no outline).
struct TextStyle {
    ColorF color;
    ColorF outlineColor {0.0f, 0.0f, 0.0f, 1.0f};
    float outlineOffset = 0.0f;
};

// Font 0 becomes current in the style's colours; with an outline, font 1 is
// font 0's outline font (the second font of the list is the outline font).
void ApplyTextStyle(const TextStyle& style);
