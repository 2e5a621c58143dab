/*
 * Tests the texture cache through a fake renderer that records each texture it creates and
 * deletes. Names are registered without reading any file. A texture's file is read and decoded
 * only at its first bind, at a Load call, or through the prefetch pump. Release drops the GL
 * texture, so the next bind reads the file again. Each test writes its files first, then calls
 * Scan and then RegisterAllImages, and judges when uploads happen from the counts in
 * renderer->created.
 */
#include "TextureTestData.h"
#include "TestDiagnostics.h"

#include "Texture/TextureCache.h"

#include "Spine/Atlas.h"
#include "Spine/Extension.h"

#include <png.h>

#include <thread>

using namespace test_images;

namespace {

// SetUp adds, on top of the data folder fixture, a cache wired to that fixture's fake renderer.
class TextureCacheTest : public TextureTestData {
protected:
    void SetUp() override
    {
        TextureTestData::SetUp();
        // This must follow the base SetUp, because renderer is null until that call creates the
        // fake.
        cache.SetRenderer(renderer);
    }

    // This cache is separate from g_textureCache, which only the atlas hook check below uses.
    TextureCache cache;
};

// A miss maps to "(null)" so the expected names can sit in plain string tables.
std::string NameOf(const Texture* t) { return t ? t->GetName() : "(null)"; }

} // namespace

TEST_F(TextureCacheTest, FindPrefersWebpThenPvrAndNeverCreates)
{
    // No folder is scanned, so these calls create name-only records with no file behind them.
    for (const char* name : {"a.jpg", "a.webp", "b.jpg", "c.png", "c.pvr", "d.png", "d.webp", "d.pvr",
                             "Title.png", "Title_hd.png", "Logo.png", "Logo_hd.webp"})
        cache.GetOrCreate(name);
    // Traced cases: "a.png" finds a.webp, so the query's own extension is not required. "d.png"
    // finds d.webp over d.pvr, so WebP wins. "b.png" misses although b.jpg exists, so a .png query
    // does not fall back to .jpg.
    const std::pair<const char*, const char*> cases[] = {
        {"a.jpg", "a.webp"},
        {"a.png", "a.webp"},
        {"b.jpg", "b.jpg"},
        {"c.png", "c.pvr"},
        {"d.png", "d.webp"},
        {"b.png", "(null)"},
        {"", "(null)"},
        {"e.png", "(null)"},
    };
    for (auto [query, found] : cases)
        EXPECT_EQ(NameOf(cache.Find(query)), found) << query;
    // Twelve records remain, so none of the Find calls created one.
    EXPECT_EQ(cache.GetTextures().size(), 12u);

    // The variant is base + suffix + the extension in lower case, with the
    // same preference for WebP and PVR forms.
    EXPECT_EQ(NameOf(cache.FindVariant("Title.PNG", "_hd")), "Title_hd.png");
    // Only Logo_hd.webp exists here, so the variant lookup also prefers WebP.
    EXPECT_EQ(NameOf(cache.FindVariant("Logo.png", "_hd")), "Logo_hd.webp");
    EXPECT_EQ(NameOf(cache.FindVariant("Title.png", "_sd")), "(null)");
    // FindPreferVariant falls back to the base name when no variant exists or when the suffix is
    // empty.
    EXPECT_EQ(NameOf(cache.FindPreferVariant("Title.png", "_hd")), "Title_hd.png");
    EXPECT_EQ(NameOf(cache.FindPreferVariant("Title.png", "_sd")), "Title.png");
    EXPECT_EQ(NameOf(cache.FindPreferVariant("Title.png", "")), "Title.png");
    // GetOrCreate of a known name gives the same record.
    EXPECT_EQ(cache.GetOrCreate("b.jpg"), cache.Find("b.jpg"));
    // The count is still twelve, so GetOrCreate of a known name added nothing.
    EXPECT_EQ(cache.GetTextures().size(), 12u);
}

