// Level 1 (ten columns) and level 12 (all twelve) of the sample data on
// portrait and landscape screens, drawn by the real renderer once the board
// is idle: every cell with its margin lies on the screen, and no HUD picture
// or button covers a cell's centre. Screenshots in <build>/screenshots/, e.g.
// level01_1024x1280.png, and level12_target_1024x1280.png with an action
// looking for its target.
#include "LevelRoadScreen.h"
#include "TestFrames.h"
#include "TestGLRender.h"
#include "TestInput.h"

#include "App/Application.h"
#include "Core/FrameGlobals.h"
#include "GUI/Button.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "match3/field/Match3Field.h"
#include "match3/levels/LevelTutorials.h"
#include "progress/Players.h"
#include "shell/level/GameScene.h"
#include "shell/loading/LoadingScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ScreenSize {
    int width;
    int height;
};

// Gives the width and height joined by "x", for example "1024x1280" for {1024, 1280}. It is used
// for the fixture's name, the screenshot files and the instance names.
std::string Name(const ScreenSize& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The test names ctest lists show the size, not the bytes.
void PrintTo(const ScreenSize& s, std::ostream* out)
{
    *out << Name(s);
}

// Shifts both corners of a layout rect by d, which places a control given relative to its mount at
// the mount's position on screen.
RectF Moved(const RectF& r, PointF d)
{
    return {r.x0 + d.x, r.y0 + d.y, r.x1 + d.x, r.y1 + d.y};
}

// Formats a rect as "{x0, y0, x1, y1}" for failure messages.
std::string Text(const RectF& r)
{
    std::ostringstream out;
    out << "{" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << "}";
    return out.str();
}

class ScreenShapes : public shell_test::LevelRoadScreen, public testing::WithParamInterface<ScreenSize> {
protected:
    ScreenShapes() : LevelRoadScreen(GetParam().width, GetParam().height, "screen-shapes-" + Name(GetParam())) { }

    void TearDown() override
    {
        if (g_currentScene == &g_gameScene)
            g_gameScene.Leave(false);
        LevelRoadScreen::TearDown();
    }

    // Runs one 16 ms update and draws the frame without swapping buffers.
    static void Frame()
    {
        testing_support::StepFrame(16.0f);
        RenderFrame();
    }

    // Level n started as the map starts it, played until its board rests
    // with no tutorial text over it, then drawn once.
    Match3Field* PlayUntilIdle(int n)
    {
        // The level number goes into the current player's progress before StartCurrentLevel, so
        // the level is chosen the same way the map chooses it.
        g_currentPlayer->currentLevel = {n, 0};
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        EXPECT_TRUE(StartCurrentLevel());
        // Waits up to 300 frames for the game scene and then up to 2000 frames for the board to go
        // idle. If either limit runs out, the method returns nullptr and the test stops at its
        // ASSERT_NE.
        for (int frame = 0; frame < 300 && g_currentScene != &g_gameScene; ++frame)
            Frame();
        Match3Field* board = CurrentMatch3Field();
        if (g_currentScene != &g_gameScene || !board)
            return nullptr;
        for (int frame = 0; frame < 2000 && board->State() != FieldState::Idle; ++frame)
            Frame();
        if (board->State() != FieldState::Idle)
            return nullptr;
        // Clearing the tutorials and zeroing the fade timer removes tutorial text from the drawn
        // frame. The single Frame after that draws the board as the checks see it.
        g_levelTutorials.Clear();
        board->tutorialFadeTimer = 0.0f;
        Frame();
        return board;
    }

    // Every picture and button the HUD draws over the board, with a name.
    static std::vector<std::pair<std::string, RectF>> HudRects()
    {
        GameScene& s = g_gameScene;
        std::vector<std::pair<std::string, RectF>> rects;
        rects.emplace_back("tp_mount", s.GetControlRect("tp_mount"));
        rects.emplace_back("rect_tp_text_moves", s.GetControlRect("rect_tp_text_moves"));
        const GoalPanel& goals = s.HudGoals();
        for (size_t i = 0; i < goals.mountRects.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            rects.emplace_back("goal mount " + n, goals.mountRects[i]);
            rects.emplace_back("goal icon " + n, goals.iconRects[i]);
            rects.emplace_back("goal number " + n, goals.numberRects[i]);
            rects.emplace_back("goal tick " + n, goals.tickRects[i]);
        }
        // The pause and actions mounts come from layout rects that are moved to the positions the
        // scene places those mounts at.
        rects.emplace_back("pause_mount", Moved(s.GetControlRect("pause_mount"), s.GetPauseMountPos()));
        const PointF actions = s.GetActionsMountPos();
        rects.emplace_back("actions_mount", Moved(s.GetControlRect("actions_mount"), actions));
        // Shown while an action looks for its target, in place of the action buttons.
        rects.emplace_back("rect_ingame_apply_icon", Moved(s.GetControlRect("rect_ingame_apply_icon"), actions));
        const RectF chip = s.GetControlRect("rect_ingame_chip");
        const RectF action0 = s.GetControlRect("ingame0");
        for (const GameScene::ActionEntry& entry : s.Actions()) {
            const std::string n = "action " + std::to_string(entry.action);
            const PointF c = entry.button->GetNormalLook().centre;
            rects.emplace_back(n, entry.button->GetRect(false));
            rects.emplace_back(n + " pressed", entry.button->GetRect(true));
            // The chip's layout rect is shifted by the distance from ingame0's centre to this
            // button's centre. If ingame0's centre is at (100, 50) and the button's centre is at
            // (220, 50), the chip moves 120 to the right.
            rects.emplace_back(n + " chip", Moved(chip, {c.x - (action0.x0 + action0.x1) / 2,
                                                         c.y - (action0.y0 + action0.y1) / 2}));
        }
        for (auto [name, button] : {std::pair<const char*, Button*> {"pause", s.PauseButton()},
                                    {"apply", s.ApplyButton()},
                                    {"cancel", s.CancelButton()}}) {
            // EXPECT_NE does not stop the test: a missing button is reported and then skipped, so
            // the other rects are still checked.
            EXPECT_NE(button, nullptr) << name;
            if (!button)
                continue;
            rects.emplace_back(name, button->GetRect(false));
            rects.emplace_back(std::string(name) + " pressed", button->GetRect(true));
        }
        return rects;
    }

    void CheckTheBoardAndTheHud(const Match3Field& board, int level)
    {
        const float w = float(GetParam().width), h = float(GetParam().height);
        ASSERT_EQ(g_renderState.GetScreenWidth(), w);
        ASSERT_EQ(g_renderState.GetScreenHeight(), h);
        // Half the side of a cell's box. If g_tileSize were 80 and the margin 4, every box would
        // reach 44 from the cell's centre on each side.
        const float half = g_tileSize / 2 + board.GetCellMargin();
        const auto hud = HudRects();
        int cells = 0;
        // Walks the whole 9 by 12 grid and skips NoCell entries. Each real cell must fit on the
        // screen with its margin, and no HUD rect may hold its centre.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 12; ++c) {
                const FieldCell& cell = *board.GetCell(r, c);
                if (cell.kind == CellKind::NoCell)
                    continue;
                ++cells;
                const RectF box {cell.x - half, cell.y - half, cell.x + half, cell.y + half};
                EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= w && box.y1 <= h)
                    << "cell " << r << ", " << c << " with its margin at " << Text(box) << " leaves the screen";
                for (const auto& [name, rect] : hud)
                    EXPECT_FALSE(rect.x0 < cell.x && cell.x < rect.x1 && rect.y0 < cell.y && cell.y < rect.y1)
                        << name << " " << Text(rect) << " covers the centre of cell " << r << ", " << c;
            }
        // Level 12 fills all 9 × 12 = 108 places. Level 1 must have 78 cells.
        EXPECT_EQ(cells, level == 12 ? 108 : 78);
        char file[64];
        // "level01_1024x1280.png" is 21 characters, well inside the 64-byte buffer.
        std::snprintf(file, sizeof file, "level%02d_%s.png", level, Name(GetParam()).c_str());
        EXPECT_TRUE(testing_support::SaveScreenshot(*gl, GetParam().width, GetParam().height, file));
    }
};

