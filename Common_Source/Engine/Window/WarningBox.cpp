/*
 * Shows a warning box owned by the game window, or without an owner while there is none; when no
 * box appears, the caption, the text and the platform's reason go to the diagnostics, with "no
 * reason given" when the platform returned no reason.
 */
#include "Window/WarningBox.h"

#include "Core/Diagnostics.h"
#include "Platform/MessageBoxes.h"
#include "Window/AppWindow.h"

void ShowWarningBox(const std::string& caption, const std::string& text)
{
    const platform::WindowHandle owner = g_appWindow ? g_appWindow->GetWindowHandle() : nullptr;
    std::string error;
    if (platform::CurrentMessageBoxes().ShowWarning(owner, caption, text, &error))
        return;
    Report(Severity::Warning, "Window", "%s: %s (no message box could be shown: %s)\n", caption.c_str(), text.c_str(),
           error.empty() ? "no reason given" : error.c_str());
}
