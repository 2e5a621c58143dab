#pragma once
#include "Scene/BaseScene.h"

#include <string>

class ButtonWithNonUniformText;

// A dialog's text button on the shared green pictures ("cmn_button_green",
// pressed "cmn_button_green_hl"): created and placed from "<rect>" and
// "<rect>_hl", its label the localised text in "<rect>_text" and
// "<rect>_hl_text", all moved by the offset.
void SetupGreenTextButton(BaseScene& scene, ControlId id, ButtonWithNonUniformText*& button, const std::string& rect,
                          const char* textKey, PointF offset);
