#pragma once
// The game shell's display suites on the sample data: the screen of
// SampleScreenTest, then what the start-up loader reads before a scene can
// show: "strings.txt" and the suite's other string tables, the fonts, fresh
// settings (none saved yet in the fresh user folder), the players and, for
// suites that show the map or a level, the game's world (see SampleWorld).
// No scene is current or pending at the start; the tear-down takes every
// scene's GUI elements and the loaded data away again. A suite leaves its own
// scenes first, then calls SampleGameScreen::TearDown().
#include "SampleScreenTest.h"
#include "Scene/BaseScene.h"

#include <string>
#include <vector>

namespace shell_test {

// Whether the suite loads the game's world: the balance ("gameplay.desc"),
// the level packs, the buildings, the map decals, the comics and the board's
// start-up resources (skeletons, chip colours, obstacles, field textures).
enum class SampleWorld { Skip,
                         Load };

class SampleGameScreen : public testing_support::SampleScreenTest {
protected:
    // `texts`: the string tables read after "strings.txt".
    SampleGameScreen(int width, int height, std::string requiredFile, std::string userTag,
                     std::vector<std::string> texts, SampleWorld world);

    void SetUp() override;
    void TearDown() override;

    // What the world's loaders returned (0 when the world is skipped).
    int buildings = 0;
    int mapDrawables = 0;
    int comics = 0;

private:
    std::vector<std::string> m_texts;
    SampleWorld m_world;
};

// A stand-in for the map under a dialog: the sample background "back1.jpg"
// over the whole screen.
class BackgroundMap : public BaseScene {
public:
    BackgroundMap() : BaseScene(SceneId::Map) { }
    void Render(const ColorF&) override;
};

} // namespace shell_test
