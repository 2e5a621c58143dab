// Drawing through the real OpenGL renderer on a hidden window, read back and
// compared with a small tolerance.
#include "TestDiagnostics.h"
#include "TestGLRender.h"
#include "TestGLWindow.h"
#include "TestPaths.h"

#include "Config/ConfigFile.h"
#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Render/ShaderRegistry.h"
#include "Text/StringScrambler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using testing_support::ReadSampleText;
using testing_support::Rgb;

// A texture made directly through the renderer.
class PixelTexture : public GpuTexture {
};

// Each test calls Open with a window size and then REQUIRE_GL_WINDOW on the window. Textures made
// through MakeTexture are owned here and deleted in TearDown.
class RenderPixelTest : public ::testing::Test {
protected:
    void Open(int width, int height)
    {
        // If the hidden window cannot be made, Open returns before any GL set-up, leaving state
        // and gl null.
        window = std::make_unique<testing_support::TestGLWindow>(width, height);
        if (!window->ok())
            return;
        auto renderer = std::make_unique<RendererGLSdl>();
        // The raw pointer is taken before ownership moves into RenderState, so tests can reach
        // GL-only calls such as ReadPixels and CreateTexture.
        gl = renderer.get();
        state = std::make_unique<RenderState>(std::move(renderer));
        state->SetTargetWindow(window->window());
        ASSERT_TRUE(state->Init());
        // Sources are read with ReadSampleText. Open checks that the default and multiply programs
        // loaded, since later draws and the multiply blend depend on them.
        g_shaderRegistry.LoadShaderList({"default", "multiply", "water_low"}, ReadSampleText);
        ASSERT_GE(g_shaderRegistry.GetDefaultIndex(), 0);
        ASSERT_GE(g_shaderRegistry.GetMultiplyIndex(), 0);
        state->BeginFrame();
    }

    void TearDown() override
    {
        // Textures are deleted before the renderer shuts down. If Open stopped early, no texture
        // exists, so the loop never touches the null gl.
        for (auto& t : textures)
            gl->DeleteTexture(t.get());
        if (state)
            state->GetRenderer()->Shutdown();
        state.reset();
        window.reset();
    }

    GpuTexture* MakeTexture(int width, int height, const std::vector<std::uint8_t>& rgba)
    {
        auto t = std::make_unique<PixelTexture>();
        // Image and padded sizes are equal, so the full UV range covers exactly the uploaded
        // pixels.
        t->imageWidth = t->paddedWidth = width;
        t->imageHeight = t->paddedHeight = height;
        t->glName = gl->CreateTexture(width, height, rgba.data(), kPixelRGBA, kWrapClamp, false);
        textures.push_back(std::move(t));
        return textures.back().get();
    }

    Rgb Pixel(int x, int y)
    {
        const auto p = gl->ReadPixels(x, y, 1, 1);
        return {p[0], p[1], p[2]};
    }

    void ExpectPixel(int x, int y, Rgb expected, int tolerance = 3)
    {
        const Rgb got = Pixel(x, y);
        // Each channel may differ by up to tolerance, which absorbs rounding from interpolation
        // and blending.
        EXPECT_TRUE(std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
                    std::abs(got.b - expected.b) <= tolerance)
            << "at (" << x << ", " << y << "): got " << got << ", expected " << expected;
    }

    void FillRect(float x0, float y0, float x1, float y1, const ColorF& color)
    {
        // Corners go top-left, top-right, bottom-left, bottom-right, all at depth 2, with the full
        // UV rectangle and the same colour at every corner.
        state->DrawQuad({x0, y0, 2}, {x1, y0, 2}, {x0, y1, 2}, {x1, y1, 2}, UVRect {}, color, color, color, color);
    }

    std::unique_ptr<testing_support::TestGLWindow> window;
    std::unique_ptr<RenderState> state;
    RendererGLSdl* gl = nullptr;
    std::vector<std::unique_ptr<PixelTexture>> textures;
};