TEST_F(TextureCacheTest, RegisteredImagesLoadOnlyAtTheirFirstBind)
{
    // The file sits in a subfolder, yet it is found below as "button.png", with no folder in the
    // key.
    Write("ui/button.png", EncodePng(100, 60));
    Write("notes.txt", {'x'});
    Write("extra.png", EncodePng(8, 8));
    Scan();
    cache.RegisterAllImages();
    // notes.txt is not registered, which leaves two records.
    EXPECT_EQ(cache.GetTextures().size(), 2u);
    EXPECT_EQ(cache.Find("notes.txt"), nullptr);

    Texture* button = cache.Find("button.png");
    ASSERT_NE(button, nullptr);
    // A glName of -1 means no GL texture exists yet.
    EXPECT_EQ(button->glName, -1);
    EXPECT_TRUE(renderer->created.empty());

    state->BindTexture(button);
    ASSERT_EQ(renderer->created.size(), 1u);
    EXPECT_EQ(button->glName, renderer->created[0].name);
    // The upload is padded to powers of two: 100 becomes 128 and 60 becomes 64.
    EXPECT_EQ(renderer->created[0].width, 128);
    EXPECT_EQ(renderer->created[0].height, 64);
    EXPECT_EQ(button->imageWidth, 100);
    EXPECT_EQ(button->imageHeight, 60);
    // The scales are image size over padded size: 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
    EXPECT_FLOAT_EQ(button->uScale, 0.78125f);
    EXPECT_FLOAT_EQ(button->vScale, 0.9375f);

    // Bound again: nothing more is loaded.
    state->BindTexture(nullptr);
    // Unbinding first makes this bind a real change of texture, so a second upload would show if
    // one happened.
    state->BindTexture(button);
    EXPECT_EQ(renderer->created.size(), 1u);
}

TEST_F(TextureCacheTest, ReleasedTextureReadsItsFileAgainAtTheNextBind)
{
    Write("photo.jpg", EncodeJpeg(40, 40, false, false));
    Scan();
    cache.RegisterAllImages();
    Texture* photo = cache.Find("photo.jpg");
    state->BindTexture(photo);
    ASSERT_NE(photo->glName, -1);

    // The bytes were released after the upload: a changed file is seen.
    Write("photo.jpg", EncodeJpeg(300, 20, false, false));
    state->BindTexture(nullptr);
    cache.Release(photo);
    EXPECT_EQ(photo->glName, -1);
    // Release deleted the one GL texture and reset glName.
    ASSERT_EQ(renderer->deleted.size(), 1u);

    state->BindTexture(photo);
    ASSERT_EQ(renderer->created.size(), 2u);
    EXPECT_EQ(photo->imageWidth, 300);
    // The new size is padded again: 300 becomes 512 and 20 becomes 32.
    EXPECT_EQ(renderer->created[1].width, 512);
    EXPECT_EQ(renderer->created[1].height, 32);
}

TEST_F(TextureCacheTest, EachFormatUploadsWithItsPixelFormatAndMipmaps)
{
    const Bytes pvrtc(64, 0x11);
    // Holds 8 x 8 RGBA pixels, four bytes each, filled with 0x22 for the check at the end.
    Bytes rgba(8 * 8 * 4, 0x22);
    Write("rgb.png", EncodePng(20, 20));
    Write("rgba.png", EncodePng(20, 20, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}}));
    Write("grey.jpg", EncodeJpeg(20, 20, true, false));
    Write("alpha.webp", EncodeWebp(20, 20));
    Write("legacy4.pvr", MakePvrLegacy(16, 16, 2, 25, pvrtc, 64));
    Write("legacy2.pvr", MakePvrLegacy(16, 16, 0, 24, pvrtc, 64));
    Write("v3rgba.pvr", MakePvr3(8, 8, 1, 7, {}, rgba));
    Write("v3pvrtc.pvr", MakePvr3(16, 16, 3, 2, {}, pvrtc));
    Scan();
    cache.RegisterAllImages();

    struct Case {
        const char* name;
        PixelFormat format;
        int bitsPerPixel;
        bool mipmaps;         // with the cache's mipmap flag off
        bool mipmapsWithFlag; // with it on
    };
    // The PVR rows give the same mipmap result with the flag off and on, so the flag changes only
    // the decoded formats. rgb.png uploads as RGB and still counts 32 bits per pixel.
    const Case cases[] = {
        {"rgb.png", kPixelRGB, 32, false, true},
        {"rgba.png", kPixelRGBA, 32, false, true},
        {"grey.jpg", kPixelRGBA, 32, false, true},
        {"alpha.webp", kPixelRGBA, 32, false, true},
        {"legacy4.pvr", kPixelPVRTC4, 4, true, true},
        {"legacy2.pvr", kPixelPVRTC2, 2, false, false},
        {"v3rgba.pvr", kPixelRGBA, 32, false, false},
        {"v3pvrtc.pvr", kPixelPVRTC4, 4, true, true},
    };
    // Both flag settings are tried against the same records.
    for (bool flag : {false, true}) {
        cache.SetMipmaps(flag);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (flag ? " with mipmaps" : ""));
            Texture* texture = cache.Find(c.name);
            ASSERT_NE(texture, nullptr);
            // Each Load must add exactly one upload, measured from this count.
            const std::size_t before = renderer->created.size();
            cache.Load(texture);
            ASSERT_EQ(renderer->created.size(), before + 1);
            EXPECT_EQ(renderer->created.back().format, c.format);
            EXPECT_EQ(renderer->created.back().mipmaps, flag ? c.mipmapsWithFlag : c.mipmaps);
            EXPECT_EQ(texture->bitsPerPixel, c.bitsPerPixel);
            // Released so that the next pass loads the record again instead of finding it loaded.
            cache.Release(texture);
        }
    }
    // The stored PVR data goes to the renderer unchanged.
    cache.Load(cache.Find("v3rgba.pvr"));
    EXPECT_EQ(renderer->created.back().firstBytes, Bytes(16, 0x22));
}

