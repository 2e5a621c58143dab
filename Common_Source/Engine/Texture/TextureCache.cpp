/*
 * Holds one global registry of Texture records, owned by a vector of unique_ptr so pointers stay
 * stable, and indexed by name in `m_names`. GL textures are created lazily. Load, reached from a
 * bind, resolves an atlas sprite to its page, then either takes a decode from the worker queue
 * `m_decodes` or reads and decodes the file itself; Upload then sets the sizes, GL name and alpha
 * mask. Prefetch hands file bytes to the workers and remembers the name in `m_prefetched`.
 * UploadPrefetched drains finished decodes once a frame within a byte budget, and DropPrefetches
 * discards the rest. Release and DeleteAllTextures unbind the render state's current texture
 * before freeing anything. Timings add up in `m_times`.
 */
#include "TextureCache.h"

#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Image/ImageDecoders.h"
#include "Image/PowerOfTwo.h"
#include "Render/RenderState.h"
#include "Text/TextUtils.h"
#include "TextureAtlas.h"

#include <algorithm>
#include <chrono>

TextureCache g_textureCache;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    // Elapsed milliseconds as a double, from the monotonic clock.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bits per pixel of each PixelFormat code.
int BitsPerPixel(int format)
{
    // Any code outside 0..7, negative ones included, counts as 32 bits.
    static const int kBits[] = {32, 32, 32, 32, 16, 2, 4, 8};
    return format >= 0 && format < 8 ? kBits[format] : 32;
}

} // namespace

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Renderer* TextureCache::GetRenderer() const
{
    // A renderer set through SetRenderer takes precedence over the drawing state's.
    return m_renderer ? m_renderer : g_renderState.GetRenderer();
}

void TextureCache::RegisterAllImages()
{
    std::vector<std::string> names;
    g_fileSystem.ListImageFiles(names);
    // GetOrCreate makes a name listed twice yield one record.
    for (const std::string& name : names)
        GetOrCreate(name);
}

Texture* TextureCache::GetOrCreate(const std::string& name)
{
    auto it = m_names.find(name);
    if (it != m_names.end())
        return it->second;
    // The record goes on the heap, so the pointer stored in `m_names` survives growth of the
    // vector.
    m_textures.push_back(std::make_unique<Texture>(name, this));
    Texture* texture = m_textures.back().get();
    m_names.emplace(name, texture);
    return texture;
}

Texture* TextureCache::Find(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    // Example: "button.png" tries "button.webp", then "button.pvr", then "button.png"; the first
    // registered name wins.
    for (const std::string& candidate :
         {ReplaceFileExtension(name, ".webp"), ReplaceFileExtension(name, ".pvr"), name}) {
        auto it = m_names.find(candidate);
        if (it != m_names.end())
            return it->second;
    }
    return nullptr;
}

Texture* TextureCache::FindVariant(const std::string& name, const std::string& suffix) const
{
    std::string base, extension;
    SplitFileExtension(name, base, extension);
    // Example: "button.png" with suffix "_de" looks up "button_de.png", and through Find also
    // "button_de.webp" and "button_de.pvr".
    return Find(base + suffix + "." + extension);
}

Texture* TextureCache::FindPreferVariant(const std::string& name, const std::string& suffix) const
{
    if (!suffix.empty()) {
        if (Texture* variant = FindVariant(name, suffix))
            return variant;
    }
    // With an empty suffix, or when no variant exists, the plain lookup decides.
    return Find(name);
}

int TextureCache::RoundToPowerOfTwo(int n) { return ::RoundToPowerOfTwo(n); }

