/*
 * Builds a scene's text button from its layout rectangles, then swaps its pictures for the shared
 * green ones and places the localised label.
 */
#include "GreenButton.h"

#include "Files/StringTable.h"
#include "GUI/ButtonWithText.h"

namespace {

Texture* TextureOf(const BaseScene& scene, const char* name)
{
    const GUIControl* control = scene.GetControl(name);
    return control ? control->texture : nullptr;
}

} // namespace

void SetupGreenTextButton(BaseScene& scene, ControlId id, ButtonWithNonUniformText*& button, const std::string& rect,
                          const char* textKey, PointF offset)
{
    scene.SetupTextButton(id, button, rect, rect + "_hl", offset);
    // A missing green control gives a null texture rather than a failure.
    button->SetNormalTexture(TextureOf(scene, "cmn_button_green"));
    button->SetPressedTexture(TextureOf(scene, "cmn_button_green_hl"));
    scene.PlaceButtonText(button, g_stringTable.Get(textKey), rect + "_text", rect + "_hl_text", offset);
}
