// The level reader on arbitrary text, then a short headless run of the board
// it builds: the start, the settling, a few of the move finder's moves. The
// board must settle within a bound of frames after every move, and the
// finder must never list a move that the board refuses.
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Platform/CRuntime.h"
#include "Platform/MessageBoxes.h"
#include "match3/levels/LevelRules.h"
#include "match3/field/Match3Field.h"
#include "match3/field/Obstacle.h"
#include "match3/selfplay/SelfPlay.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The six obstacle kinds that cell codes name, as the sample data has them.
const char* const kObstacles = "<DescObstacle>{Name={rope}Type={0}}\n"
                               "<DescObstacle>{Name={wooden_box}Type={1}BreakNum={2}}\n"
                               "<DescObstacle>{Name={metal_box}Type={2}}\n"
                               "<DescObstacle>{Name={truck1}Type={3}Child={rope}ChildHP={1}MoveTime={600}}\n"
                               "<DescObstacle>{Name={truck2}Type={4}Child={wooden_box}ChildHP={1}MoveTime={600}}\n"
                               "<DescObstacle>{Name={boxgen}Type={5}Child={wooden_box}ChildHP={1}}\n";

// A level whose colour weights miss 100 shows a warning box: here it is
// taken as shown and closed at once, as no one is there to click it.
class ClosedBoxes : public platform::MessageBoxes {
public:
    bool ShowWarning(platform::WindowHandle, const std::string&, const std::string&, std::string*) override
    {
        return true;
    }
};

ClosedBoxes g_closedBoxes;

constexpr int kMoves = 4;            // finder moves played
constexpr int kStepsToSettle = 6000; // 16 ms frames: over a minute and a half of play
constexpr long kMaxSteps = 8 * kStepsToSettle;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        ClearDescObstacles();
        AddDescObstaclesFromText(kObstacles);
        platform::InstallMessageBoxes(&g_closedBoxes);
        return true;
    }();
    (void)ready;
    g_tileSize = 10.0f;
    ResetGameConfig();
    g_gameSettings = GameSettings();
    g_gameStatistics = GameStatistics();
    g_fxHost.Clear();
    crt::srand(1);

    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!self_play::ReadLevelText(text, "fuzz"))
        return 0;
    Match3Field& board = self_play::StartLevel(true, {60.0f, 45.0f});
    SelfPlay play(16.0f);
    long steps = 0;
    long sinceIdle = 0;
    while (board.IsRunning() && play.movesPlayed < kMoves && steps < kMaxSteps) {
        play.Step();
        ++steps;
        sinceIdle = board.State() == FieldState::Idle ? 0 : sinceIdle + 1;
        if (sinceIdle > kStepsToSettle)
            std::abort(); // the board never came to rest
        if (play.movesRefused > 0)
            std::abort(); // the finder listed a move the board refused
    }
    DeleteMatch3Field();
    g_fxHost.Clear();
    return 0;
}
