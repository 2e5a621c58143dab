/*
 * Implements the renderer over OpenGL. State setters map the engine's codes to GL constants and
 * ignore codes they don't know. Textures are uploaded with mipmap levels built on the CPU where
 * the format allows, and render-to-texture uses EXT framebuffer objects with a stack of saved
 * bindings. Each draw binds a program through the global shader registry, points that program's
 * attribute locations at the caller's interleaved Vertex array, draws, and disables the arrays
 * again. Matrices are stored here and passed on to the registry. Pixels read back from the screen
 * are flipped so that row 0 is the top row.
 */
#include "Render/RendererOpenGL.h"

#include "Render/MipmapChain.h"
#include "Render/ShaderRegistry.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Unknown codes return the fallback: SetBlendFunc passes GL_ONE for the source and GL_ZERO for the
// destination, so a source code of 42 becomes GL_ONE.
GLenum ToGLBlendFactor(int factor, GLenum fallback)
{
    switch (factor) {
    case kBlendFactorZero: return GL_ZERO;
    case kBlendFactorOne: return GL_ONE;
    case kBlendFactorSrcColor: return GL_SRC_COLOR;
    case kBlendFactorOneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kBlendFactorDstColor: return GL_DST_COLOR;
    case kBlendFactorOneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case kBlendFactorSrcAlpha: return GL_SRC_ALPHA;
    case kBlendFactorOneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendFactorDstAlpha: return GL_DST_ALPHA;
    case kBlendFactorOneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    default: return fallback;
    }
}

// GL name to bind for a texture: none (0) for null or an unloaded texture.
GLuint BindableName(const GpuTexture* texture)
{
    if (!texture)
        return 0;
    // A bind name of -1 marks a texture with no GL object; name 0 binds no texture at all.
    const int name = texture->GetBindName();
    return name == -1 ? 0 : static_cast<GLuint>(name);
}

// Levels 1 and below of the bound texture from the CPU (MipmapChain.h says
// why); false for a format or an image it does not handle, which the GL's own
// mipmap generation then makes.
bool UploadMipmapLevels(int width, int height, const void* pixels, PixelFormat format)
{
    GLenum glFormat = 0;
    int channels = 0;
    // Only 8-bit-per-channel formats are halved here; RGBA4444, PVRTC and unknown codes return
    // false.
    switch (format) {
    case kPixelRGB:
    case kPixelRGBAlt:
        glFormat = GL_RGB;
        channels = 3;
        break;
    case kPixelRGBA:
        glFormat = GL_RGBA;
        channels = 4;
        break;
    case kPixelAlpha8:
        glFormat = GL_ALPHA;
        channels = 1;
        break;
    default: return false;
    }
    // Level 0 rows are whole words for every padded width but 1 and 2 in RGB.
    if (!pixels || width <= 0 || height <= 0 || (channels == 3 && width < 4))
        return false;
    // Halved rows can have any byte length: RGB 8 wide gives level 2 rows of 2 pixels, which is 6
    // bytes, and alignment 4 would read padding that isn't there.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // the levels are tightly packed
    std::vector<std::uint8_t> level;
    const std::uint8_t* source = static_cast<const std::uint8_t*>(pixels);
    // Each pass halves the previous level and clamps each side at 1, and the loop stops once both
    // sides are 1: 8x2 uploads 4x1, 2x1 and 1x1 as levels 1, 2 and 3.
    for (int i = 1; width > 1 || height > 1; ++i) {
        // source still points into the previous level while HalveImage reads it; the vector is
        // replaced only after the call returns.
        level = HalveImage(source, width, height, channels);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(glFormat), width, height, 0, glFormat, GL_UNSIGNED_BYTE,
                     level.data());
        source = level.data();
    }
    // Restores alignment 4, the value CreateTexture's other uploads expect.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

