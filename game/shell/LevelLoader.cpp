#include "LevelLoader.h"

#include "Achievements.h"
#include "Frontends/AdHost.h"
#include "Render/RenderState.h"
#include "match3/BaseField.h"
#include "match3/BoardSetup.h"
#include "match3/LevelTutorials.h"

bool g_autoTestEnabled = false;

namespace {

PointF ScreenCentre()
{
    return PointF {g_renderState.GetScreenWidth() / 2.0f, g_renderState.GetScreenHeight() / 2.0f};
}

} // namespace

void CentreBoard()
{
    if (g_currentField)
        g_currentField->SetCenter(ScreenCentre());
}

void LevelLoader::LoadStep()
{
    // Past the last step (the loading scene keeps stepping while it slides
    // out) nothing runs; the step still moves on, so IsDone turns false and no
    // second request is made.
    if (m_step >= m_stepCount) {
        ++m_step;
        return;
    }
    RunBoardSetupStep(m_step, BoardSetupOptions {g_autoTestEnabled, ScreenCentre()});
    switch (m_step) {
    // Seam (board drawing piece): step 1 also sets the chip skins of the level's
    // colours, step 3 loads the in-level skeletons "game.ani", steps 5 and 7
    // free the map's atlases, step 9 binds the board frame "m3field2", step 14
    // makes the board's atlases resident and step 15 binds the in-level
    // scene's layout textures. Until those pieces land these steps only count.
    case 12:
        if (g_currentField) {
            const BaseField& board = *g_currentField;
            g_levelTutorials.SetFocus((board.left + board.right) / 2.0f, (board.top + board.bottom) / 2.0f);
        }
        break;
    case 13:
        ResetAchievements();
        g_adHost.CountLevelLoaded();
        break;
    default:
        break;
    }
    ++m_step;
}
