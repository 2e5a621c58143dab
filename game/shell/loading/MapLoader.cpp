#include "MapLoader.h"

#include "progress/Buildings.h"
#include "map/MapScene.h"
#include "progress/Players.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Texture/TextureCache.h"

void MapLoader::LoadStep()
{
    if (m_step == 3)
        PreloadMapTextures();
    ++m_step;
}

void PreloadMapTextures()
{
    // Without a renderer (tests, a failed start) there is nothing to bind to.
    if (!services::IsRendererStarted())
        return;
    const PlayerBuildings* buildings = FindPlayerBuildings(GetCurrentPlayerId());
    if (buildings) {
        for (const auto& level : buildings->levels) {
            if (!level->building)
                continue;
            Texture* texture = g_textureCache.Find(level->building->name + "_" + std::to_string(level->level));
            if (texture)
                g_renderState.BindTexture(texture);
        }
    }
    // The stars counter's star and the Play button, from the map's layout
    // (read now when the screen size is new; nothing else is bound).
    g_mapScene.LoadLayout(true);
    for (const char* name : {"cmn_star", "button_play"}) {
        const GUIControl* control = g_mapScene.FindControl(name);
        if (control && control->texture)
            g_renderState.BindTexture(control->texture);
    }
}
