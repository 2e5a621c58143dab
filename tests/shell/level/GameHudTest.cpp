// The HUD through a recording renderer over the sample data: the goal
// numbers go out in one text draw call, and a timed level without a time
// limit draws nothing that is not a finite number.
#include "BoardLooks.h"

#include "Font/Font.h"
#include "match3/levels/LevelRules.h"
#include "records/GameSettings.h"
#include "shell/level/GameScene.h"
#include "shell/level/GoalPanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GameHud : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
        ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
        g_gameSettings = GameSettings();
        g_levelRules = LevelRules();
        recorder = board_looks::Recorder();
    }
    void TearDown() override
    {
        g_gameScene.ForgetLayout();
        Font::DeleteAll();
        board_looks::Unload();
        g_gameSettings = GameSettings();
        g_levelRules = LevelRules();
    }

    LoadingRecorder* recorder = nullptr;
};

TEST_F(GameHud, FourGoalNumbersGoOutInOneTextDrawCall)
{
    GoalPanel panel;
    for (int i = 0; i < 5; ++i) {
        const float x = 100.0f * float(i);
        panel.mountRects.push_back({x, 0, x + 80, 80});
        panel.iconRects.push_back({x + 10, 10, x + 70, 70});
        panel.numberRects.push_back({x + 40, 50, x + 80, 80});
        panel.tickRects.push_back({x + 50, 50, x + 80, 80});
    }
    // Five goals with numbers left (one and two digits): four are drawn.
    const std::vector<GoalIcon> goals = {{12, 5, 0, ""}, {30, 0, 1, ""}, {3, 1, 2, ""}, {99, 9, 3, ""}, {8, 0, 4, ""}};
    recorder->ForgetAll();
    panel.Render(goals);
    // No mount, icon or tick picture here: every draw is text.
    ASSERT_EQ(recorder->draws.size(), 1u);
    // 7, 30, 2 and 90: six glyphs of a quad each; the fifth goal's "8" is not drawn.
    const RecordingRenderer::Draw& text = recorder->draws.front();
    const int quads = text.kind == "indexed" ? text.triangles / 2 : int(text.vertices.size()) / 6;
    EXPECT_EQ(quads, 6);
}

TEST_F(GameHud, TimedLevelWithoutATimeLimitDrawsOnlyFiniteVertices)
{
    g_gameSettings.levelCondition = GameMode::Time;
    g_levelRules.timeLimit = 0.0f;
    g_levelRules.elapsed = 15.4f;
    g_gameScene.Activate(); // its layout, from the sample data
    recorder->ForgetAll();
    g_gameScene.RenderTurnsPanel();
    ASSERT_FALSE(recorder->draws.empty());
    for (const RecordingRenderer::Draw& d : recorder->draws)
        for (const Vertex& v : d.vertices) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
            EXPECT_TRUE(std::isfinite(v.u) && std::isfinite(v.v)) << v.u << ", " << v.v;
        }
}

} // namespace
