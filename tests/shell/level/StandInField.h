#pragma once
// A board that the test steers: running until told, won or lost, pausable
// or not; a "move" is counted by the level rules at the next update.
#include "match3/field/BaseField.h"
#include "match3/levels/LevelRules.h"

class StandInField : public BaseField {
public:
    void Update() override
    {
        if (pendingMove) {
            g_levelRules.CountMove();
            pendingMove = false;
        }
    }
    bool IsRunning() const override { return running; }
    bool IsWon() const override { return won; }
    bool CanPause() const override { return pausable; }
    bool CanApplyInGameAction() const override { return canApply; }
    void ApplyInGameAction() override { ++applied; }
    void MouseDown(float, float) override { ++presses; }

    bool pendingMove = false;
    bool running = true;
    bool won = false;
    bool pausable = true;
    bool canApply = false;
    int applied = 0;
    int presses = 0;
};