TEST_F(RenderPixelTest, ColouredQuadWithTopLeftOrigin)
{
    Open(128, 96);
    REQUIRE_GL_WINDOW(*window);
    EXPECT_EQ(state->GetScreenWidth(), 128.0f);
    EXPECT_EQ(state->GetScreenHeight(), 96.0f);
    // The red rectangle covers x 10 to 49 and y 10 to 39; the checks below show that its right and
    // bottom edges are left out.
    FillRect(10, 10, 50, 40, {1, 0, 0, 1});
    // Per-corner colours are interpolated: red on the left, blue on the right.
    state->DrawQuad({60, 50, 2}, {120, 50, 2}, {60, 90, 2}, {120, 90, 2}, UVRect {}, {1, 0, 0, 1}, {0, 0, 1, 1},
                    {1, 0, 0, 1}, {0, 0, 1, 1});
    ExpectPixel(11, 11, {255, 0, 0});
    ExpectPixel(49, 39, {255, 0, 0});
    ExpectPixel(9, 9, {0, 0, 0});
    ExpectPixel(50, 40, {0, 0, 0});
    // x 60 is the blue quad's left edge, so it is nearly pure red; x 90 is halfway to 120, so red
    // and blue are about 128 each.
    ExpectPixel(60, 70, {253, 0, 2}, 4);
    ExpectPixel(90, 70, {127, 0, 128}, 4);
    // Two quads make two draw calls of two triangles each.
    EXPECT_EQ(state->GetDrawCallCount(), 2);
    EXPECT_EQ(state->GetTriangleCount(), 4);
}

TEST_F(RenderPixelTest, TexturedQuadIsModulatedByTheVertexColour)
{
    Open(128, 96);
    REQUIRE_GL_WINDOW(*window);
    // 4 x 4 in quadrants of 2 x 2 texels: red, green / blue, white, so the
    // quadrant centres sample one colour even with linear filtering.
    const std::uint8_t quadrant[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(), quadrant[(y / 2) * 2 + x / 2], quadrant[(y / 2) * 2 + x / 2] + 4);
    GpuTexture* tex = MakeTexture(4, 4, pixels);
    state->BindTexture(tex);
    FillRect(0, 0, 64, 64, {1, 1, 1, 1});
    // The 64 x 64 quad maps each 2 x 2 quadrant onto 32 x 32 pixels; (16, 16) is the centre of the
    // red one.
    ExpectPixel(16, 16, {255, 0, 0});
    ExpectPixel(48, 16, {0, 255, 0});
    ExpectPixel(16, 48, {0, 0, 255});
    ExpectPixel(48, 48, {255, 255, 255});
    FillRect(64, 0, 128, 64, {1, 0.5f, 1, 1});
    // (112, 48) lies over the white quadrant of the second quad, so the vertex colour passes
    // through: 0.5 x 255 = 127.5 reads as 127.
    ExpectPixel(112, 48, {255, 127, 255});
    // Unbinding draws plain vertex colour again.
    state->BindTexture(nullptr);
    FillRect(0, 64, 32, 96, {0, 1, 0, 1});
    ExpectPixel(16, 80, {0, 255, 0});
}

