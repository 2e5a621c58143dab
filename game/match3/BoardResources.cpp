/*
 * Maps level colours to colour slots, turns a LevelId into its key and file name, and plays effect
 * and event sounds by index from two fixed file tables through board_media::PlaySample.
 * ResetColourOrder must run after the level's colour subset is set, because GetColourSlot reads
 * the order it builds. PlayChipAddSound keeps its last pick between calls so that the same
 * chip-add sample does not play twice in a row.
 */
#include "BoardResources.h"

#include "BoardMedia.h"
#include "LevelRules.h"
#include "Platform/CRuntime.h"

#include <cstdio>

std::vector<int> g_colourOrder;

namespace {

const char* const kEffectSoundFiles[27] = {
    "click.ogg",
    "chip_select.ogg",
    "chip_swap.ogg",
    "chip_swap_back.ogg",
    "chip_match1.ogg",
    "chip_match2.ogg",
    "chip_match3.ogg",
    "chip_match4.ogg",
    "chip_match5.ogg",
    "chip_match6.ogg",
    "chip_match7.ogg",
    "chip_add1.ogg",
    "chip_add2.ogg",
    "chip_add3.ogg",
    "bonus_apply1.ogg",
    "bonus_apply1.ogg",
    "bonus_apply1.ogg",
    "bonus_apply1.ogg",
    "bonus_apply5.ogg",
    "bonus_apply5.ogg",
    "bonus_apply7.ogg",
    "bonus_apply8.ogg",
    "bonus_apply9.ogg",
    "bonus_apply10.ogg",
    "bonus_birth.ogg",
    "drop_fly.ogg",
    "totem_fly.ogg",
};

const char* const kEventSoundFiles[11] = {
    "m3_endfly.ogg",
    "m3_show_level_goal.ogg",
    "m3_action_ready.ogg",
    "action_hammer.ogg",
    "action_lightning.ogg",
    "action_lightning.ogg",
    "action_color_bomb.ogg",
    "m3_shuffle_field.ogg",
    "m3_level_start.ogg",
    "m3_level_complete.ogg",
    "m3_level_failed.ogg",
};

int g_previousChipAddPick = 0;

} // namespace

// Builds the identity order: a subset of 4 colours gives g_colourOrder = {0,1,2,3}.
void ResetColourOrder()
{
    const size_t n = g_levelRules.subset.size();
    g_colourOrder.resize(n);
    for (size_t i = 0; i < n; ++i)
        g_colourOrder[i] = int(i);
}

int GetColourSlot(int colourIndex)
{
    // Out-of-range indexes fall back to slot 0, as does any index before ResetColourOrder has run.
    if (colourIndex < 0 || size_t(colourIndex) >= g_colourOrder.size())
        return 0;
    return g_colourOrder[size_t(colourIndex)];
}

std::string GetLevelKey(const LevelId& id)
{
    return id.Key();
}

std::string GetLevelFileName(const LevelId& id)
{
    return id.FileName();
}

void PlayEffectSound(int index)
{
    if (index >= 0 && index < 27)
        board_media::PlaySample(kEffectSoundFiles[index]);
}

void PlayEventSound(int index)
{
    if (index >= 0 && index < 11)
        board_media::PlaySample(kEventSoundFiles[index]);
}

void PlayChipAddSound()
{
    // A draw equal to the previous pick moves on to the next of the three: with previous 1 and a
    // draw of 1, k becomes 2 and chip_add3 plays.
    int k = crt::rand() % 3;
    if (k == g_previousChipAddPick)
        k = (k + 1) % 3;
    PlayEffectSound(EffectSound::FirstChipAdd + k);
    g_previousChipAddPick = k;
}