// An atlas page needs its image's size before its first bind: read from the
// file's header, with no decode and no GL texture made (and none released).
TEST_F(TextureCacheTest, ImageSizeComesFromTheHeaderWithoutAnUpload)
{
    // Only PVR data here is used, written into the PVR file below.
    const Bytes pvrtc(64, 0x11);
    Write("rgb.png", EncodePng(20, 12));
    Write("progressive.jpg", EncodeJpeg(30, 10, false, true));
    Write("alpha.webp", EncodeWebp(17, 9));
    Write("v3pvrtc.pvr", MakePvr3(16, 16, 3, 2, {}, pvrtc));
    Write("broken.png", Bytes(100, 0x42));
    Write("broken.jpg", Bytes(100, 0x42));
    // At 8193 wide, this file is refused just like the broken ones.
    Write("huge.png", EncodePng(8193, 1));
    Scan();
    cache.RegisterAllImages();

    struct Case {
        const char* name;
        int width, height, paddedWidth, paddedHeight;
    };
    // Padded sizes: 20 x 12 becomes 32 x 16, 30 x 10 and 17 x 9 also become 32 x 16, and 16 x 16
    // stays as it is.
    for (const Case& c : {Case {"rgb.png", 20, 12, 32, 16}, Case {"progressive.jpg", 30, 10, 32, 16},
                          Case {"alpha.webp", 17, 9, 32, 16}, Case {"v3pvrtc.pvr", 16, 16, 16, 16}}) {
        SCOPED_TRACE(c.name);
        Texture* texture = cache.Find(c.name);
        ASSERT_TRUE(cache.ReadImageSize(texture));
        EXPECT_EQ(texture->imageWidth, c.width);
        EXPECT_EQ(texture->imageHeight, c.height);
        EXPECT_EQ(texture->paddedWidth, c.paddedWidth);
        EXPECT_EQ(texture->paddedHeight, c.paddedHeight);
        // For example, alpha.webp gives 17 / 32 = 0.53125.
        EXPECT_FLOAT_EQ(texture->uScale, float(c.width) / float(c.paddedWidth));
        EXPECT_FALSE(texture->IsLoaded());
    }
    // Set up before the failing reads so that their diagnostic is accounted for.
    testing_support::ExpectedErrors expected({"DecodeJpeg: Not a JPEG file"});
    for (const char* name : {"broken.png", "broken.jpg", "huge.png"}) {
        SCOPED_TRACE(name);
        Texture* texture = cache.Find(name);
        EXPECT_FALSE(cache.ReadImageSize(texture));
        // A failed read leaves the sizes at zero.
        EXPECT_EQ(texture->imageWidth, 0);
        EXPECT_EQ(texture->paddedWidth, 0);
    }
    // No read in either loop made a texture.
    EXPECT_TRUE(renderer->created.empty());

    // The skeletal runtime's page hook takes that size.
    g_textureCache.SetRenderer(renderer);
    g_textureCache.RegisterAllImages();
    spAtlasPage page;
    // Set to 64 so that the hook's overwrite to 17 shows.
    page.width = 64; // the atlas text's size
    _spAtlasPage_createTexture(&page, "alpha.webp");
    EXPECT_EQ(page.width, 17);
    EXPECT_EQ(page.height, 9);
    // The page's renderer object is the cache record itself, seen as a GpuTexture.
    EXPECT_EQ(page.rendererObject, static_cast<GpuTexture*>(g_textureCache.Find("alpha.webp")));
    EXPECT_TRUE(renderer->created.empty());
    EXPECT_TRUE(renderer->deleted.empty());
    // The global cache outlives the test while the fake renderer does not, so its textures go and
    // the renderer is detached.
    g_textureCache.DeleteAllTextures();
    g_textureCache.SetRenderer(nullptr);
}