TEST_F(RenderPixelTest, BlendModesOverAKnownBackground)
{
    Open(128, 96);
    REQUIRE_GL_WINDOW(*window);
    const float bg[3] = {0.2f, 0.4f, 0.6f};
    const ColorF src {0.8f, 0.6f, 0.4f, 0.5f};
    struct Case {
        int mode;
        float expected[3];
    };
    const float a = src.a;
    const float s[3] = {src.r, src.g, src.b};
    // Expected colours follow the blend equation the test expects of each mode, for source (0.8,
    // 0.6, 0.4) at alpha 0.5 over (0.2, 0.4, 0.6). For mode 0 red that is 0.8 x 0.5 + 0.2 x 0.5 =
    // 0.5, which gives pixel 128.
    std::vector<Case> cases;
    for (int mode : {0, 1, 2, 3, 4, 5, 6}) {
        Case c {mode, {}};
        for (int i = 0; i < 3; ++i) {
            switch (mode) {
            case 0:
            case 6: c.expected[i] = s[i] * a + bg[i] * (1 - a); break;
            // Modes 1 and 2 add the source unscaled by alpha, while mode 3 adds source times alpha
            // and clamps at 1.
            case 1:
            case 2: c.expected[i] = s[i] + bg[i] * (1 - a); break;
            case 3: c.expected[i] = std::min(1.0f, s[i] * a + bg[i]); break;
            case 4: c.expected[i] = s[i]; break;
            case 5: c.expected[i] = ((1 - a) + s[i] * a) * bg[i]; break; // fades to white with alpha
            }
        }
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        // The background is repainted with copy blending for every mode, so one mode's result does
        // not stack on the last. Its 0.2, 0.4, 0.6 read back as 51, 102, 153.
        state->SetBlendMode(kBlendCopy);
        FillRect(0, 0, 128, 96, {bg[0], bg[1], bg[2], 1});
        state->SetBlendMode(c.mode);
        FillRect(16, 16, 112, 80, src);
        const Rgb expected {int(c.expected[0] * 255 + 0.5f), int(c.expected[1] * 255 + 0.5f),
                            int(c.expected[2] * 255 + 0.5f)};
        SCOPED_TRACE("blend mode " + std::to_string(c.mode));
        ExpectPixel(64, 48, expected);
        ExpectPixel(4, 4, {51, 102, 153}); // outside: the background
    }
    // Factors outside the table fall back to one (source) and zero (destination).
    state->SetBlendMode(kBlendCopy);
    FillRect(0, 0, 128, 96, {bg[0], bg[1], bg[2], 1});
    state->GetRenderer()->SetBlendFunc(kBlendFactorSrcAlpha, BlendFactor(12));
    FillRect(16, 16, 112, 80, src);
    // Source alpha times source, plus nothing from the screen: 0.4, 0.3 and 0.2 of 255 give 102,
    // 76.5 and 51, and the middle value is within tolerance.
    ExpectPixel(64, 48, {102, 76, 51});
}

TEST_F(RenderPixelTest, MultiplyLeavesTheScreenWhereTheTextureIsTransparent)
{
    Open(64, 64);
    REQUIRE_GL_WINDOW(*window);
    state->SetBlendMode(kBlendCopy);
    FillRect(0, 0, 64, 64, {0.4f, 0.6f, 0.8f, 1});
    // Left texel transparent red, right texel opaque half grey.
    GpuTexture* tex = MakeTexture(2, 1, {255, 0, 0, 0, 128, 128, 128, 255});
    state->BindTexture(tex);
    state->SetBlendMode(kBlendMultiply);
    FillRect(0, 0, 64, 64, {1, 1, 1, 1});
    // Multiply keeps the screen under the transparent texel and scales it by 128 / 255 under the
    // grey one, so 102 becomes about 51.
    ExpectPixel(4, 32, {102, 153, 204});
    ExpectPixel(60, 32, {51, 77, 102});
}

TEST_F(RenderPixelTest, ClockWipeCoversTheSweptPart)
{
    Open(64, 64);
    REQUIRE_GL_WINDOW(*window);
    // Each case gives the progress, the direction and which quadrant centres end up white. A
    // quarter turn clockwise fills only the top right; counter-clockwise, only the top left.
    struct Case {
        float progress;
        bool clockwise;
        bool topLeft, topRight, bottomRight, bottomLeft;
    } cases[] = {{0.25f, true, false, true, false, false},
                 {0.5f, true, false, true, true, false},
                 {0.25f, false, true, false, false, false},
                 {0.75f, true, false, true, true, true},
                 {1.0f, false, true, true, true, true},
                 {0.0f, true, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + (c.clockwise ? " clockwise" : " counter-clockwise"));
        // The screen is cleared to black before each case so the previous wipe does not show in
        // the next.
        state->GetRenderer()->Clear(0, 0, 0, 1);
        state->DrawClockWipe(c.progress, {0, 0, 64, 64}, c.clockwise, UVRect {}, {1, 1, 1, 1});
        const Rgb on {255, 255, 255}, off {0, 0, 0};
        ExpectPixel(16, 16, c.topLeft ? on : off);
        ExpectPixel(48, 16, c.topRight ? on : off);
        ExpectPixel(48, 48, c.bottomRight ? on : off);
        ExpectPixel(16, 48, c.bottomLeft ? on : off);
    }
}

