#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ConfigFile;
class Texture;
class TextureCache;

// One named rectangle of an atlas page, in pixels of the page image.
struct AtlasSprite {
    std::string name;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // The keys "Texture", "OffsetX", "OffsetY", "Width", "Height" of a
    // "<Sprite>" block (a missing or empty number is 0). Numbers beyond any
    // page (kMaxSpriteCoordinate either way) are clamped; false then.
    bool Parse(const ConfigFile& block);

    static constexpr std::int32_t kMaxSpriteCoordinate = 1 << 20;
};

// A page image with named sprites, read from an atlas file:
//   <TextureAtlas> { Name = ...  Texture = page.png
//                    <Sprite> { Texture = name  OffsetX = .. OffsetY = .. Width = .. Height = .. } ... }
// Every sprite name becomes a `Texture` of the cache that draws from the page.
class TextureAtlas {
public:
    // Reads the first non-empty file of: base + group + "." + extension (with
    // a group), the file itself, base + fallback + "." + extension (with a
    // fallback). A missing file gives an atlas without name, page or sprites.
    TextureAtlas(TextureCache& cache, const std::string& file, const std::string& group,
                 const std::string& fallback);
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Parses an atlas text (the first section must be "<TextureAtlas>");
    // `file` names it in diagnostics.
    void Parse(const std::string& text, const std::string& file = "atlas text");

    // The page's uv, then each sprite texture's uv offset, scale and image
    // size from its rectangle on the page.
    void UpdateSpriteUVs();

    const std::string& GetName() const { return m_name; }
    const std::string& GetPageName() const { return m_pageName; }
    Texture* GetPage() const { return m_page; }
    // Sorted by name, one per name.
    const std::vector<AtlasSprite>& GetSprites() const { return m_sprites; }
    const AtlasSprite* FindSprite(const std::string& name) const;

    // The page record is going away (shutdown).
    void ForgetPage() { m_page = nullptr; }

private:
    void Load(const std::string& file, const std::string& group, const std::string& fallback);
    void ParseSprites(ConfigFile& body, const std::string& file);
    // Inserts in name order; false (and nothing changes) when the name exists.
    bool AddSprite(const AtlasSprite& sprite);

    TextureCache& m_cache;
    std::string m_name;
    std::string m_pageName;
    Texture* m_page = nullptr;
    std::vector<AtlasSprite> m_sprites;
    bool m_updating = false;
};