void TextureCache::Load(Texture* texture)
{
    if (!texture)
        return;
    // An atlas sprite loads its page; the sprite itself keeps GL name -1.
    Texture* target = texture;
    // A sprite whose atlas has no page gets a null target, and only its UpdateUV runs.
    if (TextureAtlas* atlas = texture->GetAtlas())
        target = atlas->GetPage();

    // A glName of -1 means no GL texture. `decodeFailed` stops a broken file from being decoded at
    // every bind.
    if (target && target->glName == -1 && !target->decodeFailed) {
        // A decode started ahead is taken (waiting for it if it still runs);
        // otherwise the file is read and decoded here.
        ImageDecodeQueue::Result prefetched;
        const auto start = Clock::now();
        // `ready` means a decode had already finished without waiting. Only the blocking Take
        // counts toward `waits` and `waitMs`.
        const bool ready = m_decodes.Has(target->GetName()) && m_decodes.TryTake(target->GetName(), prefetched);
        const bool taken = ready || m_decodes.Take(target->GetName(), prefetched);
        if (taken && !ready) {
            m_times.waitMs += MillisecondsSince(start);
            ++m_times.waits;
        }
        if (taken) {
            // The name leaves the pending list so that UploadPrefetched does not look for it
            // again.
            m_prefetched.erase(std::remove(m_prefetched.begin(), m_prefetched.end(), target->GetName()),
                               m_prefetched.end());
            ImageDecodeQueue::Replay(prefetched);
            Upload(target, prefetched.image);
        } else {
            std::size_t size = 0;
            const std::uint8_t* bytes = g_fileSystem.GetFileData(target->GetName(), size);
            // For a missing file nothing changes: glName stays -1 and `decodeFailed` stays false,
            // so the next bind tries again.
            if (bytes && size > 0) {
                const auto decodeStart = Clock::now();
                DecodedImage image = DecodeImage(GetFileExtension(target->GetName()), bytes, size);
                m_times.decodeMs += MillisecondsSince(decodeStart);
                ++m_times.decodes;
                Upload(target, image);
                // A reload reads the file again.
                g_fileSystem.FreeFileData(target->GetName());
            }
        }
    }
    // This runs on the texture that was bound, not on the target. For an atlas sprite it makes the
    // atlas recompute now that the page's size is known.
    texture->UpdateUV();
}

void TextureCache::Upload(Texture* target, DecodedImage& image)
{
    // On failure the texture keeps glName -1 and no sizes are written.
    if (!image.ok()) {
        Report(Severity::Error, "Textures", "TextureCache: cannot decode \"%s\"\n", target->GetName().c_str());
        target->decodeFailed = true;
        return;
    }
    target->imageWidth = image.width;
    target->imageHeight = image.height;
    const int paddedWidth = RoundToPowerOfTwo(image.width);
    const int paddedHeight = RoundToPowerOfTwo(image.height);
    // A file that states its mip count decides for itself (1 or more means mipmaps); only other
    // files follow SetMipmaps.
    const bool mipmaps = image.mipCount ? *image.mipCount >= 1 : m_mipmaps;
    int name = -1;
    // A side above 8192 rounds to 0, so no GL texture is created and glName stays -1.
    if (paddedWidth > 0 && paddedHeight > 0) {
        const auto start = Clock::now();
        name = GetRenderer()->CreateTexture(paddedWidth, paddedHeight, image.pixels.get(),
                                            static_cast<PixelFormat>(image.format), g_renderState.GetWrapMode(),
                                            mipmaps);
        m_times.uploadMs += MillisecondsSince(start);
        ++m_times.uploads;
    }
    target->glName = name;
    target->paddedWidth = paddedWidth;
    target->paddedHeight = paddedHeight;
    target->bitsPerPixel = BitsPerPixel(image.format);
    // Masks are built only for names given to SetAlphaMaskTextures. Other formats get none, and
    // IsOpaqueAt then returns false. Rows are read `image.paddedWidth` pixels apart.
    if (m_alphaMaskNames.count(target->GetName())) {
        if (image.format == kPixelRGBA)
            target->BuildAlphaMask(image.pixels.get(), image.paddedWidth);
        else if (image.format == kPixelRGB || image.format == kPixelRGBAlt)
            target->BuildOpaqueAlphaMask();
    }
}

void TextureCache::Prefetch(Texture* texture)
{
    Texture* target = texture;
    if (texture && texture->GetAtlas())
        target = texture->GetAtlas()->GetPage();
    // The Has check keeps one name from being submitted twice.
    if (!target || target->glName != -1 || target->decodeFailed || m_decodes.Has(target->GetName()))
        return;
    std::size_t size = 0;
    const std::uint8_t* bytes = g_fileSystem.GetFileData(target->GetName(), size);
    if (!bytes || size == 0)
        return; // the Load finds the file missing and says so itself
    const std::string extension = GetFileExtension(target->GetName());
    // The bytes are copied because the file system's buffer is freed on the next line; the worker
    // owns the copy.
    std::vector<std::uint8_t> copy(bytes, bytes + size);
    g_fileSystem.FreeFileData(target->GetName());
    m_decodes.Submit(target->GetName(), extension, std::move(copy));
    m_prefetched.push_back(target->GetName());
}

