#pragma once
// A Spine atlas by name: the atlas text read through the file system and
// parsed by the skeletal runtime; its pages use textures of the texture cache.
// Atlases live in one list sorted by name (g_spineAtlases) until DeleteAll.
#include <memory>
#include <string>
#include <vector>

struct spAtlas;

class SpineAtlas {
public:
    // Reads name + g_spineFileSuffix + ".atlas", else name + ".atlas"; no
    // file: an atlas without runtime atlas.
    explicit SpineAtlas(const std::string& name);
    ~SpineAtlas();
    SpineAtlas(const SpineAtlas&) = delete;
    SpineAtlas& operator=(const SpineAtlas&) = delete;

    // The atlas of that name, else a new one inserted in order.
    static SpineAtlas* Get(const std::string& name);
    // The atlas of that name, or null (nothing is created).
    static std::shared_ptr<SpineAtlas> Find(const std::string& name);
    // Disposes every atlas (page textures released) and empties the list.
    // Skeletons still using an atlas keep it alive until they are deleted.
    static void DeleteAll();

    // Frees the loaded GL texture of every page; the next bind reloads it.
    void ReleaseTextures();

    const std::string& GetName() const { return m_name; }
    // Null when no atlas file was read.
    spAtlas* GetAtlas() const { return m_atlas; }

private:
    std::string m_name;
    spAtlas* m_atlas = nullptr;
};

// Sorted by name, one per name.
extern std::vector<std::shared_ptr<SpineAtlas>> g_spineAtlases;
// Inserted before ".atlas" when such a file exists (the start-up loader sets
// it empty).
extern std::string g_spineFileSuffix;
