#pragma once
#include "Scene/BaseScene.h"

class Button;
class StateButton;

// The settings dialog over the map: sound, music, full screen and the custom
// cursor, the game mode of every level (moves, time or relax) and the credits.
// Every change is written to "settings.txt" at once.
class SettingsScene : public BaseScene {
public:
    // One choice of the game mode: its value, the rectangle that takes the
    // click, the marks (selected / not selected), the label and its string.
    struct ModeChoice {
        int mode;
        const char* mount;
        const char* markOn;
        const char* markOff;
        const char* label;
        const char* text;
    };
    // In hit-test order: time, moves, relax.
    static const ModeChoice kModes[3];

    SettingsScene();

    void ReleaseControls() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override { return ReturnToParent(); }
    void PlaceControls() override;

    // The mode under the point (mount offset added), or -1; the first of the
    // table wins on a shared edge.
    int ModeAt(float x, float y) const;
    // Makes the mode under the point current and saves; nothing outside.
    void HandleModeClick(float x, float y);

    StateButton* GetSoundButton() const { return m_sound; }
    StateButton* GetMusicButton() const { return m_music; }
    Button* GetInfoButton() const { return m_info; }
    StateButton* GetFullscreenButton() const { return m_fullscreen; }
    StateButton* GetCursorButton() const { return m_cursor; }

private:
    void OnElement(const GUIElement* e);
    void SelectMode(int mode); // -1: nothing
    void RenderModeChoice(PointF offset) const;
    void SwitchFullscreen();

    StateButton* m_sound = nullptr;
    StateButton* m_music = nullptr;
    Button* m_info = nullptr;
    StateButton* m_fullscreen = nullptr;
    StateButton* m_cursor = nullptr;
};

extern SettingsScene g_settingsScene;
