#pragma once
#include "Services/GameServices.h"

// The game's side of the application's services: the start-up loader's
// screen step before the first scene, the title screen as the first scene,
// the frame hooks (lives refill, play time), the shutdown's board steps and
// what the layouts show of the player. The executable hands one to
// RunApplication; tests start the game in-process the same way.
class PineconeServices : public GameServices {
public:
    void RunStartupStep() override;
    BaseScene* GetFirstScene() override;
    void CheckLivesRefill(int64_t nowSeconds) override;
    // Counted in memory only: the next save of the settings writes it.
    void AddPlayTime(float frameTimeMs, int64_t nowSeconds) override;
    void DeleteBoard() override;
    void ClearObstacleDescriptions() override;
    bool IsSoundSwitchOn() override;
    bool IsMusicSwitchOn() override;
    int GetCurrentPlayerStars() override;
    Texture* GetFirstBackgroundTexture() override;
    // The shared resource counters at the scenes' state changes.
    void ShowResourceIndicators(BaseScene& scene) override;
    void RemoveUnwantedResourceIndicators(BaseScene& scene) override;
    void ReplayWithResourceIndicators(BaseScene& scene, const std::function<void()>& restart) override;
};

// The hooks the lower layers call into the shell (settings saves, the played
// level and HUD points, the notifications front end) and where the loading
// scene hands over; once, before RunApplication.
void InstallGameHooks();