// GL rows run bottom-up: swap them so row 0 is the top of the screen.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height)
{
    // Rows hold 4 bytes per pixel because every caller reads GL_RGBA bytes.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Only height / 2 swaps are needed: for height 5, rows 0↔4 and 1↔3 swap and row 2 stays.
    for (int i = 0; i < height / 2; ++i) {
        std::uint8_t* a = pixels.data() + rowBytes * i;
        std::uint8_t* b = pixels.data() + rowBytes * (height - 1 - i);
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

} // namespace

bool RendererOpenGL::Init()
{
    // A null string leaves m_extensions as it was.
    if (const GLubyte* extensions = glGetString(GL_EXTENSIONS))
        m_extensions = reinterpret_cast<const char*>(extensions);
    // The default program samples unit 0, the unit BindTexture uses.
    g_shaderRegistry.SetSamplerUnit(0);
    // A new context has no texture bound (matters when the renderer starts
    // again after a shutdown).
    g_shaderRegistry.SetTextureBound(false);
    return true;
}

void RendererOpenGL::Shutdown()
{
    g_shaderRegistry.Unbind();
    g_shaderRegistry.Clear();
}

void RendererOpenGL::Clear(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    // Depth is cleared together with colour each time.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RendererOpenGL::BindTextureUnit(GpuTexture* texture, int unit)
{
    // The unit stays active, so later glBindTexture, glTexParameteri and SetWrapMode calls act on
    // it; the registry's texture-bound flag is not changed here.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, BindableName(texture));
}

void RendererOpenGL::BindTexture(GpuTexture* texture)
{
    // Forces unit 0, then tells the registry whether a real GL name is bound, so null and unloaded
    // textures both count as unbound.
    glActiveTexture(GL_TEXTURE0);
    const GLuint name = BindableName(texture);
    g_shaderRegistry.SetTextureBound(name != 0);
    glBindTexture(GL_TEXTURE_2D, name);
}

int RendererOpenGL::CreateTexture(int width, int height, const void* pixels, PixelFormat format, WrapMode wrap,
                                  bool mipmaps)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    // 0 is never a valid name, and -1 would look like the failure return.
    if (name == 0 || static_cast<int>(name) == -1)
        return -1;
    // The bind must come first: the filters, SetWrapMode and the uploads all act on the texture
    // bound here, and it stays bound after return.
    glBindTexture(GL_TEXTURE_2D, name);
    // A mipmapped filter is set only when levels will be supplied below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SetWrapMode(wrap);

    // Returns before any upload or mipmap step, leaving unpack alignment at 1.
    if (format == kPixelPVRTC2 || format == kPixelPVRTC4) {
        // Compressed PVR data has no upload path here: the texture stays empty.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        return static_cast<int>(name);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    switch (format) {
    case kPixelRGB:
    case kPixelRGBAlt:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        break;
    case kPixelRGBA:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        break;
    case kPixelRGBA4444:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, pixels);
        break;
    case kPixelAlpha8:
        // One byte per pixel makes rows of any length, so alignment 1 is used for this upload and
        // 4 is restored afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        break;
    default:
        break; // no pixel data
    }
    // Levels are built on the CPU first; GL's own generation runs only when that path declines the
    // format or the image.
    if (mipmaps && !UploadMipmapLevels(width, height, pixels, format))
        glGenerateMipmap(GL_TEXTURE_2D);
    return static_cast<int>(name);
}

void RendererOpenGL::DeleteTexture(GpuTexture* texture)
{
    if (!texture)
        return;
    // An atlas sprite's name belongs to its page, so neither the GL texture nor glName is touched.
    // Any other texture gets glName -1 (unloaded) even when it had no GL name.
    if (!texture->IsAtlasSprite()) {
        if (texture->glName > 0) {
            const GLuint name = static_cast<GLuint>(texture->glName);
            glDeleteTextures(1, &name);
        }
        texture->glName = -1;
    }
    // The framebuffer is deleted only while FBOs are available and GL still knows the name;
    // otherwise the field keeps its value.
    if (texture->framebuffer != 0 && m_framebufferObjects &&
        glIsFramebufferEXT(static_cast<GLuint>(texture->framebuffer))) {
        const GLuint framebuffer = static_cast<GLuint>(texture->framebuffer);
        glDeleteFramebuffersEXT(1, &framebuffer);
        texture->framebuffer = 0;
    }
}

bool RendererOpenGL::SupportsNonPowerOfTwo()
{
    // The extensions may well be there; textures are padded to powers of two
    // all the same, which the atlases' uv maths relies on.
    return false;
}

void RendererOpenGL::BeginRenderToTexture(GpuTexture* texture)
{
    if (!m_framebufferObjects || !texture)
        return;
    // Saves the current binding and viewport size for EndRenderToTexture; nested calls stack, each
    // End restoring the previous target.
    GLint bound = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_targets.push_back({bound, static_cast<float>(viewport[2]), static_cast<float>(viewport[3])});
    // Each texture gets its framebuffer once, on first use, and reuses it afterwards; an unloaded
    // texture attaches name 0.
    if (texture->framebuffer != 0) {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(texture->framebuffer));
    } else {
        GLuint framebuffer = 0;
        glGenFramebuffersEXT(1, &framebuffer);
        texture->framebuffer = static_cast<int>(framebuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                  BindableName(texture), 0);
    }
    // Renders to the image size from the texture's origin.
    glViewport(0, 0, texture->imageWidth, texture->imageHeight);
}

