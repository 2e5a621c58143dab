/*
 * Compiles GLSL shaders, links them into a program and caches the program's uniform locations.
 * Create runs a fixed order: compile both stages, attach them, bind attribute locations, link,
 * then look up uniforms. That order matters because attribute bindings take effect only at link
 * and uniform locations exist only afterwards. GLDefaultShader and MapWaterShader supply their own
 * attribute and uniform steps, and MapWaterShader its own Use. Compile and link failures are
 * reported through Report with GL's info log instead of stopping creation. Release deletes every
 * GL object and zeroes the handles.
 */
#include "Render/ShaderImpl.h"

#include "Core/Diagnostics.h"

#include <GL/glew.h>

#include <string>
#include <vector>

namespace {
// The info log of a shader or a program, read through the matching pair of
// GL queries; empty when there is none.
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog)
{
    // The extra byte keeps the buffer terminated even when the length is 0.
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length > 0)
        getLog(object, length, nullptr, log.data());
    return log.data();
}
} // namespace

// The defines erase the precision qualifiers lowp, mediump and highp from every source compiled
// after this prelude.
const char* const GLShaderImpl::kPrelude = "#define lowp \r\n#define mediump \r\n#define highp \r\n";

void GLShaderImpl::Create(const std::string& vertexSource, const std::string& fragmentSource)
{
    m_vertexShader = CompileShader(vertexSource, GL_VERTEX_SHADER);
    m_fragmentShader = CompileShader(fragmentSource, GL_FRAGMENT_SHADER);
    // The program is created and linked even when a stage failed to compile.
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertexShader);
    glAttachShader(m_program, m_fragmentShader);
    // Attribute locations must be bound before Link, or they would not apply.
    BindAttributes();
    Link();
    // Locations are only valid after linking.
    GetUniformLocations();
}

unsigned GLShaderImpl::CompileShader(const std::string& source, unsigned type)
{
    const GLuint shader = glCreateShader(type);
    const GLchar* strings[2] = {kPrelude, source.c_str()};
    // -1 reads the prelude up to its terminator; the source is passed with its exact size.
    const GLint lengths[2] = {-1, static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, strings, lengths);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    // The error names the shader with a _vs.glsl or _fs.glsl suffix; the shader object is returned
    // either way.
    if (status == GL_FALSE)
        Report(Severity::Error, "Shaders",
               "\nShader compile error: %s%s: %s\n", m_name.c_str(),
               type == GL_VERTEX_SHADER ? "_vs.glsl" : "_fs.glsl",
               InfoLog(shader, glGetShaderiv, glGetShaderInfoLog).c_str());
    return shader;
}

void GLShaderImpl::Link()
{
    glLinkProgram(m_program);
    GLint status = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    // On failure the program is kept and the log is reported.
    if (status == GL_FALSE)
        Report(Severity::Error, "Shaders",
               "\nShader program compile error: %s: %s\n", m_name.c_str(),
               InfoLog(m_program, glGetProgramiv, glGetProgramInfoLog).c_str());
}

void GLShaderImpl::Release()
{
    // Shaders are detached before deletion; zeroing the handles makes a second Release do nothing.
    if (m_program != 0) {
        if (m_vertexShader != 0)
            glDetachShader(m_program, m_vertexShader);
        if (m_fragmentShader != 0)
            glDetachShader(m_program, m_fragmentShader);
    }
    if (m_vertexShader != 0)
        glDeleteShader(m_vertexShader);
    if (m_fragmentShader != 0)
        glDeleteShader(m_fragmentShader);
    if (m_program != 0)
        glDeleteProgram(m_program);
    m_vertexShader = 0;
    m_fragmentShader = 0;
    m_program = 0;
}

void GLShaderImpl::Use() { glUseProgram(m_program); }

void GLShaderImpl::Unuse() { glUseProgram(0); }

// Applies to the program in use; GL ignores location -1, which is what an absent mvp uniform
// yields.
void GLShaderImpl::SetMvp(const Matrix4& mvp) { glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, mvp.m); }

void GLShaderImpl::GetUniformLocations() { m_mvpLocation = glGetUniformLocation(m_program, "mvp"); }

// glUniform sets the program currently in use, so this needs Use first.
void GLDefaultShader::SetSamplerUnit(int unit) { glUniform1i(m_textureLocation, unit); }

// The flag is passed as a float: 1 when a texture is bound, 0 when not.
void GLDefaultShader::SetTextureBound(bool bound) { glUniform1f(m_textureBindLocation, bound ? 1.0f : 0.0f); }

void GLDefaultShader::BindAttributes()
{
    // Fixed locations 0, 1 and 2 for position, texcoord and colour.
    glBindAttribLocation(m_program, 0, "a_vertex");
    glBindAttribLocation(m_program, 1, "a_texcoord");
    glBindAttribLocation(m_program, 2, "a_color");
}

void GLDefaultShader::GetUniformLocations()
{
    GLShaderImpl::GetUniformLocations();
    m_textureLocation = glGetUniformLocation(m_program, "texture");
    m_textureBindLocation = glGetUniformLocation(m_program, "texture_bind");
}

void MapWaterShader::Use()
{
    // Sampler units 5, 6 and 7 and the parameters are set on every Use, so changes to m_params
    // take effect at the next Use.
    glUseProgram(m_program);
    glUniform1i(m_bottomTextureLocation, 5);
    glUniform1i(m_swarmTextureLocation, 6);
    glUniform1i(m_waterTextureLocation, 7);
    glUniform4fv(m_bottomLocation, 1, m_params.bottom);
    glUniform4fv(m_swarmLocation, 1, m_params.swarm);
    glUniform1f(m_alphaLocation, m_params.alpha);
}

void MapWaterShader::BindAttributes()
{
    // Only two attributes get fixed locations here.
    glBindAttribLocation(m_program, 0, "a_vertex");
    glBindAttribLocation(m_program, 1, "a_texcoord");
}

void MapWaterShader::GetUniformLocations()
{
    GLShaderImpl::GetUniformLocations();
    m_waterTextureLocation = glGetUniformLocation(m_program, "g_WaterTexture");
    m_swarmTextureLocation = glGetUniformLocation(m_program, "g_SwarmTexture");
    m_bottomTextureLocation = glGetUniformLocation(m_program, "g_BottomTexture");
    m_bottomLocation = glGetUniformLocation(m_program, "g_Bottom");
    m_swarmLocation = glGetUniformLocation(m_program, "g_Swarm");
    m_alphaLocation = glGetUniformLocation(m_program, "g_Alpha");
}
