#include "MapLoader.h"

#include "Buildings.h"
#include "Players.h"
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
    // The map controls' "cmn_star" and "button_play" come with the map scene's
    // layout (a later piece); the stand-in map binds its own on activation.
}
