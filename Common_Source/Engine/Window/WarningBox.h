#pragma once
#include <string>

// The game's warning box: modal, with a warning icon and an OK button, owned
// by the game's window (no owner while there is none). It returns once the
// player has closed it. When no box can be shown (no display), the caption,
// the text and the system's reason go to the diagnostics instead and the
// game goes on. Tests replace the platform's boxes (Platform/MessageBoxes.h).
void ShowWarningBox(const std::string& caption, const std::string& text);
