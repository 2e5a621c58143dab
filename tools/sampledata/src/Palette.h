#pragma once
// The colours and shapes of the chip set. Every colour also has a shape of its
// own, so players who cannot tell the colours apart can still read the board.
#include <string>
#include <vector>

#include "Paint.h"

struct ChipStyle {
    std::string name; // for the contact sheet and comments
    Rgb color;
    Rgb outline; // text outline colour of this chip colour
    ShapePath shape;
};

// Chip skins "chip1" .. "chip7" in order.
const std::vector<ChipStyle>& ChipStyles();

// Shared accent colours of the board.
namespace Colors {
inline const Rgb kGold = Hex(0xFFD23F);
inline const Rgb kSilver = Hex(0xD8E2EE);
inline const Rgb kWood = Hex(0xB9773A);
inline const Rgb kSteel = Hex(0x8796A8);
inline const Rgb kRope = Hex(0xC9A063);
inline const Rgb kBoardDark = Hex(0x1F2B55);
inline const Rgb kBoardLight = Hex(0x3A4C8C);
inline const Rgb kFrame = Hex(0xF2C75C);
inline const Rgb kWater = Hex(0x2FA6D8);
} // namespace Colors
