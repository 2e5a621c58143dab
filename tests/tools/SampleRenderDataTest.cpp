// The sample data's drawing resources through the engine's own loaders on a
// real OpenGL context: shader programs, every image, the texture lists and
// atlases, and the fonts, each without a diagnostic.
#include "TestGLWindow.h"
#include "TestDiagnostics.h"
#include "TestPaths.h"

#include "Config/ConfigFile.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "Text/TextUtils.h"
#include "Texture/TextureAtlas.h"
#include "Texture/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A stored-scrambled description read the way the start-up loader reads it.
ConfigFile ReadDescription(const std::string& name)
{
    // EXPECT rather than ASSERT because gtest's fatal assertions need a void function; on a
    // missing file or a failed read the empty text is still parsed, so later lookups against the
    // result fail as well.
    std::string text;
    FileNode* node = g_fileSystem.Find(name);
    EXPECT_TRUE(node && node->ReadText(text, true)) << name;
    FlattenLineBreaks(text);
    return ConfigFile(text);
}

// The renderer on a hidden window and the file system on the data folder;
// the reports are captured from the end of set-up to the end of the test.
class SampleRenderData : public ::testing::Test {
protected:
    // The data check stops set-up before the file system is initialised. The renderer gets its
    // target window before the render state is initialised.
    void SetUp() override
    {
        window = std::make_unique<testing_support::TestGLWindow>(128, 128);
        REQUIRE_GL_WINDOW(*window);
        const std::string dir = testing_support::SampleDataDir();
        ASSERT_TRUE(std::filesystem::exists(dir + "/shaders.desc")) << "no generated data in " << dir;
        g_fileSystem.Init(dir, testing_support::MakeTempDir("sampledata-render"));
        // The cast assumes the render state's renderer is the SDL GL one; gl stays null until
        // here, which TearDown uses to tell whether there is anything to shut down.
        gl = static_cast<RendererGLSdl*>(g_renderState.GetRenderer());
        gl->SetTargetWindow(window->window());
        ASSERT_TRUE(g_renderState.Init());
        // Emplaced only after a successful Init, so diagnostics raised during set-up itself are
        // not part of what TearDown checks.
        reports.emplace();
    }

    void TearDown() override
    {
        // Any captured diagnostic fails the test; the capture is dropped before the shutdown below
        // so messages from releasing resources are not counted.
        if (reports) {
            EXPECT_EQ(reports->Text(), "");
            reports.reset();
        }
        // Null when set-up stopped before taking the renderer, so there is nothing to release.
        if (!gl)
            return;
        // Fonts, atlases and textures are released while the renderer is still up; then the
        // renderer shuts down and lets go of the window before the fixture destroys the window
        // object.
        Font::DeleteAll();
        g_textureCache.DeleteAllAtlases();
        g_textureCache.DeleteAllTextures();
        gl->Shutdown();
        gl->SetTargetWindow(nullptr);
    }

    // Loads the texture (its page for an atlas sprite) and checks it is on
    // the GPU with a sane uv transform.
    static void ExpectLoads(Texture* texture)
    {
        ASSERT_NE(texture, nullptr);
        g_textureCache.Load(texture);
        EXPECT_TRUE(texture->IsLoaded()) << texture->GetName();
        EXPECT_GT(texture->imageWidth, 0) << texture->GetName();
        EXPECT_GT(texture->imageHeight, 0) << texture->GetName();
        // The 1.0001 bound allows float rounding in offset plus scale; a sprite's transform must
        // lie inside its page, e.g. offset 0.5 with scale 0.5 ends exactly at 1.
        EXPECT_TRUE(texture->uOffset >= 0 && texture->uOffset + texture->uScale <= 1.0001f) << texture->GetName();
        EXPECT_TRUE(texture->vOffset >= 0 && texture->vOffset + texture->vScale <= 1.0001f) << texture->GetName();
    }

    std::unique_ptr<testing_support::TestGLWindow> window;
    RendererGLSdl* gl = nullptr;
    std::optional<testing_support::DiagnosticCapture> reports;
};

} // namespace

TEST_F(SampleRenderData, ShaderProgramsCompileAndLink)
{
    g_shaderRegistry.LoadShaders(ReadDescription("shaders.desc"));
    // Exactly three programs are expected; each must be findable by name, have the GL
    // implementation, a non-zero program object and a non-negative mvp location.
    ASSERT_EQ(g_shaderRegistry.GetCount(), 3);
    for (const char* name : {"default", "multiply", "water_low"}) {
        SCOPED_TRACE(name);
        const int index = g_shaderRegistry.Find(name);
        ASSERT_GE(index, 0);
        const auto* program = dynamic_cast<const GLShaderImpl*>(g_shaderRegistry.Get(index)->GetImpl());
        ASSERT_NE(program, nullptr);
        EXPECT_NE(program->GetProgram(), 0u);
        EXPECT_GE(program->GetMvpLocation(), 0);
        // Each program is bound in turn, and Unbind at the end leaves none bound.
        g_shaderRegistry.Bind(index);
    }
    EXPECT_GE(g_shaderRegistry.GetDefaultIndex(), 0);
    EXPECT_GE(g_shaderRegistry.GetMultiplyIndex(), 0);
    g_shaderRegistry.Unbind();
}

