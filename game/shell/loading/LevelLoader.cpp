#include "LevelLoader.h"
#include "LoadingScene.h"
#include "MapLoader.h"

#include "progress/Achievements.h"
#include "level/GameScene.h"
#include "Frontends/AdHost.h"
#include "Render/RenderState.h"
#include "Texture/Texture.h"
#include "Texture/TextureCache.h"
#include "match3/field/BaseField.h"
#include "match3/levels/BoardSetup.h"
#include "match3/media/BoardTextures.h"
#include "match3/media/ChipGraphics.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"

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
    // In the automatic test mode the board is an AutoPlayField in fast mode.
    RunBoardSetupStep(m_step, BoardSetupOptions {g_autoTestEnabled, ScreenCentre(), g_autoTestEnabled});
    // Binding needs a renderer; without one (tools, headless tests) the
    // textures load at their first draw.
    const bool canBind = g_renderState.GetRenderer() != nullptr;
    switch (m_step) {
    case 0:
        // Already asked for by Play; nothing is decoded twice.
        if (canBind)
            PrefetchLevelTextures();
        break;
    case 1:
        g_chipGraphics.SetLevelColourSlots(g_levelRules.subset);
        break;
    case 3:
        LoadSkeletonsScaled("game.ani");
        break;
    case 5:
        FreeMapAtlases();
        ReleaseMapTextures(); // the plain images of the map's layout and buildings
        break;
    case 7:
        FreeMapAtlases();
        break;
    case 9:
        if (canBind)
            if (Texture* frame = g_fieldTextures[FieldTexture::BoardAtlas])
                g_renderState.BindTexture(frame);
        break;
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
    case 14:
        if (canBind)
            BindMatch3Atlases();
        break;
    case 15:
        g_gameScene.BindTextures();
        break;
    default:
        break;
    }
    ++m_step;
}
