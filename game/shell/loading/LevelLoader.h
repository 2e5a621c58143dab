#pragma once
#include "Scene/BaseLoader.h"
#include "match3/selfplay/AutoTests.h" // g_autoTestEnabled: the board plays itself

// The loader of a level, run by the loading scene one step per frame: 16
// steps that set up the goals and colours of the level already read into
// g_levelRules, replace the board, load the level's graphics, start the level
// and bind the in-level scene's textures. A restart runs it again on the same
// description without reading the file.
class LevelLoader : public BaseLoader {
public:
    LevelLoader() : BaseLoader(16, "LevelLoader") { }
    // Runs the current step (some do nothing), then moves to the next.
    void LoadStep() override;
};

// Screen centre of the renderer, where the board is centred.
void CentreBoard();
