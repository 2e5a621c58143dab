// The skeletal runtime's platform hooks and the page textures: files come
// from the file system, page images from the texture cache.
#include "SpineAnimation/SpineTextures.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"

#include "Spine.h"

#include <cstring>

void ReleasePageTexture(void* pageTexture) {
    auto* texture = static_cast<GpuTexture*>(pageTexture);
    if (texture && !SpineTexturesTornDown() && texture->IsLoaded())
        g_renderState.GetRenderer()->DeleteTexture(texture);
}

void SpineScreenSize(float& width, float& height) {
    width = g_renderState.GetScreenWidth();
    height = g_renderState.GetScreenHeight();
}

char* _spUtil_readFile(const char* path, int* length) {
    size_t size = 0;
    const uint8_t* bytes = g_fileSystem.GetFileData(path, size);
    if (!bytes || size == 0)
        return nullptr;
    // One more byte: the runtime reads JSON text up to a terminator.
    char* copy = static_cast<char*>(_spMalloc(size + 1));
    std::memcpy(copy, bytes, size);
    copy[size] = '\0';
    *length = static_cast<int>(size);
    g_fileSystem.FreeFileData(path);
    return copy;
}

void _spAtlasPage_createTexture(spAtlasPage* page, const char* path) {
    (void)page;
    (void)path;
}

void _spAtlasPage_disposeTexture(spAtlasPage* page) {
    ReleasePageTexture(page->rendererObject);
    page->rendererObject = nullptr;
}
