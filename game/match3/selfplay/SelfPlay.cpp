/*
 * Runs levels with no player. ReadLevelText resets the progress in g_levelRules and reads the
 * first <Level> section, and StartLevel runs every board setup step in order. SelfPlay::Step
 * advances the shared frame clock, the rules and the effects, then plays a picked move on an idle
 * board; RunToEnd repeats Step.
 */
#include "SelfPlay.h"

#include "levels/BoardSetup.h"
#include "Config/ConfigFile.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "levels/LevelRules.h"
#include "field/Match3Field.h"

#include <memory>

namespace self_play {

bool ReadLevelText(const std::string& text, const std::string& levelName)
{
    LevelRules& rules = g_levelRules;
    rules.ResetProgress();
    rules.result.levelName = levelName;
    const ConfigFile doc(text);
    if (doc.sections.empty() || doc.sections[0].name != "<Level>")
        return false;
    return rules.ReadLevelBlock(ConfigFile(doc.sections[0].body));
}

Match3Field& StartLevel(bool fast, PointF centre)
{
    for (int step = 0; step <= kLastBoardSetupStep; ++step)
        RunBoardSetupStep(step, BoardSetupOptions {fast, centre});
    g_levelRules.BuildGoalIcons();
    return *CurrentMatch3Field();
}

} // namespace self_play

void SelfPlay::Step()
{
    g_frameTime = frameMs;
    g_levelRules.Update();
    g_fxHost.Update();
    ++frames;
    elapsedMs += frameMs;

    Match3Field* board = CurrentMatch3Field();
    if (!board)
        return;
    const int state = int(board->State());
    // Counted only on a change of state, so a SwapBack or Shuffle that lasts many frames counts
    // once.
    if (state != m_lastState) {
        if (board->State() == FieldState::SwapBack)
            ++swapBacks;
        else if (board->State() == FieldState::Shuffle)
            ++shuffles;
    }
    m_lastState = state;
    if (board->State() != FieldState::Idle || !board->Finder().IsReady())
        return;
    MoveFinder& finder = board->Finder();
    finder.goodHintsPctg = goodHintsPctg;
    CandidateMove move;
    finder.GetMove(finder.PickMove(), move);
    if (move.cells.empty())
        return; // a pick past the list: the next frame picks again
    if (board->PlayMove(move.Source(), move.Partner())) {
        ++movesPlayed;
        m_lastState = int(board->State());
    } else {
        ++movesRefused;
    }
}

bool SelfPlay::RunToEnd(float maxMs)
{
    // The budget is relative to the game time already elapsed. The end check comes before the
    // budget check, so a level that finishes on the last frame still returns true.
    const float end = elapsedMs + maxMs;
    while (true) {
        const Match3Field* board = CurrentMatch3Field();
        if (!board || !board->IsRunning())
            return true;
        if (elapsedMs >= end)
            return false;
        Step();
    }
}
