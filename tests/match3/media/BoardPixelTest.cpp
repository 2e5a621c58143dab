// Sample levels drawn by the real renderer at 1280 x 800, the board idle:
// level006's screenshot goes to <build>/screenshots/board_level006.png and
// every chip shows its own colour at its centre; level011's fixed colours
// are read back cell by cell.
#include "SampleScreenTest.h"
#include "TestGLRender.h"

#include "match3/media/BoardLoad.h"
#include "match3/media/BoardResources.h"
#include "match3/media/BoardTextures.h"
#include "CRuntime.h"
#include "match3/media/ChipGraphics.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "match3/levels/LevelRules.h"
#include "match3/field/Match3Field.h"
#include "match3/field/Obstacle.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "match3/selfplay/SelfPlay.h"
#include "SpineAnimation/SpineAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

// The screen size the board is drawn at; the board is centred on half of each, (640, 400), and
// Patch uses these bounds to keep its reads inside the read-back buffer.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// Each test loads a level, runs frames until the board is idle, draws one frame and then samples
// the read-back pixels at cell centres.
class BoardPixels : public testing_support::SampleScreenTest {
protected:
    BoardPixels() : SampleScreenTest(kWidth, kHeight, "game.ani", "board-pixels") { }
    void SetUp() override
    {
        SampleScreenTest::SetUp();
        if (!Ready())
            return;
        // Startup resources load only after the base setup reports Ready; level resources wait for
        // StartIdle, which loads them after the level's rules.
        board_load::LoadStartupResources();
    }
    void TearDown() override
    {
        // Resources are released before the base teardown, the reverse of SetUp's order.
        board_load::UnloadResources();
        SampleScreenTest::TearDown();
    }

    // The level started on a board centred on the screen and run until idle.
    Match3Field& StartIdle(const std::string& level)
    {
        // A fixed seed makes the level's random chips the same on every run, so the per-cell
        // colour checks see the same board each time.
        crt::srand(6);
        EXPECT_TRUE(g_levelRules.Load(level));
        board_load::LoadLevelResources();
        Match3Field& board = self_play::StartLevel(false, {kWidth / 2.0f, kHeight / 2.0f});
        // At most 600 frames of 16 ms, 9.6 seconds of game time, for the start of the level to
        // settle; the loop stops on the first idle frame.
        for (int frame = 0; frame < 600 && board.State() != FieldState::Idle; ++frame)
            Frame(16.0f);
        EXPECT_EQ(FieldState::Idle, board.State());
        Frame(16.0f);
        return board;
    }

    static void Frame(float ms)
    {
        // Frame only advances the game: the global frame time first, then rules, skeleton
        // animations and effects; Draw does the drawing.
        g_frameTime = ms;
        g_levelRules.Update();
        SpineAnimation::UpdateAll();
        g_fxHost.Update();
    }

    void Draw(Match3Field& board)
    {
        g_renderState.BeginFrame();
        board.Render();
        RenderFXLayers();
        g_renderState.EndFrame();
        // The whole screen is read back; Patch indexes it as 4 bytes per pixel in rows of kWidth.
        pixels = gl->ReadPixels(0, 0, kWidth, kHeight);
    }

    // The mean colour of a 7 x 7 patch.
    ColorF Patch(float x, float y) const
    {
        float sum[3] = {0, 0, 0};
        int n = 0;
        // Pixels outside the screen are skipped and not counted in n. For example, a patch centred
        // on (0, 0) averages only the 4 x 4 = 16 pixels that lie on the screen.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = int(x) + dx, py = int(y) + dy;
                if (px < 0 || py < 0 || px >= kWidth || py >= kHeight)
                    continue;
                // For pixel (2, 1) the index is (1 * 1280 + 2) * 4 = 5128. Only the first three
                // bytes are summed; the fourth is ignored.
                const size_t i = (size_t(py) * kWidth + size_t(px)) * 4;
                for (int c = 0; c < 3; ++c)
                    sum[c] += float(pixels[i + size_t(c)]) / 255.0f;
                ++n;
            }
        return ColorF {sum[0] / float(n), sum[1] / float(n), sum[2] / float(n), 1.0f};
    }

    // The colour kind of the level whose chip colour is nearest the patch.
    static int NearestKind(const ColorF& c)
    {
        // Squared RGB distance to each chip colour of the level. Only a strictly smaller distance
        // replaces the best, so a tie keeps the lower kind. The result is -1 when the level has no
        // colours.
        int best = -1;
        float bestDistance = 1e9f;
        for (int kind = 0; kind < g_levelRules.ColourCount(); ++kind) {
            const ColorF k = GetChipColor(kind);
            const float d = (k.r - c.r) * (k.r - c.r) + (k.g - c.g) * (k.g - c.g) + (k.b - c.b) * (k.b - c.b);
            if (d < bestDistance) {
                bestDistance = d;
                best = kind;
            }
        }
        return best;
    }

    std::vector<std::uint8_t> pixels;
};

TEST_F(BoardPixels, Level006ShowsEveryChipInItsOwnColour)
{
    Match3Field& board = StartIdle("level006.lvl");
    Draw(board);
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "board_level006.png"));

    std::set<int> seen;
    int chips = 0;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c) {
            // std::as_const selects the const GetCell, so the check only reads the board.
            const FieldCell& cell = *std::as_const(board).GetCell(r, c);
            // Only plain colour chips with no bonus and no obstacle are checked against their chip
            // colour.
            if (!CellKind::IsColour(cell.kind) || cell.bonus != BonusKind::None || cell.obstacle)
                continue;
            ++chips;
            seen.insert(cell.kind);
            EXPECT_EQ(cell.kind, NearestKind(Patch(cell.x, cell.y))) << "cell " << r << "," << c;
        }
    // The counts keep the test from passing on a nearly empty or single-colour board.
    EXPECT_GE(chips, 80);
    EXPECT_GE(seen.size(), 4u);
}

TEST_F(BoardPixels, Level011ShowsItsFixedColoursCellByCell)
{
    Match3Field& board = StartIdle("level011.lvl");
    Draw(board);
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, kWidth, kHeight, "board_level011.png"));
    // The rows of the level file: "-" no cell, digits the fixed colours.
    int checked = 0;
    for (int r = 0; r < kFieldRows; ++r) {
        const std::vector<std::string> codes = SplitFieldLine(g_levelRules.field[size_t(r)]);
        // The column bound also guards against lines with fewer codes than kFieldColumns.
        for (int c = 0; c < kFieldColumns && size_t(c) < codes.size(); ++c) {
            if (codes[size_t(c)] == "-")
                continue;
            // Colour codes are 1-based: code "3" gives kind 2, and both the cell and the colour
            // nearest its centre must then be kind 2.
            const int kind = std::stoi(codes[size_t(c)]) - 1;
            const FieldCell& cell = *std::as_const(board).GetCell(r, c);
            EXPECT_EQ(kind, cell.kind);
            EXPECT_EQ(kind, NearestKind(Patch(cell.x, cell.y))) << "cell " << r << "," << c;
            ++checked;
        }
    }
    // The level is expected to have exactly 16 cells that are not "-".
    EXPECT_EQ(16, checked);
}

} // namespace