TEST_F(TextureCacheTest, UndecodableOrMissingImageCreatesNoTextureAndIsRetried)
{
    Write("broken.png", Bytes(100, 0x42));
    Write("huge.png", EncodePng(8193, 1));
    Write("gone.png", EncodePng(8, 8));
    Scan();
    cache.RegisterAllImages();
    // Removed after registration, so the record exists but its file is gone.
    std::filesystem::remove(std::filesystem::path(dataDir) / "gone.png");

    // gone.png adds no entry: a missing file gives no listed report.
    testing_support::ExpectedErrors expected({"DecodePng: not a PNG image", "TextureCache: cannot decode \"broken.png\"", "DecodePng: Invalid IHDR data",
                                              "TextureCache: cannot decode \"huge.png\""});
    for (const char* name : {"broken.png", "huge.png", "gone.png"}) {
        SCOPED_TRACE(name);
        Texture* texture = cache.Find(name);
        state->BindTexture(texture);
        EXPECT_EQ(texture->glName, -1);
        EXPECT_FALSE(texture->IsLoaded());
        // A failed bind still makes the texture current.
        EXPECT_EQ(state->GetCurrentTexture(), texture); // drawn as no texture
        // The scale keeps its default of 1 when no size was read.
        EXPECT_EQ(texture->uScale, 1.0f);
    }
    EXPECT_TRUE(renderer->created.empty());

    // A missing file is looked for again at the next bind; an undecodable one
    // once it is released. Mended, it now loads.
    Write("broken.png", EncodePng(8, 8));
    Write("gone.png", EncodePng(8, 8));
    state->BindTexture(nullptr);
    // Only the undecodable image needs a Release before it is tried again; gone.png retries at its
    // bind.
    cache.Release(cache.Find("broken.png"));
    state->BindTexture(cache.Find("broken.png"));
    state->BindTexture(cache.Find("gone.png"));
    // Both mended files upload, one GL texture each.
    EXPECT_EQ(renderer->created.size(), 2u);
    EXPECT_NE(cache.Find("broken.png")->glName, -1);
    EXPECT_NE(cache.Find("gone.png")->glName, -1);
}

// An image cut short, bound frame after frame, is read and decoded once and
// reported once; neither binds nor prefetches touch it again until it is
// released, and then it is tried once more.
TEST_F(TextureCacheTest, BrokenImageIsDecodedOnceUntilReleased)
{
    Bytes cut = EncodePng(64, 64);
    // Halving the encoded bytes leaves a truncated PNG.
    cut.resize(cut.size() / 2);
    Write("star.png", cut);
    Scan();
    cache.RegisterAllImages();
    Texture* star = cache.Find("star.png");

    testing_support::DiagnosticCapture capture;
    // Each frame reaches the texture by every route: a fresh bind, a prefetch, and a pump with
    // budget 0.
    auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            state->BindTexture(nullptr);
            state->BindTexture(star);
            cache.Prefetch(star);
            cache.UploadPrefetched(0);
        }
    };
    frames(200);
    const std::string oneFailure = capture.Text();
    const std::string reported = "TextureCache: cannot decode \"star.png\"\n";
    // The report must appear once, with no second occurrence after the first.
    const size_t at = oneFailure.find(reported);
    EXPECT_NE(at, std::string::npos) << oneFailure;
    EXPECT_EQ(oneFailure.find(reported, at + 1), std::string::npos) << oneFailure;
    EXPECT_EQ(cache.GetLoadTimes().decodes, 1);
    // A texture that failed is not queued by Prefetch.
    EXPECT_EQ(cache.PendingPrefetches(), 0);
    EXPECT_FALSE(star->IsLoaded());
    EXPECT_TRUE(renderer->created.empty());

    state->BindTexture(nullptr);
    cache.Release(star);
    frames(200);
    // After the Release, another 200 frames add exactly one more identical failure.
    EXPECT_EQ(capture.Text(), oneFailure + oneFailure);
    EXPECT_EQ(cache.GetLoadTimes().decodes, 2);
    EXPECT_TRUE(renderer->created.empty());
}

