/*
 * Fills the board's global texture pointers from the texture cache by fixed file names, and
 * releases or forgets them again. LoadFieldTextures runs at start-up and calls LoadBackgrounds
 * first. Before a level, UnloadElementTextures, LoadElementTextures and LoadObstaclesAtlas run in
 * that order. ForgetBoardTextures only clears the pointers and releases nothing.
 */
#include "BoardTextures.h"

#include "Render/RenderState.h"
#include "Texture/TextureAtlas.h"
#include "Texture/TextureCache.h"

#include <string>

std::array<Texture*, FieldTexture::Count> g_fieldTextures {};
std::vector<Texture*> g_backgroundTextures;
std::vector<Texture*> g_elementTextures;
TextureAtlas* g_obstaclesAtlas = nullptr;

namespace {

// Ordered to match the FieldTexture indices, one name per index.
const char* const kFieldTextureNames[FieldTexture::Count] = {
    "border_in.png",
    "border_out.png",
    "border_water_in.png",
    "border_water_out.png",
    "seltile.png",
    "tilelocked.png",
    "m3field2.png",
};

constexpr int kElementTextureCount = 4;

} // namespace

void LoadFieldTextures()
{
    LoadBackgrounds();
    for (int i = 0; i < FieldTexture::Count; ++i) {
        // Only the board atlas page is looked up through FindPreferVariant with an empty variant;
        // the rest are found by exact name.
        Texture* texture = i == FieldTexture::BoardAtlas ? g_textureCache.FindPreferVariant(kFieldTextureNames[i], "")
                                                         : g_textureCache.Find(kFieldTextureNames[i]);
        g_fieldTextures[size_t(i)] = texture;
        // Indices 0 to SelectedTile are loaded now; TileLocked and BoardAtlas are only found.
        if (texture && i <= FieldTexture::SelectedTile)
            g_textureCache.Load(texture);
    }
}

void LoadBackgrounds()
{
    g_backgroundTextures.clear();
    for (int i = 0;; ++i) {
        Texture* texture = g_textureCache.FindPreferVariant("back" + std::to_string(i) + ".jpg", "");
        if (!texture)
            break;
        g_backgroundTextures.push_back(texture);
    }
}

void UnloadElementTextures()
{
    for (Texture* texture : g_elementTextures)
        if (texture && texture->IsLoaded())
            g_textureCache.Release(texture); // atlas sprites keep their page
    // The atlas pointer is cleared here because LoadObstaclesAtlas leaves it untouched when no
    // "obstacles" atlas exists.
    g_obstaclesAtlas = nullptr;
    g_elementTextures.clear();
}

void LoadElementTextures()
{
    for (int i = 0; i < kElementTextureCount; ++i)
        g_elementTextures.push_back(
            g_textureCache.FindPreferVariant("elementf" + std::to_string(i) + ".png", ""));
}

void LoadObstaclesAtlas()
{
    TextureAtlas* atlas = g_textureCache.FindAtlas("obstacles");
    if (!atlas)
        return;
    g_obstaclesAtlas = atlas;
    g_renderState.BindTexture(atlas->GetPage());
    atlas->UpdateSpriteUVs();
}

void ForgetBoardTextures()
{
    g_fieldTextures.fill(nullptr);
    g_backgroundTextures.clear();
    g_elementTextures.clear();
    g_obstaclesAtlas = nullptr;
}

Texture* FindLevelBackground(const std::string& levelBackground)
{
    if (Texture* own = g_textureCache.Find(levelBackground))
        return own;
    return g_backgroundTextures.empty() ? nullptr : g_backgroundTextures.front();
}

void ReleaseBackgroundsBut(const Texture* kept)
{
    for (Texture* background : g_backgroundTextures)
        if (background && background != kept && background->IsLoaded())
            g_textureCache.Release(background);
}

Texture* GetElementTexture(int index)
{
    if (index < 0 || size_t(index) >= g_elementTextures.size())
        return nullptr;
    return g_elementTextures[size_t(index)];
}
