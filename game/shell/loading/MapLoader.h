#pragma once
#include "Scene/BaseLoader.h"

// The loader the loading scene runs before the map: five steps, of which
// only the fourth does work (the map's first textures).
class MapLoader : public BaseLoader {
public:
    MapLoader() : BaseLoader(5, "MapLoader") { }
    void LoadStep() override;
};

// Loads and binds the textures the map shows first: each building of the
// current player (or of the offline player) at its level, named
// "<building>_<level>", then the map controls "cmn_star" and "button_play".
// Missing textures bind nothing.
void PreloadMapTextures();

// Releases what PreloadMapTextures and the map's drawing loaded: the GL
// textures of the map layout's controls and of the current player's
// buildings (the records stay; the map's next loading binds them again).
// A level start does it with the map's atlases, so nothing the level does
// not draw stays resident.
void ReleaseMapTextures();
