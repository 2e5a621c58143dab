/*
 * Checks two functions. ComputeWindowedRect turns a screen size, whether the executable path is
 * known and an ini width and height into a centred client rectangle. IniPathForExecutable names
 * the ini file after the executable. Each table row is checked against every field of the result,
 * including the refusal flag that marks an ini size no window can have.
 */
#include "Window/WindowGeometry.h"

#include <gtest/gtest.h>

TEST(WindowGeometry, WindowedRectFromScreenAndIni)
{
    // One row holds the screen size, the executable flag and the ini size, then the expected
    // client size and top-left corner. The corner is (screen − client) / 2, for example (1920 −
    // 1024) / 2 = 448 and (1080 − 768) / 2 = 156, and it goes negative when the window is larger
    // than the screen.
    struct Case {
        const char* what;
        int screenW, screenH;
        bool exeKnown;
        int iniW, iniH;
        int width, height, left, top;
        // Defaults to false, so only the rows after the diagnostic comment expect a refusal.
        bool refused = false;
    } cases[] = {
        {"no ini: three quarters", 1920, 1080, true, 0, 0, 1440, 810, 240, 135},
        {"both ini values", 1920, 1080, true, 1024, 768, 1024, 768, 448, 156},
        {"ini height 0", 1920, 1080, true, 1024, 0, 1440, 810, 240, 135},
        {"ini width negative", 1920, 1080, true, -5, 700, 1440, 810, 240, 135},
        {"larger than the screen", 1920, 1080, true, 2560, 1440, 2560, 1440, -320, -180},
        {"no executable path, landscape", 1920, 1080, false, 0, 0, 729, 972, 595, 54},
        {"no executable path, portrait", 1080, 1920, false, 0, 0, 1026, 1368, 27, 276},
        {"Xvfb screen", 1280, 800, true, 0, 0, 960, 600, 160, 100},
        // Sizes no window can have fall back to the default, flagged for a diagnostic.
        {"wider than any window", 1920, 1080, true, 16385, 768, 1440, 810, 240, 135, true},
        {"taller than any window", 1920, 1080, true, 1024, 100000, 1440, 810, 240, 135, true},
        {"a 1 x 1 window", 1920, 1080, true, 1, 1, 1440, 810, 240, 135, true},
        {"below the minimum height", 1920, 1080, true, 800, 239, 1440, 810, 240, 135, true},
        {"the smallest window", 1920, 1080, true, 320, 240, 320, 240, 800, 420},
        {"the largest window", 1920, 1080, true, 16384, 16384, 16384, 16384, -7232, -7652},
    };
    for (const Case& c : cases) {
        const WindowedRect r = ComputeWindowedRect(c.screenW, c.screenH, c.exeKnown, c.iniW, c.iniH);
        EXPECT_EQ(r.clientWidth, c.width) << c.what;
        EXPECT_EQ(r.clientHeight, c.height) << c.what;
        EXPECT_EQ(r.left, c.left) << c.what;
        EXPECT_EQ(r.top, c.top) << c.what;
        // Right and bottom must agree with the corner and the size, so a change to one field alone
        // is caught.
        EXPECT_EQ(r.right - r.left, c.width) << c.what;
        EXPECT_EQ(r.bottom - r.top, c.height) << c.what;
        EXPECT_EQ(r.iniSizeRefused, c.refused) << c.what;
    }
}

// An ini that names a width or a height but no usable size: one side
// missing, 0, negative or past the int range (read as its limit) is refused
// and reported, not silently replaced.
TEST(WindowGeometry, AGivenSizeThatIsNoWindowSizeIsRefused)
{
    const struct {
        int iniW, iniH;
        bool refused;
    } cases[] = {{1024, 0, true}, {0, 768, true}, {0, 0, true}, {-2147483647 - 1, 600, true}, {2147483647, 600, true}, {1, 1, true}, {1024, 768, false}};
    for (const auto& c : cases) {
        // The sixth argument says the ini named the keys. With it true even 0 x 0 is refused,
        // while the final check passes false for a file without the keys.
        const WindowedRect r = ComputeWindowedRect(1920, 1080, true, c.iniW, c.iniH, true);
        EXPECT_EQ(r.iniSizeRefused, c.refused) << c.iniW << " x " << c.iniH;
        EXPECT_EQ(r.clientWidth, c.refused ? 1440 : 1024);
    }
    EXPECT_FALSE(ComputeWindowedRect(1920, 1080, true, 0, 0, false).iniSizeRefused); // no ini keys
}

TEST(WindowGeometry, IniFileIsNamedLikeTheExecutable)
{
    // Only the last path component loses its extension: a dot in a directory name stays, and a
    // name without an extension just gains ".ini".
    EXPECT_EQ(IniPathForExecutable("/opt/game/pinecone"), "/opt/game/pinecone.ini");
    EXPECT_EQ(IniPathForExecutable("/opt/game.d/pinecone.bin"), "/opt/game.d/pinecone.ini");
    EXPECT_EQ(IniPathForExecutable("/opt/v1.2/pinecone"), "/opt/v1.2/pinecone.ini");
    EXPECT_EQ(IniPathForExecutable("pinecone"), "pinecone.ini");
}
