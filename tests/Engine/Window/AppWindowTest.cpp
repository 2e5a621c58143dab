/*
 * Tests the application window on SDL's video subsystem. It checks the opening size and fullscreen
 * switching, the custom cursor read from data/cursor.cur relative to the working directory, the
 * X11 class hint, and warning boxes that go to the window or are reported. The fixture starts
 * video for each test and skips the test when no display is available.
 */
#include "Window/AppWindow.h"
#include "Window/WarningBox.h"

#include "TestDiagnostics.h"
#include "TestMessageBoxes.h"
#include "TestPaths.h"

#include "Platform/Sdl/SdlWindow.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A 32 x 32 cursor file: one 32-bit entry, hotspot (1, 1), opaque white.
void WriteCursorFile(const std::string& path)
{
    std::vector<uint8_t> b = {0, 0, 2, 0, 1, 0, 32, 32, 0, 0, 1, 0, 1, 0};
    // Appends a 32-bit value lowest byte first.
    auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    const uint32_t imageSize = 40 + 32 * 32 * 4 + 4 * 32;
    put32(imageSize);
    put32(22);
    put32(40);
    put32(32);
    put32(64);
    b.push_back(1);
    b.push_back(0);
    b.push_back(32);
    b.push_back(0);
    for (int i = 0; i < 6; ++i)
        put32(0);
    // Every pixel is 0xFFFFFFFF, the opaque white of the heading.
    for (int i = 0; i < 32 * 32; ++i)
        put32(0xFFFFFFFFu);
    b.insert(b.end(), 4 * 32, 0);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // window reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no video driver the test is skipped, and SDL's reason is shown.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no display: " << SDL_GetError();
        // Set only after a successful start, so TearDown never quits a subsystem that was not
        // started.
        videoUp = true;
    }
    void TearDown() override
    {
        if (videoUp)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool videoUp = false;
};

} // namespace

TEST_F(AppWindowTest, OpensAtThreeQuartersOfTheScreenAndSwitchesModes)
{
    SDL_DisplayMode desktop {};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    AppWindow window;
    ASSERT_NE(window.GetWindowHandle(), nullptr);
    // No ".ini" beside the test program.
    EXPECT_EQ(window.GetClientWidth(), static_cast<int>(desktop.w * 0.75));
    EXPECT_EQ(window.GetClientHeight(), static_cast<int>(desktop.h * 0.75));
    EXPECT_EQ(SDL_GetWindowFlags(platform::ToSdlWindow(window.GetWindowHandle())) & SDL_WINDOW_OPENGL, SDL_WINDOW_OPENGL);
    window.Show();

    window.SetFullscreen(true);
    EXPECT_TRUE(window.IsFullscreen());
    const int fullWidth = window.GetClientWidth();
    // Only a lower bound is checked for the fullscreen width.
    EXPECT_GE(fullWidth, desktop.w * 3 / 4);
    window.SetFullscreen(true); // already: nothing
    EXPECT_EQ(window.GetClientWidth(), fullWidth);
    window.SetFullscreen(false);
    EXPECT_FALSE(window.IsFullscreen());
    // Leaving fullscreen restores the three-quarter size.
    EXPECT_EQ(window.GetClientWidth(), static_cast<int>(desktop.w * 0.75));
}

TEST_F(AppWindowTest, CursorSizeIsStoredUntilTheCustomCursorIsUsed)
{
    const std::string dir = testing_support::MakeTempDir("cursor");
    std::filesystem::create_directories(dir + "/data");
    WriteCursorFile(dir + "/data/cursor.cur");
    const std::string previous = std::filesystem::current_path().string();
    // The cursor path is relative, so the test runs from the temporary folder. The previous folder
    // is restored at the end.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    {
        AppWindow window;
        ASSERT_NE(window.GetWindowHandle(), nullptr);
        EXPECT_EQ(window.GetCursorSize(), 32);
        // Without a custom cursor, the size is only stored.
        window.SetCursorSize(64);
        EXPECT_EQ(window.GetCursorSize(), 64);
        EXPECT_FALSE(window.HasCustomCursor());
        window.SetCustomCursor(true);
        // SDL's offscreen driver has no colour cursors; the arrow stays then.
        if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen") {
            EXPECT_TRUE(window.HasCustomCursor());
            // Changing the size while the custom cursor is in use keeps that cursor.
            window.SetCursorSize(48);
            EXPECT_TRUE(window.HasCustomCursor());
        }
        window.SetCustomCursor(false);
        EXPECT_FALSE(window.HasCustomCursor());
        // A missing file leaves the arrow.
        std::filesystem::remove(dir + "/data/cursor.cur");
        window.SetCustomCursor(true);
        EXPECT_FALSE(window.HasCustomCursor());
        // So does a malformed one, reported with its path and the reason.
        std::ofstream(dir + "/data/cursor.cur", std::ios::binary) << std::string("\0\0\2\0\1\0garbage", 13);
        const std::string said = testing_support::CaptureReports([&] { window.SetCustomCursor(true); });
        // A rfind at position 0 that returns 0 is a starts-with check.
        EXPECT_EQ(said.rfind("Window: Can't load the cursor data/cursor.cur: ", 0), 0u) << said;
        EXPECT_EQ(said.back(), '\n') << said;
        EXPECT_FALSE(window.HasCustomCursor());
    }
    ASSERT_EQ(chdir(previous.c_str()), 0);
}

// The window's class names the game on X11 (WM_CLASS), instance and class
// name alike, before the window is shown.
TEST_F(AppWindowTest, ClassNameIsTheGames)
{
    AppWindow window;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in first.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(platform::ToSdlWindow(window.GetWindowHandle()), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    // Zeroed so that unset names stay null for the guards below.
    XClassHint hint {};
    ASSERT_NE(XGetClassHint(info.info.x11.display, info.info.x11.window, &hint), 0);
    const std::string name = hint.res_name ? hint.res_name : "(none)";
    const std::string classes = hint.res_class ? hint.res_class : "(none)";
    // The names returned by XGetClassHint are freed with XFree.
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(name, "Lanternvale 2");
    EXPECT_EQ(classes, "Lanternvale 2");
}

// A warning box (the level-load warning) belongs to the game's window; when
// no box can be shown, the caption, the text and the reason are reported and
// the game goes on.
TEST_F(AppWindowTest, WarningBoxesBelongToTheGameWindowOrAreReported)
{
    AppWindow window;
    ASSERT_NE(window.GetWindowHandle(), nullptr);
    // ShowWarningBox finds its owner through g_appWindow, which is cleared at the end so no later
    // test sees this destroyed window.
    g_appWindow = &window;
    // Records each box instead of showing it.
    testing_support::RecordingMessageBoxes boxes;
    ShowWarningBox("Level load warning", "one\ntwo");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].owner, window.GetWindowHandle());
    EXPECT_EQ(boxes.boxes[0].caption, "Level load warning");
    EXPECT_EQ(boxes.boxes[0].text, "one\ntwo");

    // Makes the next box fail with this reason.
    boxes.shows = false;
    boxes.failure = "Couldn't open X11 display";
    const std::string said =
        testing_support::CaptureReports([] { ShowWarningBox("Level load warning", "one\ntwo"); });
    // The report is the caption, a colon, the text, and the reason in parentheses, ending with a
    // newline.
    EXPECT_EQ(said, "Level load warning: one\ntwo (no message box could be shown: Couldn't open X11 display)\n");
    g_appWindow = nullptr;
}
