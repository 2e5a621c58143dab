// The skeletal runtime's platform hooks and the page textures: files come
// from the file system, page images from the texture cache.
#include "SpineAnimation/SpineTextures.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Texture/TextureCache.h"

#include "Spine/Spine.h"

#include <cstring>

void ReleasePageTexture(void* pageTexture)
{
    auto* texture = static_cast<GpuTexture*>(pageTexture);
    if (!texture || SpineTexturesTornDown())
        return;
    // Through the cache even when unloaded: a page whose image could not be
    // decoded is tried again once released.
    if (auto* cached = dynamic_cast<Texture*>(texture)) {
        g_textureCache.Release(cached);
        return;
    }
    if (!texture->IsLoaded())
        return;
    // A texture of the caller's own: not left current, or the next bind of it
    // would not load it again.
    if (g_renderState.GetCurrentTexture() == texture)
        g_renderState.BindTexture(nullptr);
    g_renderState.GetRenderer()->DeleteTexture(texture);
}

void SpineScreenSize(float& width, float& height)
{
    width = g_renderState.GetScreenWidth();
    height = g_renderState.GetScreenHeight();
}

char* _spUtil_readFile(const char* path, int* length)
{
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

void _spAtlasPage_createTexture(spAtlasPage* page, const char* path)
{
    Texture* texture = g_textureCache.Find(path);
    if (!texture)
        return;
    // Only the size, from the file's header: the page's GL texture is made
    // at its first bind.
    if (texture->imageWidth == 0 && texture->imageHeight == 0)
        g_textureCache.ReadImageSize(texture);
    // An image that cannot be read leaves the size of the atlas text.
    if (texture->imageWidth > 0 && texture->imageHeight > 0) {
        page->width = texture->imageWidth;
        page->height = texture->imageHeight;
    }
    page->rendererObject = static_cast<GpuTexture*>(texture);
}

void _spAtlasPage_disposeTexture(spAtlasPage* page)
{
    ReleasePageTexture(page->rendererObject);
    page->rendererObject = nullptr;
}
