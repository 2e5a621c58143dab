#pragma once
#include "Render/Matrix4.h"
#include "Render/ShaderImpl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ConfigFile;

// One named program: its sources and the compiled program it owns.
class Shader {
public:
    Shader(std::string name, std::unique_ptr<ShaderImpl> impl, std::string vertexSource,
           std::string fragmentSource);
    virtual ~Shader() = default;

    const std::string& GetName() const { return m_name; }
    const std::string& GetVertexSource() const { return m_vertexSource; }
    const std::string& GetFragmentSource() const { return m_fragmentSource; }
    ShaderImpl* GetImpl() const { return m_impl.get(); }

private:
    std::string m_name;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::unique_ptr<ShaderImpl> m_impl;
};

// The named programs from "shaders.desc" and the shared uniform state: world,
// view and projection matrices, sampler unit and texture-bound flag, each
// uploaded to a program only when that program's copy is stale.
class ShaderRegistry {
public:
    // Reads a whole text file; false when it is missing or empty.
    using TextReader = std::function<bool(const std::string& fileName, std::string* text)>;

    ShaderRegistry() = default;
    ShaderRegistry(const ShaderRegistry&) = delete;
    ShaderRegistry& operator=(const ShaderRegistry&) = delete;
    ~ShaderRegistry();

    // The programs named by the list of key "Shaders", sources read through
    // the file system as plain text.
    void LoadShaders(const ConfigFile& document);
    // The same for a list of names and any reader: each name's
    // "<name>_vs.glsl" and "<name>_fs.glsl"; a missing source is reported and
    // the name skipped; names other than "default", "multiply" and "water_low"
    // are ignored.
    void LoadShaderList(const std::vector<std::string>& names, const TextReader& reader);

    // Appends a program (compiling it with impl->Create) and returns its index.
    int Add(const std::string& name, std::unique_ptr<ShaderImpl> impl, const std::string& vertexSource,
            const std::string& fragmentSource);

    // Makes the program current (when it is not) and uploads what is stale.
    // An index outside the list unbinds the program.
    void Bind(int index);
    // No program current (index -1).
    void Unbind();
    // Releases and destroys every program; the caller unbinds first.
    void Clear();

    void SetWorldMatrix(const Matrix4& m);
    void SetViewMatrix(const Matrix4& m);
    void SetProjectionMatrix(const Matrix4& m);
    void SetSamplerUnit(int unit);
    void SetTextureBound(bool bound);

    int GetCount() const { return static_cast<int>(m_shaders.size()); }
    Shader* Get(int index) const;
    // Index of the first program with the name, -1 when none.
    int Find(const std::string& name) const;
    Shader* GetCurrent() const { return m_current; }
    int GetCurrentIndex() const { return m_currentIndex; }
    int GetDefaultIndex() const { return m_defaultIndex; }
    int GetMultiplyIndex() const { return m_multiplyIndex; }
    bool GetTextureBound() const { return m_textureBound; }
    int GetSamplerUnit() const { return m_samplerUnit; }
    // projection x view x world, recomputed when a matrix changed.
    const Matrix4& GetCombinedMatrix();

private:
    struct UploadFlags {
        std::uint8_t matrix = 0;
        std::uint8_t sampler = 0;
        std::uint8_t textureBound = 0;
    };

    void ClearMatrixFlags();

    std::vector<std::unique_ptr<Shader>> m_shaders;
    Shader* m_current = nullptr;
    int m_currentIndex = -1;
    int m_defaultIndex = -1;
    int m_multiplyIndex = -1;
    Matrix4 m_world;
    Matrix4 m_view;
    Matrix4 m_projection;
    Matrix4 m_combined;
    bool m_combinedDirty = false;
    int m_samplerUnit = 0;
    bool m_textureBound = false;
    std::vector<UploadFlags> m_flags;
};

extern ShaderRegistry g_shaderRegistry;
