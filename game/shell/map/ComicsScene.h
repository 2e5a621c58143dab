#pragma once
// A comic over the map, page by page: one or two characters on their mounts
// and the speaker's text in a bubble on his side. Any release turns the page;
// after the last page the dialog goes back to the map. It has no buttons.
#include "Scene/BaseScene.h"

#include <string>

struct Comics;

class ComicsScene : public BaseScene {
public:
    ComicsScene();

    void Enter() override;
    void Leave(bool back) override;
    void Update() override;
    void Render(const ColorF& tint) override;
    // The comic has no buttons, and the map keeps its own under it: a press
    // here goes to no element (else a page turn over the map's scroll arrow
    // would leave the arrow held and the map scrolling once the comic ends).
    GUIElement* MouseDown(float, float) override { return nullptr; }
    void MouseUp(float x, float y) override;
    bool Back() override { return ReturnToParent(); }
    void LoadLayout(bool noBind) override;

    // The comic to show; the opener sets it before requesting the scene.
    void SetComics(const Comics* comics) { m_comics = comics; }
    const Comics* GetComics() const { return m_comics; }
    int GetPage() const { return m_page; }
    // Whether there is a page left to show.
    bool HasPage() const;

    // The fit of a page text: min(Rw / tw, Rh / th, Rw / sw), the text's
    // size (tw, th) and the sample line's width sw at scale 1; 0 when any
    // size is missing.
    static float TextScale(float rectWidth, float rectHeight, float textWidth, float textHeight, float sampleWidth);
    // The bubble's horizontal texture range: mirrored on the left side.
    static void BubbleU(int side, float* u0, float* u1);

private:
    void RenderCharacters() const;
    void RenderText() const;
    void RescaleLayout();

    const Comics* m_comics = nullptr;
    int m_page = 0;
};

extern ComicsScene g_comicsScene;
