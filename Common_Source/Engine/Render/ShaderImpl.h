#pragma once
#include "Render/Matrix4.h"

#include <string>

// One compiled GPU program. The base does nothing, so a program that failed to
// load or a test double can stand in anywhere.
class ShaderImpl {
public:
    ShaderImpl() = default;
    ShaderImpl(const ShaderImpl&) = delete;
    ShaderImpl& operator=(const ShaderImpl&) = delete;
    virtual ~ShaderImpl() = default;

    // The program's name ("default"): its sources are name + "_vs.glsl" and
    // name + "_fs.glsl", which compile and link errors name.
    void SetName(const std::string& name) { m_name = name; }

    virtual void Create(const std::string& /*vertexSource*/, const std::string& /*fragmentSource*/) { }
    // Frees the GL objects; needs the context current. Safe to call twice.
    virtual void Release() { }
    virtual void Use() { }
    virtual void Unuse() { }
    // The program's parameter block, filled by a drawing routine before Use.
    virtual void* ApplyParams() { return nullptr; }
    virtual int GetVertexAttrib() const { return -1; }
    virtual int GetTexcoordAttrib() const { return -1; }
    virtual int GetColorAttrib() const { return -1; }
    virtual void SetMvp(const Matrix4& /*mvp*/) { }
    virtual void SetSamplerUnit(int /*unit*/) { }
    virtual void SetTextureBound(bool /*bound*/) { }

protected:
    std::string m_name;
};

// A GLSL program of a vertex and a fragment shader with the uniform "mvp".
// Compile and link failures are reported; the program is kept regardless.
class GLShaderImpl : public ShaderImpl {
public:
    // The GL objects die with the context; Release frees them while it lives.
    ~GLShaderImpl() override = default;

    void Create(const std::string& vertexSource, const std::string& fragmentSource) override;
    void Release() override;
    void Use() override;
    void Unuse() override;
    void SetMvp(const Matrix4& mvp) override;

    // Called between attaching and linking.
    virtual void BindAttributes() { }
    virtual void GetUniformLocations();

    unsigned GetProgram() const { return m_program; }
    int GetMvpLocation() const { return m_mvpLocation; }

    // Text put before every source so sources written with precision
    // qualifiers compile on desktop GLSL.
    static const char* const kPrelude;

protected:
    unsigned CompileShader(const std::string& source, unsigned type);
    void Link();

    unsigned m_vertexShader = 0;
    unsigned m_fragmentShader = 0;
    unsigned m_program = 0;
    int m_mvpLocation = -1;
};

// The drawing programs "default" and "multiply": attributes "a_vertex" (0),
// "a_texcoord" (1), "a_color" (2, values 0..255); uniforms "mvp", "texture"
// (sampler2D) and "texture_bind" (1.0 while a texture is bound).
class GLDefaultShader : public GLShaderImpl {
public:
    int GetVertexAttrib() const override { return 0; }
    int GetTexcoordAttrib() const override { return 1; }
    int GetColorAttrib() const override { return 2; }
    void SetSamplerUnit(int unit) override;
    void SetTextureBound(bool bound) override;
    void BindAttributes() override;
    void GetUniformLocations() override;

    int GetTextureLocation() const { return m_textureLocation; }
    int GetTextureBindLocation() const { return m_textureBindLocation; }

private:
    int m_textureLocation = -1;
    int m_textureBindLocation = -1;
};

// The map's water program "water_low": attributes "a_vertex" (0) and
// "a_texcoord" (1); samplers on units 5 (bottom), 6 (swarm) and 7 (water).
class MapWaterShader : public GLShaderImpl {
public:
    struct Params {
        float swarm[4] = {0, 0, 0, 0};
        float bottom[4] = {0, 0, 0, 0};
        float alpha = 0.0f;
    };

    void Use() override;
    void* ApplyParams() override { return &m_params; }
    void BindAttributes() override;
    void GetUniformLocations() override;

    Params& GetParams() { return m_params; }

private:
    Params m_params;
    int m_swarmTextureLocation = 0;
    int m_bottomTextureLocation = 0;
    int m_waterTextureLocation = 0;
    int m_bottomLocation = 0;
    int m_swarmLocation = 0;
    int m_alphaLocation = 0;
};
