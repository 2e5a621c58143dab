/*
 * Flips the player's sound or music setting, saves it at once, applies it to the sound manager and
 * refreshes the scene's toggle; turning sound off stops every playing sample, and its state is
 * mirrored into g_soundEnabled.
 */
#include "SoundSwitches.h"

#include "progress/SettingsFile.h"

#include "Scene/BaseScene.h"
#include "Sound/SoundManager.h"
#include "records/GameSettings.h"

void FlipSoundSwitch(const BaseScene& scene, StateButton* toggle)
{
    g_gameSettings.sound = !g_gameSettings.sound;
    SaveSettings();
    g_soundEnabled = g_gameSettings.sound;
    if (!g_soundEnabled)
        g_soundManager.StopAllSamples();
    scene.SetSoundButtonTextures(toggle);
}

void FlipMusicSwitch(const BaseScene& scene, StateButton* toggle)
{
    g_gameSettings.music = !g_gameSettings.music;
    SaveSettings();
    g_soundManager.SetMusicEnabled(g_gameSettings.music);
    scene.SetMusicButtonTextures(toggle);
}
