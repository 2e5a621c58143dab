// The atlas operations of the texture cache.
#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Text/TextUtils.h"
#include "TextureAtlas.h"
#include "TextureCache.h"

#include <algorithm>

void TextureCache::LoadAtlasGroup(const std::string& group, const std::string& fallback)
{
    // A repeated request for the current group does nothing, so the list file is read only when
    // the group changes.
    if (group == m_atlasGroup)
        return;
    std::string text;
    std::vector<std::string> files;
    // When the list can't be read, files stays empty: LoadAtlases then only re-links the atlases
    // already held, and m_atlasGroup still becomes group.
    if (g_fileSystem.ReadTextFile("textures.atlases", text, false)) {
        FlattenLineBreaks(text);
        ConfigFile list(text);
        if (!list.GetStringList("TextureAtlases", files))
            Report(Severity::Error, "Atlases",
                   "Atlases: 'textures.atlases' has no TextureAtlases list; no atlas is loaded\n");
    }
    LoadAtlases(files, group, fallback);
    m_atlasGroup = group;
}

void TextureCache::LoadAtlases(const std::vector<std::string>& files, const std::string& group,
                               const std::string& fallback)
{
    for (const std::string& file : files) {
        // The lookup runs before the new atlas is pushed, so it can't find the new one; it also
        // still uses the previous m_atlasGroup, because that is only updated after LoadAtlases
        // returns.
        TextureAtlas* replaced = FindAtlasForFile(file);
        m_atlases.push_back(std::make_unique<TextureAtlas>(*this, file, group, fallback));
        // FreeAtlas clears the links of every texture that pointed at the replaced atlas; the loop
        // below links them again.
        if (replaced)
            FreeAtlas(replaced);
    }
    // Every sprite of every held atlas is linked again, not only the new ones. When two atlases
    // list the same sprite name, the one later in m_atlases ends up linked.
    for (const auto& atlas : m_atlases)
        for (const AtlasSprite& sprite : atlas->GetSprites())
            GetOrCreate(sprite.name)->SetAtlas(atlas.get());
}

void TextureCache::FreeAtlas(TextureAtlas* atlas)
{
    if (!atlas)
        return;
    // Links are cleared before the membership check, so an atlas that m_atlases doesn't hold still
    // leaves no texture pointing at it.
    for (const auto& texture : m_textures)
        if (texture->GetAtlas() == atlas)
            texture->SetAtlas(nullptr);
    auto it = std::find_if(m_atlases.begin(), m_atlases.end(),
                           [atlas](const std::unique_ptr<TextureAtlas>& a) { return a.get() == atlas; });
    if (it == m_atlases.end())
        return;
    // The page texture is released while the atlas is still alive; erase then destroys the atlas
    // through its unique_ptr.
    if (Texture* page = atlas->GetPage())
        Release(page);
    m_atlases.erase(it);
}

TextureAtlas* TextureCache::FindAtlas(const std::string& name) const
{
    for (const auto& atlas : m_atlases)
        if (atlas->GetName() == name)
            return atlas.get();
    return nullptr;
}

TextureAtlas* TextureCache::FindAtlasForFile(const std::string& file) const
{
    std::string base, extension;
    SplitFileExtension(file, base, extension);
    // The base name from SplitFileExtension with the current group appended is tried first, then
    // the base name alone, so a group-specific atlas takes precedence over the plain one.
    if (TextureAtlas* atlas = FindAtlas(base + m_atlasGroup))
        return atlas;
    return FindAtlas(base);
}

void TextureCache::DeleteAllAtlases()
{
    // Textures are unlinked first so that none points at an atlas that clear() destroys.
    for (const auto& texture : m_textures)
        if (texture->GetAtlas())
            texture->SetAtlas(nullptr);
    m_atlases.clear();
    // The group only changes through LoadAtlasGroup, so after this reset the next LoadAtlasGroup
    // call differs from the stored value and reloads.
    m_atlasGroup = "init"; // no group is loaded now: the next LoadAtlasGroup loads
}
