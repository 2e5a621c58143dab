#pragma once
// Texture atlas of the skeletal runtime, read from Spine atlas text: pages
// (one image each) holding named regions.
#include <memory>
#include <string>
#include <vector>

enum spAtlasFormat {
    SP_ATLAS_UNKNOWN_FORMAT,
    SP_ATLAS_ALPHA,
    SP_ATLAS_INTENSITY,
    SP_ATLAS_LUMINANCE_ALPHA,
    SP_ATLAS_RGB565,
    SP_ATLAS_RGBA4444,
    SP_ATLAS_RGB888,
    SP_ATLAS_RGBA8888
};

enum spAtlasFilter {
    SP_ATLAS_UNKNOWN_FILTER,
    SP_ATLAS_NEAREST,
    SP_ATLAS_LINEAR,
    SP_ATLAS_MIPMAP,
    SP_ATLAS_MIPMAP_NEAREST_NEAREST,
    SP_ATLAS_MIPMAP_LINEAR_NEAREST,
    SP_ATLAS_MIPMAP_NEAREST_LINEAR,
    SP_ATLAS_MIPMAP_LINEAR_LINEAR
};

enum spAtlasWrap { SP_ATLAS_MIRROREDREPEAT,
                   SP_ATLAS_CLAMPTOEDGE,
                   SP_ATLAS_REPEAT };

struct spAtlas;

struct spAtlasPage {
    spAtlas* atlas = nullptr;
    std::string name;
    spAtlasFormat format = SP_ATLAS_RGBA8888;
    spAtlasFilter minFilter = SP_ATLAS_NEAREST;
    spAtlasFilter magFilter = SP_ATLAS_NEAREST;
    spAtlasWrap uWrap = SP_ATLAS_CLAMPTOEDGE;
    spAtlasWrap vWrap = SP_ATLAS_CLAMPTOEDGE;
    // Pixel size: from the "size" line, replaced by the texture hook when it
    // knows the image.
    int width = 0;
    int height = 0;
    // The program's texture, set by _spAtlasPage_createTexture.
    void* rendererObject = nullptr;
};

struct spAtlasRegion {
    std::string name;
    // Position and size in the page, in pixels; width and height are the
    // region's own (unrotated) size, the page area is height x width when rotated.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Texture coordinates of the page area (v grows downwards).
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
    // Whitespace stripped by the packer: offset of the kept pixels from the
    // left and bottom edges of the original image, and the original size.
    int offsetX = 0;
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    int index = -1;
    // Stored turned 90 degrees counter-clockwise in the page.
    bool rotate = false;
    std::vector<int> splits;
    std::vector<int> pads;
    spAtlasPage* page = nullptr;
};

struct spAtlas {
    spAtlas() = default;
    ~spAtlas();
    spAtlas(const spAtlas&) = delete;
    spAtlas& operator=(const spAtlas&) = delete;

    std::vector<std::unique_ptr<spAtlasPage>> pages;
    std::vector<std::unique_ptr<spAtlasRegion>> regions;
    void* rendererObject = nullptr;
};

// Parses atlas text; dir is prefixed to page names for the texture hook.
// Returns null when the text is malformed.
spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject);
// Reads the file through _spUtil_readFile; pages are looked up beside it.
spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject);
// Releases every page texture through _spAtlasPage_disposeTexture.
void spAtlas_dispose(spAtlas* atlas);
// The first region of that name, or null.
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name);
