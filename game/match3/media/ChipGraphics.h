#pragma once
// What shows each thing on the board: the skeleton, skin and animation of a
// chip of a kind and bonus, a tile layer, an obstacle, a break, a bonus birth
// and a smoke puff; the chip colours of the floating texts; a cache of named
// skeleton instances for scenes and effects; and the two atlas lists of
// "animations.desc" with the operations that bind the board's atlases and
// free the map's. Main thread only.
#include "field/FieldTypes.h"
#include "Render/RenderTypes.h"
#include "SpineAnimation/SpineHandle.h"

#include <map>
#include <string>
#include <vector>

class ConfigFile;
class SpineAnimation;

// Three names: skeleton, skin, animation. An empty skeleton means "no look".
struct ChipVisual {
    std::string skeleton;
    std::string skin;
    std::string animation;

    bool HasLook() const { return !skeleton.empty(); }
};

// Indexes of the chip animation table.
namespace ChipAnimation {
constexpr int Stand = 0;
constexpr int Hint = 1;
constexpr int UpAndDown = 2;
constexpr int Break = 3;
constexpr int Complete = 4;
constexpr int Complete2 = 5;
constexpr int FirstIdle = 6; // idle1, idle2
constexpr int Explosion = 8;
constexpr int Count = 9;
} // namespace ChipAnimation

// Indexes of the obstacle animation table.
namespace ObstacleAnimation {
constexpr int Stand = 0;
constexpr int Break = 1;
constexpr int FirstBreakVariant = 2; // break1, break2, break3
constexpr int Generate = 5;
constexpr int FirstIdle = 6; // idle1, idle2
constexpr int FirstMove = 8; // move_left_up .. move_left
constexpr int Count = 16;
} // namespace ObstacleAnimation

namespace TileAnimation {
constexpr int Stand = 0;
constexpr int Break = 1;
} // namespace TileAnimation

// Names of the tables ("" outside them).
const char* ChipAnimationName(int index);
const char* ObstacleAnimationName(int index);
const char* TileAnimationName(int index);

// Skeleton names the views and effects ask for by themselves.
namespace SkeletonName {
constexpr const char* Tiles = "tiles";
constexpr const char* DropArrow = "drop_arrow";
constexpr const char* DropArrowAnimation = "idle2";
constexpr const char* Totems = "totems";
constexpr const char* Stand = "stand";
constexpr const char* Diamond = "diamond";
constexpr const char* DiamondSkin = "default";
constexpr const char* DiamondFly = "break_effect_fly";
constexpr const char* Energy = "energy";
constexpr const char* Hammer = "hammer";
constexpr const char* HammerHit = "hit";
constexpr const char* MapLight = "map_light";
constexpr const char* StarLight = "star_light";
constexpr const char* StarRotation = "star_rotation";
constexpr const char* Boosters = "boosters";
constexpr const char* BoostersCreate = "create";
constexpr const char* Boomerang = "boomerang";
constexpr const char* BoomerangFlight = "flight";
} // namespace SkeletonName

// Look-ups. The colour of a kind is the Subset entry of its colour slot
// (GetColourSlot); a kind whose slot has no entry has no chip look.
ChipVisual GetChipVisual(int kind, BonusKind bonus, int animationIndex);
ChipVisual GetBonusVisual(int kind, BonusKind bonus, int animationIndex);
ChipVisual GetTileVisual(int layers, int animationIndex);
ChipVisual GetObstacleVisual(const std::string& name, int hitPoints, int animationIndex);
// Draws one random number for a chip (break1..break4), none for a diamond.
ChipVisual GetChipBreakVisual(int kind);
ChipVisual GetBonusBirthVisual(BonusKind bonus);
ChipVisual GetSmokeVisual();

// The one chip-graphics record: colours, the level's colour slots and the
// skeleton cache. Cache entries are handles: removing one does not stop the
// instance, and a deleted pool leaves them empty.
class ChipGraphics {
public:
    // From the parsed "animations.desc": "Match3ModeAtlases", "MapAtlases",
    // "ChipColors", "ChipOutlineColors" (numbers four at a time / 255). An
    // absent key leaves its list as it was.
    void ReadConfig(const ConfigFile& document);
    // Slot of each Subset entry: its first character minus '1'.
    void SetLevelColourSlots(const std::vector<std::string>& subset);
    // White (outline: grey) when the kind's slot or colour is out of range.
    ColorF GetChipColor(int kind) const;
    ColorF GetChipOutlineColour(int kind) const;
    void ClearCache() { cache.clear(); }

    std::map<std::string, SpineHandle> cache;
    std::vector<ColorF> chipColors;
    std::vector<ColorF> chipOutlineColors;
    std::vector<int> colourSlots;
};

extern ChipGraphics g_chipGraphics;
extern std::vector<std::string> g_match3ModeAtlases;
extern std::vector<std::string> g_mapAtlases;

inline ColorF GetChipColor(int kind)
{
    return g_chipGraphics.GetChipColor(kind);
}
inline ColorF GetChipOutlineColour(int kind)
{
    return g_chipGraphics.GetChipOutlineColour(kind);
}

// Skeleton cache (key: skeleton name + "_" + animation).
std::string MakeSkeletonCacheKey(const std::string& skeleton, const std::string& animation);
// An idle instance of the skeleton playing the animation with an empty skin;
// cached when it plays, sped to last wantedMs (> 0). Null when not loaded.
SpineAnimation* CreateCachedSkeleton(float wantedMs, const std::string& skeleton, const std::string& animation,
                                     bool loop);
void RemoveCachedSkeleton(SpineAnimation* instance, const std::string& animation);
void RenameCachedSkeleton(SpineAnimation* instance, const std::string& oldAnimation,
                          const std::string& newAnimation);
void RemoveCachedSkeletonsContaining(const std::string& text);

// Holders that keep a pooled instance (views, field objects): TakeSkeleton
// gives an idle instance marked not reusable with no handler (null when the
// name was never loaded); HandBackSkeleton clears the handler, stops it,
// resets its scale and alpha, marks it reusable and empties the handle.
SpineAnimation* TakeSkeleton(const std::string& name);
void HandBackSkeleton(SpineHandle& handle);

// Reads a stored-scrambled description ("animations.desc") into
// g_chipGraphics; false when the file is missing.
bool LoadChipGraphicsConfig(const std::string& file);

// Atlases and skeleton lists.
// SpineAnimation::LoadResourceList with the scales of the tile size and screen.
void LoadSkeletonsScaled(const std::string& listFile);
// Every Match3ModeAtlases texture resident, the last one bound.
void BindMatch3Atlases();
// The page textures of every loaded MapAtlases Spine atlas released.
void FreeMapAtlases();
