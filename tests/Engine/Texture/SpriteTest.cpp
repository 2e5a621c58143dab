/*
 * Loads sprite description files through Sprite::LoadFile and checks the sprites that result:
 * defaults, colours, which description wins for a repeated name, and switching to a texture
 * variant. Each test writes scrambled files, scans them and first registers the textures it needs
 * in g_textureCache. TearDown empties both the sprite list and the cache.
 */
#include "TextureTestData.h"

#include "Text/StringScrambler.h"
#include "Texture/Sprite.h"
#include "Texture/TextureCache.h"

namespace {

class SpriteTest : public TextureTestData {
protected:
    void TearDown() override
    {
        Sprite::DeleteAll();
        g_textureCache.DeleteAllTextures();
        TextureTestData::TearDown();
    }
    // Description files are stored scrambled.
    void WriteScrambled(const std::string& name, std::string text)
    {
        StringScrambler::Scramble(text);
        WriteText(name, text);
    }
};

} // namespace

TEST_F(SpriteTest, DescriptionsTakeDefaultsColoursAndTheFirstOfEachName)
{
    // Registered before loading, so glow's Texture line finds it. none.png is never registered, so
    // bare gets no texture.
    g_textureCache.GetOrCreate("glow.png");
    WriteScrambled("a.sprites", "<Sprite>\n{\n  Name = glow\n  Texture = glow.png\n  SizeX = 4\n  SizeY = 2\n"
                                "  Time = 800\n  Color = 255, 0, 0\n}\n"
                                "<Other>\n{\n  Name = ignored\n}\n"
                                "<Sprite>\n{\n  Name = bare\n  Texture = none.png\n  Time =\n}\n"
                                "<Sprite>\n{\n  Name = faded\n  Color = 255, 0, 0, 128\n}\n"
                                "<Sprite>\n{\n  Name = odd\n  Color = 1, 2\n}\n");
    // Redefines glow, which the earlier file already holds.
    WriteScrambled("b.sprites", "<Sprite>\n{\n  Name = glow\n  Texture = other.png\n  Time = 1\n}\n"
                                "<Sprite>\n{\n  Name = another\n}\n");
    Scan();
    Sprite::LoadFile("a.sprites");
    Sprite::LoadFile("b.sprites");
    // A missing file adds nothing and does not stop the test.
    Sprite::LoadFile("missing.sprites");

    const auto& all = Sprite::GetAll();
    std::vector<std::string> names;
    for (const auto& s : all)
        names.push_back(s->name);
    // The sprites come back sorted by name, and the <Other> block adds nothing.
    EXPECT_EQ(names, (std::vector<std::string> {"another", "bare", "faded", "glow", "odd"}));

    const Sprite* glow = Sprite::Find("glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->textureName, "glow.png"); // the first file's description
    EXPECT_EQ(glow->texture, g_textureCache.Find("glow.png"));
    EXPECT_EQ(glow->sizeX, 4);
    EXPECT_EQ(glow->sizeY, 2);
    EXPECT_EQ(glow->time, 800);
    EXPECT_FLOAT_EQ(glow->color.r, 1.0f);
    EXPECT_FLOAT_EQ(glow->color.g, 0.0f);
    EXPECT_FLOAT_EQ(glow->color.a, 1.0f);

    const Sprite* bare = Sprite::Find("bare");
    EXPECT_EQ(bare->sizeX, 1);
    EXPECT_EQ(bare->sizeY, 1);
    // The defaults are a size of 1 by 1, a time of 500 when the value is empty, and a white
    // colour.
    EXPECT_EQ(bare->time, 500);
    EXPECT_EQ(bare->texture, nullptr);
    EXPECT_FLOAT_EQ(bare->color.b, 1.0f);

    EXPECT_FLOAT_EQ(Sprite::Find("faded")->color.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(Sprite::Find("odd")->color.r, 1.0f); // two numbers: white kept
    EXPECT_FLOAT_EQ(Sprite::Find("odd")->color.g, 1.0f);
}

TEST_F(SpriteTest, TextureVariantReplacesTheTextureWhenFound)
{
    g_textureCache.GetOrCreate("glow.png");
    g_textureCache.GetOrCreate("glow_hd.webp");
    WriteScrambled("a.sprites", "<Sprite>\n{\n  Name = glow\n  Texture = glow.png\n}\n");
    Scan();
    Sprite::LoadFile("a.sprites");
    Sprite* glow = Sprite::Find("glow");
    // The suffix goes before the extension, and a texture with another extension is accepted. A
    // variant that is not in the cache, or an empty suffix, brings back the described texture.
    glow->UseTextureVariant("_hd");
    EXPECT_EQ(glow->texture, g_textureCache.Find("glow_hd.webp"));
    glow->UseTextureVariant("_sd");
    EXPECT_EQ(glow->texture, g_textureCache.Find("glow.png"));
    glow->UseTextureVariant("");
    EXPECT_EQ(glow->texture, g_textureCache.Find("glow.png"));
}
