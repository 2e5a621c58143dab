/*
 * Runs the opening picture story. Activate restarts at slide 1 with a full timer, Update counts
 * frame time down, and NextSlide advances on timeout or click until the count reaches kSlides and
 * the map takes over. Render piles every slide up to the current one over the backdrop. LoadLayout
 * fits the controls to the screen height, and Leave releases the slide textures.
 */
#include "IntroScene.h"

#include "map/MapScene.h"

#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Texture/Texture.h"
#include "Texture/TextureAtlas.h"
#include "Texture/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

IntroScene g_introScene;

namespace {

std::string SlideName(int i) { return "intro" + std::to_string(i); }

} // namespace

IntroScene::IntroScene() : BaseScene(SceneId::Intro) { m_layoutNames = {"intro"}; }

void IntroScene::Activate()
{
    m_slide = 1;
    m_slideTime = kSlideMs;
    BaseScene::Activate();
}

void IntroScene::Update()
{
    BaseScene::Update();
    // Clamped at zero so a long frame ends the slide once rather than leaving a negative
    // remainder.
    m_slideTime = std::max(0.0f, m_slideTime - g_frameTime);
    if (m_slideTime <= 0.0f)
        NextSlide();
}

void IntroScene::MouseUp(float, float) { NextSlide(); }

// A click or the end of a slide: the next picture joins the pile; past the
// fifth, the map.
void IntroScene::NextSlide()
{
    ++m_slide;
    m_slideTime = kSlideMs;
    // Starting at 1, the fifth advance, by click or timeout, makes the count equal kSlides and the
    // map takes over.
    if (m_slide == kSlides)
        Back();
}

bool IntroScene::Back()
{
    g_mapScene.SwitchTo();
    return true;
}

void IntroScene::Render(const ColorF&)
{
    if (!services::IsRendererStarted())
        return;
    if (const GUIControl* back = FindControl("back"); back && back->texture) {
        g_renderState.BindTexture(back->texture);
        g_renderState.DrawScreenCoverCentered(ColorF {});
    }
    for (int i = 1; i <= std::min(m_slide, kSlides); ++i)
        if (const GUIControl* slide = FindControl(SlideName(i)))
            slide->Draw();
}

void IntroScene::LoadLayout(bool noBind)
{
    BaseScene::LoadLayout(noBind);
    m_fit = 1.0f;
    if (noBind)
        return;
    const GUIControl* border = FindControl("rect_scene_border");
    const float height = border ? std::fabs(border->rect.y1 - border->rect.y0) : 0.0f;
    // Without a frame to fit to, the layout stays as read.
    if (!(height > 0.0f)) {
        Report(Severity::Warning, "IntroScene",
               "IntroScene: no \"rect_scene_border\" of some height; the layout is not fitted\n");
        return;
    }
    const float screenW = services::ScreenWidth();
    const float screenH = services::ScreenHeight();
    // Example: a screen 768 high and a border 512 high give a fit of 1.5, applied to every
    // control's corners before centring.
    m_fit = screenH / height;
    for (GUIControl& control : m_controls) {
        control.rect.x0 *= m_fit;
        control.rect.y0 *= m_fit;
        control.rect.x1 *= m_fit;
        control.rect.y1 *= m_fit;
    }
    // This is the border's centre after scaling, and the shift moves it to the screen centre. For
    // example, a centre of (600, 400) on a 1024 by 768 screen gives a shift of (-88, -16).
    const PointF centre = FindControl("rect_scene_border")->GetCentre();
    const PointF shift {screenW / 2 - centre.x, screenH / 2 - centre.y};
    for (GUIControl& control : m_controls) {
        control.rect.x0 += shift.x;
        control.rect.y0 += shift.y;
        control.rect.x1 += shift.x;
        control.rect.y1 += shift.y;
    }
}

void IntroScene::Leave(bool back)
{
    // The slides are big pictures: their GPU copies go with the scene.
    for (int i = 1; i <= kSlides; ++i) {
        const GUIControl* slide = FindControl(SlideName(i));
        Texture* texture = slide ? slide->texture : nullptr;
        // A slide inside an atlas is released through the atlas page; textures that are not loaded
        // are skipped.
        if (texture && texture->GetAtlas())
            texture = texture->GetAtlas()->GetPage();
        if (texture && texture->IsLoaded())
            g_textureCache.Release(texture);
    }
    BaseScene::Leave(back);
}