void RendererOpenGL::EndRenderToTexture()
{
    // An unmatched End does nothing; when FBOs are unavailable Begin pushes nothing, so End is a
    // no-op as well.
    if (!m_framebufferObjects || m_targets.empty())
        return;
    // Copied out before pop_back removes the element.
    const RenderTarget target = m_targets.back();
    m_targets.pop_back();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(target.framebuffer));
    glViewport(0, 0, static_cast<GLsizei>(target.width), static_cast<GLsizei>(target.height));
}

void RendererOpenGL::SetWorldMatrix(const Matrix4& m)
{
    // Kept for the getters and forwarded to the registry, which holds the matrices the programs
    // use.
    m_world = m;
    g_shaderRegistry.SetWorldMatrix(m);
}

void RendererOpenGL::SetViewMatrix(const Matrix4& m)
{
    m_view = m;
    g_shaderRegistry.SetViewMatrix(m);
}

void RendererOpenGL::SetProjectionMatrix(const Matrix4& m)
{
    m_projection = m;
    g_shaderRegistry.SetProjectionMatrix(m);
}

void RendererOpenGL::SetWrapMode(WrapMode mode)
{
    // Acts on whatever texture is bound to the active unit, not on a particular GpuTexture.
    GLint wrap = 0;
    switch (mode) {
    case kWrapClamp: wrap = GL_CLAMP_TO_EDGE; break;
    case kWrapRepeat: wrap = GL_REPEAT; break;
    case kWrapMirroredRepeat: wrap = GL_MIRRORED_REPEAT; break;
    default: return;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void RendererOpenGL::SetColorMask(ColorMaskMode mode)
{
    switch (mode) {
    // RGB mode leaves destination alpha untouched.
    case kColorMaskRGB: glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE); break;
    case kColorMaskAlpha: glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE); break;
    case kColorMaskNone: glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE); break;
    case kColorMaskAll: glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); break;
    default: break;
    }
}

void RendererOpenGL::SetBlendFunc(BlendFactor source, BlendFactor destination)
{
    glBlendFunc(ToGLBlendFactor(source, GL_ONE), ToGLBlendFactor(destination, GL_ZERO));
}

void RendererOpenGL::SetAlphaFunc(int, int)
{
    // Alpha testing is not used: the programs decide what shows.
}

void RendererOpenGL::SetDepthFunc(CompareFunc func)
{
    // The array is indexed by the CompareFunc code, so the order must match the enum: kCompareLess
    // (4) selects GL_LESS.
    static const GLenum kFuncs[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL,
                                    GL_LESS, GL_LEQUAL, GL_GREATER, GL_GEQUAL};
    if (func >= 0 && func < 8)
        glDepthFunc(kFuncs[func]);
}

void RendererOpenGL::SetEnabled(RenderFlag flag, bool enabled)
{
    // kRenderFlagNone and kRenderFlagUnused reach default and change nothing.
    switch (flag) {
    case kRenderFlagDepthTest:
        if (enabled)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        break;
    case kRenderFlagDepthWrite:
        glDepthMask(enabled ? GL_TRUE : GL_FALSE);
        break;
    case kRenderFlagBlend:
        if (enabled)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        break;
    default:
        break;
    }
}

// y0 is taken as the top edge. Example: (10, 20)-(110, 70) on a 480-high window gives h = 50, y =
// 480 - 20 - 50 = 410, width 100 and height 50.
RendererOpenGL::ScissorBox RendererOpenGL::ComputeScissorBox(float x0, float y0, float x1, float y1,
                                                             int windowHeight)
{
    const float h = std::fabs(y0 - y1);
    ScissorBox box;
    box.x = static_cast<int>(x0);
    box.y = static_cast<int>(static_cast<float>(windowHeight) - y0 - h);
    box.width = static_cast<int>(std::fabs(x0 - x1));
    box.height = static_cast<int>(h);
    return box;
}

void RendererOpenGL::SetScissor(float x0, float y0, float x1, float y1)
{
    // Enabled on every call; only DisableScissor turns it off.
    glEnable(GL_SCISSOR_TEST);
    // The virtual GetHeight is the drawable height in the window subclass.
    const ScissorBox box = ComputeScissorBox(x0, y0, x1, y1, GetHeight());
    glScissor(box.x, box.y, box.width, box.height);
}

void RendererOpenGL::DisableScissor() { glDisable(GL_SCISSOR_TEST); }

void RendererOpenGL::ResetViewport() { glViewport(0, 0, GetWidth(), GetHeight()); }

