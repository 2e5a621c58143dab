/*
 * Supplies the hooks the runtime calls into during tests: fixture paths, a file reader that
 * returns a _spMalloc copy, and fake textures that record each creation and disposal in one shared
 * FakeTextures. LoadFixture clears that record, loads the test atlas and reads a fixture at a
 * given scale, returning data, atlas, error and warnings together. ReadJson reads text held in
 * memory against one atlas that is loaded on first use and kept for the whole run.
 */
#include "TestHooks.h"

#include "Atlas.h"
#include "Extension.h"
#include "TestPaths.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace spine_test {

std::string FixturePath(const std::string& name)
{
    return testing_support::TestSourceDir() + "/Spine/fixtures/" + name;
}

FakeTextures& Textures()
{
    static FakeTextures textures;
    return textures;
}

} // namespace spine_test

// Returns null for a missing or empty file and leaves length unset. Otherwise the copy ends in a
// zero byte that length doesn't count.
char* _spUtil_readFile(const char* path, int* length)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    char* copy = static_cast<char*>(_spMalloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = '\0';
    *length = static_cast<int>(bytes.size());
    return copy;
}

void _spAtlasPage_createTexture(spAtlasPage* page, const char* path)
{
    static int texture = 0;
    auto& textures = spine_test::Textures();
    textures.created.push_back(path);
    page->rendererObject = &texture;
    // Every page shares one static int as a non-null renderer object. page2 takes its size from
    // the record only after a test sets page2Width above 0.
    if (page->name == "page2.png" && textures.page2Width > 0) {
        page->width = textures.page2Width;
        page->height = textures.page2Height;
    }
}

void _spAtlasPage_disposeTexture(spAtlasPage* page)
{
    page->rendererObject = nullptr;
    ++spine_test::Textures().disposed;
}

namespace spine_test {

Loaded LoadFixture(const std::string& jsonFile, float scale)
{
    Textures() = {};
    Loaded loaded;
    loaded.atlas.reset(spAtlas_createFromFile(FixturePath("test.atlas").c_str(), nullptr));
    JsonPtr json(spSkeletonJson_create(loaded.atlas.get()));
    json->scale = scale;
    loaded.data.reset(spSkeletonJson_readSkeletonDataFile(json.get(), FixturePath(jsonFile).c_str()));
    loaded.error = json->error;
    loaded.warnings = json->warnings;
    return loaded;
}

DataPtr ReadJson(const std::string& text, std::string* error, std::vector<std::string>* warnings)
{
    static AtlasPtr atlas(spAtlas_createFromFile(FixturePath("test.atlas").c_str(), nullptr));
    JsonPtr json(spSkeletonJson_create(atlas.get()));
    DataPtr data(spSkeletonJson_readSkeletonData(json.get(), text.c_str()));
    if (error)
        *error = json->error;
    if (warnings)
        *warnings = json->warnings;
    return data;
}

} // namespace spine_test
