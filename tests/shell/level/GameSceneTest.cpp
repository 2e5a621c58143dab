// The in-level scene's logic over a stand-in board: the life of an attempt,
// the actions a level offers, which presses go through, and the booking of
// the outcome once the board stops.
#include "BoardFixture.h"
#include "ProfileFiles.h"
#include "StandInLevel.h"
#include "TestDiagnostics.h"

#include "Core/FrameGlobals.h"
#include "FX/AnimationFX.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "SpineAnimation/SpineAnimation.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Config/ConfigFile.h"
#include "Scene/BaseScene.h"
#include "match3/field/BaseField.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "shell/level/GameScene.h"
#include "shell/level/LevelEndScene.h"
#include "shell/loading/LoadingScene.h"
#include "shell/level/PauseGameScene.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class GameSceneTest : public ProfileFiles {
protected:
    void SetUp() override
    {
        ProfileFiles::SetUp();
        board = StartStandInLevel();
        g_frameTime = 10.0f;
        g_gameScene.Enter();
        g_currentScene = &g_gameScene;
    }
    void TearDown() override
    {
        g_gameScene.Leave(false); // its buttons go with the registry's elements
        EndStandInLevel();
        ProfileFiles::TearDown();
    }
    void Move()
    {
        board->pendingMove = true;
        g_gameScene.Update();
    }
    int Lives() const { return g_gameSettings.money[2]; }
    // A new attempt on the same level, as a restart from the pause dialog.
    void Restart()
    {
        g_levelRules.movesMade = 0;
        g_gameScene.Enter();
    }

    StandInField* board = nullptr;
    // No layout files: the scene's controls are all missing.
    testing_support::ExpectedErrors noLayouts {{testing_support::kMissingLayoutControl}, testing_support::ExpectedErrors::kAnyNumber};
};

TEST_F(GameSceneTest, OneLifePerAttemptAtTheFirstMove)
{
    g_gameSettings.money[2] = 5;
    Move();
    EXPECT_EQ(Lives(), 4);
    Move();
    EXPECT_EQ(Lives(), 4); // the second move takes none
    Restart();
    Move();
    EXPECT_EQ(Lives(), 3);

    g_gameSettings.money[2] = 0;
    Restart();
    Move();
    EXPECT_EQ(Lives(), 0); // never below 0
}

TEST_F(GameSceneTest, RelaxTakesALifeOnlyForAnAppliedAction)
{
    g_gameSettings.money[2] = 5;
    g_gameSettings.levelCondition = GameMode::Relax;
    Move();
    Move();
    EXPECT_EQ(Lives(), 5);
    g_gameScene.TakeLife(); // what the apply click does
    EXPECT_EQ(Lives(), 4);
    EXPECT_FALSE(UserFileBytes("settings.txt").empty()); // saved at once
}

TEST_F(GameSceneTest, ActionsOfferedByUnlockLevelAndParity)
{
    g_gameConfig.inGameActionUnlockLevel = {3, 5, 6, 8};
    struct Case {
        int level;
        std::vector<int> offered;
    };
    for (const Case& c : {Case {7, {0, 1}}, Case {8, {0, 2, 3}}, Case {2, {}}, Case {-1, {}}}) {
        std::vector<int> got;
        for (int a = 0; a < 4; ++a)
            if (GameScene::IsActionOffered(a, c.level))
                got.push_back(a);
        EXPECT_EQ(got, c.offered) << "level " << c.level;
    }
    g_gameConfig.inGameActionUnlockLevel = {-5, -1, -1, -1};
    EXPECT_TRUE(GameScene::IsActionOffered(1, -1)); // level -1 counts as odd
    EXPECT_FALSE(GameScene::IsActionOffered(2, -1));
}

