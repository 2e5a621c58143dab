/*
 * Exercises TextureAtlas parsing and a TextureCache's handling of atlases, with FakeRenderer in
 * place of the GPU so that uploads and releases can be counted. Each test writes grey PNG pages
 * and atlas files built by AtlasText, scans them and registers the images, then loads atlases. It
 * checks names, sprites, each sprite's page, and the UV offsets and scales a sprite gets once its
 * page loads. Further tests cover prefetching, sprites shared by two atlases, atlas groups with
 * variants, freeing an atlas and clamping of oversized numbers.
 */
#include "TestDiagnostics.h"
#include "TextureTestData.h"

#include "Texture/TextureAtlas.h"
#include "Texture/TextureCache.h"

#include <cmath>
#include <png.h>

using namespace test_images;

namespace {

// One sprite rectangle in page pixels: offset x, y and size w, h.
struct SpriteRect {
    const char* name;
    int x, y, w, h;
};

// Builds one <TextureAtlas> block with a name, a page and a <Sprite> block for each rectangle.
std::string AtlasText(const std::string& name, const std::string& page, const std::vector<SpriteRect>& sprites)
{
    std::string text = "<TextureAtlas>\n{\n  Name = " + name + "\n  Texture = " + page + "\n";
    for (const SpriteRect& s : sprites)
        text += "  <Sprite>\n  {\n    Texture = " + std::string(s.name) + "\n    OffsetX = " + std::to_string(s.x) +
                "\n    OffsetY = " + std::to_string(s.y) + "\n    Width = " + std::to_string(s.w) +
                "\n    Height = " + std::to_string(s.h) + "\n  }\n";
    return text + "}\n";
}

class TextureAtlasTest : public TextureTestData {
protected:
    // The test's own cache gets the fake renderer, so its uploads land in renderer->created.
    void SetUp() override
    {
        TextureTestData::SetUp();
        cache.SetRenderer(renderer);
    }
    // A grey page image (compresses to little).
    void WritePage(const std::string& name, int w, int h)
    {
        Write(name, EncodePng(w, h, {PNG_COLOR_TYPE_GRAY, 8, false, {}}));
    }
    void ExpectUV(const std::string& sprite, float u, float v, float su, float sv)
    {
        SCOPED_TRACE(sprite);
        Texture* t = cache.Find(sprite);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->uOffset, u);
        EXPECT_FLOAT_EQ(t->vOffset, v);
        EXPECT_FLOAT_EQ(t->uScale, su);
        EXPECT_FLOAT_EQ(t->vScale, sv);
    }

    // Each test gets its own cache, apart from g_textureCache, so atlases do not carry over
    // between tests.
    TextureCache cache;
};

} // namespace

TEST_F(TextureAtlasTest, ReadsNamePageAndSortedSpritesWithoutThePcTag)
{
    WritePage("page.png", 64, 64);
    // The name loses one _pc and the page name loses its _pc. The sprites come back sorted, the
    // second zeta block is dropped, and the second <TextureAtlas> block is ignored.
    WriteText("ui.atlas", AtlasText("ui_pc_pc", "page_pc.png",
                                    {{"zeta", 1, 2, 3, 4}, {"alpha", 5, 6, 7, 8}, {"zeta", 9, 9, 9, 9}}) +
                              "<TextureAtlas>\n{\n  Name = second\n}\n");
    // 12px reads as 12, an empty Width as 0 and a missing OffsetY as 0. The <Other> block is
    // skipped, and since no page is named the page is null.
    WriteText("partial.atlas", "<TextureAtlas>\n{\n  Name = partial\n  <Sprite>\n  {\n    Texture = p\n"
                               "    OffsetX = 12px\n    Width =\n  }\n  <Other>\n  {\n    Texture = q\n  }\n}\n");
    // The first block here is a <Sprite>, so the file yields an empty atlas, just as a missing
    // file does.
    WriteText("wrong.atlas", "<Sprite>\n{\n  Texture = s\n}\n<TextureAtlas>\n{\n  Name = late\n}\n");
    Scan();
    cache.RegisterAllImages();

    TextureAtlas ui(cache, "ui.atlas", "", "");
    EXPECT_EQ(ui.GetName(), "ui_pc");
    EXPECT_EQ(ui.GetPageName(), "page.png");
    EXPECT_EQ(ui.GetPage(), cache.Find("page.png"));
    ASSERT_EQ(ui.GetSprites().size(), 2u);
    EXPECT_EQ(ui.GetSprites()[0].name, "alpha");
    EXPECT_EQ(ui.GetSprites()[1].name, "zeta");
    EXPECT_EQ(ui.GetSprites()[1].offsetX, 1); // the first of two blocks of one name

    TextureAtlas partial(cache, "partial.atlas", "", "");
    ASSERT_EQ(partial.GetSprites().size(), 1u);
    EXPECT_EQ(partial.GetSprites()[0].offsetX, 12);
    EXPECT_EQ(partial.GetSprites()[0].offsetY, 0);
    EXPECT_EQ(partial.GetSprites()[0].width, 0);
    EXPECT_EQ(partial.GetPage(), nullptr);

    for (const char* file : {"wrong.atlas", "missing.atlas"}) {
        TextureAtlas empty(cache, file, "", "");
        EXPECT_EQ(empty.GetName(), "") << file;
        EXPECT_EQ(empty.GetPage(), nullptr) << file;
        EXPECT_TRUE(empty.GetSprites().empty()) << file;
    }
}

