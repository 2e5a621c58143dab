#pragma once
#include "Scene/BaseScene.h"

class ButtonWithNonUniformText;

// The privacy consent over the map: terms and privacy (they only click; on
// this platform they open nothing) and accept, which clears "CheckGDPR",
// writes "settings.txt" and returns. The map opens it while consent is
// pending, which nothing in the game sets.
class GDPRScene : public BaseScene {
public:
    GDPRScene();

    void ReleaseControls() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override;
    void PlaceControls() override;

    bool IsConsentPending() const { return m_consentPending; }
    // Nothing in the game asks for consent; tests do.
    void SetConsentPending(bool pending) { m_consentPending = pending; }
    ButtonWithNonUniformText* GetTermsButton() const { return m_terms; }
    ButtonWithNonUniformText* GetPrivacyButton() const { return m_privacy; }
    ButtonWithNonUniformText* GetAcceptButton() const { return m_accept; }

private:
    bool m_consentPending = false;
    ButtonWithNonUniformText* m_terms = nullptr;
    ButtonWithNonUniformText* m_privacy = nullptr;
    ButtonWithNonUniformText* m_accept = nullptr;
};

extern GDPRScene g_gdprScene;
