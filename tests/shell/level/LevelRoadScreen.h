#pragma once
// The road of a level on the sample data (map, loading scene, level, level
// end, pause, comics): the game's world loaded, the settings and in-level
// hooks installed, level 1's tutorial not yet done. The tear-down forgets
// the road's scenes' layouts (they hold this run's textures) and clears what
// the road left in the scene globals; a suite leaves its current scenes first.
#include "SampleGameScreen.h"

#include <string>

namespace shell_test {

class LevelRoadScreen : public SampleGameScreen {
protected:
    LevelRoadScreen(int width, int height, std::string userTag);

    void SetUp() override;
    void TearDown() override;
};

} // namespace shell_test
