#pragma once

// The start-up's scene layouts step: every scene's layout read without
// binding textures (the in-level, settings, pause, map, level-end, credits,
// loading, players, player-name, comics, intro, quit and rate scenes, those
// on hand, in that order). The title, consent and automatic-test scenes read
// theirs when they come up. A new scene is added here.
void LoadAllSceneLayouts();
