/*
 * Loads named GLSL programs into one global registry and keeps the uniform state they share,
 * uploading it to each program lazily. LoadShaders takes the name list from the config;
 * LoadShaderList reads each name's two sources through a reader and picks an implementation by
 * name; Add compiles the program and appends it with its own upload flags. The matrix, sampler and
 * texture-bound setters store a value and clear that flag for every program. Bind then uploads
 * only what the bound program's own flags mark stale, so a program catches up on changes made
 * while another was current.
 */
#include "Render/ShaderRegistry.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"

ShaderRegistry g_shaderRegistry;

Shader::Shader(std::string name, std::unique_ptr<ShaderImpl> impl, std::string vertexSource,
               std::string fragmentSource)
    : m_name(std::move(name)),
      m_vertexSource(std::move(vertexSource)),
      m_fragmentSource(std::move(fragmentSource)),
      m_impl(std::move(impl))
{
}

ShaderRegistry::~ShaderRegistry()
{
    // No GL call here: at exit the context is gone and the programs with it.
    m_current = nullptr;
}

void ShaderRegistry::LoadShaders(const ConfigFile& document)
{
    std::vector<std::string> names;
    if (!document.GetStringList("Shaders", names) || names.empty()) {
        // Without programs every draw shows nothing: a black screen.
        Report(Severity::Error, "Shaders",
               "Shaders: the program list (Shaders) of 'shaders.desc' is missing or empty; nothing will be drawn\n");
        return;
    }
    // Shader sources are stored as plain text.
    LoadShaderList(names, [](const std::string& fileName, std::string* text) {
        return g_fileSystem.ReadTextFile(fileName, *text, false);
    });
}

void ShaderRegistry::LoadShaderList(const std::vector<std::string>& names, const TextReader& reader)
{
    for (const std::string& name : names) {
        const std::string vertexFile = name + "_vs.glsl";
        const std::string fragmentFile = name + "_fs.glsl";
        std::string vertexText;
        std::string fragmentText;
        // The "reader &&" test guards an empty std::function. A file that is read but empty also
        // counts as failed: an empty "default_vs.glsl" reports "default_vs.glsl: 0".
        const bool vertexRead = reader && reader(vertexFile, &vertexText) && !vertexText.empty();
        const bool fragmentRead = reader && reader(fragmentFile, &fragmentText) && !fragmentText.empty();
        if (!vertexRead || !fragmentRead) {
            Report(Severity::Error, "Shaders",
                   "Shader load error: %s: %i %s: %i\n", vertexFile.c_str(), vertexRead ? 1 : 0,
                   fragmentFile.c_str(), fragmentRead ? 1 : 0);
            // A skipped name gets no index, so its default or multiply index stays -1, and binding
            // that index unbinds.
            continue;
        }
        std::unique_ptr<ShaderImpl> impl;
        if (name == "default" || name == "multiply")
            impl = std::make_unique<GLDefaultShader>();
        else if (name == "water_low")
            impl = std::make_unique<MapWaterShader>();
        else
            continue;
        Add(name, std::move(impl), vertexText, fragmentText);
    }
}

int ShaderRegistry::Add(const std::string& name, std::unique_ptr<ShaderImpl> impl, const std::string& vertexSource,
                        const std::string& fragmentSource)
{
    // A null impl becomes the do-nothing base, so the entry still exists for Find, Get and Bind.
    if (!impl)
        impl = std::make_unique<ShaderImpl>();
    impl->SetName(name);
    impl->Create(vertexSource, fragmentSource);
    // m_flags stays parallel to m_shaders, index for index. Zeroed flags make the first Bind
    // upload the matrix, sampler unit and texture flag.
    m_shaders.push_back(std::make_unique<Shader>(name, std::move(impl), vertexSource, fragmentSource));
    m_flags.push_back(UploadFlags());
    const int index = static_cast<int>(m_shaders.size()) - 1;
    // When a name is added twice, the later index wins here, while Find returns the earlier one.
    if (name == "default")
        m_defaultIndex = index;
    else if (name == "multiply")
        m_multiplyIndex = index;
    return index;
}

