#include "AutoPlayField.h"

#include "levels/LevelRules.h"

#include <algorithm>

AutoPlayField::AutoPlayField()
{
    // The Fall factor does not last: every fall sets its own duration.
    const std::pair<FieldState, float> factors[] = {
        {FieldState::Swap, 0.5f},
        {FieldState::Fall, 0.3f},
        {FieldState::Drops, 0.5f},
        {FieldState::Shuffle, 0.2f},
        {FieldState::FireAll, 0.5f},
        {FieldState::BonusTime, 0.3f},
    };
    for (const auto& [state, factor] : factors)
        SetStateDuration(state, StateDuration(state) * factor);
}

void AutoPlayField::Update()
{
    Match3Field::Update();
    if (State() == FieldState::Idle && Finder().IsReady())
        PlayMove();
}

bool AutoPlayField::PlayMove()
{
    MoveFinder& finder = Finder();
    const int n = int(finder.moves.size());
    const int picked = finder.PickMove();
    CandidateMove move;
    finder.GetMove(picked, move);
    if (move.cells.empty())
        return false;
    // The swap goes from the partner cell to the moved chip.
    if (Match3Field::PlayMove(move.Partner(), move.Source()) || Match3Field::PlayMove(move.Source(), move.Partner()))
        return true;
    // A listed move the board refuses: another one, in list order, so a
    // test never waits for ever on the same pick.
    for (int i = 0; i < n; ++i) {
        if (i == picked)
            continue;
        finder.GetMove(i, move);
        if (!move.cells.empty() && Match3Field::PlayMove(move.Partner(), move.Source()))
            return true;
    }
    return false;
}

void AutoPlayField::OnEnterState()
{
    // The base may pass through further states (each entered through here
    // too): only the state entered by this call counts.
    const FieldState entered = State();
    Match3Field::OnEnterState();
    if (entered == FieldState::Destroy && State() == FieldState::Destroy) {
        const int destroyed = CountMatchedCells();
        g_levelRules.elapsed += float(std::max(0, destroyed - 1)) * 200.0f / 1000.0f;
    } else if (entered == FieldState::Intro) {
        SkipIntro();
    }
}
