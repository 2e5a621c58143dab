#pragma once
#include <cstdint>
#include <functional>

class BaseScene;
class Texture;

// What the game (the board, progress and game-shell libraries, which build
// on the engine) supplies to the engine's application. The executable passes
// its implementation to RunApplication; every operation does nothing by
// default.
class GameServices {
public:
    virtual ~GameServices() = default;

    // The start-up work that must be done once before any scene exists.
    virtual void RunStartupStep() { }
    // The first scene (the title screen); null leaves the loop without frames.
    virtual BaseScene* GetFirstScene() { return nullptr; }
    // Frame update: the lives refill check against the wall clock in seconds.
    virtual void CheckLivesRefill(int64_t /*nowSeconds*/) { }
    // Frame update: install time and total play time (see AdvancePlayTime).
    virtual void AddPlayTime(float /*frameTimeMs*/, int64_t /*nowSeconds*/) { }
    // Shutdown: the current board is destroyed.
    virtual void DeleteBoard() { }
    // Shutdown: obstacle descriptions are cleared.
    virtual void ClearObstacleDescriptions() { }
    // Scene transitions: the shared resource counters shown as the scene wants
    // them, or those it does not want removed.
    virtual void ShowResourceIndicators(BaseScene& /*scene*/) { }
    virtual void RemoveUnwantedResourceIndicators(BaseScene& /*scene*/) { }
    // A scene's transition restarts after a resize: the counters keep their
    // animation progress across the restart.
    virtual void ReplayWithResourceIndicators(BaseScene& /*scene*/, const std::function<void()>& restart)
    {
        restart();
    }
    // The player's "Sound" and "Music" switches (the toggles of the layouts
    // show them); on by default.
    virtual bool IsSoundSwitchOn() { return true; }
    virtual bool IsMusicSwitchOn() { return true; }
    // Stars of the current player (the stars counter); 0 without one.
    virtual int GetCurrentPlayerStars() { return 0; }
    // The first texture of the background list, released with a scene's
    // textures; none by default.
    virtual Texture* GetFirstBackgroundTexture() { return nullptr; }
};

// The game's services while RunApplication runs; null means the defaults.
extern GameServices* g_gameServices;
// g_gameServices, or the defaults when it is null.
GameServices& CurrentGameServices();