void ShaderRegistry::Bind(int index)
{
    if (index < 0 || index >= static_cast<int>(m_shaders.size())) {
        // A program that failed to load has no index (-1): draw without any
        // program rather than reading outside the list.
        Unbind();
        return;
    }
    // Use runs only on a change of program. After Unbind the index is -1, so the next Bind calls
    // Use again.
    if (index != m_currentIndex) {
        m_currentIndex = index;
        m_current = m_shaders[static_cast<size_t>(index)].get();
        m_current->GetImpl()->Use();
    }
    ShaderImpl* impl = m_current->GetImpl();
    UploadFlags& flags = m_flags[static_cast<size_t>(index)];
    // A setter never uploads to the current program, only clears flags, so a change reaches it at
    // the next Bind. For example, SetWorldMatrix, then Bind(1), then Bind(0) uploads the new
    // matrix to program 1 and then to program 0.
    if (!flags.matrix) {
        flags.matrix = 1;
        impl->SetMvp(GetCombinedMatrix());
    }
    if (!flags.sampler) {
        flags.sampler = 1;
        impl->SetSamplerUnit(m_samplerUnit);
    }
    if (!flags.textureBound) {
        flags.textureBound = 1;
        impl->SetTextureBound(m_textureBound);
    }
}

void ShaderRegistry::Unbind()
{
    if (m_current)
        m_current->GetImpl()->Unuse();
    m_current = nullptr;
    m_currentIndex = -1;
}

void ShaderRegistry::Clear()
{
    // The current pointer is dropped before the owning list is destroyed, so it never points at a
    // freed Shader.
    m_current = nullptr;
    m_currentIndex = -1;
    for (auto& shader : m_shaders)
        shader->GetImpl()->Release();
    m_shaders.clear();
    m_flags.clear();
    // The names now point at nothing; a later load starts afresh.
    m_defaultIndex = -1;
    m_multiplyIndex = -1;
}

void ShaderRegistry::ClearMatrixFlags()
{
    // The product is recomputed only once, at the next GetCombinedMatrix, however many setters run
    // before it.
    m_combinedDirty = true;
    for (UploadFlags& flags : m_flags)
        flags.matrix = 0;
}

void ShaderRegistry::SetWorldMatrix(const Matrix4& m)
{
    m_world = m;
    ClearMatrixFlags();
}

void ShaderRegistry::SetViewMatrix(const Matrix4& m)
{
    m_view = m;
    ClearMatrixFlags();
}

void ShaderRegistry::SetProjectionMatrix(const Matrix4& m)
{
    m_projection = m;
    ClearMatrixFlags();
}

void ShaderRegistry::SetSamplerUnit(int unit)
{
    m_samplerUnit = unit;
    for (UploadFlags& flags : m_flags)
        flags.sampler = 0;
}

void ShaderRegistry::SetTextureBound(bool bound)
{
    m_textureBound = bound;
    for (UploadFlags& flags : m_flags)
        flags.textureBound = 0;
}

Shader* ShaderRegistry::Get(int index) const
{
    // This is the same range test as in Bind; out of range returns null.
    if (index < 0 || index >= static_cast<int>(m_shaders.size()))
        return nullptr;
    return m_shaders[static_cast<size_t>(index)].get();
}

int ShaderRegistry::Find(const std::string& name) const
{
    // A linear search that returns the first match, in order of addition.
    for (size_t i = 0; i < m_shaders.size(); ++i) {
        if (m_shaders[i]->GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

const Matrix4& ShaderRegistry::GetCombinedMatrix()
{
    if (m_combinedDirty) {
        // The product is taken in this order and cached until a matrix setter marks it dirty.
        m_combined = m_projection * m_view * m_world;
        m_combinedDirty = false;
    }
    return m_combined;
}
