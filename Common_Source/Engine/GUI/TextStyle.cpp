/*
 * Sets the default font colours; a positive offset turns on the outline and links font 1 to font 0
 * when it exists.
 */
#include "GUI/TextStyle.h"

#include "Font/Font.h"

void ApplyTextStyle(const TextStyle& style)
{
    if (style.outlineOffset > 0.0f) {
        Font::SetDefaultStyle(style.color, style.outlineColor, style.outlineOffset);
        if (g_fonts.size() > 1)
            g_fonts[0]->outlineFont = g_fonts[1].get();
    } else {
        Font::SetDefaultStyle(style.color, style.outlineColor, 0.0f);
    }
}
