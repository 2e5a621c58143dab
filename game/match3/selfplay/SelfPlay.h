#pragma once
// Headless play of whole levels for tests and benchmarks (not a game
// feature): a level is set up the way the level loader does it, without
// graphics, and the driver steps the game with a fixed frame time, playing
// one of the move finder's moves whenever the board waits for the player.
// Randomness comes from crt::rand(): seed it with crt::srand() first.
#include "Render/PointF.h"

#include <string>

class Match3Field;

namespace self_play {

// Reads a level from the text of a level file (a <Level> section first) into
// g_levelRules, as LevelRules::Load does with a file. False when the level
// cannot be played.
bool ReadLevelText(const std::string& text, const std::string& levelName);

// Builds and starts the board of the level in g_levelRules: goal counters and
// chip deck, colour order, a new current board centred at centre (g_tileSize
// must be set), its rows and field objects, the fast mode, the level start.
Match3Field& StartLevel(bool fast, PointF centre);

} // namespace self_play

class SelfPlay {
public:
    explicit SelfPlay(float stepMs = 16.0f) : frameMs(stepMs) { }

    // One frame: the level rules (clock and board), the effects, then a move
    // when the board is idle with an up-to-date move list.
    void Step();
    // Steps until the level is won or lost; false when maxMs of game time
    // ran out first.
    bool RunToEnd(float maxMs);

    float frameMs;
    // The move pick's percentage (0 always plays the best move).
    int goodHintsPctg = 33;

    // Counters of the run so far.
    int movesPlayed = 0;  // swaps and clicks started
    int movesRefused = 0; // listed moves the board would not start
    int swapBacks = 0;    // swaps that made no match
    int shuffles = 0;
    long frames = 0;
    float elapsedMs = 0.0f;

private:
    int m_lastState = -1;
};
