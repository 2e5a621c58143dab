// The Spine skeletons of the board and its effects, their atlas pages, the
// resource lists "game.ani" and "common.ani", the goal icons and the obstacle
// icon atlas.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Art.h"
#include "Atlas.h"
#include "DataSet.h"
#include "Generators.h"
#include "Palette.h"
#include "Sheet.h"
#include "Skeleton.h"

namespace {

// Number of chip colours. Regions chip1..chip7 and shard1..shard7, the skins of Chips, ChipsBreak
// and Spear, the goal icons and the "chips" sheet all loop over 1..kChipCount. Changing it renames
// all of these together, and Art::Chip and Art::Shard must accept the 0-based indices
// 0..kChipCount-1.
constexpr int kChipCount = 7;
// Each name gets a skeleton "obstacle_<name>" and one 64-pixel icon in the obstacles atlas. Names
// starting with "truck" put an underscore before the hit points in region names ("truck1_3"); the
// others do not ("rope3"). DrawRegions must draw regions under the matching form. The 512-pixel
// icon page holds at most eight names.
const char* const kObstacleNames[] = {"rope", "wooden_box", "metal_box", "truck1", "truck2", "boxgen"};
// Regions and attachments exist for hit points 1..kMaxHitPoints. The icon atlas, the goal icon and
// the sheets still name hit points 3 and lower directly.
constexpr int kMaxHitPoints = 3;
// Indexed in step with kTotemSize, and the loops over them use a literal 4, so both arrays must
// keep four entries in the same order.
const char* const kTotems[] = {"idol", "vase", "mask", "chest"};
// A cell is 64 pixels on the board page and kTile units in the skeleton. For example, the idol
// region is 128x192 pixels, while its attachment is about 1.88x2.82 kTile.
const int kTotemSize[][2] = {{2, 3}, {1, 2}, {2, 2}, {3, 2}}; // cells wide, high

// Skeleton-space size of a chip-like body attachment, which is drawn from a 128-pixel region.
// Bombs and the gold orb scale it down from this value.
constexpr double kChipSize = 236; // a chip fills most of its cell

// Decimal text of a value. All numbered region, bone, slot, skin and animation names below are
// built with it.
std::string N(int value) { return std::to_string(value); }

// ---------------------------------------------------------------- regions

// The plate of a resource counter: a dark glassy bar with a light rim (the
// count is written over its right part by the scene).
void CounterPlate(Image& img)
{
    // The path is inset 3 pixels so the 4-pixel stroke, which reaches 2 pixels outside the path,
    // stays inside the image. For the 84-pixel-high plate the corner radius is (84 - 6) / 2 = 39.
    cairo_t* c = img.c();
    RoundedRectPath(c, 3, 3, img.width - 3.0, img.height - 3.0, (img.height - 6) / 2.0);
    // A vertical gradient from a lighter to a darker blue, both at 0.92 alpha. It can be destroyed
    // right after cairo_set_source because cairo keeps its own reference to the source pattern.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, img.height);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.20, 0.27, 0.50, 0.92);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.08, 0.11, 0.26, 0.92);
    cairo_set_source(c, g);
    cairo_pattern_destroy(g);
    // fill_preserve keeps the path so the following stroke draws the gold rim along the same
    // outline.
    cairo_fill_preserve(c);
    SetColor(c, Hex(0xF2C75C));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
}

// The heart icon of the lives counter. HeartPath is wrapped in a lambda to fit DrawGem's shape
// callback, and the radius is 0.42 of the width, about 40 pixels on the 96-pixel region.
void Heart(Image& img)
{
    auto heart = [](cairo_t* cc, double x, double y, double r) { HeartPath(cc, x, y, r); };
    DrawGem(img.c(), heart, img.width / 2.0, img.height / 2.0, img.width * 0.42, Hex(0xE8485A));
}

// Draws every region that the skeletons name. The board page feeds the skeletons of "game.ani" and
// the effects page feeds those of "common.ani". Each list names a single atlas, so "sparkle" is
// drawn on both pages. The names given here must match the region names in the skeletons'
// attachments, and CheckRegions compares them later.
void DrawRegions(SpineAtlasPage& board, SpineAtlasPage& effects)
{
    for (int i = 0; i < kChipCount; ++i) {
        // Art receives the 0-based colour index while the region names are 1-based, so chip1 is
        // colour 0.
        Art::Chip(board.AddRegion("chip" + N(i + 1), 128, 128), i);
        Art::Shard(board.AddRegion("shard" + N(i + 1), 48, 48), i);
    }
    Art::Sparkle(board.AddRegion("sparkle", 64, 64));
    Art::Glow(board.AddRegion("glow", 64, 64));
    // Both rings use the same drawing in two colours. The white one is used for flashes, and the
    // orange one, at twice the size, is the bomb blast.
    Art::Ring(board.AddRegion("ring", 128, 128), Hex(0xFFFFFF));
    Art::Ring(board.AddRegion("blast_ring", 256, 256), Hex(0xFFB347));
    Art::LineArrows(board.AddRegion("line_arrows", 128, 128));
    Art::CrossArrows(board.AddRegion("cross_arrows", 128, 128));
    Art::Orb(board.AddRegion("orb_silver", 128, 128), Colors::kSilver);
    Art::Orb(board.AddRegion("orb_gold", 128, 128), Colors::kGold);
    Art::Beam(board.AddRegion("beam", 256, 48));
    Art::Boomerang(board.AddRegion("boomerang", 128, 128));
    for (int b = 1; b <= 3; ++b)
        Art::Bomb(board.AddRegion("bomb" + N(b), 128, 128), b);
    Art::ColorBomb(board.AddRegion("colorbomb", 128, 128));
    Art::Diamond(board.AddRegion("diamond", 128, 128));
    for (int d = 1; d <= 3; ++d)
        Art::DropItem(board.AddRegion("drop_item" + N(d), 128, 128), d);
    for (int t = 1; t <= 3; ++t)
        Art::TileLayer(board.AddRegion("tile_layer" + N(t), 128, 128), t);
    Art::TileCrack(board.AddRegion("tile_crack", 128, 128));
    for (int hp = 1; hp <= kMaxHitPoints; ++hp) {
        Art::Rope(board.AddRegion("rope" + N(hp), 128, 128), hp);
        Art::WoodenBox(board.AddRegion("wooden_box" + N(hp), 128, 128), hp);
        Art::MetalBox(board.AddRegion("metal_box" + N(hp), 128, 128), hp);
        // The two trucks differ only in colour (red for truck1, blue for truck2). Their names take
        // an underscore before the hit points so "truck1" + "1" does not read as "truck11".
        Art::Truck(board.AddRegion("truck1_" + N(hp), 128, 128), hp, Hex(0xE04B3A));
        Art::Truck(board.AddRegion("truck2_" + N(hp), 128, 128), hp, Hex(0x3A7BE0));
        Art::BoxGenerator(board.AddRegion("boxgen" + N(hp), 128, 128), hp);
    }
    Art::Splinter(board.AddRegion("piece_wood", 40, 40), Colors::kWood);
    Art::Splinter(board.AddRegion("piece_metal", 40, 40), Colors::kSteel);
    Art::Splinter(board.AddRegion("piece_rope", 40, 40), Colors::kRope);
    Art::ArrowDown(board.AddRegion("arrow_down", 64, 64));
    // Each totem region spans its cell footprint at 64 pixels per cell, for example 2x3 cells
    // gives 128x192 for the idol.
    for (int t = 0; t < 4; ++t)
        Art::Totem(board.AddRegion(std::string("totem_") + kTotems[t], kTotemSize[t][0] * 64, kTotemSize[t][1] * 64),
                   kTotems[t]);
    Art::Energy(board.AddRegion("energy", 64, 64));
    Art::Hammer(board.AddRegion("hammer", 128, 128));

    Art::Star(effects.AddRegion("star", 128, 128));
    Art::Rays(effects.AddRegion("rays", 256, 256));
    Art::Smoke(effects.AddRegion("smoke", 128, 128));
    Art::Sparkle(effects.AddRegion("sparkle", 64, 64));
    // The plate region is 256x84, and SceneResources stretches it to 560x184 in its attachment.
    CounterPlate(effects.AddRegion("res_plate", 256, 84));
    Art::Diamond(effects.AddRegion("res_diamond", 96, 96));
    Heart(effects.AddRegion("res_heart", 96, 96));
}

// ---------------------------------------------------------------- animations

// Extra keys of one animation of a chip-like skeleton (fixed bone angles of a
// bonus kind, an explosion's own parts).
using Extra = std::function<void(Animation&, const std::string& name, double duration)>;

// The default names match the bones and slots made by ChipRig and SparkleSlot. Each skeleton here
// keeps them, and only Drop changes breakKeepsVisible.
struct ChipParts {
    std::string bone = "chip"; // scaled and rotated by the motions
    std::string body = "body"; // slot faded by break and explosion
    std::string sparkleBone = "sparkle";
    std::string sparkleSlot = "sparkle";
    // When true, "break" spins the chip twice over a half turn without fading the body. When
    // false, the chip shrinks and fades.
    bool breakKeepsVisible = false; // drops fly to the goal with "break"
};

// The chip animations: stand, hint, UpAndDown, break, complete, idle1, idle2,
// explosion (each name prefixed, e.g. "bonus2_stand").
void ChipAnimations(Skeleton& s, const std::string& prefix, const ChipParts& p, const Extra& extra)
{
    // Creates the prefixed animation and runs the extra callback before the shared keys are added,
    // so a skeleton's own timelines come first in each animation.
    auto anim = [&](const std::string& name, double duration) {
        Animation a = s.Anim(prefix + name);
        if (extra)
            extra(a, name, duration);
        return a;
    };
    // The resting loop also puts back what the one-shot animations moved.
    anim("stand", 1.0)
        .Scale(p.bone, {{0, 1, 1}, {1.0, 1, 1}})
        .Rotate(p.bone, {{0, 0}})
        .Translate(p.bone, {{0, 0, 0}})
        .Alpha(p.body, {{0, 1}})
        .Alpha(p.sparkleSlot, {{0, 0}});
    // Two pulses in one second: scaled to 1.16 and tilted +6 then -6 degrees at 0.25 s and 0.75 s,
    // with the sparkle flashing and growing on the same beats. The chip is back at scale 1 and 0
    // degrees at 1 s.
    anim("hint", 1.0)
        .Scale(p.bone, {{0, 1, 1}, {0.25, 1.16, 1.16}, {0.5, 1, 1}, {0.75, 1.16, 1.16}, {1.0, 1, 1}})
        .Rotate(p.bone, {{0, 0}, {0.25, 6}, {0.5, 0}, {0.75, -6}, {1.0, 0}})
        .Alpha(p.sparkleSlot, {{0, 0}, {0.25, 1}, {0.5, 0}, {0.75, 1}, {1.0, 0}})
        .Scale(p.sparkleBone, {{0, 0.4, 0.4}, {0.25, 1.2, 1.2}, {0.5, 0.4, 0.4}, {0.75, 1.2, 1.2}, {1.0, 0.4, 0.4}});
    // Squash and stretch of a landing chip. It is 1.16 wide and 0.8 high while 16 units down at
    // 0.08 s, then 0.93 by 1.1 while 10 up at 0.2 s, and it settles by 0.36 s.
    anim("UpAndDown", 0.36)
        .Scale(p.bone, {{0, 1, 1}, {0.08, 1.16, 0.8}, {0.2, 0.93, 1.1}, {0.3, 1.03, 0.97}, {0.36, 1, 1}})
        .Translate(p.bone, {{0, 0, 0}, {0.08, 0, -16}, {0.2, 0, 10}, {0.36, 0, 0}});
    // The chip turns -340 degrees and swells to 1.25 at the midpoint. The body's alpha is not
    // keyed, so the chip stays fully visible.
    if (p.breakKeepsVisible) {
        anim("break", 0.5)
            .Rotate(p.bone, {{0, 0}, {0.25, -170}, {0.5, -340}})
            .Scale(p.bone, {{0, 1, 1}, {0.25, 1.25, 1.25}, {0.5, 1, 1}})
            .Alpha(p.sparkleSlot, {{0, 0}, {0.2, 1}, {0.5, 0}});
    } else {
        // The chip swells to 1.22 at 0.1 s and then shrinks to 0.3, while the body stays opaque
        // until 0.12 s and fades out by 0.32 s.
        anim("break", 0.32)
            .Scale(p.bone, {{0, 1, 1}, {0.1, 1.22, 1.22}, {0.32, 0.3, 0.3}})
            .Alpha(p.body, {{0, 1}, {0.12, 1}, {0.32, 0}})
            .Alpha(p.sparkleSlot, {{0, 0}, {0.08, 1}, {0.32, 0}})
            .Scale(p.sparkleBone, {{0, 0.5, 0.5}, {0.32, 2.0, 2.0}});
    }
    // The chip shrinks to scale 0 while spinning, and fades only in the last 0.15 s.
    anim("complete", 0.45)
        .Rotate(p.bone, {{0, 0}, {0.2, -170}, {0.45, -340}})
        .Scale(p.bone, {{0, 1, 1}, {0.12, 1.2, 1.2}, {0.45, 0, 0}})
        .Alpha(p.body, {{0, 1}, {0.3, 1}, {0.45, 0}});
    anim("idle1", 0.8)
        .Rotate(p.bone, {{0, 0}, {0.15, -12}, {0.35, 10}, {0.55, -6}, {0.7, 3}, {0.8, 0}})
        .Scale(p.bone, {{0, 1, 1}, {0.4, 1.05, 1.05}, {0.8, 1, 1}});
    anim("idle2", 1.0)
        .Translate(p.sparkleBone, {{0, -30, 30}, {1.0, 40, -35}})
        .Rotate(p.sparkleBone, {{0, 0}, {1.0, 90}})
        .Scale(p.sparkleBone, {{0, 0.3, 0.3}, {0.5, 1.3, 1.3}, {1.0, 0.3, 0.3}})
        .Alpha(p.sparkleSlot, {{0, 0}, {0.3, 1}, {0.7, 1}, {1.0, 0}})
        .Scale(p.bone, {{0, 1, 1}, {0.5, 1.06, 1.06}, {1.0, 1, 1}});
    // The shared core of every explosion. Bonus skeletons add their beam, blades or ring through
    // the extra callback.
    anim("explosion", 0.5)
        .Scale(p.bone, {{0, 1, 1}, {0.15, 1.4, 1.4}, {0.5, 0.2, 0.2}})
        .Alpha(p.body, {{0, 1}, {0.2, 1}, {0.5, 0}})
        .Alpha(p.sparkleSlot, {{0, 0}, {0.1, 1}, {0.5, 0}})
        .Scale(p.sparkleBone, {{0, 1, 1}, {0.5, 3, 3}});
}

// Bones and slots shared by chip-like skeletons: shadowless body, sparkle on top.
void ChipRig(Skeleton& s)
{
    // The sparkle bone is a child of the chip bone placed up and to the left, so it follows the
    // chip's scale and rotation. Only the body slot is made here; SparkleSlot adds the sparkle
    // slot.
    s.Bone("chip", "root");
    s.Bone("sparkle", "chip", -34, 34);
    s.Slot("body", "chip", "body");
}

// Callers call this after their own slots. In Spine the slot order is the draw order, so the
// sparkle is drawn on top. The slot starts at alpha 0 and only animations make it visible.
void SparkleSlot(Skeleton& s)
{
    s.Slot("sparkle", "sparkle", "sparkle", "normal", WhiteAlpha(0));
    s.Attachment("default", "sparkle", "sparkle", "sparkle", 110, 110);
}

// Each colour is a skin named chip1..chip7 that fills the same "body" attachment, so the game
// picks the colour by skin while all animations stay shared.
Skeleton Chips()
{
    Skeleton s("chips");
    ChipRig(s);
    SparkleSlot(s);
    for (int i = 1; i <= kChipCount; ++i)
        s.Attachment("chip" + N(i), "body", "body", "chip" + N(i), kChipSize, kChipSize);
    ChipAnimations(s, "", ChipParts {}, nullptr);
    return s;
}

// Six shard bones are set 60 degrees apart. Skin chipN puts shardN on every piece slot, so one
// skin colours all six shards of a broken chip.
Skeleton ChipsBreak()
{
    Skeleton s("chips_break");
    const int pieces = 6;
    s.Bone("flash", "root");
    s.Slot("flash", "flash", "flash", "normal", WhiteAlpha(0));
    s.Attachment("default", "flash", "flash", "ring", 300, 300);
    for (int k = 0; k < pieces; ++k) {
        s.Bone("piece" + N(k), "root", 0, 0, k * 60.0);
        s.Slot("piece" + N(k), "piece" + N(k), "piece");
        for (int i = 1; i <= kChipCount; ++i)
            s.Attachment("chip" + N(i), "piece" + N(k), "piece", "shard" + N(i), 84, 84);
    }
    // Four variants: the shards fly out on different paths and spins.
    for (int v = 1; v <= 4; ++v) {
        Animation a = s.Anim("break" + N(v));
        // All four variants last 0.5 s. The flash ring flares and fades in the first half.
        const double d = 0.5;
        a.Alpha("flash", {{0, 0.9}, {0.25, 0}});
        a.Scale("flash", {{0, 0.3, 0.3}, {0.25, 1.2, 1.2}});
        for (int k = 0; k < pieces; ++k) {
            // Each variant turns the fan of shards by 17 degrees per variant number and varies the
            // distance and the lift. For v = 1, k = 0: angle 17 degrees, dist 150 + 40 * 1 = 190,
            // lift 80, so tx ≈ 181.7 and ty ≈ 55.6.
            const double angle = (k * 60.0 + v * 17.0) * M_PI / 180;
            const double dist = 150 + 40 * ((k + v) % 3);
            const double lift = 60 + 20 * (v % 2);
            const double tx = std::cos(angle) * dist, ty = std::sin(angle) * dist;
            // The shard arcs up, then drops (y is up). In the example it is at (127.2, 118.9) at
            // 0.25 s and ends at (181.7, -24.4).
            a.Translate("piece" + N(k), {{0, 0, 0}, {d * 0.5, tx * 0.7, ty * 0.7 + lift}, {d, tx, ty - lift}});
            // Even pieces spin clockwise and odd ones counter-clockwise, one turn of 320 degrees
            // over the flight.
            a.Rotate("piece" + N(k), {{0, 0}, {d * 0.5, (k % 2 ? 1 : -1) * 160.0}, {d, (k % 2 ? 1 : -1) * 320.0}});
            a.Scale("piece" + N(k), {{0, 1, 1}, {d, 0.4, 0.4}});
            // Fully visible until 0.3 s, then faded out by the end.
            a.Alpha("piece" + N(k), {{0, 1}, {d * 0.6, 1}, {d, 0}});
        }
    }
    return s;
}

// Line bonus: the chip with a double arrow along the line it clears.
Skeleton Spear()
{
    // Skins line1..line7 show the bonus over a chip colour, and skin "line" shows it on a silver
    // orb. The beam bone hangs from the root, not from the chip, so the chip's shrinking during
    // "explosion" does not shrink the beam. The beam and arrows slots come after the body, so both
    // are drawn over it.
    Skeleton s("spear");
    ChipRig(s);
    s.Bone("arrows", "chip");
    s.Bone("beam", "root");
    s.Slot("beam", "beam", "beam", "normal", WhiteAlpha(0));
    s.Slot("arrows", "arrows", "arrows");
    SparkleSlot(s);
    for (int i = 1; i <= kChipCount; ++i)
        s.Attachment("line" + N(i), "body", "body", "chip" + N(i), kChipSize, kChipSize);
    s.Attachment("line", "body", "body", "orb_silver", kChipSize, kChipSize);
    s.Attachment("default", "arrows", "arrows", "line_arrows", 210, 210);
    s.Attachment("default", "beam", "beam", "beam", 512, 110);
    // Index bonus - 1: bonus1 clears a row, bonus2 a column, and bonus3 and bonus4 the two
    // diagonals.
    const double angles[] = {0, 90, -45, 45}; // row, column, both diagonals (y up)
    for (int bonus = 1; bonus <= 4; ++bonus) {
        const double angle = angles[bonus - 1];
        // The beam attachment is 512 wide, so at full reach a row beam spans 512 * 12 = 6144 units
        // and the others 512 * 9 = 4608.
        const double reach = (bonus == 1) ? 12 : 9; // cells each way, as a beam scale
        // The lambda captures angle and reach by reference. This works because ChipAnimations
        // calls it before the loop moves on. Every animation of a bonus keys the arrows and the
        // beam at that bonus's angle, so switching animations never leaves another bonus's angle
        // in place.
        ChipAnimations(s, "bonus" + N(bonus) + "_", ChipParts {}, [&](Animation& a, const std::string& name, double d) {
            a.Rotate("arrows", {{0, angle}, {d, angle}});
            a.Rotate("beam", {{0, angle}, {d, angle}});
            if (name == "stand")
                a.Scale("arrows", {{0, 1, 1}, {0.5, 1.08, 0.95}, {1.0, 1, 1}});
            if (name == "explosion") {
                a.Alpha("beam", {{0, 1}, {0.3, 0.9}, {0.5, 0}});
                // The beam starts at 0.3 by 0.6, stretches to full reach by 0.2 s, then thins to
                // 0.2 of its height while fading.
                a.Scale("beam", {{0, 0.3, 0.6}, {0.2, reach, 1.1}, {0.5, reach, 0.2}});
                a.Scale("arrows", {{0, 1, 1}, {0.2, 1.6, 1.2}, {0.5, 2.0, 0.2}});
            }
        });
    }
    return s;
}

// Neighbour bonuses: a golden orb with four blades (a plus, or a cross).
Skeleton Machete()
{
    // Bonus 5 keeps the blades at 0 degrees (a plus) and bonus 6 at 45 (a cross). Both share the
    // gold orb body and one 768-unit flash ring.
    Skeleton s("machete");
    ChipRig(s);
    s.Bone("blades", "chip");
    s.Bone("flash", "root");
    s.Slot("flash", "flash", "flash", "normal", WhiteAlpha(0));
    s.Slot("blades", "blades", "blades");
    SparkleSlot(s);
    s.Attachment("default", "body", "body", "orb_gold", kChipSize * 0.9, kChipSize * 0.9);
    s.Attachment("default", "blades", "blades", "cross_arrows", 230, 230);
    s.Attachment("default", "flash", "flash", "ring", 256 * 3, 256 * 3);
    for (int bonus = 5; bonus <= 6; ++bonus) {
        const double angle = bonus == 5 ? 0 : 45;
        const std::string prefix = "bonus" + N(bonus) + "_";
        ChipAnimations(s, prefix, ChipParts {}, [&](Animation& a, const std::string& name, double d) {
            a.Rotate("blades", {{0, angle}, {d, angle}});
            if (name == "stand")
                a.Scale("blades", {{0, 1, 1}, {0.5, 1.08, 1.08}, {1.0, 1, 1}});
            if (name == "explosion") {
                a.Scale("blades", {{0, 1, 1}, {0.25, 2.8, 2.8}, {0.5, 3.2, 3.2}});
                a.Alpha("blades", {{0, 1}, {0.3, 1}, {0.5, 0}});
                a.Alpha("flash", {{0, 1}, {0.5, 0}});
                a.Scale("flash", {{0, 0.2, 0.2}, {0.5, 1, 1}});
            }
        });
        // "create" is made outside ChipAnimations, so it gets no extra keys. The chip pops from
        // scale 0 to 1.25 and the blades swing a quarter turn into place, for bonus 6 from -45 to
        // 45 degrees.
        s.Anim(prefix + "create")
            .Scale("chip", {{0, 0, 0}, {0.3, 1.25, 1.25}, {0.5, 1, 1}})
            .Rotate("blades", {{0, angle - 90}, {0.3, angle}, {0.5, angle}})
            .Alpha("flash", {{0, 1}, {0.5, 0}})
            .Scale("flash", {{0, 0.1, 0.1}, {0.5, 0.5, 0.5}});
    }
    return s;
}

// The extra callback rocks the boomerang ±8 degrees in "stand" and spins it one full turn in
// "explosion". "create" and "flight" are separate one-off animations.
Skeleton Boomerang()
{
    Skeleton s("boomerang");
    ChipRig(s);
    SparkleSlot(s);
    s.Attachment("default", "body", "body", "boomerang", kChipSize, kChipSize);
    ChipAnimations(s, "", ChipParts {}, [](Animation& a, const std::string& name, double) {
        if (name == "stand")
            a.Rotate("chip", {{0, -8}, {0.5, 8}, {1.0, -8}});
        if (name == "explosion")
            a.Rotate("chip", {{0, 0}, {0.25, -180}, {0.5, -360}});
    });
    s.Anim("create")
        .Scale("chip", {{0, 0, 0}, {0.3, 1.3, 1.3}, {0.5, 1, 1}})
        .Rotate("chip", {{0, 0}, {0.25, -180}, {0.5, -360}});
    // Nine rotation keys 0.1 s apart, each turning 90 degrees further, give -720 degrees (two
    // turns) over 0.8 s.
    Animation flight = s.Anim("flight");
    std::vector<Key1> spin;
    for (int i = 0; i <= 8; ++i)
        spin.push_back({i * 0.1, -90.0 * i});
    flight.Rotate("chip", spin).Scale("chip", {{0, 1, 1}, {0.4, 1.2, 1.2}, {0.8, 1, 1}});
    return s;
}

// Bombs: the blast bonuses (bigger bomb, bigger blast), the colour bomb, and
// the birth look of the line bonuses (a silver orb with the line's arrows).
Skeleton Bomb()
{
    // One skeleton with a skin per bonus. Skins bonus1..bonus4 are the birth look of the line
    // bonuses: a silver orb with the line arrows turned to the line's angle and a 768-unit ring.
    // Skins bonus7..bonus9 and bonus12 are the bombs.
    Skeleton s("bomb");
    ChipRig(s);
    s.Bone("deco", "chip");
    s.Bone("fuse", "chip", 66, 92);
    s.Bone("ring", "root");
    s.Slot("ring", "ring", "ring", "normal", WhiteAlpha(0));
    s.Slot("deco", "deco", "deco");
    s.Slot("fuse", "fuse", "fuse");
    SparkleSlot(s);
    const double lineAngles[] = {0, 90, -45, 45};
    for (int bonus = 1; bonus <= 4; ++bonus) {
        const std::string skin = "bonus" + N(bonus);
        s.Attachment(skin, "body", "body", "orb_silver", kChipSize, kChipSize);
        s.Attachment(skin, "deco", "deco", "line_arrows", 210, 210, 0, 0, lineAngles[bonus - 1]);
        s.Attachment(skin, "ring", "ring", "ring", 256 * 3, 256 * 3);
    }
    // blast is the ring's scale in units of its 256-pixel region, so the blast attachments are
    // 1280, 1792, 2304 and 3072 units wide.
    const struct {
        int bonus;
        const char* region;
        double blast;
    } bombs[] = {
        {7, "bomb1", 5}, {8, "bomb2", 7}, {9, "bomb3", 9}, {12, "colorbomb", 12}};
    for (const auto& b : bombs) {
        const std::string skin = "bonus" + N(b.bonus);
        // Bombs grow with their number: bonus 7 is 0.9 * 236 = 212.4, bonus 8 is 224.2, and bonus
        // 9 is 236. The colour bomb is also full chip size.
        const double size = b.bonus == 12 ? kChipSize : kChipSize * (0.9 + 0.05 * (b.bonus - 7));
        s.Attachment(skin, "body", "body", b.region, size, size);
        s.Attachment(skin, "ring", "ring", "blast_ring", 256 * b.blast, 256 * b.blast);
        // Only the three bombs get a fuse glow. Under the colour bomb and line skins the fuse slot
        // has no attachment, so its flicker keys show nothing.
        if (b.bonus != 12)
            s.Attachment(skin, "fuse", "fuse", "glow", 70, 70);
    }
    // In the looping animations the fuse flickers with 11 keys d/10 apart, alternating 0.8 and
    // 1.3. Keys 0 and 10 are both 0.8, so the loop joins without a jump. For "idle1" (0.8 s) the
    // keys fall every 0.08 s.
    ChipAnimations(s, "", ChipParts {}, [](Animation& a, const std::string& name, double d) {
        if (name == "stand" || name == "hint" || name == "idle1" || name == "idle2") {
            std::vector<Key2> flicker;
            for (int i = 0; i <= 10; ++i)
                flicker.push_back({d * i / 10, (i % 2) ? 1.3 : 0.8, (i % 2) ? 1.3 : 0.8});
            a.Scale("fuse", flicker);
        }
        if (name == "explosion") {
            a.Alpha("ring", {{0, 1}, {0.35, 0.8}, {0.5, 0}});
            a.Scale("ring", {{0, 0.1, 0.1}, {0.3, 1, 1}, {0.5, 1.05, 1.05}});
            a.Alpha("fuse", {{0, 1}, {0.1, 0}});
        }
    });
    // The ring opens only to 0.35 of the skin's ring, for bonus 7 about 448 units.
    s.Anim("create")
        .Scale("chip", {{0, 0, 0}, {0.3, 1.25, 1.25}, {0.5, 1, 1}})
        .Alpha("ring", {{0, 0.9}, {0.5, 0}})
        .Scale("ring", {{0, 0.05, 0.05}, {0.5, 0.35, 0.35}})
        .Alpha("sparkle", {{0, 0}, {0.25, 1}, {0.5, 0}});
    return s;
}

// Adds two animations of its own. "break_effect" spins and shrinks the diamond behind a 320-unit
// flash, and "break_effect_fly" rocks it ±15 degrees with a pulsing sparkle.
Skeleton Diamond()
{
    Skeleton s("diamond");
    ChipRig(s);
    s.Bone("flash", "root");
    s.Slot("flash", "flash", "flash", "normal", WhiteAlpha(0));
    SparkleSlot(s);
    s.Attachment("default", "body", "body", "diamond", kChipSize, kChipSize);
    s.Attachment("default", "flash", "flash", "ring", 320, 320);
    ChipAnimations(s, "", ChipParts {}, [](Animation& a, const std::string& name, double) {
        if (name == "stand")
            a.Alpha("sparkle", {{0, 0}, {0.5, 0.8}, {1.0, 0}}).Scale("sparkle", {{0, 0.5, 0.5}, {0.5, 1, 1}, {1.0, 0.5, 0.5}});
    });
    s.Anim("break_effect")
        .Scale("chip", {{0, 1, 1}, {0.2, 1.4, 1.4}, {0.6, 0.2, 0.2}})
        .Rotate("chip", {{0, 0}, {0.3, -170}, {0.6, -340}})
        .Alpha("body", {{0, 1}, {0.4, 1}, {0.6, 0}})
        .Alpha("flash", {{0, 1}, {0.6, 0}})
        .Scale("flash", {{0, 0.3, 0.3}, {0.6, 1.6, 1.6}});
    s.Anim("break_effect_fly")
        .Rotate("chip", {{0, -15}, {0.3, 15}, {0.6, -15}})
        .Scale("chip", {{0, 1, 1}, {0.3, 1.15, 1.15}, {0.6, 1, 1}})
        .Alpha("sparkle", {{0, 1}, {0.3, 0.3}, {0.6, 1}});
    return s;
}

// Skins "1".."3" choose the drop item. breakKeepsVisible makes "break" a spin without fading, and
// "stand" adds a 6-unit bob.
Skeleton Drop()
{
    Skeleton s("drop");
    ChipRig(s);
    SparkleSlot(s);
    for (int d = 1; d <= 3; ++d)
        s.Attachment(N(d), "body", "body", "drop_item" + N(d), kChipSize, kChipSize);
    ChipParts parts;
    parts.breakKeepsVisible = true;
    ChipAnimations(s, "", parts, [](Animation& a, const std::string& name, double) {
        if (name == "stand")
            a.Translate("chip", {{0, 0, 0}, {0.5, 0, 6}, {1.0, 0, 0}});
    });
    return s;
}

// Both slots hang on one bone. The crack slot comes second, so it is drawn over the layer. Skins
// "1".."3" choose the layer's look, while the crack is in the default skin and so shows under
// every skin.
Skeleton Tiles()
{
    Skeleton s("tiles");
    s.Bone("layer", "root");
    s.Slot("layer", "layer", "layer");
    s.Slot("crack", "layer", "crack", "normal", WhiteAlpha(0));
    for (int t = 1; t <= 3; ++t)
        s.Attachment(N(t), "layer", "layer", "tile_layer" + N(t), 256, 256);
    s.Attachment("default", "crack", "crack", "tile_crack", 240, 240);
    s.Anim("stand").Scale("layer", {{0, 1, 1}, {1.0, 1, 1}});
    // The crack flashes in by 0.08 s while the layer dips to 0.95, then both fade as the layer
    // grows to 1.2.
    s.Anim("break")
        .Alpha("crack", {{0, 0}, {0.08, 1}, {0.4, 0}})
        .Alpha("layer", {{0, 1}, {0.12, 1}, {0.4, 0}})
        .Scale("layer", {{0, 1, 1}, {0.12, 0.95, 0.95}, {0.4, 1.2, 1.2}});
    return s;
}

// Obstacles: one skeleton per name; the hit points choose the attachment, so
// every animation name ends in the hit points ("stand3", "break12", ...).
Skeleton Obstacle(const std::string& name, int breakVariants)
{
    // The fragment region is piece_rope for "rope", piece_wood for "wooden_box", and piece_metal
    // for every other name, including the trucks and "boxgen".
    Skeleton s("obstacle_" + name);
    const bool truck = name.rfind("truck", 0) == 0;
    const std::string region = truck ? name + "_" : name;
    const std::string piece = name == "rope" ? "piece_rope" : (name == "wooden_box" ? "piece_wood" : "piece_metal");
    s.Bone("body", "root");
    // The slot's setup attachment is "hp1". Each animation then sets the attachment for its own
    // hit points at time 0, so playing "stand3" shows the three-hit-point look.
    s.Slot("body", "body", "hp1");
    // All three looks sit in the default skin under the names hp1..hp3. For example, truck2 with 2
    // hit points uses region "truck2_2".
    for (int hp = 1; hp <= kMaxHitPoints; ++hp)
        s.Attachment("default", "body", "hp" + N(hp), region + N(hp), 244, 244);
    const int pieces = 5;
    for (int k = 0; k < pieces; ++k) {
        s.Bone("piece" + N(k), "root");
        // Fragment slots start at alpha 0 and only the break and generate animations make them
        // visible.
        s.Slot("piece" + N(k), "piece" + N(k), "piece", "normal", WhiteAlpha(0));
        s.Attachment("default", "piece" + N(k), "piece", piece, 76, 76);
    }
    for (int hp = 1; hp <= kMaxHitPoints; ++hp) {
        const std::string h = N(hp);
        // The animation is taken by value, gets its body attachment key, and is returned so the
        // calls can continue the chain.
        auto show = [&](Animation a) -> Animation { a.Attach("body", {{0, "hp" + h}}); return a; };
        show(s.Anim("stand" + h))
            .Scale("body", {{0, 1, 1}, {1.0, 1, 1}})
            .Rotate("body", {{0, 0}})
            .Translate("body", {{0, 0, 0}})
            .Alpha("body", {{0, 1}});
        for (int v = 0; v < breakVariants; ++v) {
            // With one variant the names are "break1".."break3". With two, the variant number
            // comes before the hit points, so wooden_box with 2 hit points gets "break12" and
            // "break22".
            const std::string anim = breakVariants == 1 ? "break" + h : "break" + N(v + 1) + h;
            Animation a = show(s.Anim(anim));
            a.Scale("body", {{0, 1, 1}, {0.1, 1.15, 1.15}, {0.45, 0.7, 0.7}})
                .Rotate("body", {{0, 0}, {0.45, v == 0 ? 12.0 : -12.0}})
                .Alpha("body", {{0, 1}, {0.15, 1}, {0.45, 0}});
            for (int k = 0; k < pieces; ++k) {
                // Five fragments are set 72 degrees apart from 20 degrees, and each further
                // variant turns them by 36 degrees so they fly between the first variant's paths.
                // For k = 0, v = 0: dx ≈ 159.7 and dy ≈ 58.1, so the fragment rises to (111.8,
                // 90.7) at 0.25 s and ends at (159.7, -1.9).
                const double angle = (k * 72.0 + 20 + v * 36) * M_PI / 180;
                const double dx = std::cos(angle) * 170, dy = std::sin(angle) * 170;
                a.Alpha("piece" + N(k), {{0, 1}, {0.3, 1}, {0.5, 0}})
                    .Translate("piece" + N(k), {{0, 0, 0}, {0.25, dx * 0.7, dy * 0.7 + 50}, {0.5, dx, dy - 60}})
                    .Rotate("piece" + N(k), {{0, 0}, {0.25, 150}, {0.5, 300}});
            }
        }
        show(s.Anim("idle1" + h)).Rotate("body", {{0, 0}, {0.12, -6}, {0.3, 5}, {0.45, -3}, {0.6, 0}});
        show(s.Anim("idle2" + h))
            .Scale("body", {{0, 1, 1}, {0.12, 1.08, 0.92}, {0.28, 0.95, 1.06}, {0.45, 1, 1}})
            .Translate("body", {{0, 0, 0}, {0.12, 0, -6}, {0.28, 0, 8}, {0.45, 0, 0}});
        // The generator squashes and stretches while piece0 rises from y 60 to 200 and fades,
        // which shows a box leaving it.
        if (name == "boxgen") {
            show(s.Anim("generate" + h))
                .Scale("body", {{0, 1, 1}, {0.15, 1.12, 0.85}, {0.35, 0.9, 1.15}, {0.6, 1, 1}})
                .Alpha("piece0", {{0, 0}, {0.2, 1}, {0.6, 0}})
                .Translate("piece0", {{0, 0, 60}, {0.6, 0, 200}});
        }
        if (truck) {
            // One cell in 0.6 s, the obstacle's MoveTime; y is up.
            const struct {
                // dx and dy are cell steps with y up, so "move_left_up" is (-1, 1).
                const char* anim;
                int dx, dy;
            } moves[] = {
                {"move_left_up", -1, 1}, {"move_up", 0, 1}, {"move_right_up", 1, 1}, {"move_right", 1, 0}, {"move_right_down", 1, -1}, {"move_down", 0, -1}, {"move_left_down", -1, -1}, {"move_left", -1, 0}};
            for (const auto& m : moves) {
                // Leftward moves mirror the body with an x scale of -1. Pure up and down moves
                // keep 1. The path hops 10 units up at 0.15 s and 0.45 s on its way to the full
                // cell offset.
                const double fx = m.dx * kTile, fy = m.dy * kTile, flip = m.dx < 0 ? -1 : 1;
                show(s.Anim(std::string(m.anim) + h))
                    .Translate("body", {{0, 0, 0}, {0.15, fx * 0.2, fy * 0.2 + 10}, {0.3, fx * 0.5, fy * 0.5}, {0.45, fx * 0.8, fy * 0.8 + 10}, {0.6, fx, fy}})
                    .Scale("body", {{0, flip, 1}, {0.6, flip, 1}});
            }
        }
    }
    return s;
}

// "idle2" bobs the arrow from 10 up to 22 down and back, while the colour's alpha byte rises from
// cc to ff and back.
Skeleton DropArrow()
{
    Skeleton s("drop_arrow");
    s.Bone("arrow", "root", 0, 0);
    s.Slot("arrow", "arrow", "arrow");
    s.Attachment("default", "arrow", "arrow", "arrow_down", 120, 120);
    s.Anim("stand").Translate("arrow", {{0, 0, 0}, {1.0, 0, 0}});
    s.Anim("idle2")
        .Translate("arrow", {{0, 0, 10}, {0.5, 0, -22}, {1.0, 0, 10}})
        .Color("arrow", {{0, "ffffffcc"}, {0.5, "ffffffff"}, {1.0, "ffffffcc"}});
    return s;
}

// Each totem is a skin. The glow slot is made before the object slot, so the glow is drawn behind
// it.
Skeleton Totems()
{
    Skeleton s("totems");
    s.Bone("object", "root");
    s.Bone("glow", "root");
    s.Slot("glow", "glow", "glow", "normal", WhiteAlpha(0));
    s.Slot("object", "object", "object");
    for (int t = 0; t < 4; ++t) {
        // The object fills 0.94 of its footprint. The glow is a square 1.4 times the longer side,
        // for the 2x3 idol 4.2 kTile wide.
        const double w = kTotemSize[t][0] * kTile, h = kTotemSize[t][1] * kTile;
        s.Attachment(kTotems[t], "object", "object", std::string("totem_") + kTotems[t], w * 0.94, h * 0.94);
        s.Attachment(kTotems[t], "glow", "glow", "glow", std::max(w, h) * 1.4, std::max(w, h) * 1.4);
    }
    s.Anim("stand").Scale("object", {{0, 1, 1}, {1.0, 1, 1}});
    s.Anim("stand2")
        .Alpha("glow", {{0, 0.3}, {0.3, 0.9}, {0.6, 0.3}})
        .Scale("glow", {{0, 0.9, 0.9}, {0.3, 1.1, 1.1}, {0.6, 0.9, 0.9}})
        .Rotate("object", {{0, -4}, {0.3, 4}, {0.6, -4}});
    // The object stays faintly visible at alpha 0.2 after breaking, while the glow swells to 1.6
    // and fades.
    s.Anim("break")
        .Alpha("glow", {{0, 1}, {0.5, 0}})
        .Scale("glow", {{0, 0.5, 0.5}, {0.5, 1.6, 1.6}})
        .Scale("object", {{0, 1, 1}, {0.2, 1.15, 1.15}, {0.5, 0.9, 0.9}})
        .Alpha("object", {{0, 1}, {0.3, 1}, {0.5, 0.2}});
    return s;
}

// One looping pulse from scale 1 to 1.2 over 0.6 s.
Skeleton Energy()
{
    Skeleton s("energy");
    s.Bone("orb", "root");
    s.Slot("orb", "orb", "orb");
    s.Attachment("default", "orb", "orb", "energy", 160, 160);
    s.Anim("stand").Scale("orb", {{0, 1, 1}, {0.3, 1.2, 1.2}, {0.6, 1, 1}});
    return s;
}

Skeleton HammerSkeleton()
{
    Skeleton s("hammer");
    // The handle bone sits at (40, -110), and the head attachment is offset 110 along it. Rotating
    // the handle therefore swings the head in an arc.
    s.Bone("handle", "root", 40, -110);
    s.Bone("flash", "root");
    s.Slot("flash", "flash", "flash", "normal", WhiteAlpha(0));
    s.Slot("hammer", "handle", "hammer");
    s.Attachment("default", "hammer", "hammer", "hammer", 240, 240, 0, 110);
    s.Attachment("default", "flash", "flash", "ring", 300, 300);
    // The head swings from -70 to 12 degrees by 0.25 s and settles at 0 by 0.32 s. The flash
    // switches on at 0.26 s, just after the blow, then spreads to 1.3 and fades.
    s.Anim("hit")
        .Rotate("handle", {{0, -70}, {0.25, 12}, {0.32, 0}, {0.6, 0}})
        .Alpha("hammer", {{0, 1}, {0.45, 1}, {0.6, 0}})
        .Alpha("flash", {{0, 0}, {0.24, 0}, {0.26, 1}, {0.6, 0}})
        .Scale("flash", {{0, 0.2, 0.2}, {0.25, 0.2, 0.2}, {0.6, 1.3, 1.3}});
    return s;
}

Skeleton Boosters()
{
    Skeleton s("boosters");
    s.Bone("glow", "root");
    s.Slot("glow", "glow", "glow", "normal", WhiteAlpha(0));
    s.Attachment("default", "glow", "glow", "glow", 300, 300);
    // The animation is created before the spark bones and slots, and the keys for each spark are
    // added in the same loop that creates it.
    Animation a = s.Anim("create");
    a.Alpha("glow", {{0, 1}, {0.8, 0}}).Scale("glow", {{0, 0.4, 0.4}, {0.8, 1.4, 1.4}});
    for (int k = 0; k < 6; ++k) {
        s.Bone("spark" + N(k), "root");
        s.Slot("spark" + N(k), "spark" + N(k), "spark", "normal", WhiteAlpha(0));
        s.Attachment("default", "spark" + N(k), "spark", "sparkle", 90, 90);
        // Six sparks are set 60 degrees apart, offset by 0.4 radians, and each flies 200 units out
        // over 0.8 s. They stay opaque until 0.5 s.
        const double angle = k * M_PI / 3 + 0.4;
        a.Translate("spark" + N(k), {{0, 0, 0}, {0.8, std::cos(angle) * 200, std::sin(angle) * 200}})
            .Alpha("spark" + N(k), {{0, 1}, {0.5, 1}, {0.8, 0}})
            .Rotate("spark" + N(k), {{0, 0}, {0.8, 90}});
    }
    return s;
}

Skeleton MapLight()
{
    Skeleton s("map_light");
    s.Bone("rays", "root");
    s.Bone("star", "root");
    // The rays slot uses additive blending, so it brightens what lies under it.
    s.Slot("rays", "rays", "rays", "additive");
    s.Slot("star", "star", "star");
    s.Attachment("default", "rays", "rays", "rays", 600, 600);
    s.Attachment("default", "star", "star", "star", 220, 220);
    // Five keys 0.5 s apart turn the rays one full turn (-360 degrees) in 2 s, the same length as
    // the colour and star cycles of "star_light".
    std::vector<Key1> turn;
    for (int i = 0; i <= 4; ++i)
        turn.push_back({i * 0.5, -90.0 * i});
    s.Anim("star_light")
        .Rotate("rays", turn)
        .Color("rays", {{0, "ffffffaa"}, {1.0, "ffffffff"}, {2.0, "ffffffaa"}})
        .Scale("star", {{0, 1, 1}, {1.0, 1.08, 1.08}, {2.0, 1, 1}});
    // The star turns 120 degrees every quarter second, -480 in 1 s, while the rays' alpha rises
    // from 0.4 to 0.8.
    s.Anim("star_rotation")
        .Rotate("star", {{0, 0}, {0.25, -120}, {0.5, -240}, {0.75, -360}, {1.0, -480}})
        .Scale("star", {{0, 1, 1}, {0.5, 1.3, 1.3}, {1.0, 1, 1}})
        .Alpha("rays", {{0, 0.4}, {1.0, 0.8}});
    return s;
}

Skeleton MapSmoke()
{
    Skeleton s("map_smoke");
    // The single animation is created first, and each puff's bone, slot, attachment and keys are
    // added in the loop.
    Animation a = s.Anim("smoke1");
    for (int k = 0; k < 5; ++k) {
        // Five puffs are set 72 degrees apart, offset by 0.3 radians. Each drifts 40 units out and
        // 20 up while growing from 0.4 to 1.5 and fading.
        const double angle = k * 2 * M_PI / 5 + 0.3;
        s.Bone("puff" + N(k), "root");
        s.Slot("puff" + N(k), "puff" + N(k), "puff", "normal", WhiteAlpha(0));
        s.Attachment("default", "puff" + N(k), "puff", "smoke", 60, 60);
        a.Translate("puff" + N(k), {{0, 0, 0}, {0.8, std::cos(angle) * 40, std::sin(angle) * 40 + 20}})
            .Scale("puff" + N(k), {{0, 0.4, 0.4}, {0.8, 1.5, 1.5}})
            .Alpha("puff" + N(k), {{0, 0.9}, {0.5, 0.7}, {0.8, 0}});
    }
    return s;
}

// The shared resource counters of the scenes: diamonds (placed at the top-right
// corner, drawn to its left) and lives (top-left corner, drawn to its right),
// each brought in with "activate_*", kept with the looping "active_*", taken
// out with "deactivate_*" and then "inactive_*". The board's diamond flights
// use "activate_diamonds_field" and "deactivate_diamonds_field".
Skeleton SceneResources()
{
    // Both counters hang from the root at x ±330 and y -120 (y is up, so below the corner). Each
    // counter's slots start invisible.
    Skeleton s("scene_resources");
    const struct {
        const char* name;
        const char* icon;
        // Diamonds sit at -330, left of a top-right corner, and lives at +330, right of a top-left
        // corner.
        double x; // the counter's centre from the corner
    } counters[] = {{"diamonds", "res_diamond", -330}, {"live", "res_heart", 330}};
    for (const auto& k : counters) {
        const std::string n = k.name;
        s.Bone(n, "root", k.x, -120);
        // The icon bone is 190 units left of the counter's centre for both counters, so each icon
        // sits at the left end of its plate.
        s.Bone(n + "_icon", n, -190);
        s.Slot(n + "_plate", n, "plate", "normal", WhiteAlpha(0));
        s.Slot(n + "_icon", n + "_icon", "icon", "normal", WhiteAlpha(0));
        s.Attachment("default", n + "_plate", "plate", "res_plate", 560, 184);
        s.Attachment("default", n + "_icon", "icon", k.icon, 190, 190);
        // Diamonds slide 620 units to the right and lives 620 units to the left, each off its own
        // corner's edge.
        const double out = k.x < 0 ? 620 : -620; // slid off its edge
        // Fades both slots from one alpha to the other over t seconds while sliding the counter
        // bone from x0 to x1 along x.
        auto show = [&](Animation a, double from, double to, double x0, double x1, double t) {
            a.Alpha(n + "_plate", {{0, from}, {t, to}})
                .Alpha(n + "_icon", {{0, from}, {t, to}})
                .Translate(n, {{0, x0, 0}, {t, x1, 0}});
        };
        // Only diamonds get the "_field" pair, so lives have two transition animations and
        // diamonds four. The field entrance takes 0.5 s instead of 0.4 s, and both exits take 0.4
        // s.
        for (const std::string suffix : {"", "_field"}) {
            if (suffix == "_field" && n != "diamonds")
                continue;
            show(s.Anim("activate_" + n + suffix), 0, 1, out, 0, suffix.empty() ? 0.4 : 0.5);
            show(s.Anim("deactivate_" + n + suffix), 1, 0, 0, out, 0.4);
        }
        // A 1.6 s loop that holds both slots opaque and pulses the icon to 1.1.
        s.Anim("active_" + n)
            .Alpha(n + "_plate", {{0, 1}, {1.6, 1}})
            .Alpha(n + "_icon", {{0, 1}, {1.6, 1}})
            .Scale(n + "_icon", {{0, 1, 1}, {0.8, 1.1, 1.1}, {1.6, 1, 1}});
        // Keys both slots at alpha 0 for a second, which keeps the counter hidden.
        s.Anim("inactive_" + n).Alpha(n + "_plate", {{0, 0}, {1.0, 0}}).Alpha(n + "_icon", {{0, 0}, {1.0, 0}});
    }
    return s;
}

// Names the same atlas once for each skeleton so the two lists pair up by position. For chips and
// chips_break it gives "Animations = { chips, chips_break }" and "Atlases = { m3field2, m3field2
// }".
std::string ResourceList(const std::vector<Skeleton>& skeletons, const std::string& atlas)
{
    std::string animations, atlases;
    for (const auto& s : skeletons) {
        animations += (animations.empty() ? "" : ", ") + s.Name();
        atlases += (atlases.empty() ? "" : ", ") + atlas;
    }
    return "Animations = { " + animations + " }\nAtlases = { " + atlases + " }\n";
}

void CheckRegions(DataSet& data, const std::vector<Skeleton>& skeletons, const SpineAtlasPage& page)
{
    // Records one failure for each missing region and goes on. GenerateSkeletons still packs and
    // writes the files afterwards.
    for (const auto& s : skeletons)
        for (const auto& region : s.Regions())
            if (!page.HasRegion(region))
                data.Fail("skeleton " + s.Name() + " uses region " + region + " missing from " + page.AtlasName());
}

// Goal icons of the HUD and the obstacle icon atlas of a level.
void Icons(DataSet& data, const SpineAtlasPage& board)
{
    // Fits a board region into a 128-pixel square, scaling the longer side to 128 and centring the
    // other. totem_idol (128x192) is scaled by 2/3 to about 85x128 and shifted about 21 pixels
    // right. The region must exist on the board page.
    auto copyRegion = [&](const std::string& region, const std::string& file) {
        const Image* src = board.RegionImage(region);
        Image icon(128, 128);
        const double scale = 128.0 / std::max(src->width, src->height);
        cairo_translate(icon.c(), (128 - src->width * scale) / 2, (128 - src->height * scale) / 2);
        cairo_scale(icon.c(), scale, scale);
        cairo_set_source_surface(icon.c(), src->surface.get(), 0, 0);
        cairo_paint(icon.c());
        data.Add(file, EncodePng(icon.surface.get()));
    };
    for (int i = 1; i <= kChipCount; ++i)
        copyRegion("chip" + N(i), "goal_chip" + N(i) + ".png");
    Image grey(128, 128);
    Art::GreyChip(grey);
    // The grey goal chip is drawn directly, not copied from a region.
    data.Add("goal_chip0.png", EncodePng(grey.surface.get()));
    copyRegion("drop_item1", "goal_drop.png");
    // The icons show the full-strength looks: the wooden box with 3 hit points and the first drop
    // item.
    copyRegion("wooden_box3", "goal_obstacle.png");
    copyRegion("totem_idol", "goal_object.png");

    // "obstacles": one 64-pixel icon per obstacle name, bound before a level.
    Image page(512, 64);
    // The atlas text lists one sprite per obstacle, named icon_<name>.png, at its x offset in
    // obstacles.png.
    std::string atlas = "<TextureAtlas>\n{\n   Name = obstacles\n   Texture = obstacles.png\n";
    int x = 0;
    for (const char* name : kObstacleNames) {
        // Uses each obstacle's 3-hit-point region, with the truck naming rule from kObstacleNames.
        const std::string region = std::string(name).rfind("truck", 0) == 0 ? std::string(name) + "_3" : std::string(name) + "3";
        const Image* src = board.RegionImage(region);
        cairo_save(page.c());
        cairo_translate(page.c(), x, 0);
        // Stretched to exactly 64x64. The 128-pixel regions are halved.
        cairo_scale(page.c(), 64.0 / src->width, 64.0 / src->height);
        cairo_set_source_surface(page.c(), src->surface.get(), 0, 0);
        cairo_paint(page.c());
        cairo_restore(page.c());
        atlas += "   <Sprite>\n   {\n      Texture = icon_" + std::string(name) + ".png\n      OffsetX = " + N(x) +
                 "\n      OffsetY = 0\n      Width = 64\n      Height = 64\n   }\n";
        x += 64;
    }
    atlas += "}\n";
    data.Add("obstacles.png", EncodePng(page.surface.get()));
    data.Add("obstacles.texatlas", atlas);
    // Declares the obstacles atlas as the one texture atlas list.
    data.Add("textures.atlases", "TextureAtlases = { obstacles.texatlas }\n");
}

// Adds the board art to the "chips", "bonuses", "obstacles" and "objects" sheets, with the scale
// given as the last argument of each SheetAdd call.
void SheetRegions(const SpineAtlasPage& board)
{
    for (int i = 1; i <= kChipCount; ++i)
        SheetAdd("chips", board.RegionImage("chip" + N(i))->surface.get(), 0.75);
    SheetAdd("chips", board.RegionImage("diamond")->surface.get(), 0.75);
    for (int d = 1; d <= 3; ++d)
        SheetAdd("chips", board.RegionImage("drop_item" + N(d))->surface.get(), 0.75);
    for (const char* r : {"line_arrows", "cross_arrows", "boomerang", "bomb1", "bomb2", "bomb3", "colorbomb"}) {
        if (std::string(r) == "line_arrows" || std::string(r) == "cross_arrows") {
            // Show the bonus as it appears: the arrows over a chip or the gold orb.
            Image combo(128, 128);
            // The line arrows go over chip3 and the cross arrows over the gold orb, as the Spear
            // and Machete skeletons show them.
            const Image* base = board.RegionImage(std::string(r) == "line_arrows" ? "chip3" : "orb_gold");
            cairo_set_source_surface(combo.c(), base->surface.get(), 0, 0);
            cairo_paint(combo.c());
            // Scales the arrows to 0.85 about the centre (64, 64) of the 128-pixel image, so they
            // stay centred over the base.
            cairo_translate(combo.c(), 64, 64);
            cairo_scale(combo.c(), 0.85, 0.85);
            cairo_translate(combo.c(), -64, -64);
            cairo_set_source_surface(combo.c(), board.RegionImage(r)->surface.get(), 0, 0);
            cairo_paint(combo.c());
            SheetAdd("bonuses", combo.surface.get(), 0.75);
        } else {
            SheetAdd("bonuses", board.RegionImage(r)->surface.get(), 0.75);
        }
    }
    // Obstacles are added grouped by hit points from 3 down to 1, with the trucks after all the
    // others.
    for (int hp = 3; hp >= 1; --hp)
        for (const char* r : {"rope", "wooden_box", "metal_box", "boxgen"})
            SheetAdd("obstacles", board.RegionImage(r + N(hp))->surface.get(), 0.6);
    for (int hp = 3; hp >= 1; --hp)
        for (const char* r : {"truck1_", "truck2_"})
            SheetAdd("obstacles", board.RegionImage(r + N(hp))->surface.get(), 0.6);
    for (int t = 1; t <= 3; ++t)
        SheetAdd("objects", board.RegionImage("tile_layer" + N(t))->surface.get(), 0.6);
    for (const char* t : kTotems)
        SheetAdd("objects", board.RegionImage(std::string("totem_") + t)->surface.get(), 0.9);
}

} // namespace

