#pragma once
// Two small dialogs over the map: the quit question and the rating request.
#include "Scene/BaseScene.h"

class Button;
class ButtonWithNonUniformText;

// "End the game?": Yes pauses all audio and posts the quit message (nothing is
// saved at exit); No returns to the map.
class QuitGameScene : public BaseScene {
public:
    QuitGameScene();

    void ReleaseControls() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override { return ReturnToParent(); }
    void PlaceControls() override;

    ButtonWithNonUniformText* GetYesButton() const { return m_yes; }
    ButtonWithNonUniformText* GetNoButton() const { return m_no; }

private:
    void PlaceAnswer(ControlId id, ButtonWithNonUniformText*& button, const std::string& name, PointF offset);

    ButtonWithNonUniformText* m_yes = nullptr;
    ButtonWithNonUniformText* m_no = nullptr;
};

// One to five stars. Opening it restarts the rating counter (saved at once);
// four or five stars mean never ask again (kept for the next settings save).
// No store page is opened.
class RateGameScene : public BaseScene {
public:
    RateGameScene();

    void Activate() override;
    void ReleaseControls() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override { return ReturnToParent(); }
    void PlaceControls() override;

    void OnStarClicked(const GUIElement* element);
    // The transition position minus the centre of "lg_mount": the dialog
    // slides with the level-goal panel it borrows.
    PointF GetPanelOffset() const;
    Button* GetStarButton(int n) const { return n >= 1 && n <= 5 ? m_stars[n - 1] : nullptr; }

private:
    Button* m_stars[5] = {};
};

extern QuitGameScene g_quitGameScene;
extern RateGameScene g_rateGameScene;
