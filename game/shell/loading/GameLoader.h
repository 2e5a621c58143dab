#pragma once
#include "Scene/BaseLoader.h"

#include <string>
#include <vector>

// Everything the game needs before the first menu, in named steps run in
// the order of the table in GameLoader.cpp:
//   screen              renderer and files, shaders, texture lists, tile
//                       size, display settings, atlases, window mode, cursor
//   strings             "strings.txt", the window title
//   fonts               "comics.txt" and "tutorial.txt" texts, "fonts.desc"
//   game data           level packs, balance, buildings, "settings.txt"
//   sound               the sound back-end, its volumes, the switches
//   samples             "sounds.preload"
//   players             "players.txt", "scores.txt"
//   notifications       the notification front end started
//   statistics          "statistics.txt"
//   achievements        the achievements, "ar.desc"
//   pause               nothing loaded: the title sees the rewards flag
//   preloaded textures  the "PreloadedTextures" bound
//   scene layouts       every scene's layout
//   skeletons           "sprites.preload", "common.ani", "animations.desc"
//   board resources     "obstacles.desc", the field textures
//   map data            "mapdecals.desc", "autotests.desc"
//   map textures        the current player's buildings, the map controls
//   comics              the random seed from the clock, "comics.desc"
// Each step's function lives beside what it loads. The executable runs the
// screen step before the title screen exists; the title screen runs the
// others, one per frame.
class GameLoader : public BaseLoader {
public:
    static constexpr int kStepCount = 18;

    GameLoader() : BaseLoader(kStepCount, "GameLoader") { }

    // Runs the current step, then counts it (step + 1, minimum time minus
    // the frame time), unless the screen step found no screen yet: it then
    // runs again on the next call. A call after the last step runs nothing
    // but counts.
    void LoadStep() override;
    // All the steps counted and the minimum time used up.
    bool IsDone() override;

    // A step's name ("players"); empty outside the steps.
    static const char* StepName(int step);

    // Set by the strings step, cleared by the next: the title screen may
    // start its splash pictures.
    bool StringsLoaded() const { return (m_shown & kShowsStrings) != 0; }
    // Set by the samples step, cleared by the next: the title screen starts
    // the menu music.
    bool SoundsLoaded() const { return (m_shown & kShowsSounds) != 0; }
    // Set by the achievements step, cleared by the next.
    bool RewardsLoaded() const { return (m_shown & kShowsRewards) != 0; }
    // 10 ms when the screen step completes, reduced by the frame time of
    // every counted step after it, so the title shows at least that long.
    float MinimumTime() const { return m_minimumTime; }
    // The "PreloadedTextures" of "textures.preload", read by the screen step
    // and bound by the preloaded textures step.
    const std::vector<std::string>& PreloadedTextures() const { return m_preloadedTextures; }

    // How the screen step starts the renderer: services::StartRenderer
    // unless a test sets its own (null restores it). The screen counts as up
    // once its width is above one pixel.
    using RendererStart = bool (*)();
    void SetRendererStart(RendererStart start) { m_startRenderer = start; }

    // Back to the state after construction (tests; the game never resets it).
    void Reset() override;

private:
    // What a step leaves for the title screen until the next step is
    // counted, and what the loader does before it.
    enum StepFlag : unsigned {
        kShowsStrings = 1u << 0, // StringsLoaded()
        kShowsSounds = 1u << 1,  // SoundsLoaded()
        kShowsRewards = 1u << 2, // RewardsLoaded()
        kSeedsRandom = 1u << 3,  // the random generator seeded from the clock first
    };
    struct Step {
        const char* name;
        // False: not counted, run again next time (the screen step without
        // a screen).
        bool (*run)(GameLoader& loader);
        unsigned flags;
        // Above 0: the title shows at least this long (ms) from this step on.
        float minimumTime;
    };
    static const Step kSteps[kStepCount];

    // The loader's own steps, on its state.
    static bool RunScreenStep(GameLoader& loader);
    static bool RunPreloadedTexturesStep(GameLoader& loader);
    bool StartScreenAndFiles();

    unsigned m_shown = 0;
    bool m_noScreenReported = false;
    float m_minimumTime = 0.0f;
    std::vector<std::string> m_preloadedTextures;
    RendererStart m_startRenderer = nullptr;
};

extern GameLoader g_gameLoader;
