/*
 * Maps chip, bonus, tile and obstacle kinds to skeleton, skin and animation names. It also reads
 * chip colours and atlas lists from "animations.desc" and manages skeleton instances. Colours and
 * skins both go through the level's colour order: GetColourSlot turns a kind into a Subset
 * position, and SetLevelColourSlots turns each Subset entry into an index into the colour lists,
 * so it must run once the level's Subset is set. Cached skeletons in g_chipGraphics are keyed
 * "skeleton_animation".
 */
#include "ChipGraphics.h"

#include "BoardResources.h"
#include "Platform/CRuntime.h"
#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "levels/LevelRules.h"
#include "Render/RenderState.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Text/TextUtils.h"
#include "Texture/TextureCache.h"

#include <algorithm>

ChipGraphics g_chipGraphics;
std::vector<std::string> g_match3ModeAtlases;
std::vector<std::string> g_mapAtlases;

namespace {

const char* const kChipAnimations[ChipAnimation::Count] = {
    "stand",
    "hint",
    "UpAndDown",
    "break",
    "complete",
    "complete",
    "idle1",
    "idle2",
    "explosion",
};

const char* const kObstacleAnimations[ObstacleAnimation::Count] = {
    "stand",
    "break",
    "break1",
    "break2",
    "break3",
    "generate",
    "idle1",
    "idle2",
    "move_left_up",
    "move_up",
    "move_right_up",
    "move_right",
    "move_right_down",
    "move_down",
    "move_left_down",
    "move_left",
};

const char* const kTileAnimations[2] = {"stand", "break"};

// The Subset entry of the kind's colour slot; false when the slot has none.
bool SubsetEntryOfKind(int kind, std::string& entry)
{
    const int slot = GetColourSlot(kind);
    const std::vector<std::string>& subset = g_levelRules.subset;
    // GetColourSlot gives 0 for a kind outside g_colourOrder, so such a kind reads entry 0
    // whenever the Subset has one; only a slot past the Subset fails.
    if (slot < 0 || size_t(slot) >= subset.size())
        return false;
    entry = subset[size_t(slot)];
    return true;
}

// The colour of a kind through slot -> colour slot -> list; fallback when
// any index is out of range (negative included).
ColorF ColourOfKind(int kind, const std::vector<int>& colourSlots, const std::vector<ColorF>& colours,
                    const ColorF& fallback)
{
    const int slot = GetColourSlot(kind);
    // For example, kind 1 at slot 2 with colourSlots[2] = 0 gives colours[0]. A slot of -1, from
    // an empty Subset entry, gives the fallback.
    if (slot < 0 || size_t(slot) >= colourSlots.size())
        return fallback;
    const int c = colourSlots[size_t(slot)];
    if (c < 0 || size_t(c) >= colours.size())
        return fallback;
    return colours[size_t(c)];
}

// "ChipColors"-style lists: numbers four at a time divided by 255. A count
// that is not a multiple of four loses its last colour, with a diagnostic.
void ReadColourList(const ConfigFile& document, const char* key, std::vector<ColorF>& out)
{
    const std::string* value = document.FindValue(key);
    if (!value)
        return;
    std::vector<float> numbers;
    ConfigFile::ParseFloatList(*value, numbers);
    if (numbers.size() % 4 != 0)
        Report(Severity::Warning, "animations.desc",
               "animations.desc: %s holds %zu numbers, not a multiple of four; the last colour is ignored\n",
               key, numbers.size());
    out.clear();
    // Ten numbers give two colours; 255, 128, 0, 255 becomes about (1, 0.5, 0, 1).
    for (size_t i = 0; i + 4 <= numbers.size(); i += 4)
        out.push_back(ColorF {numbers[i] / 255.0f, numbers[i + 1] / 255.0f, numbers[i + 2] / 255.0f,
                              numbers[i + 3] / 255.0f});
}

} // namespace

const char* ChipAnimationName(int index)
{
    return index >= 0 && index < ChipAnimation::Count ? kChipAnimations[index] : "";
}

const char* ObstacleAnimationName(int index)
{
    return index >= 0 && index < ObstacleAnimation::Count ? kObstacleAnimations[index] : "";
}

const char* TileAnimationName(int index)
{
    return index == 0 || index == 1 ? kTileAnimations[index] : "";
}

