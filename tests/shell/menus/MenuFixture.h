#pragma once
// The menu dialogs on the sample data's layouts, headless at 1280 x 800: the
// saves in a temporary user folder, a recording sound back-end, the player's
// switches answered from the settings, and a stand-in map as the parent.
#include "ShellFixture.h"

#include "../../Engine/Sound/FakeSoundHost.h"

#include "Render/PointF.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"

#include <string>

class Button;

namespace shell_test {

// The scene the dialogs open over.
class StandInMap : public BaseScene {
public:
    StandInMap() : BaseScene(SceneId::Map) { }
    void Activate() override
    {
        ++activations;
        BaseScene::Activate();
    }
    int activations = 0;
};

// The switches of the layouts as the game answers them.
class MenuServices : public GameServices {
public:
    bool IsSoundSwitchOn() override;
    bool IsMusicSwitchOn() override;
};

class MenuFixture : public ShellFixture {
protected:
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 800.0f;

    void SetUp() override;
    void TearDown() override;

    // Opens the dialog over the stand-in map (made current first) and runs
    // frames until it is active.
    void OpenOver(BaseScene& dialog, BaseScene& parent);
    // Frames of 66 ms: scene switch, the current scene's update, the registry.
    static void Frames(int count, float frameMs = 66.0f);
    // Press and release at the point through the current scene.
    static void ClickAt(PointF at);
    static void Click(const Button* button);
    // A token that changes each time the game writes the user file (every
    // save replaces the file): compare two of them.
    std::string FileVersion(const std::string& name) const;

    StandInMap map;
    MenuServices services;
    FakeSoundHost* sound = nullptr;
};

} // namespace shell_test