TEST_F(TextureAtlasTest, SpriteUVsComeFromTheRectangleOnTheLoadedPage)
{
    WritePage("big.png", 1024, 1024);
    WritePage("odd.png", 100, 60);
    WriteText("big.atlas", AtlasText("big", "big.png", {{"b1", 256, 0, 128, 64}, {"b2", 0, 512, 1024, 512}}));
    WriteText("odd.atlas", AtlasText("odd", "odd.png", {{"o1", 50, 30, 20, 10}}));
    WriteText("nopage.atlas", AtlasText("nopage", "absent.png", {{"n1", 10, 10, 10, 10}}));
    Scan();
    cache.RegisterAllImages();
    cache.LoadAtlases({"big.atlas", "odd.atlas", "nopage.atlas"}, "", "");

    // Before the page loads a sprite spans the whole page.
    ExpectUV("b1", 0, 0, 1, 1);
    EXPECT_EQ(cache.Find("b1")->imageWidth, 0);

    // Binding a sprite loads its page once; the sprite keeps no GL name.
    state->BindTexture(cache.Find("b1"));
    state->BindTexture(cache.Find("b2"));
    // Two binds of sprites on the same page create a single texture.
    EXPECT_EQ(renderer->created.size(), 1u);
    EXPECT_EQ(cache.Find("b1")->glName, -1);
    EXPECT_TRUE(cache.Find("b1")->IsLoaded());
    EXPECT_EQ(cache.Find("b1")->GetBindName(), cache.Find("big.png")->glName);
    // On the 1024-pixel page, b1 at 256, 0 with size 128 x 64 gives u = 256 / 1024 = 0.25, uScale
    // = 128 / 1024 = 0.125 and vScale = 64 / 1024 = 0.0625. b2 at y = 512 gives v = 0.5.
    ExpectUV("b1", 0.25f, 0.0f, 0.125f, 0.0625f);
    ExpectUV("b2", 0.0f, 0.5f, 1.0f, 0.5f);
    EXPECT_EQ(cache.Find("b1")->imageWidth, 128);
    EXPECT_EQ(cache.Find("b1")->imageHeight, 64);

    // A padded page: the rectangle is scaled into the 128 x 64 texture.
    cache.Load(cache.Find("o1"));
    // The 100 x 60 page sits in a 128 x 64 texture. So o1 at 50, 30 with size 20 x 10 gives u = 50
    // / 128 = 0.390625 and v = 30 / 64 = 0.46875, and both scales, 20 / 128 and 10 / 64, come to
    // 0.15625.
    ExpectUV("o1", 0.390625f, 0.46875f, 0.15625f, 0.15625f);
    EXPECT_EQ(cache.Find("o1")->imageWidth, 15);
    EXPECT_EQ(cache.Find("o1")->imageHeight, 9);

    // Without a page: the whole (absent) texture, drawn as none.
    cache.Load(cache.Find("n1"));
    ExpectUV("n1", 0, 0, 1, 1);
    EXPECT_FALSE(cache.Find("n1")->IsLoaded());
}