ChipVisual GetChipVisual(int kind, BonusKind bonus, int animationIndex)
{
    if (bonus != BonusKind::None)
        return GetBonusVisual(kind, bonus, animationIndex);
    const std::string animation = ChipAnimationName(animationIndex);
    // Kind ranges: 250 is the diamond, 300 and up a drop whose skin is the number past 300 (305
    // gives "5"), and below 200 a coloured chip. Any other kind, and a chip without a Subset
    // entry, gets an empty visual.
    if (kind == 250)
        return {"diamond", "default", animation};
    if (kind >= 300)
        return {"drop", std::to_string(kind - 300), animation};
    if (kind < 200) {
        std::string entry;
        if (!SubsetEntryOfKind(kind, entry))
            return {};
        // The skin is "chip" plus the Subset entry, so entry "3" gives "chip3".
        return {"chips", "chip" + entry, animation};
    }
    return {};
}

ChipVisual GetBonusVisual(int kind, BonusKind bonusKind, int animationIndex)
{
    const int bonus = BonusIndex(bonusKind);
    const std::string animation = ChipAnimationName(animationIndex);
    const std::string number = std::to_string(bonus);
    if (bonus >= 1 && bonus <= 4) {
        // A line bonus wears its chip's colour; without one (the colourless
        // kind, or a slot without Subset entry) the plain "line" skin.
        std::string entry;
        // Bonus 2 on a chip with entry "3" gives skeleton "spear", skin "line3" and, for index 0,
        // animation "bonus2_stand".
        const std::string skin = kind != 50 && SubsetEntryOfKind(kind, entry) ? "line" + entry : "line";
        return {"spear", skin, "bonus" + number + "_" + animation};
    }
    if (bonus == 5 || bonus == 6)
        return {"machete", "", "bonus" + number + "_" + animation};
    if (bonus == 10 || bonus == 11)
        return {"boomerang", "", animation};
    // Every other bonus index, including those outside 1..11, falls to the bomb with skin "bonus"
    // plus the number.
    return {"bomb", "bonus" + number, animation};
}

ChipVisual GetTileVisual(int layers, int animationIndex)
{
    if (animationIndex != 0 && animationIndex != 1)
        return {};
    return {"tiles", std::to_string(layers), TileAnimationName(animationIndex)};
}

ChipVisual GetObstacleVisual(const std::string& name, int hitPoints, int animationIndex)
{
    // Hit points end the animation name: index 1 with 2 hit points gives "break2". An out-of-range
    // index leaves just the number.
    return {"obstacle_" + name, "", ObstacleAnimationName(animationIndex) + std::to_string(hitPoints)};
}

ChipVisual GetChipBreakVisual(int kind)
{
    // The diamond returns before the draw, so it takes no random number.
    if (kind == 250)
        return {"diamond", "default", "break_effect"};
    // Drawn before the look is known, so every break takes one number.
    const int variant = crt::rand() % 4 + 1;
    std::string entry;
    // The result is not checked: without a Subset entry, entry stays empty and the skin is plain
    // "chip".
    SubsetEntryOfKind(kind, entry);
    return {"chips_break", "chip" + entry, "break" + std::to_string(variant)};
}

ChipVisual GetBonusBirthVisual(BonusKind bonusKind)
{
    const int bonus = BonusIndex(bonusKind);
    const std::string number = std::to_string(bonus);
    if (bonus == 5 || bonus == 6)
        return {"machete", "", "bonus" + number + "_create"};
    if (bonus == 10 || bonus == 11)
        return {"boomerang", "", "create"};
    return {"bomb", "bonus" + number, "create"};
}

ChipVisual GetSmokeVisual()
{
    return {"map_smoke", "", "smoke1"};
}

// ---- ChipGraphics

void ChipGraphics::ReadConfig(const ConfigFile& document)
{
    // The atlas name lists are globals, not members, so assigning a fresh ChipGraphics leaves
    // them. UnloadResources clears them separately.
    document.GetStringList("Match3ModeAtlases", g_match3ModeAtlases);
    document.GetStringList("MapAtlases", g_mapAtlases);
    ReadColourList(document, "ChipColors", chipColors);
    ReadColourList(document, "ChipOutlineColors", chipOutlineColors);
}

bool LoadChipGraphicsConfig(const std::string& file)
{
    std::string text;
    FileNode* node = g_fileSystem.Find(file);
    if (!node || !node->ReadText(text, true)) {
        Report(Severity::Error, "Chip graphics", "Chip graphics: \"%s\" is missing\n", file.c_str());
        return false;
    }
    FlattenLineBreaks(text); // description files are read as one line
    g_chipGraphics.ReadConfig(ConfigFile(text));
    return true;
}

void ChipGraphics::SetLevelColourSlots(const std::vector<std::string>& subset)
{
    colourSlots.clear();
    for (const std::string& entry : subset)
        colourSlots.push_back(entry.empty() ? -1 : entry[0] - '1');
}

