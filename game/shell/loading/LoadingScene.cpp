#include "LoadingScene.h"

#include "level/AutoTestScenes.h"
#include "level/GameScene.h"
#include "LevelLoader.h"
#include "MapLoader.h"
#include "map/MapScene.h"
#include "progress/Players.h"

#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "GUI/GUIRegistry.h"
#include "Platform/CRuntime.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Texture/TextureCache.h"
#include "match3/media/BoardResources.h"
#include "match3/media/BoardTextures.h"
#include "match3/levels/LevelRules.h"
#include "match3/selfplay/AutoTests.h"

#include <algorithm>
#include <cmath>

LoadingScene g_loadingScene;

LoadingScene::LoadingScene() : BaseScene(SceneId::Loading),
                               m_levelScene(&g_gameScene)
{
    m_layoutNames = {"loading", "titlescreen"};
    m_mapScene = &g_mapScene; // every loader but the level's ends on the map
}

LoadingScene::~LoadingScene() = default;

void LoadingScene::SetLoader(std::unique_ptr<BaseLoader> loader) { m_loader = std::move(loader); }

void LoadingScene::SetDestinations(BaseScene* levelScene, BaseScene* mapScene)
{
    m_levelScene = levelScene;
    m_mapScene = mapScene;
}

void LoadingScene::OnQuit()
{
    // Outside the test mode there are no rows: nothing happens.
    SaveStoppedAutoTests();
}

void LoadingScene::Leave(bool back)
{
    BaseScene::Leave(back);
    // Only the first loading after the title screen shows the title picture,
    // kept uploaded from the title screen; nothing draws it afterwards.
    if (!m_showHints) {
        // The title picture of the language, and the plain one uploaded ahead
        // before the language was known.
        for (Texture* title : {FindTitleScreenTexture(), g_textureCache.Find("titlescreen.jpg")})
            if (title && title->IsLoaded())
                g_textureCache.Release(title);
    }
    // The hint pictures, their board and the loading bar are drawn by this
    // scene alone (the next loading binds them again); what the level or the
    // map shows stays, as does the background the level draws.
    ReleaseControlTextures({m_levelScene, m_mapScene});
    // A level that draws a background of its own leaves the first one, which
    // only this scene drew (a level shows one background).
    if (dynamic_cast<const LevelLoader*>(m_loader.get()))
        ReleaseBackgroundsBut(FindLevelBackground(g_levelRules.background));
    // The loaders' and the old scene's freed blocks leave holes in the heaps.
    crt::ReturnFreeMemoryToSystem();
    m_showHints = true;
}

void LoadingScene::Activate()
{
    if (m_loader)
        m_loader->Reset();
    else
        Report(Severity::Error, "LoadingScene", "LoadingScene: activated without a loader; nothing will be loaded\n");
    m_hint = crt::rand() % 6;
    BaseScene::Activate();
}

void LoadingScene::ReleaseControls()
{
    DeleteSceneControls();
}

void LoadingScene::BindTextures()
{
    // The loading after the title screen draws only the title picture and
    // its bar, both still uploaded: the hint pictures wait for the next
    // loading, which shows them.
    if (m_showHints)
        BaseScene::BindTextures();
}

void LoadingScene::Update()
{
    BaseScene::Update();
    if (!m_loader)
        return; // reported on activation
    m_loader->LoadStep();
    if (!m_loader->IsDone())
        return;
    const bool level = dynamic_cast<const LevelLoader*>(m_loader.get()) != nullptr;
    // In the automatic test mode a level is played by the test scene.
    BaseScene* next = level ? (g_autoTestEnabled ? &g_runAutoTestScene : m_levelScene) : m_mapScene;
    if (next)
        next->SwitchTo();
    else
        Report(Severity::Error, "LoadingScene",
               "LoadingScene: %s is done but no scene follows it\n", m_loader->GetName().c_str());
}

std::vector<std::string> LoadingScene::HintControlNames() const
{
    std::vector<std::string> names;
    const std::string prefix = "hint" + std::to_string(m_hint + 1) + "_";
    for (int k = 1;; ++k) {
        std::string name = prefix + std::to_string(k);
        if (!FindControl(name))
            break;
        names.push_back(std::move(name));
    }
    return names;
}