TEST_F(SampleRenderData, EveryImageLoadsAndTheListsAndAtlasesResolve)
{
    g_textureCache.RegisterAllImages();
    // Raw pointers are gathered into a plain vector first; more than 20 images are required so an
    // empty or partial data folder fails instead of passing with nothing checked.
    const std::vector<Texture*> images = [] {
        std::vector<Texture*> all;
        for (const auto& texture : g_textureCache.GetTextures())
            all.push_back(texture.get());
        return all;
    }();
    ASSERT_GT(images.size(), 20u);
    for (Texture* image : images)
        ExpectLoads(image);

    // Each of the five keys must be present in textures.preload and every name it lists must be a
    // registered texture.
    const ConfigFile lists = ReadDescription("textures.preload");
    for (const char* key : {"PreloadedTextures", "AlphaMaskTextures", "GameTextures", "MapTextures",
                            "AdditionalTextures"}) {
        std::vector<std::string> names;
        EXPECT_TRUE(lists.GetStringList(key, names)) << key;
        for (const std::string& name : names)
            EXPECT_NE(g_textureCache.Find(name), nullptr) << key << ": " << name;
    }

    g_textureCache.LoadAtlasGroup("", "");
    ASSERT_FALSE(g_textureCache.GetAtlases().empty());
    // Each atlas needs a name, a resolved page texture and sprites; every sprite must resolve by
    // name to a texture that points back to this atlas, lie inside its page and load.
    for (const auto& atlas : g_textureCache.GetAtlases()) {
        SCOPED_TRACE(atlas->GetName());
        EXPECT_FALSE(atlas->GetName().empty());
        ASSERT_NE(atlas->GetPage(), nullptr) << atlas->GetPageName();
        ASSERT_FALSE(atlas->GetSprites().empty());
        ExpectLoads(atlas->GetPage());
        for (const AtlasSprite& sprite : atlas->GetSprites()) {
            SCOPED_TRACE(sprite.name);
            Texture* texture = g_textureCache.Find(sprite.name);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->GetAtlas(), atlas.get());
            EXPECT_TRUE(sprite.width > 0 && sprite.height > 0);
            // E.g. a sprite at offsetX 96 with width 32 fits a 128-wide page exactly; at 97 it
            // fails.
            EXPECT_LE(sprite.offsetX + sprite.width, atlas->GetPage()->imageWidth);
            EXPECT_LE(sprite.offsetY + sprite.height, atlas->GetPage()->imageHeight);
            ExpectLoads(texture);
        }
    }
}

TEST_F(SampleRenderData, FontsLoadWithPagesGlyphsAndKerning)
{
    g_textureCache.RegisterAllImages();
    // Images are registered first so the font pages can be found; exactly two fonts are expected.
    ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
    ASSERT_EQ(g_fonts.size(), 2u);
    for (const auto& font : g_fonts) {
        EXPECT_GT(font->lineHeight, 0.0f);
        EXPECT_GT(font->base, 0.0f);
        ASSERT_FALSE(font->GetPages().empty());
        for (Texture* page : font->GetPages()) {
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->IsLoaded()) << page->GetName();
        }
        // Every printable ASCII character, placed inside its page.
        for (int id = 32; id < 127; ++id) {
            const FontGlyph* glyph = font->FindGlyph(id);
            ASSERT_NE(glyph, nullptr) << "character " << id;
            EXPECT_GT(glyph->xadvance, 0.0f) << "character " << id;
            ASSERT_LT(glyph->page, static_cast<int>(font->GetPages().size()));
            EXPECT_TRUE(glyph->u0 >= 0 && glyph->u1 <= 1 && glyph->v0 >= 0 && glyph->v1 <= 1) << "character " << id;
        }
        EXPECT_FALSE(font->GetKernings().empty());
    }
    // Only the first font is held to a non-zero kerning value for this pair.
    EXPECT_NE(g_fonts[0]->GetKerning('A', 'V'), 0.0f);
}

// Every character that a player's name may hold (the name dialog takes these
// codes) has a visible glyph in every font, so a name is never drawn as gaps.
TEST_F(SampleRenderData, FontsDrawEveryCharacterANameAccepts)
{
    g_textureCache.RegisterAllImages();
    ASSERT_TRUE(Font::LoadDescription("fonts.desc"));
    ASSERT_FALSE(g_fonts.empty());
    // Inclusive ranges, so 94 + 64 + 64 = 222 codes are checked in each font; unlike the test
    // above, each glyph must also have a positive width.
    const std::pair<int, int> accepted[] = {{33, 126}, {192, 255}, {1040, 1103}};
    for (const auto& font : g_fonts)
        for (const auto& [first, last] : accepted)
            for (int id = first; id <= last; ++id) {
                const FontGlyph* glyph = font->FindGlyph(id);
                ASSERT_NE(glyph, nullptr) << "character " << id;
                EXPECT_GT(glyph->width, 0.0f) << "character " << id;
                EXPECT_GT(glyph->xadvance, 0.0f) << "character " << id;
            }
}
