// What an idle board shows by itself on the sample looks: the hint on the
// cells of a possible move 4 s after the board fell idle (or was last
// pressed) and every 6 s after that, and a random idle animation every 200 to 350 ms, chosen by the chip
// idle weights (an obstacle plays one of its own idles instead).
#include "BoardFixture.h"
#include "BoardLooks.h"

#include "CRuntime.h"
#include "match3/field/Obstacle.h"
#include "match3/media/ChipGraphics.h"
#include "records/GameConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

class IdleLooks : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
    }
    void TearDown() override
    {
        board.reset();
        board_looks::Unload();
    }

    std::unique_ptr<BoardFixture> board;
};

bool IsIdleAnimation(int animation)
{
    return animation == ChipAnimation::FirstIdle || animation == ChipAnimation::FirstIdle + 1;
}

struct HintCase {
    const char* what;
    float pressAt;   // a press held on a chip from here (-1: none) ...
    float releaseAt; // ... to here
    std::vector<float> starts;
};

TEST_F(IdleLooks, TheHintShowsAfter4SecondsAndEvery6SecondsAfterThat)
{
    const HintCase cases[] = {
        {"untouched", -1.0f, -1.0f, {4010.0f, 10010.0f, 16010.0f}},
        {"a press starts the count again", 3000.0f, 3100.0f, {7010.0f, 13010.0f, 19010.0f}},
        // The count passes 4 s while the chip is held: no hint that time.
        {"a press held across 4 s", 3000.0f, 8000.0f, {13010.0f, 19010.0f}},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        board.reset(); // one board at a time
        board = std::make_unique<BoardFixture>(QuietBoard());
        Match3Field& b = board->Board();
        ASSERT_EQ(b.Finder().moves.size(), 1u); // (1, 2) up into (0, 2)
        const std::vector<CellPos> cells = b.Finder().moves[0].cells;
        auto hinted = [&] {
            size_t n = 0;
            for (int r = 0; r < kFieldRows; ++r)
                for (int col = 0; col < kFieldColumns; ++col)
                    n += board->Cell(r, col).view.animation == ChipAnimation::Hint;
            return n;
        };
        std::vector<float> starts;
        bool shown = false;
        while (board->elapsedMs < 20000.0f) {
            if (board->elapsedMs == c.pressAt)
                board->Press({5, 5});
            if (board->elapsedMs == c.releaseAt) {
                const FieldCell& cell = board->Cell(5, 5);
                b.MouseUp(cell.x, cell.y);
            }
            board->Step();
            bool all = true;
            for (const CellPos& p : cells)
                all = all && board->Cell(p.row, p.column).view.animation == ChipAnimation::Hint;
            if (all && !shown) {
                starts.push_back(board->elapsedMs);
                EXPECT_EQ(hinted(), cells.size()); // on the move's cells only
            }
            shown = all;
        }
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(b.State(), FieldState::Idle);
    }
}

TEST_F(IdleLooks, ARandomChipPlaysAnIdleAnimationEvery200To350Ms)
{
    board = std::make_unique<BoardFixture>(QuietBoard());
    std::vector<int> before(kFieldCells, 0);
    std::vector<float> starts;
    std::set<int> played;
    while (board->elapsedMs < 3900.0f) { // before the hint
        board->Step();
        for (int r = 0; r < kFieldRows; ++r) {
            for (int c = 0; c < kFieldColumns; ++c) {
                const int now = board->Cell(r, c).view.animation;
                int& was = before[size_t(r * kFieldColumns + c)];
                if (IsIdleAnimation(now) && !IsIdleAnimation(was)) {
                    starts.push_back(board->elapsedMs);
                    played.insert(now);
                    EXPECT_EQ(was, ChipAnimation::Stand) << r << "," << c; // only a resting chip
                }
                was = now;
            }
        }
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0], board->frameMs); // the timer starts run out
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 200.0f) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 350.0f) << i;
    }
    // Without weights every chip idle is the first.
    EXPECT_EQ(played, (std::set<int> {ChipAnimation::FirstIdle}));
}

struct WeightsCase {
    const char* what;
    std::vector<int> weights; // as the balance holds them: running sums
    std::set<int> shown;
};

TEST_F(IdleLooks, TheChipIdleWeightsChooseTheAnimation)
{
    const int idle1 = ChipAnimation::FirstIdle;
    const int idle2 = ChipAnimation::FirstIdle + 1;
    const WeightsCase cases[] = {
        {"no weights", {}, {idle1}},
        {"weights 5, 0", {5, 5}, {idle1}},
        {"weights 0, 5", {0, 5}, {idle2}},
        {"a last sum of 0", {0, 0}, {idle1}},
        {"weights 70, 30", {70, 100}, {idle1, idle2}},
    };
    board = std::make_unique<BoardFixture>(QuietBoard());
    FieldCell& cell = board->Cell(4, 4);
    for (const WeightsCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_gameConfig.chipIdleAnimationWeights = c.weights;
        crt::srand(7);
        std::set<int> shown;
        int firsts = 0;
        for (int i = 0; i < 200; ++i) {
            cell.PlayIdle();
            shown.insert(cell.view.animation);
            firsts += cell.view.animation == idle1;
        }
        EXPECT_EQ(shown, c.shown);
        if (c.shown.size() == 2) {
            EXPECT_GT(firsts, 120); // about 70 %
            EXPECT_LT(firsts, 160);
        }
    }
}

TEST_F(IdleLooks, AnObstaclePlaysOneOfItsOwnIdlesAndTheChipUnderItRests)
{
    for (int idleNum : {0, 2}) {
        SCOPED_TRACE(idleNum);
        BoardOptions o;
        o.configure = [idleNum] {
            ClearDescObstacles();
            DescObstacle rope;
            rope.name = "rope";
            rope.idleNum = idleNum;
            AddDescObstacle(rope);
        };
        board.reset(); // one board at a time
        board = std::make_unique<BoardFixture>(Striped({{4, 4, "3e2"}}), o);
        FieldCell& cell = board->Cell(4, 4);
        ASSERT_TRUE(cell.view.HasObstacleSkeleton());
        std::set<int> shown;
        for (int i = 0; i < 50; ++i) {
            cell.PlayIdle();
            shown.insert(cell.view.obstacleAnimation);
            EXPECT_EQ(cell.view.animation, ChipAnimation::Stand);
        }
        const std::set<int> expected = idleNum == 0 ? std::set<int> {ObstacleAnimation::Stand}
                                                    : std::set<int> {ObstacleAnimation::FirstIdle,
                                                                     ObstacleAnimation::FirstIdle + 1};
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
