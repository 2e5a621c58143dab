#pragma once
// The player's sound and music switches as the dialogs' toggles change them.
class BaseScene;
class StateButton;

// "Sound" flipped and saved at once; every sample stops when it goes off;
// the scene's toggle shows the new state.
void FlipSoundSwitch(const BaseScene& scene, StateButton* toggle);
// "Music" flipped and saved at once; turning it on restarts the track.
void FlipMusicSwitch(const BaseScene& scene, StateButton* toggle);
