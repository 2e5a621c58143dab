#pragma once
#include "Files/FileSystem.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "TestPaths.h"
#include "Text/StringScrambler.h"
#include "Texture/TextureCache.h"

#include <fstream>
#include <string>
#include <vector>

// A scene over the named layouts, with its controls open to the test.
class LayoutTestScene : public BaseScene {
public:
    explicit LayoutTestScene(std::vector<std::string> layouts, SceneId id = SceneId::Temp) : BaseScene(id)
    {
        m_layoutNames = std::move(layouts);
    }
    std::vector<GUIControl>& Controls() { return m_controls; }
    void SetControlsCreated(bool created) { m_controlsCreated = created; }
    void SetSceneState(SceneState s) { m_state = s; }
};

// A temporary data folder of layout files, stored scrambled as the game keeps
// them; images are empty files, registered by name only.
class LayoutFolder {
public:
    explicit LayoutFolder(const std::string& tag) : dir(testing_support::MakeTempDir(tag)) { }

    void Write(const std::string& name, std::string text, bool scramble = true) const
    {
        if (scramble)
            StringScrambler::Scramble(text);
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    // Mounts the folder and registers its images in the texture cache.
    void Mount() const
    {
        g_fileSystem.Init(dir, dir + "/user");
        g_textureCache.RegisterAllImages();
    }

    const std::string dir;
};

// A control section of a layout file.
inline std::string Control(const std::string& name, const std::string& rect, const std::string& texture = "")
{
    return "<GUIControl>\n{\n   Name=" + name + "\n   Texture=" + texture + "\n   Rect={" + rect + "}\n}\n";
}
