// The settings dialog over a stand-in map on the sample layouts: the switches
// saved at once, the game mode by its rectangles, the credits opened for the
// map.
#include "MenuFixture.h"

#include <gmock/gmock.h>

#include "GUI/Button.h"
#include "Sound/SoundManager.h"
#include "records/GameSettings.h"
#include "shell/menus/CreditsScene.h"
#include "shell/menus/SettingsScene.h"

// The suite is named after the scene; inside this namespace the name means
// the fixture.
namespace menus_test {

using shell_test::MenuFixture;

// Each test starts with the settings dialog opened over the fixture's map, after the shared menu
// set-up; Mount reads one named control of the dialog's layout.
class SettingsScene : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        OpenOver(g_settingsScene, map);
    }
    // A missing control fails the test with its name but still returns an empty control, so the
    // caller can read its rect without dereferencing null.
    const GUIControl& Mount(const char* name)
    {
        const GUIControl* control = g_settingsScene.FindControl(name);
        EXPECT_NE(control, nullptr) << name;
        // Static, so the returned reference stays valid after the call.
        static GUIControl none;
        return control ? *control : none;
    }
};

TEST_F(SettingsScene, SoundOffClicksStopsTheSamplesAndSaves)
{
    g_soundManager.LoadSample("m3_shuffle_field.ogg");
    const int32_t playing = g_soundManager.PlaySample("m3_shuffle_field.ogg");
    ASSERT_GT(playing, 0);
    Frames(3);
    // Cleared so that after the click the only recorded sample is the one the button itself plays.
    sound->playedSamples.clear();

    Click(g_settingsScene.GetSoundButton());
    EXPECT_FALSE(g_gameSettings.sound);
    EXPECT_FALSE(g_soundEnabled);
    // The click sounded: sound was still on when the button took it.
    ASSERT_EQ(sound->playedSamples.size(), 1u);
    EXPECT_EQ(sound->playedSamples[0], g_soundManager.SampleHandle("click.ogg"));
    // The sample that was already playing has its channel stopped when sound goes off.
    EXPECT_THAT(sound->stoppedChannels, testing::Contains(playing));
    // The setting is written to the user file at the click, with no separate save step.
    EXPECT_NE(ReadUserFile("settings.txt").find("Sound=0"), std::string::npos);
    EXPECT_FALSE(g_settingsScene.GetSoundButton()->IsOn());

    Frames(3);
    // Back on: sound is still off when the button takes this click, so no click sample plays and
    // the count stays at one.
    Click(g_settingsScene.GetSoundButton());
    EXPECT_TRUE(g_gameSettings.sound);
    EXPECT_TRUE(g_soundEnabled);
    EXPECT_EQ(sound->playedSamples.size(), 1u) << "turning sound on makes no click";
    EXPECT_NE(ReadUserFile("settings.txt").find("Sound=1"), std::string::npos);
    EXPECT_TRUE(g_settingsScene.GetSoundButton()->IsOn());
}

TEST_F(SettingsScene, MusicOffStopsTheTrackAndOnRestartsIt)
{
    g_soundManager.PlayMusic("music_menu.ogg", 0.0f);
    const int32_t track = g_soundManager.CurrentMusic();
    ASSERT_GT(track, 0);
    // Cleared so the restart after the second click is the only play on record.
    sound->playedMusic.clear();

    Click(g_settingsScene.GetMusicButton());
    EXPECT_FALSE(g_musicEnabled);
    EXPECT_THAT(sound->stoppedMusic, testing::Contains(track));
    EXPECT_NE(ReadUserFile("settings.txt").find("Music=0"), std::string::npos);

    Click(g_settingsScene.GetMusicButton());
    EXPECT_TRUE(g_musicEnabled);
    // Turning music back on restarts the same track handle exactly once.
    EXPECT_EQ(sound->playedMusic, std::vector<int32_t>({track}));
    EXPECT_NE(ReadUserFile("settings.txt").find("Music=1"), std::string::npos);
}

