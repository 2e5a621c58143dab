#pragma once
#include "Scene/BaseScene.h"

// The picture story: six slides piled up one by one, each shown for five
// seconds or until a click, then the map. The layout is fitted to the
// screen's height by its "rect_scene_border" and centred. Nothing in the
// game requests it.
class IntroScene : public BaseScene {
public:
    static constexpr int kSlides = 6;
    static constexpr float kSlideMs = 5000.0f;

    IntroScene();

    void Leave(bool back) override;
    void Activate() override;
    void Update() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override;
    void LoadLayout(bool noBind) override;

    int GetSlide() const { return m_slide; }
    float GetSlideTime() const { return m_slideTime; }
    // The factor of the last fitting (1 when the layout was not fitted).
    float GetFit() const { return m_fit; }

private:
    void NextSlide();

    int m_slide = 0;
    float m_slideTime = 0.0f;
    float m_fit = 1.0f;
};

extern IntroScene g_introScene;
