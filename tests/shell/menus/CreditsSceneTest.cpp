// The credits dialog: "credits.txt" into image, text, scaled text and blank
// lines; the list's layout, scroll limits, automatic scroll and dragging.
#include "MenuFixture.h"

#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "GUI/Button.h"
#include "Texture/Texture.h"
#include "Texture/TextureCache.h"
#include "shell/menus/CreditsScene.h"

#include "TestPaths.h"

#include <clocale>
#include <filesystem>
#include <memory>
#include <string>

namespace menus_test {

using shell_test::MenuFixture;

// Fixture for the credits tests; it puts the process locale back to C after each test, because the
// parsing test switches it to German.
class CreditsScene : public MenuFixture {
protected:
    void TearDown() override
    {
        // This runs before the base teardown so that later tests parse scales in the C locale
        // again.
        std::setlocale(LC_ALL, "C");
        MenuFixture::TearDown();
    }
    // The dialog current at once over the map (activated now, no frame run).
    static void Show(BaseScene& parent)
    {
        // With no current scene, SwitchTo makes the dialog current at once, which the two asserts
        // then check.
        g_currentScene = nullptr;
        g_creditsScene.SetParent(&parent);
        g_creditsScene.SwitchTo();
        ASSERT_EQ(g_currentScene, &g_creditsScene);
        ASSERT_NE(g_creditsScene.GetList(), nullptr);
    }
    // n text lines of the given height in a control with that clip.
    static std::unique_ptr<CreditsControl> MakeList(int n, float height, const RectF& clip, float top)
    {
        auto list = std::make_unique<CreditsControl>(nullptr, clip, top);
        // Default lines are empty text lines, so each one is as high as the given height.
        list->SetLines(std::vector<CreditsLine>(static_cast<std::size_t>(n)), height);
        return list;
    }
};

TEST_F(CreditsScene, LinesParseIntoTextScaledTextBlanksAndImages)
{
    // Registering the logo in the texture cache with a known 200 x 100 size lets a line naming it
    // parse as an image with a size to lay out.
    Texture* logo = g_textureCache.GetOrCreate("credits_test_logo.png");
    logo->imageWidth = 200;
    logo->imageHeight = 100;
    // Scales are read in the C locale whatever the process locale is.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Each case gives the raw line, the text and scale expected after parsing, and whether it
    // becomes an image. A scale needs a space after it ("%2Thanks" keeps its text), blank lines
    // get 0.5, and scales that are unreadable, infinite or negative give 0.
    const struct {
        std::u16string line;
        std::u16string text;
        float scale;
        bool image;
    } cases[] = {
        {u"%1.5 Thanks", u"Thanks", 1.5f, false},
        {u"%1.5   Thanks  ", u"Thanks", 1.5f, false},
        {u"%2Thanks", u"%2Thanks", 2.0f, false},
        {u"Plain text", u"Plain text", 1.0f, false},
        {u"", u"", 0.5f, false},
        {u"%abc Thanks", u"Thanks", 0.0f, false},
        {u"%inf Thanks", u"Thanks", 0.0f, false},
        {u"%-2 Thanks", u"Thanks", 0.0f, false},
        {u"credits_test_logo.png", u"", 1.0f, true},
    };
    std::vector<std::u16string> lines;
    for (const auto& c : cases)
        lines.push_back(c.line);
    const std::vector<CreditsLine> parsed = ParseCreditsLines(lines);
    ASSERT_EQ(parsed.size(), std::size(cases));
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        // The trace narrows each UTF-16 unit to char, which is enough for these ASCII cases.
        SCOPED_TRACE(std::string(cases[i].line.begin(), cases[i].line.end()));
        EXPECT_EQ(parsed[i].text, cases[i].text);
        EXPECT_FLOAT_EQ(parsed[i].textScale, cases[i].scale);
        EXPECT_EQ(parsed[i].image != nullptr, cases[i].image);
    }

    // Sizes: text lines one line high; the 200 x 100 image as wide as the
    // 400-wide clip, so 200 high; an image of unknown size takes no height.
    Texture* unknown = g_textureCache.GetOrCreate("credits_test_unknown.png");
    // The blank line and the unknown image show how empty text and a size of zero are laid out.
    std::vector<CreditsLine> sized = ParseCreditsLines({u"%1.5 Thanks", u"credits_test_logo.png", u"", u"credits_test_unknown.png"});
    ASSERT_EQ(sized[3].image, unknown);
    // Clip from x 100 to 500 (400 wide) with the list's top at y 70.
    CreditsControl list(nullptr, {100, 50, 500, 350}, 70);
    list.SetLines(sized, 40.0f);
    // Heights, widths and positions are only checked after Update.
    list.Update();
    const std::vector<CreditsLine>& out = list.GetLines();
    EXPECT_FLOAT_EQ(out[0].height, 40.0f);
    EXPECT_FLOAT_EQ(out[1].height, 200.0f);
    EXPECT_FLOAT_EQ(out[2].height, 40.0f);
    EXPECT_FLOAT_EQ(out[3].height, 0.0f);
    EXPECT_FLOAT_EQ(out[0].width, 400.0f);
    // Positions stack from the top: 70, then 70 + 40 = 110, then 110 + 200 = 310.
    EXPECT_FLOAT_EQ(out[0].y, 70.0f);
    EXPECT_FLOAT_EQ(out[1].y, 110.0f);
    EXPECT_FLOAT_EQ(out[2].y, 310.0f);
    EXPECT_FLOAT_EQ(out[1].x, 100.0f);
}