void LoadingScene::RenderHints()
{
    const float w = g_renderState.GetScreenWidth();
    const float h = g_renderState.GetScreenHeight();
    const ColorF white {1.0f, 1.0f, 1.0f, 1.0f};
    if (!g_backgroundTextures.empty() && g_backgroundTextures.front()) {
        g_renderState.BindTexture(g_backgroundTextures.front());
        g_renderState.DrawScreenCoverCentered(white);
    }
    if (Texture* cover = g_textureCache.Find("tilelocked.png")) {
        g_renderState.BindTexture(cover);
        g_renderState.DrawScreenCoverCentered(white);
    }
    const PointF centre {w / 2.0f, h / 2.0f};
    PointF offset {0.0f, 0.0f};
    if (const GUIControl* back = FindControl("hint_back")) {
        offset = centre - back->GetCentre();
        back->DrawAt(1.0f, centre);
    }
    for (const std::string& name : HintControlNames())
        DrawControlAt(name, offset);
    if (FindControl("rect_text"))
        DrawControlText(g_stringTable.Get("loading"), "rect_text", PointF {w / 2.0f, h - g_tileSize}, true, true);
}

void LoadingScene::Render(const ColorF&)
{
    if (!services::IsRendererStarted())
        return;
    if (m_showHints) {
        RenderHints();
    } else {
        DrawTitleScreenImage();
        if (!GetControls().empty())
            DrawLoadingBar(*this, 1.0f);
    }
    GUIRegistry::Render(this);
}

void StartLevelLoading() { g_loadingScene.SetLoader(std::make_unique<LevelLoader>()); }

void StartMapLoading() { g_loadingScene.SetLoader(std::make_unique<MapLoader>()); }

void ReloadLevelTextures()
{
    UnloadElementTextures();
    if (g_renderState.GetRenderer())
        LoadObstaclesAtlas(); // binds its page: only with a renderer
    LoadElementTextures();
}

void PrefetchLevelTextures()
{
    if (!services::IsRendererStarted())
        return;
    // In the order the loader binds them.
    g_textureCache.Prefetch(g_fieldTextures[FieldTexture::BoardAtlas]);
    for (Texture* element : g_elementTextures)
        g_textureCache.Prefetch(element);
    for (const GUIControl& control : g_gameScene.GetControls())
        g_textureCache.Prefetch(control.texture);
}

namespace {

// What the loading scene binds when it comes in: its picture, the cover and
// its layout's textures.
void PrefetchLoadingTextures()
{
    if (!services::IsRendererStarted())
        return;
    if (!g_backgroundTextures.empty())
        g_textureCache.Prefetch(g_backgroundTextures.front());
    g_textureCache.Prefetch(g_fieldTextures[FieldTexture::TileLocked]);
    for (const GUIControl& control : g_loadingScene.GetControls())
        g_textureCache.Prefetch(control.texture);
}

} // namespace

bool StartCurrentLevel()
{
    const std::string fileName = GetLevelFileName(GetCurrentPlayerLevel());
    if (!g_levelRules.Load(fileName)) {
        Report(Severity::Error, "Level",
               "StartCurrentLevel: \"%s\" does not load; the level is not started\n", fileName.c_str());
        return false;
    }
    ReloadLevelTextures();
    // First what the switch into the loading scene binds, then the loader's.
    PrefetchLoadingTextures();
    PrefetchLevelTextures();
    StartLevelLoading();
    g_loadingScene.SwitchTo();
    return true;
}

Texture* FindTitleScreenTexture()
{
    const std::string& language = g_fileSystem.GetLanguage();
    Texture* image = nullptr;
    if (!language.empty())
        image = g_textureCache.Find("titlescreen_" + language + ".jpg");
    return image ? image : g_textureCache.Find("titlescreen.jpg");
}

void DrawTitleScreenImage()
{
    Texture* image = FindTitleScreenTexture();
    if (!image)
        return;
    g_renderState.BindTexture(image);
    g_renderState.DrawScreenCoverCentered(ColorF {1.0f, 1.0f, 1.0f, 1.0f});
}

void DrawLoadingBar(const BaseScene& scene, float fraction)
{
    scene.DrawControl("loading_mount");
    const GUIControl* bar = scene.FindControl("loading");
    if (!bar || !bar->texture)
        return;
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const RectF& r = bar->rect;
    const float x = (1.0f - f) * r.x0 + f * r.x1;
    const float width = std::fabs(r.x0 - r.x1);
    const float u = width > 0.0f ? (x - r.x0) / width : 0.0f;
    const ColorF white {1.0f, 1.0f, 1.0f, 1.0f};
    g_renderState.BindTexture(bar->texture);
    g_renderState.DrawQuad(Vec3 {r.x0, r.y0, 0.0f}, Vec3 {x, r.y0, 0.0f}, Vec3 {r.x0, r.y1, 0.0f},
                           Vec3 {x, r.y1, 0.0f}, UVRect {0.0f, 0.0f, u, 1.0f}, white, white, white, white);
}
