// The quit and rate dialogs over a stand-in map: their buttons from sample
// layouts, what each answer does and what is saved.
#include "ShellFixture.h"
#include "TestDiagnostics.h"

#include "../../Engine/Sound/FakeSoundHost.h"
#include "shell/menus/QuitRateScenes.h"

#include "Files/FileSystem.h"
#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "GUI/GUIRegistry.h"
#include "Platform/WindowMessages.h"
#include "Render/RenderState.h"
#include "Sound/SoundManager.h"
#include "Text/StringScrambler.h"
#include "Texture/TextureCache.h"
#include "records/GameSettings.h"
#include "progress/SettingsFile.h"

#include <fstream>

namespace {

// Builds one layout entry as text; Control("a", "1, 2, 3, 4") gives a <GUIControl> block with
// Name=a and Rect={1, 2, 3, 4}.
std::string Control(const std::string& name, const std::string& rect)
{
    return "<GUIControl>\n{\n   Name=" + name + "\n   Rect={" + rect + "}\n}\n";
}

// A bare BaseScene with SceneId::Map, used as the dialogs' parent and as the scene that a No
// answer or a star click returns to.
class MapStandIn : public BaseScene {
public:
    MapStandIn() : BaseScene(SceneId::Map) { }
};

class QuitRateScenes : public shell_test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The quit dialog's layout: a mount, yes and no buttons side by side, and a text area
        // above them.
        WriteLayout("common.desc", Control("cmn_mount", "268, 268, 1268, 1268") +
                                       Control("rect_button_yes", "300, 900, 700, 1100") +
                                       Control("rect_button_no", "800, 900, 1200, 1100") +
                                       Control("rect_text", "300, 300, 1200, 800"));
        std::string stars = Control("lg_mount", "268, 268, 1268, 1268");
        // Five stars 150 wide and 200 apart on one line: star 3 spans x 600 to 750 at y 900 to
        // 1050.
        for (int n = 1; n <= 5; ++n)
            stars += Control("star" + std::to_string(n), std::to_string(200 * n) + ", 900, " +
                                                             std::to_string(200 * n + 150) + ", 1050");
        WriteLayout("levelgoal.desc", stars);
        // The file system is pointed at the data directory once both layouts are written there.
        g_fileSystem.Init(m_dataDir, m_userDir);
        g_renderState.SetScreenSize(1536, 1536);
        platform::g_messagePump.Reset();
        // No scene is current or pending, so Open starts each test from the same point.
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }
    void TearDown() override
    {
        // The dialogs are globals: they forget their buttons for the next test.
        g_quitGameScene.Leave(false);
        g_rateGameScene.Leave(false);
        GUIRegistry::DeleteAll();
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        // Tests point the sound host at a local FakeSoundHost that dies with the test, so the
        // global is cleared here.
        g_soundHost = nullptr;
        platform::g_messagePump.Reset();
        ShellFixture::TearDown();
    }
    void WriteLayout(const std::string& name, std::string text)
    {
        // The text is written as StringScrambler::Scramble leaves it, not as plain text.
        StringScrambler::Scramble(text);
        std::ofstream(m_dataDir + "/" + name, std::ios::binary) << text;
    }
    // Opens the dialog over the map and lets it come in.
    void Open(BaseScene& dialog)
    {
        // Current at once, with the map beneath as its parent.
        g_currentScene = nullptr;
        dialog.SetParent(&map);
        dialog.SwitchTo();
        ASSERT_EQ(g_currentScene, &dialog);
        for (int i = 0; i < 40; ++i)
            dialog.Update();
    }
    // A click at the centre of the button.
    static void Click(BaseScene& scene, const Button* button)
    {
        ASSERT_NE(button, nullptr);
        // Press and release both land on the centre of the button's normal look.
        const PointF at = button->GetNormalLook().centre;
        scene.MouseDown(at.x, at.y);
        scene.MouseUp(at.x, at.y);
    }
    bool QuitPosted()
    {
        platform::WindowMessage message;
        // Reads messages until the pump has none, answering true at the first Quit.
        while (platform::g_messagePump.Peek(&message))
            if (message.kind == platform::MessageKind::Quit)
                return true;
        return false;
    }

    MapStandIn map;
    // The stand-in layouts hold only the controls these tests use.
    testing_support::ExpectedErrors standInLayouts {{testing_support::kMissingLayoutControl}, testing_support::ExpectedErrors::kAnyNumber};
};

} // namespace

TEST_F(QuitRateScenes, QuitYesPausesTheAudioAndPostsTheQuitMessage)
{
    FakeSoundHost host;
    g_soundHost = &host;
    Open(g_quitGameScene);
    Click(g_quitGameScene, g_quitGameScene.GetYesButton());
    // Exactly one pause reached the fake host.
    EXPECT_EQ(host.pauses, 1);
    EXPECT_TRUE(QuitPosted());
    EXPECT_FALSE(UserFileExists("settings.txt")); // nothing is saved at exit
}

TEST_F(QuitRateScenes, QuitNoReturnsToTheMap)
{
    Open(g_quitGameScene);
    Click(g_quitGameScene, g_quitGameScene.GetNoButton());
    EXPECT_EQ(g_pendingScene, &map);
    EXPECT_FALSE(QuitPosted());
}

TEST_F(QuitRateScenes, RateOpeningRestartsTheCounterAndSavesIt)
{
    LoadSettings(); // saves only follow a read
    // A count of 5 before opening shows that opening resets it to 0.
    g_gameSettings.rateCount = 5;
    Open(g_rateGameScene);
    EXPECT_EQ(g_gameSettings.rateCount, 0);
    // The saved settings file holds the reset count.
    EXPECT_NE(ReadUserFile("settings.txt").find("RateCount=0"), std::string::npos);
}

TEST_F(QuitRateScenes, RateStarsDecideWhetherToAskAgain)
{
    const struct {
        int star;
        int rateCount;
    } cases[] = {{1, 0}, {3, 0}, {4, -1}, {5, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("star " + std::to_string(c.star));
        Open(g_rateGameScene);
        Click(g_rateGameScene, g_rateGameScene.GetStarButton(c.star));
        EXPECT_EQ(g_gameSettings.rateCount, c.rateCount);
        EXPECT_EQ(g_pendingScene, &map);
        // Each case leaves the dialog and clears the scene globals, so the next case opens it
        // afresh.
        g_rateGameScene.Leave(true);
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
    }
}
