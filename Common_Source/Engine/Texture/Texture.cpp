/*
 * Implements the texture record's own logic: linking to an atlas, working out its uv window, and a
 * one-bit-per-pixel-pair opacity mask. The mask is filled by BuildAlphaMask or
 * BuildOpaqueAlphaMask during the cache's upload and read by IsOpaqueAt. GPU loading is delegated
 * to the owning cache.
 */
#include "Texture.h"

#include "TextureAtlas.h"
#include "TextureCache.h"

Texture::Texture(std::string name, TextureCache* cache) : m_name(std::move(name)),
                                                          m_cache(cache) { }

void Texture::SetAtlas(TextureAtlas* atlas)
{
    m_atlas = atlas;
    // `page` is the GpuTexture member that binding draws from, so an atlas sprite binds its
    // atlas's page.
    page = atlas ? atlas->GetPage() : nullptr;
}

void Texture::UpdateUV()
{
    // The atlas overwrites this texture's uv together with those of all its sibling sprites.
    if (m_atlas) {
        m_atlas->UpdateSpriteUVs();
        return;
    }
    uOffset = 0.0f;
    vOffset = 0.0f;
    // Without a GL texture there is no padding to hide: the whole texture.
    uScale = paddedWidth > 0 ? static_cast<float>(imageWidth) / static_cast<float>(paddedWidth) : 1.0f;
    vScale = paddedHeight > 0 ? static_cast<float>(imageHeight) / static_cast<float>(paddedHeight) : 1.0f;
}

void Texture::BuildAlphaMask(const std::uint8_t* rgba, int rowPixels)
{
    // Each mask byte holds 8 pairs, that is 16 pixels, rounded up. A width of 20 has 10 pairs and
    // (20 + 15) / 16 = 2 bytes.
    const int rowBytes = (imageWidth + 15) / 16;
    m_alphaMask.assign(static_cast<std::size_t>(rowBytes) * imageHeight, 0);
    for (int y = 0; y < imageHeight; ++y) {
        // Rows advance by `rowPixels` pixels of 4 bytes each, because the padded buffer is wider
        // than the image.
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * rowPixels * 4;
        std::uint8_t* maskRow = m_alphaMask.data() + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < imageWidth; x += 2) {
            bool opaque = row[x * 4 + 3] > 0;
            // With an odd width, the last pixel forms a pair on its own.
            if (x + 1 < imageWidth)
                opaque = opaque || row[(x + 1) * 4 + 3] > 0;
            if (opaque) {
                const int pair = x / 2;
                // Example: x = 18 is pair 9, which is bit 1 of byte 1 in the row.
                maskRow[pair / 8] |= static_cast<std::uint8_t>(1u << (pair % 8));
            }
        }
    }
}

void Texture::BuildOpaqueAlphaMask()
{
    const int rowBytes = (imageWidth + 15) / 16;
    m_alphaMask.assign(static_cast<std::size_t>(rowBytes) * imageHeight, 0);
    for (int y = 0; y < imageHeight; ++y)
        for (int pair = 0; pair < (imageWidth + 1) / 2; ++pair)
            m_alphaMask[static_cast<std::size_t>(y) * rowBytes + pair / 8] |=
                static_cast<std::uint8_t>(1u << (pair % 8));
}

bool Texture::IsOpaqueAt(int x, int y) const
{
    // Both pixels of a pair get the same answer, so x = 4 and x = 5 read the same bit.
    if (m_alphaMask.empty() || x < 0 || y < 0 || x >= imageWidth || y >= imageHeight)
        return false;
    const int rowBytes = (imageWidth + 15) / 16;
    const int pair = x / 2;
    return (m_alphaMask[static_cast<std::size_t>(y) * rowBytes + pair / 8] >> (pair % 8)) & 1;
}

void Texture::LoadGpuTexture()
{
    // Without a cache nothing loads, and glName keeps its value.
    if (m_cache)
        m_cache->Load(this);
}
