/*
 * Reads texture atlas description files, keeps each atlas's sprite rectangles sorted by name, and
 * maps them into uv windows of the page image. Construction loads the first usable file among the
 * group, plain and fallback candidates. Parse reads the first section, resolves the page record by
 * name in the cache, and adds every sprite block with its numbers clamped. UpdateSpriteUVs later
 * writes each rectangle into the cache's Texture record of that name, but only when that record is
 * linked to this atlas.
 */
#include "TextureAtlas.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Text/NumberText.h"
#include "Text/TextUtils.h"
#include "Texture.h"
#include "TextureCache.h"

#include <algorithm>
#include <cmath>

namespace {

// Atlas files exported for several platforms carry "_pc" in their names; the
// game looks them up without it. Only the first occurrence goes.
std::string WithoutPcTag(std::string text)
{
    // Example: "ui_pc.png" becomes "ui.png", and "a_pc_pc" becomes "a_pc".
    const std::size_t at = text.find("_pc");
    if (at != std::string::npos)
        text.erase(at, 3);
    return text;
}

std::string ValueOf(const ConfigFile& document, const std::string& key)
{
    const std::string* value = document.FindValue(key);
    // A missing key gives an empty string, so a nameless page resolves to null (the cache's Find
    // rejects empty names).
    return value ? *value : std::string();
}

// A sprite number; one beyond any page is clamped (`clamped` set), so that
// the rectangle's sums and the uv maths stay in range.
std::int32_t IntOf(const ConfigFile& document, const std::string& key, bool& clamped)
{
    const std::string* value = document.FindValue(key);
    // A missing key reads as 0.
    const std::int64_t read = value ? ReadInt64(*value) : 0;
    const std::int64_t limit = AtlasSprite::kMaxSpriteCoordinate;
    // The limit is 1 << 20 = 1048576. A value of 2000000 becomes 1048576 and sets `clamped`.
    // Offset plus size then stays within 2^21, far inside int32.
    if (read < -limit || read > limit) {
        clamped = true;
        // `clamped` is only ever set, never reset, so one flag collects the result of all four
        // numbers of a sprite.
        return static_cast<std::int32_t>(std::clamp(read, -limit, limit));
    }
    return static_cast<std::int32_t>(read);
}

} // namespace

bool AtlasSprite::Parse(const ConfigFile& block)
{
    bool clamped = false;
    // A sprite's name comes from the key "Texture"; it is the name its Texture record is found by.
    name = ValueOf(block, "Texture");
    offsetX = IntOf(block, "OffsetX", clamped);
    offsetY = IntOf(block, "OffsetY", clamped);
    width = IntOf(block, "Width", clamped);
    height = IntOf(block, "Height", clamped);
    // The clamped values stay in the sprite; the caller still adds it.
    return !clamped;
}

TextureAtlas::TextureAtlas(TextureCache& cache, const std::string& file, const std::string& group,
                           const std::string& fallback)
    : m_cache(cache)
{
    Load(file, group, fallback);
}

void TextureAtlas::Load(const std::string& file, const std::string& group, const std::string& fallback)
{
    std::string base, extension;
    // Example: "ui.atlas" with group "_hd" tries "ui_hd.atlas", then "ui.atlas", then base +
    // fallback.
    SplitFileExtension(file, base, extension);
    std::vector<std::string> candidates;
    if (!group.empty())
        candidates.push_back(base + group + "." + extension);
    candidates.push_back(file);
    if (!fallback.empty())
        candidates.push_back(base + fallback + "." + extension);
    for (const std::string& candidate : candidates) {
        std::string text;
        // An empty file counts as missing. Only the first match is parsed; when none matches, the
        // atlas keeps no name, page or sprites.
        if (g_fileSystem.ReadTextFile(candidate, text, false) && !text.empty()) {
            Parse(text, candidate);
            return;
        }
    }
}

void TextureAtlas::Parse(const std::string& text, const std::string& file)
{
    ConfigFile document(text);
    // Only the first section counts; anything after it is ignored.
    if (document.sections.empty() || document.sections.front().name != "<TextureAtlas>")
        return;
    ConfigFile body(document.sections.front().body);
    m_name = WithoutPcTag(ValueOf(body, "Name"));
    m_pageName = WithoutPcTag(ValueOf(body, "Texture"));
    // Null when the cache has no record of the page; UpdateSpriteUVs then gives each sprite the
    // whole 0..1 range.
    m_page = m_cache.Find(m_pageName);
    ParseSprites(body, file);
}