TEST_F(CreditsScene, ScrollStopsAtTheEndAndAShortListStaysAtItsTop)
{
    const RectF clip {0, 100, 400, 400};     // 300 high
    // 10 lines of 50 give 500 of content in a clip 300 high, starting 120 - 100 = 20 below the
    // clip's top.
    auto tall = MakeList(10, 50, clip, 120); // top offset 20
    EXPECT_FLOAT_EQ(tall->GetScroll(), 20.0f);
    // The lowest scroll puts the content's bottom at 100 + s + 500 = 400, so s = -200.
    tall->ScrollBy(-1000.0f);
    EXPECT_FLOAT_EQ(tall->GetScroll(), -200.0f) << "the last line's bottom on the clip's bottom";
    tall->ScrollBy(5000.0f);
    EXPECT_FLOAT_EQ(tall->GetScroll(), 20.0f);

    // 4 lines make 200 of content, which fits in the 300 clip, so scrolling up is clamped back to
    // 20.
    auto shorter = MakeList(4, 50, clip, 120);
    shorter->ScrollBy(-100.0f);
    EXPECT_FLOAT_EQ(shorter->GetScroll(), 20.0f);
}

TEST_F(CreditsScene, DragInsideTheClipMovesTheListAndTakesNoEvent)
{
    // 20 lines of 50 make the lowest scroll 300 - 1000 = -700, so the -40 below is not clamped.
    auto list = MakeList(20, 50, {0, 100, 400, 400}, 100);
    EXPECT_FALSE(list->MouseDown(200, 300));
    EXPECT_TRUE(list->IsDragging());
    // Moving from y 300 to y 260 scrolls by -40 from a top offset of 0.
    EXPECT_FALSE(list->MouseMove(200, 260));
    EXPECT_FLOAT_EQ(list->GetScroll(), -40.0f);
    EXPECT_FALSE(list->MouseUp(200, 260));
    EXPECT_FALSE(list->IsDragging());
    // A press outside the clip drags nothing.
    list->MouseDown(200, 450);
    list->MouseMove(200, 300);
    EXPECT_FLOAT_EQ(list->GetScroll(), -40.0f);
}

TEST_F(CreditsScene, TheSampleFileLoadsAndAMissingOneGivesAnEmptyList)
{
    Show(map);
    const std::vector<CreditsLine>& lines = g_creditsScene.GetList()->GetLines();
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0].text, u"Pinecone");
    EXPECT_FLOAT_EQ(lines[0].textScale, 1.5f);
    EXPECT_TRUE(lines[1].text.empty() && lines[1].image == nullptr);
    ASSERT_NE(lines[2].image, nullptr);
    EXPECT_EQ(lines[2].image->GetName(), "credits_logo.png");
    // Leaving the dialog and clearing the current scene lets Show activate it again from scratch.
    g_creditsScene.Leave(false);
    g_currentScene = nullptr;

    // The same layouts without the file.
    const std::string bare = testing_support::MakeTempDir("credits-bare");
    for (const char* name : {"common.desc", "common.colors", "credits.desc", "credits.colors"})
        std::filesystem::copy_file(m_dataDir + "/" + name, bare + "/" + name);
    g_fileSystem.Init(bare, m_userDir);
    Show(map);
    EXPECT_TRUE(g_creditsScene.GetList()->GetLines().empty());
}

TEST_F(CreditsScene, AutoScrollStartsAfterASecondStopsOnAPressAndRestartsOnRelease)
{
    Show(map);
    CreditsControl* list = g_creditsScene.GetList();
    const float top = list->GetScroll();
    // Nine frames of 100 ms are 900 ms, still short of the one-second delay.
    Frames(9, 100.0f);
    EXPECT_FALSE(g_creditsScene.IsAutoScrolling());
    EXPECT_FLOAT_EQ(list->GetScroll(), top) << "no scroll before 1000 ms";
    Frames(1, 100.0f);
    EXPECT_TRUE(g_creditsScene.IsAutoScrolling());
    // The frame that reaches 1000 ms already scrolls by that frame's share of half a tile.
    EXPECT_FLOAT_EQ(list->GetScroll(), top - g_tileSize * 0.5f * 100.0f / 1000.0f);

    // Half a tile per second.
    const float before = list->GetScroll();
    // Ten frames of 100 ms make one second, which is half a tile of scroll.
    Frames(10, 100.0f);
    EXPECT_NEAR(list->GetScroll(), before - g_tileSize * 0.5f, 1e-3);

    const RectF clip = list->GetClip();
    const PointF inside {(clip.x0 + clip.x1) / 2, (clip.y0 + clip.y1) / 2};
    // A press inside the clip stops the automatic scroll and starts a drag.
    g_creditsScene.MouseDown(inside.x, inside.y);
    EXPECT_FALSE(g_creditsScene.IsAutoScrolling());
    const float held = list->GetScroll();
    Frames(5, 100.0f);
    EXPECT_FLOAT_EQ(list->GetScroll(), held);
    g_creditsScene.MouseMove(inside.x, inside.y - 30);
    EXPECT_FLOAT_EQ(list->GetScroll(), held - 30);
    g_creditsScene.MouseUp(inside.x, inside.y - 30);
    EXPECT_TRUE(g_creditsScene.IsAutoScrolling()) << "at once, without the delay";
    // Neither the drag nor the release asks for a scene change.
    EXPECT_EQ(g_pendingScene, nullptr);

    // The close button queues the map as the next scene.
    Click(static_cast<const Button*>(g_creditsScene.GetCloseButton()));
    EXPECT_EQ(g_pendingScene, &map);
}

} // namespace menus_test
