/*
 * Name tables for the engine's sound ids, where an entry's index is its id; several ids share a
 * file, so they play the same sound.
 */
#include "Sound/SoundFiles.h"

// Ids 14 to 17 all use bonus_apply1.ogg, and ids 18 and 19 both use bonus_apply5.ogg.
const char* const g_effectSoundFiles[kEffectSoundCount] = {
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

// Ids 4 and 5 both play action_lightning.ogg.
const char* const g_eventSoundFiles[kEventSoundCount] = {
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

const char* const g_mapUpgradeSoundFile = "map_upgrade.ogg";

// Entries 0 and 4 are the same menu track.
const char* const g_musicFiles[kMusicFileCount] = {
    "music_menu.ogg",
    "music_gameplay1.ogg",
    "music_gameplay2.ogg",
    "music_gameplay3.ogg",
    "music_menu.ogg",
};
