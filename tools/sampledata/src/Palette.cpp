/*
 * Builds the chip table once, on first call, as a function-local static and returns that same
 * vector on every call; entry order sets the skin numbers. Circle, square, drop and heart use
 * their path functions as they are, while star, triangle and hexagon wrap a path call in a lambda
 * that shifts the centre and scales the radius.
 */
#include "Palette.h"

#include <cmath>

const std::vector<ChipStyle>& ChipStyles()
{
    static const std::vector<ChipStyle> styles = {
        {"red circle", Hex(0xE8363C), Hex(0x6A0E12), CirclePath},
        {"green square", Hex(0x35BE4A), Hex(0x0E4A17), RoundedSquarePath},
        {"blue drop", Hex(0x2F7FF0), Hex(0x0B2D66), DropPath},
        {"yellow star",
         Hex(0xF7C928), Hex(0x6B4E00),
         [](cairo_t* c, double x, double y, double r) { StarPath(c, x, y + r * 0.06, r * 1.04, 5, 0.56); }},
        {"purple triangle",
         Hex(0xA24EE2), Hex(0x3B0F5C),
         [](cairo_t* c, double x, double y, double r) { PolygonPath(c, x, y + r * 0.16, r * 1.1, 3, 0, 0.16); }},
        {"orange hexagon",
         Hex(0xFF8A1F), Hex(0x6E3300),
         [](cairo_t* c, double x, double y, double r) { PolygonPath(c, x, y, r * 0.98, 6, 0, 0.14); }},
        {"pink heart", Hex(0xFF5FB0), Hex(0x6E1245), HeartPath},
    };
    return styles;
}
