#pragma once
#include "Scene/BaseLoader.h"
#include "Scene/BaseScene.h"

#include <memory>
#include <string>
#include <vector>

// The scene of every long change of screen: it owns the current step loader,
// runs one step of it per frame while showing a hint picture (or the title
// picture with a full bar), then requests the scene the loader was made for.
// Whoever wants a level or the map gives it a new loader, then requests it.
class LoadingScene : public BaseScene {
public:
    LoadingScene();
    ~LoadingScene() override;

    void Leave(bool back) override;
    void Activate() override;
    void ReleaseControls() override;
    void BindTextures() override;
    void Update() override;
    void Render(const ColorF& tint) override;
    bool Back() override { return true; } // a loading cannot be cancelled
    // A stop while a test run's level loads keeps the test mode's rows.
    void OnQuit() override;

    // Replaces (and deletes) the loader; set it before requesting the scene.
    void SetLoader(std::unique_ptr<BaseLoader> loader);
    BaseLoader* GetLoader() const { return m_loader.get(); }

    // The scenes requested when a level loader (levelScene) or any other
    // loader (mapScene) is done: the in-level scene and the map unless set.
    void SetDestinations(BaseScene* levelScene, BaseScene* mapScene);

    int GetHint() const { return m_hint; }
    bool ShowsHints() const { return m_showHints; }
    void SetShowHints(bool show) { m_showHints = show; }

    // The controls of the chosen hint set present in the layout, in drawing
    // order: "hint<h+1>_1", "hint<h+1>_2", ... up to the first missing one.
    std::vector<std::string> HintControlNames() const;

private:
    void RenderHints();

    std::unique_ptr<BaseLoader> m_loader;
    BaseScene* m_levelScene = nullptr;
    BaseScene* m_mapScene = nullptr;
    int m_hint = 0;
    bool m_showHints = true;
};

extern LoadingScene g_loadingScene;

// The loading scene's loader replaced by a new LevelLoader or MapLoader.
void StartLevelLoading();
void StartMapLoading();

// The element textures of the level just read, and the obstacles atlas, as
// every level start loads them (the previous level's are released).
void ReloadLevelTextures();

// Starts decoding on the workers what the level loader is about to bind (the
// board frame, the elements, the in-level scene's layout textures once that
// layout has been read), so that its steps only upload, and the frames
// before them do most of that (TextureCache::UploadPrefetched). Play calls
// it while the map slides out, after the loading scene's own textures; the
// loader's first step again, for a level started otherwise.
void PrefetchLevelTextures();

// Reads the current player's level file and, only when it loads, hands a
// new LevelLoader to the loading scene and requests it. A level that does not
// load is reported and nothing starts (no board from the previous level).
bool StartCurrentLevel();

// "titlescreen_<language>.jpg", else "titlescreen.jpg"; null when neither.
Texture* FindTitleScreenTexture();
// The title picture "titlescreen.jpg" (its language variant first) over the
// whole screen, cropped to the screen's shape as a square image.
void DrawTitleScreenImage();
// The title screen's loading bar from the scene's "loading_mount" and
// "loading" controls: the bar's picture uncovered from the left up to the
// fraction (0..1), not stretched.
void DrawLoadingBar(const BaseScene& scene, float fraction);