int TextureCache::UploadPrefetched(std::size_t byteBudget)
{
    int uploaded = 0;
    std::size_t bytes = 0;
    // `i` advances only past decodes still running, since every other case erases entry i. With a
    // budget of 0, exactly one image is uploaded when one is ready.
    for (size_t i = 0; i < m_prefetched.size() && (uploaded == 0 || bytes < byteBudget);) {
        ImageDecodeQueue::Result result;
        if (!m_decodes.TryTake(m_prefetched[i], result)) {
            if (m_decodes.Has(m_prefetched[i]))
                ++i; // still decoding: left for later
            else
                m_prefetched.erase(m_prefetched.begin() + static_cast<std::ptrdiff_t>(i)); // dropped by a stop
            continue;
        }
        // count is checked first, so operator[] never inserts a null entry.
        Texture* target = m_names.count(m_prefetched[i]) ? m_names[m_prefetched[i]] : nullptr;
        m_prefetched.erase(m_prefetched.begin() + static_cast<std::ptrdiff_t>(i));
        ImageDecodeQueue::Replay(result);
        // A texture that got its GL texture in the meantime keeps it, and this decode is dropped.
        if (!target || target->glName != -1)
            continue;
        Upload(target, result.image);
        target->UpdateUV();
        // A page's sprites learn their rectangles now, as a Load through one
        // of them would have told them: binding a sprite of a loaded page
        // loads nothing.
        for (const auto& atlas : m_atlases)
            if (atlas->GetPage() == target)
                atlas->UpdateSpriteUVs();
        // Bytes are counted after the upload, so the image that crosses the budget is still
        // uploaded.
        bytes += result.image.byteCount;
        ++uploaded;
    }
    // The upload left its texture bound on the active unit: the drawing
    // state's current texture is bound again, so what it draws next is right.
    if (uploaded > 0)
        GetRenderer()->BindTexture(g_renderState.GetCurrentTexture());
    return uploaded;
}

void TextureCache::DropPrefetches()
{
    for (const std::string& name : m_prefetched)
        m_decodes.Discard(name);
    m_prefetched.clear();
}

bool TextureCache::ReadImageSize(Texture* texture)
{
    if (!texture)
        return false;
    std::size_t size = 0;
    const std::uint8_t* bytes = g_fileSystem.GetFileData(texture->GetName(), size);
    int width = 0;
    int height = 0;
    // A missing file short-circuits to false; file data is freed only when it was obtained.
    const bool read = bytes && ::ReadImageSize(GetFileExtension(texture->GetName()), bytes, size, width, height);
    if (bytes)
        g_fileSystem.FreeFileData(texture->GetName());
    if (!read)
        return false;
    texture->imageWidth = width;
    texture->imageHeight = height;
    // The padded sizes are set too, so UpdateUV yields the scale a later upload would give; glName
    // is left alone.
    texture->paddedWidth = RoundToPowerOfTwo(width);
    texture->paddedHeight = RoundToPowerOfTwo(height);
    texture->UpdateUV();
    return true;
}

void TextureCache::BindAll(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        Texture* texture = Find(name);
        // Unknown names are skipped, and the current texture is not bound again.
        if (texture && texture != g_renderState.GetCurrentTexture())
            g_renderState.BindTexture(texture);
    }
}

void TextureCache::Release(Texture* texture)
{
    // Atlas sprites never own a GL texture (their glName stays -1); their page is released
    // instead.
    if (!texture || texture->GetAtlas())
        return;
    // A broken image released is tried again at its next bind (the file may
    // have been mended).
    texture->decodeFailed = false;
    if (texture->glName == -1)
        return;
    // A released texture that the drawing state still holds as current would
    // not be loaded again by the next bind of it.
    GpuTexture* current = g_renderState.GetCurrentTexture();
    // `current->page == texture` catches a current atlas sprite that draws from this page.
    if (current && (current == texture || current->page == texture))
        g_renderState.BindTexture(nullptr);
    GetRenderer()->DeleteTexture(texture);
}

void TextureCache::SetAlphaMaskTextures(const std::vector<std::string>& names)
{
    // The set is replaced, not extended; it affects only uploads made afterwards.
    m_alphaMaskNames.clear();
    m_alphaMaskNames.insert(names.begin(), names.end());
}

void TextureCache::DeleteAllTextures()
{
    // The workers end before the records their names came from.
    m_decodes.Stop();
    m_prefetched.clear();
    GpuTexture* current = g_renderState.GetCurrentTexture();
    if (current) {
        for (const auto& texture : m_textures)
            if (texture.get() == current) {
                g_renderState.BindTexture(nullptr);
                break;
            }
    }
    // The atlases survive but forget their pages, so they keep no pointers into the records freed
    // below.
    for (const auto& atlas : m_atlases)
        atlas->ForgetPage();
    m_names.clear();
    // Every Texture pointer handed out earlier, Sprite::texture included, dangles after this.
    m_textures.clear();
}