void RendererOpenGL::ColorToBytes(std::uint8_t out[4], float r, float g, float b, float a)
{
    // Truncation toward zero, low byte kept; out-of-range floats are clamped to
    // the int range first so the conversion stays defined.
    const float channels[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        float scaled = channels[i] * 255.0f;
        // The negated test also catches NaN, because comparisons with NaN are false; NaN becomes
        // 0. Examples: 1.0 gives 255, 1.5 gives 382 & 0xFF = 126, and -0.1 gives -25, whose low
        // byte is 231.
        if (!(scaled > -2147483520.0f))
            scaled = scaled != scaled ? 0.0f : -2147483520.0f;
        if (scaled > 2147483520.0f)
            scaled = 2147483520.0f;
        out[i] = static_cast<std::uint8_t>(static_cast<int>(scaled) & 0xFF);
    }
}

void RendererOpenGL::SwapRedBlue(std::uint8_t out[4], const std::uint8_t in[4])
{
    // The copy lets out and in be the same array.
    const std::uint8_t copy[4] = {in[0], in[1], in[2], in[3]};
    out[0] = copy[2];
    out[1] = copy[1];
    out[2] = copy[0];
    out[3] = copy[3];
}

bool RendererOpenGL::BindAttributes(const Vertex* vertices, int shader, int locations[3])
{
    // The current program after Bind supplies the locations; a negative location means the program
    // lacks that attribute, and it is skipped.
    g_shaderRegistry.Bind(shader);
    const Shader* current = g_shaderRegistry.GetCurrent();
    if (!current || !vertices)
        return false;
    const ShaderImpl* impl = current->GetImpl();
    locations[0] = impl->GetVertexAttrib();
    locations[1] = impl->GetTexcoordAttrib();
    locations[2] = impl->GetColorAttrib();
    const char* base = reinterpret_cast<const char*>(vertices);
    if (locations[0] >= 0)
        glVertexAttribPointer(locations[0], 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
    if (locations[1] >= 0)
        glVertexAttribPointer(locations[1], 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
    // Four unsigned bytes, not normalized, so the shader receives colour values from 0 to 255.
    if (locations[2] >= 0)
        glVertexAttribPointer(locations[2], 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                              base + offsetof(Vertex, r));
    // Enabled only after the pointers are set; UnbindAttributes disables them after the draw so
    // later draws don't read arrays pointing into the caller's memory.
    for (int i = 0; i < 3; ++i) {
        if (locations[i] >= 0)
            glEnableVertexAttribArray(locations[i]);
    }
    return true;
}

void RendererOpenGL::UnbindAttributes(const int locations[3])
{
    for (int i = 0; i < 3; ++i) {
        if (locations[i] >= 0)
            glDisableVertexAttribArray(locations[i]);
    }
}

void RendererOpenGL::DrawTriangleStrip(const Vertex* vertices, int count, int shader)
{
    int locations[3] = {-1, -1, -1};
    if (!BindAttributes(vertices, shader, locations))
        return;
    // A zero count still binds the program before drawing nothing.
    if (count > 0)
        glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    UnbindAttributes(locations);
}

void RendererOpenGL::DrawIndexedTriangles(const Vertex* vertices, const std::uint16_t* indices, int,
                                          int triangleCount, int shader)
{
    int locations[3] = {-1, -1, -1};
    if (!BindAttributes(vertices, shader, locations))
        return;
    // Three 16-bit indices per triangle.
    if (indices && triangleCount > 0)
        glDrawElements(GL_TRIANGLES, triangleCount * 3, GL_UNSIGNED_SHORT, indices);
    UnbindAttributes(locations);
}

void RendererOpenGL::DrawTriangles(const Vertex* vertices, int count, int shader)
{
    int locations[3] = {-1, -1, -1};
    if (!BindAttributes(vertices, shader, locations))
        return;
    if (count > 0)
        glDrawArrays(GL_TRIANGLES, 0, count);
    UnbindAttributes(locations);
}

std::vector<std::uint8_t> RendererOpenGL::ReadPixels(int x, int y, int width, int height)
{
    std::vector<std::uint8_t> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    // RGBA rows are whole words, so alignment 4 adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL rows start at the bottom: on a 480-high window, y = 10 and height = 100 read GL rows
    // 370..469, and row 469 is window row 10.
    glReadPixels(x, GetHeight() - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, width, height);
    return pixels;
}

void RendererOpenGL::CaptureScreen(int width, int height, int, bool mipmaps)
{
    if (width <= 0 || height <= 0)
        return;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Reads from the GL origin, which is the lower-left corner of the frame.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, width, height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Mipmaps here always come from GL's generation, not from the CPU path.
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}