// Images decoded ahead are uploaded over the frames (at most one a call with
// no budget), each file once whichever comes first, the pump or a bind; a
// decode failure is reported once, where the upload would have been, and
// the texture stays unloaded; a texture released afterwards reads its file
// again.
TEST_F(TextureCacheTest, PrefetchedImagesUploadOnceOverTheFrames)
{
    Write("a.png", EncodePng(100, 60));
    Write("b.jpg", EncodeJpeg(40, 40, false, false));
    Write("c.png", EncodePng(8, 8));
    Write("d.png", EncodePng(16, 16));
    Write("broken.png", Bytes(100, 0x42));
    Scan();
    cache.RegisterAllImages();
    cache.SetMipmaps(true);
    // a.png is requested twice, yet five remain pending, so a duplicate is not queued again.
    for (const char* name : {"a.png", "b.jpg", "c.png", "broken.png", "a.png", "d.png"})
        cache.Prefetch(cache.Find(name));
    EXPECT_EQ(cache.PendingPrefetches(), 5);

    // A bind before the pump takes its decode; the pump then skips it.
    state->BindTexture(cache.Find("d.png"));
    ASSERT_EQ(renderer->created.size(), 1u);
    EXPECT_EQ(cache.PendingPrefetches(), 4);

    testing_support::DiagnosticCapture capture;
    int calls = 0;
    // Decodes finish off this thread, so the loop polls and yields, capped at 100000 calls in case
    // they never do.
    while (cache.PendingPrefetches() > 0 && calls < 100000) {
        // With budget 0, each call uploads at most one texture.
        EXPECT_LE(cache.UploadPrefetched(0), 1);
        ++calls;
        std::this_thread::yield();
    }
    EXPECT_EQ(cache.PendingPrefetches(), 0);
    EXPECT_EQ(capture.Text(), "DecodePng: not a PNG image\nTextureCache: cannot decode \"broken.png\"\n");
    // Four uploads: d.png from the bind, then a, b and c from the pump. broken.png makes none.
    ASSERT_EQ(renderer->created.size(), 4u);
    EXPECT_EQ(cache.GetLoadTimes().decodes, 0); // nothing decoded on this thread
    for (const char* name : {"a.png", "b.jpg", "c.png", "d.png"}) {
        Texture* texture = cache.Find(name);
        EXPECT_TRUE(texture->IsLoaded()) << name;
        // Binding the loaded textures creates nothing more, as the count below confirms.
        state->BindTexture(texture);
    }
    EXPECT_EQ(renderer->created.size(), 4u);
    const Texture* a = cache.Find("a.png");
    EXPECT_EQ(a->paddedWidth, 128);
    EXPECT_FLOAT_EQ(a->uScale, 0.78125f);
    EXPECT_FALSE(cache.Find("broken.png")->IsLoaded());

    // Released, then bound: the file is read again (its new size shows).
    Write("b.jpg", EncodeJpeg(300, 20, false, false));
    state->BindTexture(nullptr);
    cache.Release(cache.Find("b.jpg"));
    state->BindTexture(cache.Find("b.jpg"));
    ASSERT_EQ(renderer->created.size(), 5u);
    EXPECT_EQ(renderer->created.back().width, 512);
    // Only the bind after the Release decoded on this thread.
    EXPECT_EQ(cache.GetLoadTimes().decodes, 1);
}

TEST_F(TextureCacheTest, AlphaMaskMarksPairsOfPixelsWithAnyAlpha)
{
    // 5 x 2 pixels: row 0 alphas 0 0 | 0 9 | 0; row 1 alphas 7 0 | 0 0 | 1.
    const int alphas[2][5] = {{0, 0, 0, 9, 0}, {7, 0, 0, 0, 1}};
    std::vector<std::uint8_t> rgba;
    for (auto& row : alphas)
        for (int a : row)
            rgba.insert(rgba.end(), {10, 20, 30, static_cast<std::uint8_t>(a)});
    Write("mask.png", EncodePngRgba(5, 2, rgba));
    Write("opaque.png", EncodePng(5, 2));
    Write("plain.png", EncodePngRgba(5, 2, rgba));
    Scan();
    cache.RegisterAllImages();
    // Only the named textures build a mask, so plain.png gets none.
    cache.SetAlphaMaskTextures({"mask.png", "opaque.png"});
    for (const char* name : {"mask.png", "opaque.png", "plain.png"})
        cache.Load(cache.Find(name));

    // One byte per row (ceil(5 / 16)), pair k in bit k.
    EXPECT_EQ(cache.Find("mask.png")->GetAlphaMask(), (std::vector<std::uint8_t> {0b010, 0b101}));
    // Pixel 2 has alpha 0, but its pair holds alpha 9, so the pair counts as opaque.
    EXPECT_TRUE(cache.Find("mask.png")->IsOpaqueAt(2, 0));
    EXPECT_FALSE(cache.Find("mask.png")->IsOpaqueAt(0, 0));
    // In an image with no alpha channel, every pair is set.
    EXPECT_EQ(cache.Find("opaque.png")->GetAlphaMask(), (std::vector<std::uint8_t> {0b111, 0b111}));
    EXPECT_TRUE(cache.Find("plain.png")->GetAlphaMask().empty());
}