// A page decoded ahead through one of its sprites and uploaded by the frames'
// pump: every sprite of it has its rectangle when it is bound (a bound
// sprite of a loaded page loads nothing itself).
TEST_F(TextureAtlasTest, PageUploadedAheadGivesItsSpritesTheirRectangles)
{
    WritePage("big.png", 1024, 1024);
    WriteText("big.atlas", AtlasText("big", "big.png", {{"b1", 256, 0, 128, 64}, {"b2", 0, 512, 1024, 512}}));
    Scan();
    cache.RegisterAllImages();
    cache.LoadAtlases({"big.atlas"}, "", "");
    // Prefetching through one sprite decodes that sprite's whole page.
    cache.Prefetch(cache.Find("b1"));
    // The pump runs until no prefetch is pending. The bound turns a prefetch that never finishes
    // into a failed assertion rather than a hang.
    for (int i = 0; i < 1000000 && cache.PendingPrefetches() > 0; ++i)
        cache.UploadPrefetched(0);
    ASSERT_EQ(renderer->created.size(), 1u);
    state->BindTexture(cache.Find("b2"));
    // Binding a sprite of the already uploaded page creates no further texture.
    EXPECT_EQ(renderer->created.size(), 1u);
    ExpectUV("b1", 0.25f, 0.0f, 0.125f, 0.0625f);
    ExpectUV("b2", 0.0f, 0.5f, 1.0f, 0.5f);
    EXPECT_EQ(cache.Find("b2")->imageWidth, 1024);
}

TEST_F(TextureAtlasTest, SpriteOfTwoAtlasesDrawsFromTheLaterOne)
{
    WritePage("first.png", 64, 64);
    WritePage("second.png", 128, 128);
    WriteText("first.atlas", AtlasText("first", "first.png", {{"shared", 0, 0, 32, 32}, {"own", 32, 0, 32, 32}}));
    WriteText("second.atlas", AtlasText("second", "second.png", {{"shared", 64, 64, 64, 64}}));
    Scan();
    cache.RegisterAllImages();
    cache.LoadAtlases({"first.atlas", "second.atlas"}, "", "");

    Texture* shared = cache.Find("shared");
    // The later atlas takes over the shared name, page included.
    EXPECT_EQ(shared->GetAtlas(), cache.FindAtlas("second"));
    EXPECT_EQ(shared->page, cache.Find("second.png"));
    cache.Load(shared);
    // On the 128-pixel second page, the rectangle at 64, 64 of 64 x 64 gives 0.5 for all four
    // values.
    ExpectUV("shared", 0.5f, 0.5f, 0.5f, 0.5f);
    // Loading the first atlas through its own sprite leaves the shared one.
    cache.Load(cache.Find("own"));
    // own sits on the 64-pixel first page, so 32 / 64 = 0.5 for u and both scales, and v is 0.
    ExpectUV("own", 0.5f, 0.0f, 0.5f, 0.5f);
    ExpectUV("shared", 0.5f, 0.5f, 0.5f, 0.5f);
}

TEST_F(TextureAtlasTest, AtlasGroupLoadsOnceAndAGroupVariantReplacesTheAtlas)
{
    WritePage("page.png", 64, 64);
    WriteText("textures.atlases", "TextureAtlases = {\n\ta.atlas,\n\tb.atlas }\n");
    WriteText("a.atlas", AtlasText("a", "page.png", {{"s1", 0, 0, 16, 16}}));
    WriteText("a_hd.atlas", AtlasText("a", "page.png", {{"s1", 32, 32, 16, 16}}));
    WriteText("b.atlas", AtlasText("b", "page.png", {{"s2", 16, 0, 16, 16}}));
    Scan();
    cache.RegisterAllImages();

    // Before any group has loaded, the cache reports "init".
    EXPECT_EQ(cache.GetAtlasGroup(), "init");
    cache.LoadAtlasGroup("", "");
    ASSERT_EQ(cache.GetAtlases().size(), 2u);
    EXPECT_EQ(cache.Find("s1")->GetAtlas(), cache.FindAtlas("a"));
    EXPECT_EQ(cache.FindAtlasForFile("b.atlas"), cache.FindAtlas("b"));

    // A second load with the same variant still leaves two atlases.
    cache.LoadAtlasGroup("", "");
    EXPECT_EQ(cache.GetAtlases().size(), 2u);

    state->BindTexture(cache.Find("s1"));
    // The page name is taken after the bind has loaded the page, so it can be matched against the
    // release that follows.
    const int pageName = cache.Find("page.png")->glName;
    cache.LoadAtlasGroup("_hd", "");
    EXPECT_EQ(cache.GetAtlasGroup(), "_hd");
    ASSERT_EQ(cache.GetAtlases().size(), 2u);
    // The replaced atlas released its page; "b" came from its plain file
    // again (no "_hd" file), replacing the old "b".
    EXPECT_EQ(renderer->deleted.front(), pageName);
    EXPECT_EQ(cache.Find("s1")->GetAtlas(), cache.FindAtlas("a"));
    EXPECT_EQ(cache.FindAtlas("a")->GetSprites()[0].offsetX, 32);
    EXPECT_EQ(cache.Find("s2")->GetAtlas(), cache.FindAtlas("b"));
}