TEST_P(ScreenShapes, LevelOneFitsAndTheHudLeavesItsCellsFree)
{
    Match3Field* board = PlayUntilIdle(1);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(g_gameScene.Actions().empty()); // no action unlocked yet
    CheckTheBoardAndTheHud(*board, 1);
}

TEST_P(ScreenShapes, LevelTwelveFitsAndTheHudLeavesItsCellsFree)
{
    Match3Field* board = PlayUntilIdle(12);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(g_gameScene.Actions().size(), 3u); // 0, 2 and 3 on an even level
    CheckTheBoardAndTheHud(*board, 12);
    // The hammer looking for its target: apply and cancel in place of the
    // action buttons (their places were checked above).
    board->SelectInGameAction(0);
    Frame();
    const FieldCell& target = *std::as_const(*board).GetCell(4, 5);
    testing_support::ClickAt({target.x, target.y});
    Frame();
    ASSERT_EQ(board->State(), FieldState::ActionTarget);
    EXPECT_TRUE(g_gameScene.ApplyButton()->IsEnabled());
    EXPECT_TRUE(g_gameScene.CancelButton()->IsEnabled());
    EXPECT_TRUE(testing_support::SaveScreenshot(*gl, GetParam().width, GetParam().height,
                                                "level12_target_" + Name(GetParam()) + ".png"));
}

// The name generator turns each size into an instance name such as w1024x1280.
INSTANTIATE_TEST_SUITE_P(Portrait, ScreenShapes, testing::Values(ScreenSize {1024, 1280}, ScreenSize {800, 1280}),
                         [](const testing::TestParamInfo<ScreenSize>& p) { return "w" + Name(p.param); });
INSTANTIATE_TEST_SUITE_P(Landscape, ScreenShapes, testing::Values(ScreenSize {1280, 800}, ScreenSize {2560, 1080}),
                         [](const testing::TestParamInfo<ScreenSize>& p) { return "w" + Name(p.param); });

} // namespace
