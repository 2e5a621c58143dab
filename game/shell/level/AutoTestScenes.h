#pragma once
// The two scenes of the automatic test mode. StartAutoTestScene picks the
// next run (saving result files as tests finish), reads its level and hands
// a level loader to the loading scene, or ends the program when no test is
// left or the player stopped them. RunAutoTestScene is the in-level scene
// without the board's drawing or HUD: the AutoPlayField plays, a status line
// shows the progress, and leaving it keeps one result row.
#include "GameScene.h"
#include "Scene/BaseScene.h"

#include <set>
#include <string>

struct AutoTest;

class StartAutoTestScene : public BaseScene {
public:
    StartAutoTestScene() : BaseScene(SceneId::StartAutoTest) { }

    void Enter() override;
    void Update() override;
    void OnQuit() override;

    // Whether this entry read a level to play (false: the program is quitting).
    bool HasLevel() const { return m_levelRead; }

private:
    // The test at g_autoTestIndex to run next, after saving the results of
    // finished tests and skipping those with no run left; null when none.
    static AutoTest* ChooseTest();

    bool m_levelRead = false;
    bool m_loaderGiven = false;
    // Level files found not to load in this run of the mode: each is
    // reported once, however many tests name it.
    std::set<std::string> m_missingLevels;
};

class RunAutoTestScene : public GameScene {
public:
    RunAutoTestScene();

    void Enter() override;
    void Leave(bool back) override;
    void Update() override;
    void Render(const ColorF& tint) override;
    void RenderUnderlay(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    void OnQuit() override;

    // The two status lines: the test, run, moves left, goal progress (and
    // the force stop), and the number of moves the board can make.
    std::u16string StatusText() const;
    std::u16string HintsText() const;
};

extern StartAutoTestScene g_startAutoTestScene;
extern RunAutoTestScene g_runAutoTestScene;