ColorF ChipGraphics::GetChipColor(int kind) const
{
    return ColourOfKind(kind, colourSlots, chipColors, ColorF {1.0f, 1.0f, 1.0f, 1.0f});
}

ColorF ChipGraphics::GetChipOutlineColour(int kind) const
{
    return ColourOfKind(kind, colourSlots, chipOutlineColors, ColorF {0.5f, 0.5f, 0.5f, 1.0f});
}

// ---- skeleton cache

std::string MakeSkeletonCacheKey(const std::string& skeleton, const std::string& animation)
{
    return skeleton + "_" + animation;
}

SpineAnimation* CreateCachedSkeleton(float wantedMs, const std::string& skeleton, const std::string& animation,
                                     bool loop)
{
    SpineAnimation* instance = SpineAnimation::Get(skeleton);
    if (!instance)
        return nullptr;
    instance->Play("", animation, loop);
    // Only an instance that is playing after Play is cached; one that is not playing is still
    // returned, uncached.
    if (instance->IsPlaying()) {
        g_chipGraphics.cache[MakeSkeletonCacheKey(skeleton, animation)] = instance;
        if (wantedMs > 0.0f && !instance->currentAnimation.empty())
            instance->FitToDuration(wantedMs);
    }
    return instance;
}

void RemoveCachedSkeleton(SpineAnimation* instance, const std::string& animation)
{
    if (!instance || instance->name.empty())
        return;
    // The key uses the instance's name, so it only finds entries whose skeleton part equals that
    // name.
    g_chipGraphics.cache.erase(MakeSkeletonCacheKey(instance->name, animation));
}

void RenameCachedSkeleton(SpineAnimation* instance, const std::string& oldAnimation,
                          const std::string& newAnimation)
{
    auto& cache = g_chipGraphics.cache;
    if (!instance || instance->name.empty() || cache.empty())
        return;
    auto old = cache.find(MakeSkeletonCacheKey(instance->name, oldAnimation));
    if (old == cache.end())
        return;
    cache.erase(old);
    cache[MakeSkeletonCacheKey(instance->name, newAnimation)] = instance;
}

void RemoveCachedSkeletonsContaining(const std::string& text)
{
    if (text.empty())
        return;
    auto& cache = g_chipGraphics.cache;
    for (auto it = cache.begin(); it != cache.end();)
        it = it->first.find(text) != std::string::npos ? cache.erase(it) : std::next(it);
}

// ---- held instances

SpineAnimation* TakeSkeleton(const std::string& name)
{
    if (name.empty())
        return nullptr;
    SpineAnimation* a = SpineAnimation::Get(name);
    if (!a)
        return nullptr;
    // Held instances are marked not reusable and lose any completion callback set by an earlier
    // user.
    a->reusable = false;
    a->SetCompletionCallback(nullptr, nullptr);
    return a;
}

void HandBackSkeleton(SpineHandle& handle)
{
    // The handle is reset even when it holds nothing. A held instance gets back scale 1, rotation
    // 0 and full alpha, and becomes reusable again.
    if (SpineAnimation* a = handle.Get()) {
        a->SetCompletionCallback(nullptr, nullptr);
        a->Stop();
        a->SetScale(1.0f, 1.0f);
        a->SetRotation(0.0f);
        a->alpha = 1.0f;
        a->reusable = true;
    }
    handle.Reset();
}

// ---- atlases

void LoadSkeletonsScaled(const std::string& listFile)
{
    const float w = g_renderState.GetScreenWidth();
    const float h = g_renderState.GetScreenHeight();
    // A 1920x1080 screen with g_tileSize 128 passes 0.5, 0.675 and 1.2.
    SpineAnimation::LoadResourceList(g_tileSize / 256.0f, listFile, std::min(w, h) / 1600.0f,
                                     std::max(w, h) / 1600.0f);
}

void BindMatch3Atlases()
{
    for (const std::string& name : g_match3ModeAtlases) {
        Texture* texture = g_textureCache.Find(name);
        if (!texture) {
            // A missing texture passes null to BindTexture, and the loop goes on with the next
            // name.
            g_renderState.BindTexture(nullptr);
            continue;
        }
        if (g_renderState.GetCurrentTexture() == texture)
            continue;
        if (!texture->IsLoaded())
            g_textureCache.Load(texture);
        g_renderState.BindTexture(texture);
    }
}

void FreeMapAtlases()
{
    for (const std::string& name : g_mapAtlases) {
        // Empty names are skipped, as are names with no atlas found; only the textures of the
        // atlases are released.
        if (name.empty())
            continue;
        if (std::shared_ptr<SpineAtlas> atlas = SpineAtlas::Find(name))
            atlas->ReleaseTextures();
    }
}
