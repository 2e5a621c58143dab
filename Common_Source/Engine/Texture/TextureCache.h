#pragma once
#include "Image/ImageDecodeQueue.h"
#include "Texture/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Renderer;
class TextureAtlas;

// Where the texture loads' time went on the calling thread, summed since the
// start (benchmarks take the difference around a frame or a step).
struct TextureLoadTimes {
    double decodeMs = 0.0; // decoding on this thread (nothing decoded ahead)
    double waitMs = 0.0;   // waiting for a decode started ahead
    double uploadMs = 0.0; // CreateTexture (with mipmaps)
    int decodes = 0;
    int waits = 0; // takes that found the decode still running
    int uploads = 0;
};

// Every image of the data folder and every atlas sprite as a `Texture`
// record, created once and kept until shutdown (one global g_textureCache).
// Records are found by bare file name; GL textures are created lazily at the
// first bind and may be released and loaded again.
//
//   Texture* t = g_textureCache.Find("button.png");   // prefers .webp, .pvr
//   g_renderState.BindTexture(t);                      // loads when needed
//   g_textureCache.Release(t);                         // next bind reloads
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A record for every image file of the file system (webp, png, jpg, pvr).
    void RegisterAllImages();
    // The record of exactly this name, created when missing.
    Texture* GetOrCreate(const std::string& name);
    // Never creates: the name with its extension replaced by ".webp", then by
    // ".pvr", then the name itself; null for an empty or unknown name.
    Texture* Find(const std::string& name) const;
    // Find of base + suffix + "." + lower-case extension.
    Texture* FindVariant(const std::string& name, const std::string& suffix) const;
    // FindVariant when the suffix is not empty and it finds something, else Find.
    Texture* FindPreferVariant(const std::string& name, const std::string& suffix) const;

    // Reads, decodes and uploads the texture's image (its atlas page's for an
    // atlas sprite), then updates its uv. A file that is missing creates no GL
    // texture: the record stays unloaded and the next bind tries again. One
    // that cannot be decoded is reported once and left alone by the binds
    // after it until the texture is released.
    void Load(Texture* texture);
    // Starts decoding the texture's image (its page's, for an atlas sprite) on
    // a worker thread, so that its coming Load only uploads: for textures a
    // scene is about to bind. Nothing for a loaded texture, one already
    // prefetched, one whose decode failed, or a missing file. The file's bytes are handed to the
    // worker and released from the file system at once.
    void Prefetch(Texture* texture);
    // Uploads prefetched images whose decode has ended, in the order they
    // were prefetched, without waiting for the others: once a frame, so
    // that the uploads spread over the frames before the scene that binds
    // them (GL calls stay on this thread). Stops once the uploaded images
    // hold byteBudget bytes of pixels, after one image at least. Returns the
    // images uploaded; each upload is the one its texture's Load would have
    // made (a decode failure is reported then, once).
    int UploadPrefetched(std::size_t byteBudget);
    // Forgets the prefetched images no Load has taken nor upload made (a
    // title picture of another language than the one prefetched).
    void DropPrefetches();
    const TextureLoadTimes& GetLoadTimes() const { return m_times; }
    // Decodes started and neither taken by a Load nor uploaded yet.
    int PendingPrefetches() const { return static_cast<int>(m_prefetched.size()); }
    // Images whose Load used a prefetched decode (benchmarks and tests).
    int PrefetchesUsed() const { return m_decodes.TakenCount(); }

    // The image's size (and its GL texture's) from the file's header, without
    // decoding or uploading it: an atlas page learns its size this way before
    // its first bind. False, and nothing changed, when the file is missing or
    // its header cannot be read.
    bool ReadImageSize(Texture* texture);
    // Finds, loads and binds each named texture (through the 2D drawing state).
    void BindAll(const std::vector<std::string>& names);
    // Frees the GL texture (the record stays; the next bind loads it again,
    // a texture whose decode failed too). Atlas sprites are left alone:
    // release their page.
    void Release(Texture* texture);
    // Names whose textures build an alpha mask when they load.
    void SetAlphaMaskTextures(const std::vector<std::string>& names);

    // Every texture created afterwards gets mipmaps (PVR files keep theirs).
    void SetMipmaps(bool enabled) { m_mipmaps = enabled; }
    bool GetMipmaps() const { return m_mipmaps; }

    // Side of the GL texture for an image side: 8, 16, ..., 8192, or 0 above
    // 8192 (the renderer only creates power-of-two textures).
    static int RoundToPowerOfTwo(int n);

    // Shutdown: every record freed (GL textures die with the context).
    void DeleteAllTextures();

    // Texture atlases -------------------------------------------------------
    // Loads the atlases of "textures.atlases" for the group; nothing when the
    // group is already the current one ("init" at construction).
    void LoadAtlasGroup(const std::string& group, const std::string& fallback);
    // Reads each atlas file (replacing the atlas of the same name), then links
    // every sprite name to its atlas (the last atlas listing a name wins).
    void LoadAtlases(const std::vector<std::string>& files, const std::string& group,
                     const std::string& fallback);
    // Unlinks the atlas's sprites, releases its page and destroys it.
    void FreeAtlas(TextureAtlas* atlas);
    TextureAtlas* FindAtlas(const std::string& name) const;
    // The atlas of base + current group, else of the base of the file name.
    TextureAtlas* FindAtlasForFile(const std::string& file) const;
    void DeleteAllAtlases();
    const std::string& GetAtlasGroup() const { return m_atlasGroup; }
    const std::vector<std::unique_ptr<TextureAtlas>>& GetAtlases() const { return m_atlases; }

    const std::vector<std::unique_ptr<Texture>>& GetTextures() const { return m_textures; }

    // The renderer that creates and frees GL textures: the 2D drawing state's
    // unless one is set (tests and tools).
    void SetRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* GetRenderer() const;

private:
    std::vector<std::unique_ptr<Texture>> m_textures;
    std::map<std::string, Texture*> m_names;
    std::vector<std::unique_ptr<TextureAtlas>> m_atlases;
    std::string m_atlasGroup = "init";
    bool m_mipmaps = false;
    std::set<std::string> m_alphaMaskNames;
    Renderer* m_renderer = nullptr;
    // Two workers: the main thread keeps a core, llvmpipe shares the rest.
    ImageDecodeQueue m_decodes {2};
    std::vector<std::string> m_prefetched;
    TextureLoadTimes m_times;

    // The upload half of Load: the decoded image into the target's GL
    // texture, its sizes and alpha mask.
    void Upload(Texture* target, DecodedImage& image);
};

extern TextureCache g_textureCache;
