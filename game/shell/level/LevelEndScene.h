#pragma once
// The level-end dialog, requested by the in-level scene over itself once the
// board stops. The in-level scene has booked the attempt by then (progress,
// star, life, saves): this dialog only shows the outcome — the jingle, the
// popup with the avatar, on a win the star flying into the stars counter —
// and then, at a click, goes back to the map through the loading scene.
#include "Render/PointF.h"
#include "Scene/BaseScene.h"

class LevelEndScene : public BaseScene {
public:
    static constexpr float kPopupSlideMs = 600.0f;
    static constexpr float kRewardDelayMs = 1100.0f;
    static constexpr float kStarLightDelayMs = 660.0f;
    static constexpr float kRewardFlightMs = 1000.0f;
    static constexpr float kMenuMusicDelayMs = 700.0f;

    LevelEndScene();

    void Enter() override;
    void Leave(bool back) override;
    void Update() override;
    void Render(const ColorF& tint) override;
    void RenderUnderlay(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override;

    // Where the popup's "rect_avatar_mount" is centred: on its entering slide
    // for the first 600 ms, then at the screen centre.
    PointF GetPopupOffset() const;
    void RenderPopup();
    // The reward star flies from the popup's star into the stars counter.
    void SpawnRewardFX();
    // The reward star has landed: the click prompt shows. The star itself
    // was booked with the win before the dialog opened, so nothing is added.
    void OnRewardLanded();

    // A board exists and is won (evaluated, never stored).
    static bool IsWon();
    bool IsClickPromptShown() const { return m_clickPromptShown; }
    float GetRewardTimer() const { return m_rewardTimer; }
    // The number the stars counter shows: the player's stars, one less on a
    // win until the reward star has landed.
    int GetShownStars() const;
    // Opacity of the screen cover drawn while the dialog goes out (the level
    // fades to an opaque cover within about 320 ms); negative while it is not
    // going out.
    float GetLeaveCoverAlpha() const;

private:
    // A layout rect moved so that the centre of "rect_avatar_mount" lies at p.
    RectF MovedRect(const std::string& name, PointF p) const;
    PointF StarOffset() const;
    void RenderClickPrompt() const;

    float m_popupTimer = kPopupSlideMs;
    float m_rewardTimer = kRewardDelayMs;
    bool m_clickPromptShown = false;
    bool m_rewardLanded = false;
};

extern LevelEndScene g_levelEndScene;
