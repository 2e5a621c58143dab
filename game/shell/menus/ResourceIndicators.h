#pragma once
// The two shared counters scenes can show, diamonds (top-right) and lives
// (top-left), from the skeleton "scene_resources": brought in with
// "activate_*", kept by the looping "active_*", taken out with "deactivate_*"
// then the looping "inactive_*". A counter two successive scenes both want
// stays on screen while they change. No scene of the game wants one yet; the
// board's diamond flights use the diamonds counter in the level.
#include "Render/PointF.h"
#include "SpineAnimation/SpineHandle.h"

#include <functional>
#include <string>

class BaseScene;

// The lives counter (the diamonds one is the board's g_diamondsIndicator).
extern SpineHandle g_livesIndicator;

// 1 on a screen taller than wide, else height / width.
float ResourceIndicatorScale();

// New counters for the non-empty names (diamonds first), at their points and
// scale; an "activate..." name is followed by the looping "active_*", a
// "deactivate..." one by "inactive_*". Each replaces its counter, which is
// stopped.
void PlayResourceIndicators(const std::string& diamondsAnimation, const std::string& livesAnimation,
                            PointF diamondsAt, PointF livesAt);
// For each changing counter, "activate" (bring in) or "deactivate" (take out)
// with "_diamonds" / "_live", at the scene's indicator positions.
void ShowResourceIndicators(BaseScene& scene, bool changeDiamonds, bool activateDiamonds, bool changeLives,
                            bool activateLives);
// Stops and forgets the counters, and drops their cached skeletons.
void RemoveResourceIndicators(bool diamonds, bool lives);

// What the scene base asks through GameServices (the executable forwards):
// at the scene's state 0 the counters it wants come in and those it does not
// go out; at states 1 and 3 the unwanted ones are removed.
void ShowSceneResourceIndicators(BaseScene& scene);
void HideSceneResourceIndicators(BaseScene& scene);
// The scene wants a counter, its parent none, and the pending scene, when it
// is a dialog of this scene or of that dialog, none.
bool OwnsResourceIndicators(const BaseScene& scene);
// A transition restarted after a resize: an owning scene in state 0 or 2
// takes the counters down and brings them back at the same progress.
void ReplayWithResourceIndicators(BaseScene& scene, const std::function<void()>& restart);

// The board's diamond flights create their counter through this (installed
// into the board's g_playResourceIndicators).
void InstallResourceIndicatorHooks();
