#pragma once
// Pictures of the skeleton regions and icons, each drawn into a square or
// rectangular image at a given size.
#include "Paint.h"

namespace Art {
void Chip(Image& img, int colorIndex); // 0..6
void GreyChip(Image& img);
void Shard(Image& img, int colorIndex);
void Sparkle(Image& img);
void Glow(Image& img);
void Ring(Image& img, const Rgb& color);
void LineArrows(Image& img);
void CrossArrows(Image& img);
void Orb(Image& img, const Rgb& color);
void Beam(Image& img);
void Boomerang(Image& img);
void Bomb(Image& img, int bands);
void ColorBomb(Image& img);
void Diamond(Image& img);
void DropItem(Image& img, int id);      // 1..3
void TileLayer(Image& img, int layers); // 1..3
void TileCrack(Image& img);
void Rope(Image& img, int hp);
void WoodenBox(Image& img, int hp);
void MetalBox(Image& img, int hp);
void Truck(Image& img, int hp, const Rgb& body);
void BoxGenerator(Image& img, int hp);
void Splinter(Image& img, const Rgb& color);
void ArrowDown(Image& img);
void Totem(Image& img, const char* name);
void Energy(Image& img);
void Hammer(Image& img);
void Star(Image& img);
void Rays(Image& img);
void Smoke(Image& img);
// The guide, a pinecone with a face, centred at (x, y); scale 1 fills a
// 200-pixel portrait.
enum class Mood { Calm,
                  Happy,
                  Sad };
void PineconeFace(cairo_t* c, double x, double y, double scale, Mood mood);
// A wooden frame around a parchment face, with a soft shadow, filling w x h:
// the HUD mounts and the dialog panels.
void WoodPlate(cairo_t* c, double w, double h, double radius, double frame);
} // namespace Art
