/*
 * Shows the consent dialog on the shared mount. It draws the header and body texts into their
 * layout rectangles and places three green buttons, but only while no dialog of its own covers it.
 * Accept or close ends the dialog through Back, which also records the consent in the settings
 * file.
 */
#include "GDPRScene.h"

#include "DialogChain.h"
#include "GreenButton.h"
#include "progress/SettingsFile.h"

#include "Files/StringTable.h"
#include "GUI/GUIRegistry.h"
#include "Services/EngineServices.h"
#include "records/GameSettings.h"

GDPRScene g_gdprScene;

GDPRScene::GDPRScene() : BaseScene(SceneId::GDPR) { m_layoutNames = {"common", "gdpr"}; }

void GDPRScene::ReleaseControls()
{
    DeleteSceneControls();
    // Releasing the controls also drops a pending consent request, so a caller must set it again
    // after each release.
    m_consentPending = false;
    m_terms = m_privacy = m_accept = nullptr;
}

void GDPRScene::PlaceControls()
{
    if (IsCoveredByOwnDialog(*this))
        return;
    const PointF o = GetMountOffset();
    SetupGreenTextButton(*this, ControlId::Terms, m_terms, "rect_button_terms", "gdpr_terms", o);
    SetupGreenTextButton(*this, ControlId::Privacy, m_privacy, "rect_button_privacy", "gdpr_privacy", o);
    SetupGreenTextButton(*this, ControlId::Accept, m_accept, "rect_button_accept", "gdpr_accept", o);
}

void GDPRScene::Render(const ColorF&)
{
    if (services::IsRendererStarted()) {
        const PointF o = GetMountOffset();
        DrawControlAt("cmn_mount", o);
        for (const char* key : {"header", "text"})
            if (const GUIControl* rect = FindControl(std::string("rect_") + key))
                DrawControlText(g_stringTable.Get(std::string("gdpr_") + key), rect->name, rect->GetCentre() + o, true,
                                true);
    }
    GUIRegistry::Render(this);
}

void GDPRScene::MouseUp(float x, float y)
{
    // Accept and the close button share one exit. Back returns to the parent before the flag is
    // cleared and written.
    const GUIElement* e = GUIRegistry::MouseUp(x, y);
    // Terms and privacy only click: there is no page to open here.
    if (e && (e == m_accept || e == m_closeButton))
        Back();
}

bool GDPRScene::Back()
{
    ReturnToParent();
    g_gameSettings.checkGdpr = false;
    WriteSettings("settings.txt");
    return true;
}