TEST_F(RenderPixelTest, ScissorClipsInScreenCoordinates)
{
    Open(128, 96);
    REQUIRE_GL_WINDOW(*window);
    // The rectangle is x0, y0, x1, y1 in screen pixels. Pixels 10 to 59 across and 20 to 39 down
    // are drawn, as the edge checks show.
    state->PushScissor({10, 20, 60, 40});
    FillRect(0, 0, 128, 96, {0, 1, 0, 1});
    state->PopScissor();
    FillRect(100, 80, 110, 90, {0, 0, 1, 1}); // outside the old rectangle: drawn again
    ExpectPixel(10, 20, {0, 255, 0});
    ExpectPixel(59, 39, {0, 255, 0});
    ExpectPixel(9, 20, {0, 0, 0});
    ExpectPixel(10, 19, {0, 0, 0});
    ExpectPixel(60, 39, {0, 0, 0});
    ExpectPixel(59, 40, {0, 0, 0});
    ExpectPixel(105, 85, {0, 0, 255});
}

TEST_F(RenderPixelTest, ScreenCoverShowsTheMiddleBandOnAWideScreen)
{
    Open(128, 64);
    REQUIRE_GL_WINDOW(*window);
    // 2 x 256 vertical ramp: green = row. A 2:1 screen shows v 0.25 to 0.75.
    std::vector<std::uint8_t> ramp;
    // Texel row r has green r, so the green read back tells which v a screen row sampled.
    for (int row = 0; row < 256; ++row)
        for (int col = 0; col < 2; ++col)
            ramp.insert(ramp.end(), {0, std::uint8_t(row), 0, 255});
    state->BindTexture(MakeTexture(2, 256, ramp));
    state->DrawScreenCoverCentered({1, 1, 1, 1});
    auto greenAt = [this](int y) { return Pixel(64, y).g; };
    // Screen row y samples v = 0.25 + (y + 0.5) / 64 / 2; the ramp gives 256 v - 0.5.
    for (int y : {0, 31, 63}) {
        // For y = 31, v = 0.25 + 31.5 / 128 ≈ 0.496, so the expected green is about 126.5.
        const float v = 0.25f + (y + 0.5f) / 128.0f;
        EXPECT_NEAR(greenAt(y), 256 * v - 0.5f, 2.0f) << "row " << y;
    }
}

TEST_F(RenderPixelTest, CaptureScreenKeepsTheTopRowFirst)
{
    Open(64, 64);
    REQUIRE_GL_WINDOW(*window);
    // The top half is red and the bottom half green, so a vertically flipped capture would show
    // the colours swapped.
    FillRect(0, 0, 64, 32, {1, 0, 0, 1});
    FillRect(0, 32, 64, 64, {0, 1, 0, 1});
    GpuTexture* copy = MakeTexture(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 0));
    gl->BindTexture(copy);
    gl->CaptureScreen(64, 64, 0, false);
    state->GetRenderer()->Clear(0, 0, 0, 1);
    state->BindTexture(copy);
    FillRect(0, 0, 64, 64, {1, 1, 1, 1});
    ExpectPixel(32, 8, {255, 0, 0});
    ExpectPixel(32, 56, {0, 255, 0});
}

TEST_F(RenderPixelTest, RenderToTextureAndBack)
{
    Open(64, 64);
    REQUIRE_GL_WINDOW(*window);
    // Render-to-texture needs framebuffer objects; without them this test stops here.
    ASSERT_TRUE(gl->HasFramebufferObjects());
    GpuTexture* target = MakeTexture(32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0));
    // Beginning gives the target a framebuffer, and the Clear below lands in the texture instead
    // of on the screen.
    gl->BeginRenderToTexture(target);
    EXPECT_NE(target->framebuffer, 0);
    state->GetRenderer()->Clear(0, 0, 1, 1);
    gl->EndRenderToTexture();
    // The screen is untouched and the viewport is back.
    ExpectPixel(32, 32, {0, 0, 0});
    state->BindTexture(target);
    FillRect(0, 0, 64, 64, {1, 1, 1, 1});
    // The whole texture was cleared to blue, so opposite corners of the quad both read blue.
    ExpectPixel(10, 10, {0, 0, 255});
    ExpectPixel(60, 60, {0, 0, 255});
    gl->DeleteTexture(target);
    EXPECT_EQ(target->glName, -1);
    EXPECT_EQ(target->framebuffer, 0);
}