TEST_F(SettingsScene, ModeRectanglesChooseTheModeAndTheFirstWinsOnASharedEdge)
{
    const PointF o = g_settingsScene.GetMountOffset();
    const RectF time = Mount("rect_mode_time_mount").rect;
    const RectF moves = Mount("rect_mode_moves_mount").rect;
    const RectF relax = Mount("rect_mode_relax_mount").rect;
    ASSERT_EQ(time.y1, moves.y0) << "the sample layout's rows share their edges";
    // Every click is at the horizontal centre of the time rectangle, moved by the mount offset
    // like each y, so only y picks the row.
    const float x = (time.x0 + time.x1) / 2 + o.x;
    const struct {
        const char* what;
        float y;
        GameMode mode;
        const char* saved;
    } cases[] = {
        {"inside relax", (relax.y0 + relax.y1) / 2 + o.y, GameMode::Relax, "LevelCondition=2"},
        {"edge of time and moves", time.y1 + o.y, GameMode::Time, "LevelCondition=1"},
        {"edge of moves and relax", moves.y1 + o.y, GameMode::Moves, "LevelCondition=0"},
    };
    // On a shared edge both rectangles hold the point and the earlier one wins: with time at y 100
    // to 140 and moves at 140 to 180, y 140 gives Time. The cases run in order and leave Moves,
    // which the outside click must keep.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickAt({x, c.y});
        EXPECT_EQ(g_gameSettings.levelCondition, c.mode);
        EXPECT_NE(ReadUserFile("settings.txt").find(c.saved), std::string::npos);
    }
    // Outside every rectangle: nothing changes, nothing is written.
    const std::string before = FileVersion("settings.txt");
    // Five pixels below the relax rectangle, outside all three; comparing the file's version shows
    // no write.
    ClickAt({x, relax.y1 + o.y + 5});
    EXPECT_EQ(g_gameSettings.levelCondition, GameMode::Moves);
    EXPECT_EQ(FileVersion("settings.txt"), before);
}

TEST_F(SettingsScene, CustomCursorIsSaved)
{
    ASSERT_FALSE(g_gameSettings.customCursor);
    EXPECT_FALSE(g_settingsScene.GetCursorButton()->IsOn());
    Click(g_settingsScene.GetCursorButton());
    EXPECT_TRUE(g_gameSettings.customCursor);
    EXPECT_TRUE(g_settingsScene.GetCursorButton()->IsOn());
    EXPECT_NE(ReadUserFile("settings.txt").find("CustomCursor=1"), std::string::npos);
}

TEST_F(SettingsScene, CreditsOpenedByInfoCloseToTheMap)
{
    Click(g_settingsScene.GetInfoButton());
    // The credits take the map, not the settings, as their parent, so closing them goes straight
    // back to the map.
    EXPECT_EQ(g_pendingScene, &g_creditsScene);
    EXPECT_EQ(g_creditsScene.GetParent(), &map);
    // Up to 40 frames for the switch to finish and the credits to become active; the bound stops a
    // stuck transition from hanging the test.
    for (int i = 0; i < 40 && !(g_currentScene == &g_creditsScene && g_creditsScene.GetState() == SceneState::Active);
         ++i)
        Frames(1);
    ASSERT_EQ(g_currentScene, &g_creditsScene);
    EXPECT_EQ(g_settingsScene.GetParent(), nullptr) << "the settings were left";
    EXPECT_EQ(g_settingsScene.GetSoundButton(), nullptr);

    Click(static_cast<const Button*>(g_creditsScene.GetCloseButton()));
    EXPECT_EQ(g_pendingScene, &map);
    const int before = map.activations;
    for (int i = 0; i < 40 && g_currentScene != &map; ++i)
        Frames(1);
    EXPECT_EQ(g_currentScene, &map);
    EXPECT_EQ(map.activations, before + 1);
}

TEST_F(SettingsScene, CloseReturnsToTheMap)
{
    Click(static_cast<const Button*>(g_settingsScene.GetCloseButton()));
    EXPECT_EQ(g_pendingScene, &map);
}

} // namespace menus_test
