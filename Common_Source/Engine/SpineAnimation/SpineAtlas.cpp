#include "SpineAnimation/SpineAtlas.h"

#include "SpineAnimation/SpineTextures.h"

#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"

#include "Spine/Spine.h"

#include <algorithm>

namespace {

bool NameLess(const std::shared_ptr<SpineAtlas>& atlas, const std::string& name)
{
    return atlas->GetName() < name;
}

// Reads the whole file through the file system and lets go of its cached
// bytes; empty when the file is missing or empty.
std::string ReadFileBytes(const std::string& fileName)
{
    size_t size = 0;
    const uint8_t* bytes = g_fileSystem.GetFileData(fileName, size);
    if (!bytes)
        return std::string();
    std::string text(reinterpret_cast<const char*>(bytes), size);
    g_fileSystem.FreeFileData(fileName);
    return text;
}

} // namespace

SpineAtlas::SpineAtlas(const std::string& name) : m_name(name)
{
    std::string file = name + g_spineFileSuffix + ".atlas";
    std::string text = g_spineFileSuffix.empty() ? std::string() : ReadFileBytes(file);
    if (text.empty()) {
        file = name + ".atlas";
        text = ReadFileBytes(file);
    }
    if (text.empty())
        return;
    m_atlas = spAtlas_create(text.data(), static_cast<int>(text.size()), "", nullptr);
    if (!m_atlas)
        Report(Severity::Error, "Spine", "Spine atlas %s could not be read\n", file.c_str());
}

SpineAtlas::~SpineAtlas()
{
    if (!m_atlas)
        return;
    // At program exit the textures and the renderer may already be gone:
    // the pages then let go of their textures without touching them.
    if (SpineTexturesTornDown())
        for (auto& page : m_atlas->pages)
            page->rendererObject = nullptr;
    spAtlas_dispose(m_atlas);
}

SpineAtlas* SpineAtlas::Get(const std::string& name)
{
    auto it = std::lower_bound(g_spineAtlases.begin(), g_spineAtlases.end(), name, NameLess);
    if (it != g_spineAtlases.end() && (*it)->GetName() == name)
        return it->get();
    return g_spineAtlases.insert(it, std::make_shared<SpineAtlas>(name))->get();
}

std::shared_ptr<SpineAtlas> SpineAtlas::Find(const std::string& name)
{
    auto it = std::lower_bound(g_spineAtlases.begin(), g_spineAtlases.end(), name, NameLess);
    if (it != g_spineAtlases.end() && (*it)->GetName() == name)
        return *it;
    return nullptr;
}

void SpineAtlas::DeleteAll()
{
    g_spineAtlases.clear();
}

void SpineAtlas::ReleaseTextures()
{
    if (!m_atlas)
        return;
    for (auto& page : m_atlas->pages)
        ReleasePageTexture(page->rendererObject);
}