TEST_F(GameSceneTest, PausePressDuringTheIntroIsCancelledButTheBoardGetsIt)
{
    board->pausable = false;
    Button* pause = g_gameScene.PauseButton();
    ASSERT_NE(pause, nullptr);
    // The missing layout gives the button no area: give it one to press.
    pause->SetNormalLook({50, 50}, {40, 40});
    pause->SetPressedLook({50, 50}, {40, 40});
    g_gameScene.MouseDown(50, 50);
    EXPECT_FALSE(pause->IsPressed());
    EXPECT_EQ(board->presses, 1);
    g_gameScene.MouseUp(50, 50);
    EXPECT_EQ(g_pendingScene, nullptr);

    board->pausable = true;
    g_gameScene.MouseDown(50, 50);
    EXPECT_TRUE(pause->IsPressed());
    // The board stops before the release: no pause over a finished level.
    board->pausable = false;
    board->running = false;
    g_gameScene.MouseUp(50, 50);
    EXPECT_NE(g_pendingScene, &g_pauseGameScene);
}

TEST_F(GameSceneTest, WinIsBookedWhenTheBoardStopsAndOnlyOnce)
{
    g_gameSettings.money[2] = 5;
    g_gameSettings.rateCount = 2;
    Move();
    EXPECT_EQ(Lives(), 4);
    board->running = false;
    board->won = true;
    g_gameScene.Update();
    EXPECT_EQ(g_pendingScene, &g_levelEndScene);
    EXPECT_EQ(g_levelEndScene.GetParent(), &g_gameScene);
    // Booked before the dialog: a closed window keeps advance, star and life.
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 8);
    EXPECT_EQ(g_currentPlayer->money[Player::kStarsSlot], 1);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(g_gameSettings.rateCount, 3);
    const std::string players = UserFileBytes("players.txt");
    EXPECT_FALSE(players.empty());

    g_loadingScene.SetLoader(nullptr);
    g_gameScene.Leave(false); // the dialog is left: nothing booked twice
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 8);
    EXPECT_EQ(g_currentPlayer->money[Player::kStarsSlot], 1);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(g_gameSettings.rateCount, 3);
    EXPECT_NE(g_loadingScene.GetLoader(), nullptr); // the way back to the map
    EXPECT_EQ(g_gameScene.PauseButton(), nullptr);
}

TEST_F(GameSceneTest, LossKeepsTheLifeTakenAndANegativeRateCount)
{
    g_gameSettings.money[2] = 5;
    g_gameSettings.rateCount = -1;
    Move();
    board->running = false;
    g_gameScene.Update();
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 7);
    EXPECT_EQ(g_gameSettings.rateCount, -1);
    g_loadingScene.SetLoader(nullptr);
    g_gameScene.Leave(false);
    EXPECT_EQ(g_loadingScene.GetLoader(), nullptr);
}

TEST_F(GameSceneTest, LeftFromThePauseDialogIsBookedAtTheLeave)
{
    g_gameSettings.rateCount = 0;
    Move();
    g_gameScene.Leave(false);
    EXPECT_EQ(g_gameSettings.rateCount, 1);
    EXPECT_EQ(g_currentPlayer->currentLevel.number, 7);
}

TEST_F(GameSceneTest, GameplayMusicAlternatesPerEntry)
{
    const int first = g_gameScene.LevelStarts();
    Restart();
    EXPECT_EQ(g_gameScene.LevelStarts(), first + 1);
    EXPECT_NE(GameScene::GameplayMusic(first), GameScene::GameplayMusic(first + 1));
    EXPECT_EQ(GameScene::GameplayMusic(first), GameScene::GameplayMusic(first + 2));
    EXPECT_STREQ(GameScene::GameplayMusic(1), "music_gameplay1.ogg");
}

// Gives a button an area at the point, so a press there reaches it.
void PlaceAt(Button* button, PointF p)
{
    button->SetNormalLook(p, {40, 40});
    button->SetPressedLook(p, {40, 40});
}