TEST_F(RenderPixelTest, AtlasSpriteDrawsWithItsPageAndDeletingItKeepsThePage)
{
    Open(64, 64);
    REQUIRE_GL_WINDOW(*window);
    // The page holds a red texel and a blue one; the sprite's offset and scale of 0.5 select the
    // blue one.
    GpuTexture* page = MakeTexture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    PixelTexture sprite;
    sprite.page = page;
    sprite.uOffset = 0.5f; // the right half of the page
    sprite.uScale = 0.5f;
    state->BindTexture(&sprite);
    FillRect(0, 0, 64, 64, {1, 1, 1, 1});
    ExpectPixel(32, 32, {0, 0, 255});
    // The sprite is a local that is not held in textures, so it is deleted here; its page must
    // keep its GL name.
    gl->DeleteTexture(&sprite);
    EXPECT_NE(page->glName, -1);
}

TEST_F(RenderPixelTest, CompressedFormatsCreateAnEmptyTextureWithoutReadingPixels)
{
    Open(32, 32);
    REQUIRE_GL_WINDOW(*window);
    const std::uint8_t tooShort[4] = {1, 2, 3, 4}; // far less than 64 x 64 of anything
    for (PixelFormat format : {kPixelPVRTC2, kPixelPVRTC4}) {
        // A positive name means the texture was created despite the short buffer. The local
        // PixelTexture only carries the name to DeleteTexture.
        const int name = gl->CreateTexture(64, 64, tooShort, format, kWrapRepeat, true);
        EXPECT_GT(name, 0);
        PixelTexture t;
        t.glName = name;
        gl->DeleteTexture(&t);
    }
}

TEST_F(RenderPixelTest, ShaderLoadingReportsMissingSourcesAndKeepsTheRest)
{
    Open(32, 32);
    REQUIRE_GL_WINDOW(*window);
    // Unbind and Clear empty the registry Open filled, so the indices below count from 0.
    g_shaderRegistry.Unbind();
    g_shaderRegistry.Clear();
    // Reads every sample source except the water_low vertex program, so water_low fails while the
    // others load.
    auto withoutWaterVertex = [](const std::string& name, std::string* text) {
        return name != "water_low_vs.glsl" && ReadSampleText(name, text);
    };
    const std::string errors = testing_support::CaptureReports(
        [&] { g_shaderRegistry.LoadShaderList({"multiply", "water_low", "default", "unknown"}, withoutWaterVertex); });
    // Each failed program gets one line, with a flag per file showing whether its source was read:
    // water_low lacks only its vertex source, and unknown has neither.
    EXPECT_EQ(errors, "Shader load error: water_low_vs.glsl: 0 water_low_fs.glsl: 1\n"
                      "Shader load error: unknown_vs.glsl: 0 unknown_fs.glsl: 0\n");
    // Only the two complete programs are kept, indexed in list order: multiply first, then
    // default.
    EXPECT_EQ(g_shaderRegistry.GetCount(), 2);
    EXPECT_EQ(g_shaderRegistry.GetMultiplyIndex(), 0);
    EXPECT_EQ(g_shaderRegistry.GetDefaultIndex(), 1);
    // The programs compiled and draw.
    FillRect(0, 0, 32, 32, {1, 1, 0, 1});
    ExpectPixel(16, 16, {255, 255, 0});
}