void TextureAtlas::ParseSprites(ConfigFile& body, const std::string& file)
{
    ConfigFile block;
    // NextSection walks from sectionCursor, so it must start at the first subsection.
    body.sectionCursor = 0;
    int clamped = 0;
    std::string first;
    while (body.NextSection("<Sprite>", block)) {
        AtlasSprite sprite;
        // The post-increment records the name of the first clamped sprite only, while `clamped`
        // counts all of them.
        if (!sprite.Parse(block) && clamped++ == 0)
            first = sprite.name;
        // A sprite is added even when clamped. A repeated name is dropped silently, so the first
        // block of a name wins.
        AddSprite(sprite);
    }
    if (clamped > 0)
        Report(Severity::Warning, "Atlases",
               "Atlas '%s': %d sprite(s) with a number beyond %d pixels (first '%s'); clamped\n", file.c_str(),
               clamped, AtlasSprite::kMaxSpriteCoordinate, first.c_str());
}

bool TextureAtlas::AddSprite(const AtlasSprite& sprite)
{
    auto at = std::lower_bound(m_sprites.begin(), m_sprites.end(), sprite.name,
                               [](const AtlasSprite& s, const std::string& name) { return s.name < name; });
    if (at != m_sprites.end() && at->name == sprite.name)
        return false;
    // The insert shifts later elements, so pointers from FindSprite are invalidated by later
    // additions.
    m_sprites.insert(at, sprite);
    return true;
}

const AtlasSprite* TextureAtlas::FindSprite(const std::string& name) const
{
    auto at = std::lower_bound(m_sprites.begin(), m_sprites.end(), name,
                               [](const AtlasSprite& s, const std::string& n) { return s.name < n; });
    return at != m_sprites.end() && at->name == name ? &*at : nullptr;
}

void TextureAtlas::UpdateSpriteUVs()
{
    // A page that is itself a sprite of this atlas (or of one that points
    // back here) would recurse without end.
    if (m_updating)
        return;
    // The flag stays set during the page's own UpdateUV, which for a page linked to an atlas
    // recurses back through UpdateSpriteUVs.
    m_updating = true;
    if (m_page)
        m_page->UpdateUV();
    for (const AtlasSprite& sprite : m_sprites) {
        // Only the textures that draw from this page: a name that a later
        // atlas took over, or a plain image that Find prefers, keeps its uv.
        Texture* texture = m_cache.Find(sprite.name);
        // The cache's Find prefers the .webp and .pvr names, so the record found may not be one
        // linked to this atlas.
        if (!texture || texture->GetAtlas() != this)
            continue;
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        if (m_page) {
            const float w = static_cast<float>(m_page->imageWidth);
            const float h = static_cast<float>(m_page->imageHeight);
            const float ou = m_page->uOffset, ov = m_page->vOffset;
            const float su = m_page->uScale, sv = m_page->vScale;
            // Example: a 512×256 page with offset 0 and scale 1, and a sprite at offsetX 128 with
            // width 64, gives u0 = 0.25 and u1 = 0.375, so uScale = 0.125 and imageWidth = 64.
            u0 = su * sprite.offsetX / w + ou;
            v0 = sv * sprite.offsetY / h + ov;
            u1 = su * (sprite.offsetX + sprite.width) / w + ou;
            v1 = sv * (sprite.offsetY + sprite.height) / h + ov;
            // Values computed above by dividing by a zero size are discarded here.
            if (m_page->imageWidth == 0 || m_page->imageHeight == 0) {
                // Page size unknown until it loads: the whole page for now.
                u0 = v0 = 0.0f;
                u1 = v1 = 1.0f;
            }
        }
        texture->uOffset = u0;
        texture->vOffset = v0;
        // fabs keeps the scale non-negative even for a negative width or height; the offset stays
        // u0.
        texture->uScale = std::fabs(u1 - u0);
        texture->vScale = std::fabs(v1 - v0);
        if (m_page) {
            // The cast truncates toward zero.
            texture->imageWidth = static_cast<int>(m_page->imageWidth * std::fabs(u1 - u0));
            texture->imageHeight = static_cast<int>(m_page->imageHeight * std::fabs(v1 - v0));
        }
    }
    // Cleared so that the next call runs.
    m_updating = false;
}
