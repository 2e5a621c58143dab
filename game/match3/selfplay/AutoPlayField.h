#pragma once
// The board of the automatic test mode: a Match3Field that plays its own
// moves (one of the move finder's best, with the test's randomness), runs
// its states faster, skips the intro and the goal panel, and charges the
// clock of a timed level 0.2 s for every destroyed cell beyond the first of
// a group, as a player's reading of the board would cost.
#include "field/Match3Field.h"

class AutoPlayField : public Match3Field {
public:
    AutoPlayField();

    // The board's update; then, idle with an up-to-date move list, a move.
    void Update() override;
    // Picks a move of the move finder and starts its swap; false when the
    // board took none.
    bool PlayMove();
    using Match3Field::PlayMove;

protected:
    void OnEnterState() override;
};