TEST_F(RenderPixelTest, CompileErrorsAreReportedAndTheProgramStillRegistered)
{
    Open(32, 32);
    REQUIRE_GL_WINDOW(*window);
    int index = -1;
    const std::string errors = testing_support::CaptureReports([&] {
        // The vertex source does not compile, while the fragment source does.
        index = g_shaderRegistry.Add("broken", std::make_unique<GLDefaultShader>(), "void main() { oops }",
                                     "void main() { gl_FragColor = vec4(1.0); }");
    });
    // The searches include the leading newline, so each message must follow a line break in the
    // captured output.
    EXPECT_NE(errors.find("\nShader compile error: broken_vs.glsl: "), std::string::npos) << errors;
    EXPECT_EQ(errors.find("broken_fs.glsl"), std::string::npos) << errors; // the fragment program compiled
    EXPECT_NE(errors.find("\nShader program compile error: broken: "), std::string::npos) << errors;
    // Open registered default, multiply and water_low at 0 to 2, so broken still takes the next
    // index, 3, even though it fails to compile.
    EXPECT_EQ(index, 3);
}

TEST_F(RenderPixelTest, WaterProgramCompilesWithItsUniforms)
{
    Open(32, 32);
    REQUIRE_GL_WINDOW(*window);
    const int index = g_shaderRegistry.Find("water_low");
    ASSERT_GE(index, 0);
    // The registry entry wraps an implementation, and water_low's must be a MapWaterShader for the
    // uniform checks.
    auto* water = dynamic_cast<MapWaterShader*>(g_shaderRegistry.Get(index)->GetImpl());
    ASSERT_NE(water, nullptr);
    EXPECT_GE(water->GetMvpLocation(), 0);
    // ApplyParams must return the address of the shader's own parameter block.
    EXPECT_EQ(water->ApplyParams(), &water->GetParams());
}

TEST_F(RenderPixelTest, LoadsTheProgramsOfShadersDescThroughTheFileSystem)
{
    Open(32, 32);
    REQUIRE_GL_WINDOW(*window);
    g_shaderRegistry.Unbind();
    g_shaderRegistry.Clear();
    // A data folder as the game ships it: the list scrambled, the sources plain.
    namespace fs = std::filesystem;
    // Fresh folders are handed to the file system as its data and user roots.
    const std::string data = testing_support::MakeTempDir("shaders-data");
    const std::string user = testing_support::MakeTempDir("shaders-user");
    const fs::path sources = fs::path(testing_support::TestSourceDir()) / ".." / "tools" / "sampledata" / "text";
    for (const char* name : {"default_vs.glsl", "default_fs.glsl", "multiply_vs.glsl", "multiply_fs.glsl",
                             "water_low_vs.glsl", "water_low_fs.glsl"})
        fs::copy_file(sources / name, fs::path(data) / name);
    std::string list;
    ASSERT_TRUE(ReadSampleText("shaders.desc", &list));
    StringScrambler::Scramble(list);
    std::ofstream(fs::path(data) / "shaders.desc", std::ios::binary) << list;
    g_fileSystem.Init(data, user);

    std::string text;
    // Reading back through the file system must yield text ConfigFile can parse, since every
    // program it lists is found below.
    ASSERT_TRUE(g_fileSystem.ReadTextFile("shaders.desc", text, true));
    EXPECT_EQ(testing_support::CaptureReports([&] { g_shaderRegistry.LoadShaders(ConfigFile(text)); }), ""); // every source compiles and links
    ASSERT_EQ(g_shaderRegistry.GetCount(), 3);
    EXPECT_EQ(g_shaderRegistry.GetDefaultIndex(), 0);
    EXPECT_EQ(g_shaderRegistry.GetMultiplyIndex(), 1);
    EXPECT_EQ(g_shaderRegistry.Find("water_low"), 2);

    // A list without the key loads nothing.
    g_shaderRegistry.Unbind();
    g_shaderRegistry.Clear();
    // ExpectedErrors holds the exact report LoadShaders must make for a ConfigFile without a
    // Shaders key; the Programs key alone loads nothing.
    testing_support::ExpectedErrors expected({"Shaders: the program list (Shaders) of 'shaders.desc' is missing or empty"});
    g_shaderRegistry.LoadShaders(ConfigFile("Programs = {default}"));
    EXPECT_EQ(g_shaderRegistry.GetCount(), 0);
}

} // namespace
