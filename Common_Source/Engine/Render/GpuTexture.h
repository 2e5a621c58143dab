#pragma once

// The renderer's view of a texture: GL names, sizes and the uv transform.
// `Texture` (Texture/Texture.h) derives from it and the texture cache fills it;
// the renderer and the 2D drawing state read and write only these fields.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;

    // Called by RenderState::BindTexture when the texture (its page, for an
    // atlas sprite) has no GL name yet: the texture cache loads it here.
    virtual void LoadGpuTexture() { }

    // An atlas sprite has no pixels of its own and draws with its page's name.
    bool IsAtlasSprite() const { return page != nullptr; }
    // The GL name that binding uses: the page's for an atlas sprite; -1 when
    // not loaded.
    int GetBindName() const { return page ? page->glName : glName; }
    bool IsLoaded() const { return GetBindName() != -1; }

    // Decoded image size in pixels (0 until known).
    int imageWidth = 0;
    int imageHeight = 0;
    // Power-of-two size of the GL texture (0 until loaded).
    int paddedWidth = 0;
    int paddedHeight = 0;
    // For an atlas sprite: the atlas page's texture, else null.
    GpuTexture* page = nullptr;
    // Framebuffer of Renderer::BeginRenderToTexture, 0 when none.
    int framebuffer = 0;
    // GL texture name, -1 while not loaded (atlas sprites keep -1).
    int glName = -1;
    // RenderState::DrawQuad maps an image uv to uv x scale + offset.
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    float uScale = 1.0f;
    float vScale = 1.0f;
};
