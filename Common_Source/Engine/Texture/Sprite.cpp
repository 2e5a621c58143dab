/*
 * Keeps one registry of sprite descriptions for the whole process: a vector sorted by name, so
 * that one binary search serves both lookup and insertion. LoadFile reads a text file and hands
 * each "<Sprite>" section to Register, which parses it into a new object and keeps whichever
 * object was registered first under a name. Parse resolves the texture through the global texture
 * cache, whose Find never creates records, so the cache must hold its records before sprites load
 * or `texture` stays null.
 */
#include "Sprite.h"

#include "Config/ConfigFile.h"
#include "Files/FileSystem.h"
#include "Text/NumberText.h"
#include "TextureCache.h"

#include <algorithm>
#include <cstdint>

namespace {

// Sorted by name (byte-wise), one per name.
std::vector<std::unique_ptr<Sprite>> g_sprites;

auto LowerBound(const std::string& name)
{
    // The lambda compares a stored sprite with a bare name, so no temporary Sprite is built. The
    // result is the first sprite whose name is not less than `name`; callers must still test
    // equality. The comparison is std::string's byte-wise one, so "Glow" sorts before "glow".
    return std::lower_bound(g_sprites.begin(), g_sprites.end(), name,
                            [](const std::unique_ptr<Sprite>& s, const std::string& n) { return s->name < n; });
}

} // namespace

Sprite::Sprite() = default;

void Sprite::LoadFile(const std::string& file)
{
    std::string text;
    if (!g_fileSystem.ReadTextFile(file, text, true))
        return;
    ConfigFile document(text);
    ConfigFile section;
    while (document.NextSection("<Sprite>", section))
        Register(section);
}

Sprite* Sprite::Register(const ConfigFile& section)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->Parse(section);
    // The section is parsed in full before the duplicate check; when the name exists, the new
    // object is freed by its unique_ptr as it goes out of scope.
    auto at = LowerBound(sprite->name);
    if (at != g_sprites.end() && (*at)->name == sprite->name)
        return at->get();
    // Inserting at the lower bound keeps the order. The returned pointer stays valid when the
    // vector grows, because each Sprite lives on the heap under its unique_ptr.
    return g_sprites.insert(at, std::move(sprite))->get();
}

Sprite* Sprite::Find(const std::string& name)
{
    auto at = LowerBound(name);
    return at != g_sprites.end() && (*at)->name == name ? at->get() : nullptr;
}

const std::vector<std::unique_ptr<Sprite>>& Sprite::GetAll() { return g_sprites; }

// Every pointer returned by Register or Find dangles afterwards.
void Sprite::DeleteAll() { g_sprites.clear(); }

void Sprite::Parse(const ConfigFile& section)
{
    section.GetString("Name", name);
    section.GetString("Texture", textureName);
    // Numbers are read only when the value is not empty.
    section.GetInt("SizeX", sizeX);
    section.GetInt("SizeY", sizeY);
    section.GetInt("Time", time);
    if (const std::string* value = section.FindValue("Color")) {
        // The packed layout is alpha in the top byte, then red, green, blue. For example,
        // 0xFF80FF00 gives a = 1, r = 128/255 ≈ 0.502, g = 1 and b = 0. When ParseColor fails,
        // `color` keeps its earlier value.
        std::uint32_t packed = 0xFFFFFFFFu;
        if (ConfigFile::ParseColor(*value, packed)) {
            color.r = static_cast<float>((packed >> 16) & 0xFF) / 255.0f;
            color.g = static_cast<float>((packed >> 8) & 0xFF) / 255.0f;
            color.b = static_cast<float>(packed & 0xFF) / 255.0f;
            color.a = static_cast<float>((packed >> 24) & 0xFF) / 255.0f;
        }
    }
    // Null for an empty texture name or one the cache has no record of.
    texture = g_textureCache.Find(textureName);
}

void Sprite::UseTextureVariant(const std::string& suffix)
{
    // The base texture is set first so that an earlier variant does not survive a suffix that
    // finds nothing.
    texture = g_textureCache.Find(textureName);
    if (Texture* variant = g_textureCache.FindVariant(textureName, suffix))
        texture = variant;
}
