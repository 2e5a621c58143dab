#pragma once
#include "Render/RenderTypes.h"
#include "Scene/BaseScene.h"

class Texture;

// The first scene: drives the start-up loader one step per frame, shows the
// splash pictures once the strings are loaded (loading waits meanwhile), then
// the title picture with the loading bar, starts the menu music once the
// sounds are loaded, and when the loader is done hands over to the loading
// scene with a map loader (or to the automatic test in test mode).
class TitleScreen : public BaseScene {
public:
    // A splash shows this long; the first one longer in full screen.
    static constexpr float kSplashMs = 1500.0f;
    static constexpr float kFirstFullScreenSplashMs = 6000.0f;

    TitleScreen();

    void ReleaseControls() override;
    void Update() override;
    void Render(const ColorF& tint) override;
    void ReleaseTextures() override;
    // The base layout, then, when the anchor "rect_bind_to_bottom" does not
    // touch the screen's bottom: every control moved down onto it and across
    // so that the bar "loading" is centred.
    void LoadLayout(bool noBind) override;

    // Counts the current splash down; when it is over, the next number's
    // picture (1500 ms; 6000 for the first in full screen) or none (-1).
    void AdvanceSplash();
    int GetSplashNumber() const { return m_splashNumber; }
    float GetSplashTime() const { return m_splashTime; }
    bool ShowsSplash() const { return m_splashTime > 0.0f; }

    // Back to the state after construction (tests).
    void ResetSplashes();

private:
    static Texture* LoadSplashTexture(int number);
    void RenderSplash();
    void RenderLoading();

    int m_splashNumber = 0;
    float m_splashTime = -1.0f;
    Texture* m_splash = nullptr;
};

extern TitleScreen g_titleScreen;

// The texture coordinates that show an image of w x h pixels on a W x H
// screen: a square image is cropped to the screen's shape; a wider image on a
// landscape screen wider than the screen's shape loses its sides; anything
// else is stretched.
UVRect ComputeSplashRects(float w, float h, float screenW, float screenH);