void GenerateSkeletons(DataSet& data)
{
    // The board page is 2048x1024 and the effects page 512x1024. Regions are drawn before any
    // skeleton is built.
    SpineAtlasPage board("m3field2", 2048, 1024);
    SpineAtlasPage effects("effects", 512, 1024);
    DrawRegions(board, effects);

    std::vector<Skeleton> game;
    game.push_back(Chips());
    game.push_back(ChipsBreak());
    game.push_back(Spear());
    game.push_back(Machete());
    game.push_back(Boomerang());
    game.push_back(Bomb());
    game.push_back(Diamond());
    game.push_back(Drop());
    game.push_back(Tiles());
    for (const char* name : kObstacleNames)
        game.push_back(Obstacle(name, std::string(name) == "wooden_box" ? 2 : 1));
    game.push_back(DropArrow());
    game.push_back(Totems());
    game.push_back(Energy());
    game.push_back(HammerSkeleton());
    game.push_back(Boosters());
    std::vector<Skeleton> common;
    common.push_back(MapLight());
    common.push_back(MapSmoke());
    common.push_back(SceneResources());

    // Region checks run before packing. A failed check does not stop the later steps.
    CheckRegions(data, game, board);
    CheckRegions(data, common, effects);
    // If either page cannot hold its regions, nothing further is written: no skeleton files,
    // atlases, resource lists, icons or sheets.
    if (!board.Pack() || !effects.Pack()) {
        data.Fail("atlas pages are too small");
        return;
    }
    for (const auto& s : game)
        data.Add(s.Name() + ".json", s.Dump());
    for (const auto& s : common)
        data.Add(s.Name() + ".json", s.Dump());
    data.Add(board.AtlasName(), board.AtlasText());
    data.Add(board.PageName(), board.PagePng());
    data.Add(effects.AtlasName(), effects.AtlasText());
    data.Add(effects.PageName(), effects.PagePng());
    // Each resource list pairs its skeletons with the single atlas of their page.
    data.AddScrambled("game.ani", ResourceList(game, "m3field2"));
    data.AddScrambled("common.ani", ResourceList(common, "effects"));
    // Icons and sheets run last and read the board page's region images.
    Icons(data, board);
    SheetRegions(board);
}
