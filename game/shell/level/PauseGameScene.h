#pragma once
#include "Scene/BaseScene.h"

class Button;
class StateButton;

// The pause dialog over the level: continue, restart, back to the map, and the
// sound and music switches (saved at once). While it is open the level gets no
// update. Restart and map leave the level through the loading scene; leaving
// this dialog for any scene but the level also leaves the level beneath.
class PauseGameScene : public BaseScene {
public:
    PauseGameScene();

    void Leave(bool back) override;
    void ReleaseControls() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override { return ReturnToParent(); }
    void PlaceControls() override;

    // The answer to a released element (null or a foreign one does nothing).
    void OnElement(const GUIElement* element);

    Button* GetPlayButton() const { return m_play; }
    Button* GetRestartButton() const { return m_restart; }
    Button* GetMapButton() const { return m_map; }
    StateButton* GetSoundButton() const { return m_sound; }
    StateButton* GetMusicButton() const { return m_music; }

private:
    Button* m_play = nullptr;
    Button* m_restart = nullptr;
    Button* m_map = nullptr;
    StateButton* m_sound = nullptr;
    StateButton* m_music = nullptr;
};

extern PauseGameScene g_pauseGameScene;
