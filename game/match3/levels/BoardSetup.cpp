/*
 * Runs the board part of one level-loader step, chosen by step number, through g_levelRules and
 * the global current board. The steps must come in ascending order: step 4 works on the board made
 * at step 2, and step 8 starts that board after its rows are loaded.
 */
#include "BoardSetup.h"

#include "selfplay/AutoPlayField.h"
#include "media/BoardResources.h"
#include "LevelRules.h"
#include "field/Match3Field.h"

#include <memory>

void RunBoardSetupStep(int step, const BoardSetupOptions& options)
{
    LevelRules& rules = g_levelRules;
    switch (step) {
    case 0:
        rules.PrepareGoals();
        break;
    case 1:
        ResetColourOrder();
        break;
    case 2:
        // The previous board lives until now.
        DeleteMatch3Field();
        if (options.autoPlay)
            g_currentField = std::make_unique<AutoPlayField>();
        else
            g_currentField = std::make_unique<Match3Field>();
        break;
    case 4:
        if (g_currentField) {
            g_currentField->SetCenter(options.centre);
            g_currentField->LoadLevel();
            rules.PlaceFieldObjects();
            // The fast flag reaches only a board that CurrentMatch3Field returns; without one it
            // is skipped.
            if (Match3Field* board = CurrentMatch3Field())
                board->SetFast(options.fast);
        }
        break;
    case 8:
        rules.StartLevel();
        break;
    default:
        break;
    }
}
