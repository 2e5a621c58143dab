#pragma once
#include "Render/GpuTexture.h"

#include <cstdint>
#include <string>
#include <vector>

class TextureAtlas;
class TextureCache;

// One image of the data folder, or one sprite of a texture atlas, by name.
// The record lives until shutdown; its GL texture is created at the first
// bind (TextureCache::Load), may be released, and is created again at the
// next bind. An atlas sprite has no pixels of its own: it points into its
// atlas page through its uv offset and scale.
class Texture : public GpuTexture {
public:
    Texture(std::string name, TextureCache* cache);
    ~Texture() override = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The bare file name with its extension, or the sprite name.
    const std::string& GetName() const { return m_name; }

    // The atlas whose page holds this texture's pixels, or null.
    TextureAtlas* GetAtlas() const { return m_atlas; }
    // Links the texture to an atlas (its page becomes the GL texture this one
    // binds), or unlinks it with null.
    void SetAtlas(TextureAtlas* atlas);

    // An atlas sprite asks its atlas to recompute all its sprites; any other
    // texture gets offset (0, 0) and scale image size / padded size.
    void UpdateUV();

    // One bit per pair of horizontal pixels set when either pixel's alpha is
    // above 0; rows of ceil(image width / 16) bytes. `rgba` holds 32-bit
    // pixels, rows `rowPixels` pixels apart (the padded width).
    void BuildAlphaMask(const std::uint8_t* rgba, int rowPixels);
    // Every pair set (an image without alpha is opaque everywhere).
    void BuildOpaqueAlphaMask();
    const std::vector<std::uint8_t>& GetAlphaMask() const { return m_alphaMask; }
    // The mask bit of pixel (x, y); false outside the image or without mask.
    bool IsOpaqueAt(int x, int y) const;

    // Bits per pixel of the loaded format (32 until loaded).
    int bitsPerPixel = 32;
    // Set by the texture cache when the image could not be decoded: binds
    // neither read nor decode the file again (a broken image drawn every
    // frame would be reported every frame) until the texture is released.
    bool decodeFailed = false;

    // Called by the 2D drawing state when the texture is bound unloaded.
    void LoadGpuTexture() override;

private:
    std::string m_name;
    TextureCache* m_cache;
    TextureAtlas* m_atlas = nullptr;
    std::vector<std::uint8_t> m_alphaMask;
};
