#include "MapLoader.h"

#include "progress/Buildings.h"
#include "map/MapScene.h"
#include "progress/Players.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Texture/TextureCache.h"

#include <string>
#include <vector>

void MapLoader::LoadStep()
{
    if (m_step == 3)
        PreloadMapTextures();
    ++m_step;
}

namespace {

// The current player's building textures (those PreloadMapTextures binds).
std::vector<Texture*> BuildingTextures()
{
    std::vector<Texture*> textures;
    const PlayerBuildings* buildings = FindPlayerBuildings(GetCurrentPlayerId());
    if (!buildings)
        return textures;
    for (const auto& level : buildings->levels) {
        if (!level->building)
            continue;
        if (Texture* texture = g_textureCache.Find(level->building->name + "_" + std::to_string(level->level)))
            textures.push_back(texture);
    }
    return textures;
}

} // namespace

void ReleaseMapTextures()
{
    if (!services::IsRendererStarted())
        return;
    for (Texture* texture : BuildingTextures())
        g_textureCache.Release(texture);
    for (const GUIControl& control : g_mapScene.GetControls())
        g_textureCache.Release(control.texture);
}

void PreloadMapTextures()
{
    // Without a renderer (tests, a failed start) there is nothing to bind to.
    if (!services::IsRendererStarted())
        return;
    for (Texture* texture : BuildingTextures())
        g_renderState.BindTexture(texture);
    // The stars counter's star and the Play button, from the map's layout
    // (read now when the screen size is new; nothing else is bound).
    g_mapScene.LoadLayout(true);
    for (const char* name : {"cmn_star", "button_play"}) {
        const GUIControl* control = g_mapScene.FindControl(name);
        if (control && control->texture)
            g_renderState.BindTexture(control->texture);
    }
}
