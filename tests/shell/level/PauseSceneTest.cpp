// The pause dialog over a stand-in level: continue, restart, map, and the
// sound and music switches saved at once.
#include "ShellFixture.h"
#include "TestDiagnostics.h"

#include "shell/loading/LevelLoader.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/MapLoader.h"
#include "shell/level/PauseGameScene.h"
#include "progress/SettingsFile.h"

#include "Files/FileSystem.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Sound/SoundManager.h"
#include "Text/StringScrambler.h"
#include "match3/levels/LevelRules.h"
#include "records/GameSettings.h"

#include <fstream>

namespace {

std::string Control(const std::string& name, const std::string& rect)
{
    return "<GUIControl>\n{\n   Name=" + name + "\n   Rect={" + rect + "}\n}\n";
}

// Stands in for the in-level scene: counts how often it is left.
class LevelStandIn : public BaseScene {
public:
    // A scene with the game scene's id that the pause dialog can take as its parent. It counts
    // each Leave and still runs BaseScene::Leave, so the base class's leaving happens as it would
    // for the real level.
    LevelStandIn() : BaseScene(SceneId::Game) { }
    void Leave(bool back) override
    {
        ++leaves;
        BaseScene::Leave(back);
    }
    int leaves = 0;
};

class PauseScene : public shell_test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        std::string layout = Control("cmn_mount", "268, 268, 1268, 1268");
        const char* buttons[] = {"button_play", "button_restart", "button_map", "rect_button_sound_off",
                                 "rect_button_music_off"};
        // The five buttons sit in one row, each 150 wide and 180 apart. Their left edges are 300,
        // 480, 660, 840 and 1020, so the last one ends at 1170, inside the 1536-wide screen set
        // below.
        int x = 300;
        for (const char* name : buttons) {
            layout += Control(name, std::to_string(x) + ", 900, " + std::to_string(x + 150) + ", 1050");
            x += 180;
        }
        StringScrambler::Scramble(layout);
        // The layout file is written before the file system is initialised on the data directory
        // and before the dialog is switched to.
        std::ofstream(m_dataDir + "/pause.desc", std::ios::binary) << layout;
        g_fileSystem.Init(m_dataDir, m_userDir);
        g_renderState.SetScreenSize(1536, 1536);
        LoadSettings();
        // Starts from EndReason::None, so the Play test can check that the reason stays unset and
        // the restart and map cases see only what their click sets.
        g_levelRules.result.endReason = EndReason::None;
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        g_pauseGameScene.SetParent(&level);
        g_pauseGameScene.SwitchTo();
        // The dialog runs forty updates before any test clicks it.
        for (int i = 0; i < 40; ++i)
            g_pauseGameScene.Update();
    }
    void TearDown() override
    {
        g_pauseGameScene.Leave(true);
        GUIRegistry::DeleteAll();
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        // The restart and map clicks leave a loader on the shared loading scene; clearing it keeps
        // that loader from reaching the next test.
        g_loadingScene.SetLoader(nullptr);
        ShellFixture::TearDown();
    }
    // ASSERT_NE in this void helper returns only from the helper, so a missing button fails the
    // test but the caller's later checks still run. The click is a press and a release at the
    // centre of the button's normal look.
    static void Click(const Button* button)
    {
        ASSERT_NE(button, nullptr);
        const PointF at = button->GetNormalLook().centre;
        g_pauseGameScene.MouseDown(at.x, at.y);
        g_pauseGameScene.MouseUp(at.x, at.y);
    }

    LevelStandIn level;
    // The stand-in layouts hold only the controls these tests use.
    testing_support::ExpectedErrors standInLayouts {{testing_support::kMissingLayoutControl}, testing_support::ExpectedErrors::kAnyNumber};
};

} // namespace

TEST_F(PauseScene, PlayReturnsToTheLevelWithoutLeavingIt)
{
    Click(g_pauseGameScene.GetPlayButton());
    EXPECT_EQ(g_pendingScene, &level);
    EXPECT_EQ(level.leaves, 0);
    EXPECT_EQ(g_levelRules.result.endReason, EndReason::None);
}

TEST_F(PauseScene, RestartAndMapLeaveTheLevelThroughTheLoadingScene)
{
    // Each case names a button getter by member pointer, the end reason its click must set, and
    // whether the loading scene must get a LevelLoader (restart) rather than another loader (map).
    const struct {
        const char* what;
        Button* (PauseGameScene::*button)() const;
        EndReason reason;
        bool levelLoader;
    } cases[] = {
        {"restart", &PauseGameScene::GetRestartButton, EndReason::Restarted, true},
        {"map", &PauseGameScene::GetMapButton, EndReason::LeftToMap, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level.leaves = 0;
        g_pauseGameScene.SetParent(&level);
        Click((g_pauseGameScene.*c.button)());
        EXPECT_EQ(g_pendingScene, &g_loadingScene);
        EXPECT_EQ(g_levelRules.result.endReason, c.reason);
        BaseLoader* loader = g_loadingScene.GetLoader();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(dynamic_cast<LevelLoader*>(loader) != nullptr, c.levelLoader);
        // The switch to the loading scene leaves the dialog, and with it the level.
        g_pauseGameScene.Leave(false);
        EXPECT_EQ(level.leaves, 1);
        g_pendingScene = nullptr;
        g_currentScene = nullptr;
        g_pauseGameScene.SetParent(&level);
        g_pauseGameScene.SwitchTo();
        g_pauseGameScene.Update();
    }
}

TEST_F(PauseScene, SoundAndMusicSwitchesAreSavedAtOnce)
{
    Click(g_pauseGameScene.GetSoundButton());
    EXPECT_FALSE(g_gameSettings.sound);
    EXPECT_FALSE(g_soundEnabled);
    // The settings file is read straight after the click, so the click itself must have written
    // it.
    EXPECT_NE(ReadUserFile("settings.txt").find("Sound=0"), std::string::npos);

    Click(g_pauseGameScene.GetMusicButton());
    EXPECT_FALSE(g_gameSettings.music);
    EXPECT_FALSE(g_musicEnabled);
    EXPECT_NE(ReadUserFile("settings.txt").find("Music=0"), std::string::npos);

    // The second pair of clicks switches both back on; only the sound line is checked in the file.
    Click(g_pauseGameScene.GetSoundButton());
    Click(g_pauseGameScene.GetMusicButton());
    EXPECT_TRUE(g_soundEnabled);
    EXPECT_TRUE(g_musicEnabled);
    EXPECT_NE(ReadUserFile("settings.txt").find("Sound=1"), std::string::npos);
}
