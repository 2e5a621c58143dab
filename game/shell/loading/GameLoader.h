#pragma once
#include "Scene/BaseLoader.h"

#include <string>
#include <vector>

// Everything the game needs before the first menu, in 18 steps: renderer and
// file system first, then text, fonts, game data, sound, players and saves,
// layouts, skeletons, board resources and map resources, the random seed
// last. The executable runs step 0 before the title screen exists; the title
// screen runs the others, one per frame.
class GameLoader : public BaseLoader {
public:
    static constexpr int kStepCount = 18;

    GameLoader() : BaseLoader(kStepCount, "GameLoader") { }

    // Runs the current step, then counts it (step + 1, minimum time minus
    // the frame time), unless step 0 found no screen yet: it then runs again
    // on the next call. A call after the last step runs nothing but counts.
    void LoadStep() override;
    // All 18 steps counted and the minimum time used up.
    bool IsDone() override;

    // Set by step 1, cleared by step 2: the title screen may start its
    // splash pictures.
    bool StringsLoaded() const { return m_stringsLoaded; }
    // Set by step 5, cleared by step 6: the title screen starts the menu music.
    bool SoundsLoaded() const { return m_soundsLoaded; }
    // Set by step 9, cleared by step 10.
    bool RewardsLoaded() const { return m_rewardsLoaded; }
    // 10 ms when step 0 completes, reduced by the frame time of every counted
    // step after it, so the title shows at least that long.
    float MinimumTime() const { return m_minimumTime; }
    // The "PreloadedTextures" of "textures.preload", bound in step 11.
    const std::vector<std::string>& PreloadedTextures() const { return m_preloadedTextures; }

    // How step 0 starts the renderer: services::StartRenderer unless a test
    // sets its own (null restores it). The screen counts as up once its width
    // is above one pixel.
    using RendererStart = bool (*)();
    void SetRendererStart(RendererStart start) { m_startRenderer = start; }

    // Back to the state after construction (tests; the game never resets it).
    void Reset() override;

private:
    // False when step 0 found no screen and must run again.
    bool RunStep(int step);
    bool StartScreenAndFiles();

    bool m_stringsLoaded = false;
    bool m_soundsLoaded = false;
    bool m_rewardsLoaded = false;
    bool m_noScreenReported = false;
    float m_minimumTime = 0.0f;
    std::vector<std::string> m_preloadedTextures;
    RendererStart m_startRenderer = nullptr;
};

extern GameLoader g_gameLoader;

// Start-up step 12: every scene's layout read without binding textures (the
// in-level, settings, pause, map, level-end, credits, loading, players,
// player-name, comics, intro, quit and rate scenes, those on hand, in that
// order). The title, consent and automatic-test scenes read theirs when
// they come up.
void LoadAllSceneLayouts();