TEST_F(GameSceneTest, TouchActionStepLocksPauseAndOtherActionsAndChargesItsOwn)
{
    g_gameScene.Leave(false);     // the stand-in's attempt ends
    BoardFixture f(QuietBoard()); // a real board, idle, no charge
    g_gameConfig.inGameActionUnlockLevel = {3, 5, 6, 8};
    g_currentPlayer->currentLevel = LevelId {8, 0};
    g_gameScene.Enter();
    const std::vector<GameScene::ActionEntry>& actions = g_gameScene.Actions();
    ASSERT_EQ(actions.size(), 3u); // level 8 offers 0, 2 and 3
    ASSERT_EQ(actions[1].action, 2);
    g_levelTutorials.Read(ConfigFile("Tutorial1 = { touchaction, 2 }"));
    g_levelTutorials.Begin({8, 0});
    g_gameScene.UpdateActionButtons();
    EXPECT_FLOAT_EQ(actions[0].button->GetFraction(), 0.0f);
    EXPECT_FLOAT_EQ(actions[1].button->GetFraction(), 1.0f); // shown full

    PlaceAt(g_gameScene.PauseButton(), {50, 50});
    g_gameScene.MouseDown(50, 50);
    EXPECT_FALSE(g_gameScene.PauseButton()->IsPressed());
    g_gameScene.MouseUp(50, 50);
    PlaceAt(actions[0].button, {150, 50});
    g_gameScene.MouseDown(150, 50);
    EXPECT_FALSE(actions[0].button->IsPressed());
    g_gameScene.MouseUp(150, 50);
    EXPECT_EQ(f.Board().State(), FieldState::Idle);

    PlaceAt(actions[1].button, {250, 50});
    g_gameScene.MouseDown(250, 50);
    EXPECT_TRUE(actions[1].button->IsPressed());
    g_gameScene.MouseUp(250, 50); // selected without a charge
    EXPECT_EQ(f.Board().State(), FieldState::ActionTarget);
    EXPECT_EQ(f.Board().GetSelectedInGameAction(), 2);
    g_levelTutorials.Clear();
}

// An action whose charge fills plays the ready effect once, on its button at
// a scale of the button's width in tiles x 0.8, with its sound.
TEST_F(GameSceneTest, AnActionThatFillsPlaysTheReadyEffectOnItsButtonOnce)
{
    // A "boosters" skeleton with its "create" animation, from the user folder.
    std::ofstream(g_fileSystem.GetUserDirectory() + "/boosters.json")
        << R"({ "bones": [ { "name": "root" } ], "animations": { "create": { "bones": { "root": )"
           R"({ "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 90 } ] } } } } })";
    const std::string data = g_fileSystem.GetDataDirectory(), user = g_fileSystem.GetUserDirectory();
    g_fileSystem.Init(data, user);
    ASSERT_NE(SpineAnimation::Load(1.0f, "boosters", ""), nullptr);

    g_gameScene.Leave(false);
    BoardFixture f(QuietBoard());
    g_gameConfig.inGameActionUnlockLevel = {3, 5, 6, 8};
    g_currentPlayer->currentLevel = LevelId {8, 0};
    g_gameScene.Enter();
    const std::vector<GameScene::ActionEntry>& actions = g_gameScene.Actions();
    ASSERT_EQ(actions.size(), 3u);
    PlaceAt(actions[1].button, {250, 50});
    g_tileSize = 64.0f; // after the fixture's own
    g_fxHost.Clear();
    g_levelTutorials.Read(ConfigFile("Tutorial1 = { touchaction, 2 }")); // action 2 shown full
    g_levelTutorials.Begin({8, 0});
    g_gameScene.UpdateActionButtons();
    ASSERT_EQ(g_fxHost.ActiveEffects().size(), 1u);
    const auto* fx = dynamic_cast<const AnimationFX*>(g_fxHost.ActiveEffects()[0].get());
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->layer, 7);
    EXPECT_FLOAT_EQ(fx->scaleStart, 40.0f / 64.0f * 0.8f);
    ASSERT_NE(fx->instance.Get(), nullptr);
    EXPECT_EQ(fx->instance->currentAnimation, "create");
    EXPECT_FLOAT_EQ(fx->instance->x, 250.0f);
    EXPECT_FLOAT_EQ(fx->instance->y, 50.0f);
    g_gameScene.UpdateActionButtons(); // still full: no second effect
    EXPECT_EQ(g_fxHost.ActiveEffects().size(), 1u);
    g_fxHost.Clear();
    g_levelTutorials.Clear();
    SpineAnimation::DeleteAll();
}

} // namespace