TEST_F(TextureAtlasTest, FreeAtlasUnlinksItsSpritesAndReleasesThePage)
{
    WritePage("page.png", 64, 64);
    WriteText("a.atlas", AtlasText("a", "page.png", {{"s1", 0, 0, 16, 16}}));
    Scan();
    cache.RegisterAllImages();
    cache.LoadAtlases({"a.atlas"}, "", "");
    cache.Load(cache.Find("s1"));
    ASSERT_TRUE(cache.Find("page.png")->IsLoaded());

    cache.FreeAtlas(cache.FindAtlas("a"));
    EXPECT_TRUE(cache.GetAtlases().empty());
    EXPECT_EQ(cache.Find("s1")->GetAtlas(), nullptr);
    EXPECT_EQ(cache.Find("s1")->page, nullptr);
    EXPECT_FALSE(cache.Find("page.png")->IsLoaded());
    // Only the page's release is recorded.
    EXPECT_EQ(renderer->deleted.size(), 1u);
}

// Numbers beyond any page are clamped with a word naming the file, so that
// the rectangle's sums cannot overflow; ordinary sprites of the file keep
// theirs. A list file without its list is named too.
TEST_F(TextureAtlasTest, HugeSpriteNumbersAreClampedAndReported)
{
    WritePage("page.png", 64, 64);
    // far holds values at or beyond the range of int, while near is an ordinary 16 x 16 sprite at
    // x = 16.
    WriteText("huge.atlas", "<TextureAtlas>\n{\n Name = huge\n Texture = page.png\n"
                            " <Sprite>\n {\n Texture = far\n OffsetX = 2147483647\n OffsetY = -99999999999\n"
                            " Width = 2147483647\n Height = 8\n }\n"
                            " <Sprite>\n {\n Texture = near\n OffsetX = 16\n Width = 16\n Height = 16\n }\n}\n");
    // The key here is Atlases rather than TextureAtlases, so the group file is reported as lacking
    // its list.
    WriteText("textures.atlases", "Atlases = { huge.atlas }\n");
    Scan();
    cache.RegisterAllImages();
    // Reports raised during both loads are gathered into one string.
    const std::string errors = testing_support::CaptureReports([&] {
        cache.LoadAtlases({"huge.atlas"}, "", "");
        cache.LoadAtlasGroup("", "");
    });
    EXPECT_NE(errors.find("huge.atlas"), std::string::npos) << errors;
    EXPECT_NE(errors.find("textures.atlases"), std::string::npos) << errors;

    const AtlasSprite* far = cache.FindAtlas("huge")->FindSprite("far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->offsetX, AtlasSprite::kMaxSpriteCoordinate);
    EXPECT_EQ(far->offsetY, -AtlasSprite::kMaxSpriteCoordinate);
    EXPECT_EQ(far->width, AtlasSprite::kMaxSpriteCoordinate);
    cache.Load(cache.Find("far"));
    EXPECT_TRUE(std::isfinite(cache.Find("far")->uScale));
    // For near, 16 / 64 gives 0.25 for u and both scales, unaffected by far's clamping.
    ExpectUV("near", 0.25f, 0.0f, 0.25f, 0.25f);
}
